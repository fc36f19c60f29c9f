/*
 * Builds the "Printer options" list for the page. It first gathers the PPD keywords that offered
 * panels already claim, plus PageRegion. It then calls ppdConflicts so each option's conflicted
 * flag is current. Finally it walks the PPD's options in file order, skipping claimed keywords,
 * and records each option's choices, its marked choice and the flag.
 */
#include "pde/web/printer_options.h"

#include <cups/ppd.h>

#include <set>
#include <string>

namespace kq::pde::web {

nlohmann::json PrinterOptionsJson(const host::DialogSession& session) {
  std::set<std::string> shown = {"PageRegion"};
  for (const host::OfferedPanel& p : session.Panels()) shown.insert(p.ppdKeys.begin(), p.ppdKeys.end());
  ppd_file_t* ppd = session.Ppd();
  // The return value is ignored; the call is made only so the conflicted flags read below are up
  // to date.
  ppdConflicts(ppd);  // sets each option's conflicted flag
  nlohmann::json out = nlohmann::json::array();
  for (ppd_option_t* o = ppdFirstOption(ppd); o != nullptr; o = ppdNextOption(ppd)) {
    if (shown.contains(o->keyword)) continue;
    nlohmann::json choices = nlohmann::json::array();
    std::string marked;
    for (int i = 0; i < o->num_choices; ++i) {
      const ppd_choice_t& c = o->choices[i];
      // An empty display text falls back to the raw choice name, as the option text falls back to
      // its keyword; "marked" stays "" when no choice is marked.
      choices.push_back({{"choice", c.choice}, {"text", c.text[0] ? c.text : c.choice}});
      if (c.marked) marked = c.choice;
    }
    out.push_back({{"keyword", o->keyword},
                   {"text", o->text[0] ? o->text : o->keyword},
                   {"marked", marked},
                   {"conflicted", o->conflicted != 0},
                   {"choices", std::move(choices)}});
  }
  return out;
}

}  // namespace kq::pde::web
