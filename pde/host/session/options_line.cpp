/*
 * Turns the print settings and the PPD's marked choices into the option list a printed job hands
 * on, and turns that list into one CUPS options line. MarkedValue reads one option's marked choice
 * and writes a custom string or integer as "Custom." followed by its value. ForEachOption walks
 * the options of every group and subgroup in PPD order. CollectJobOptions puts the settings before
 * the PPD options and leaves out every pair that one line could not carry.
 */
#include "pde/host/session/options_line.h"

#include <cstring>

namespace kq::pde::host {
namespace {

// Any byte below 0x20, or DEL, counts; CollectJobOptions skips a value that holds one.
bool HasControlByte(const std::string& s) {
  for (unsigned char c : s) {
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

// The marked choice of `option` as a value, or "" when none is marked.
std::string MarkedValue(ppd_file_t* ppd, ppd_option_t* option) {
  const ppd_choice_t* marked = ppdFindMarkedChoice(ppd, option->keyword);
  if (marked == nullptr) return {};
  // Only the first custom parameter is read; a parameter of another type, or a null string, falls
  // back to the plain choice "Custom".
  if (strcmp(marked->choice, "Custom") == 0) {
    if (ppd_coption_t* custom = ppdFindCustomOption(ppd, option->keyword)) {
      if (ppd_cparam_t* p = ppdFirstCustomParam(custom)) {
        switch (p->type) {
          case PPD_CUSTOM_STRING:
          case PPD_CUSTOM_PASSWORD:
          case PPD_CUSTOM_PASSCODE:
            if (p->current.custom_string != nullptr) return std::string("Custom.") + p->current.custom_string;
            break;
          case PPD_CUSTOM_INT:
            return std::string("Custom.").append(std::to_string(p->current.custom_int));
          default:
            break;
        }
      }
    }
  }
  return marked->choice;
}

template <typename F>
void ForEachOption(ppd_file_t* ppd, F f) {
  if (ppd == nullptr) return;
  for (int g = 0; g < ppd->num_groups; ++g) {
    ppd_group_t& group = ppd->groups[g];
    for (int o = 0; o < group.num_options; ++o) f(&group.options[o]);
    for (int s = 0; s < group.num_subgroups; ++s) {
      for (int o = 0; o < group.subgroups[s].num_options; ++o) f(&group.subgroups[s].options[o]);
    }
  }
}

}  // namespace

OptionList MarkedPPDChoices(ppd_file_t* ppd) {
  OptionList out;
  ForEachOption(ppd, [&](ppd_option_t* option) {
    const std::string value = MarkedValue(ppd, option);
    if (!value.empty()) out.emplace_back(option->keyword, value);
  });
  return out;
}

OptionList CollectJobOptions(const PrintSettings& settings, ppd_file_t* ppd, std::vector<std::string>* skipped) {
  OptionList out;
  auto add = [&](const std::string& key, const std::string& value) {
    if (!IsCupsOptionName(key) || HasControlByte(value)) {
      if (skipped != nullptr) skipped->push_back(key);
      return;
    }
    out.emplace_back(key, value);
  };
  for (const std::string& key : settings.Keys()) add(key, settings.GetValue(key).value_or(""));
  ForEachOption(ppd, [&](ppd_option_t* option) {
    // PageRegion is left out of the job options, though MarkedPPDChoices still lists it.
    if (strcmp(option->keyword, "PageRegion") == 0) return;
    const std::string value = MarkedValue(ppd, option);
    // A choice equal to the option's default adds nothing: Duplex marked DuplexNoTumble with
    // default None gives Duplex=DuplexNoTumble, while Duplex marked None gives nothing.
    if (!value.empty() && value != option->defchoice) add(option->keyword, value);
  });
  return out;
}

std::string FormatOptionsLine(const OptionList& options) {
  std::string line;
  for (const auto& [key, value] : options) {
    if (!line.empty()) line += ' ';
    line += key;
    line += '=';
    // An empty value must be quoted to stay visible: it is written as name="", and a value such as
    // my job is written as name="my job".
    bool quote = value.empty();
    for (unsigned char c : value) {
      if (c == ' ' || c == '"' || c == '\'' || c == '\\' || c >= 0x80) quote = true;
    }
    if (!quote) {
      line += value;
      continue;
    }
    line += '"';
    for (char c : value) {
      if (c == '"' || c == '\\') line += '\\';
      line += c;
    }
    line += '"';
  }
  return line;
}

}  // namespace kq::pde::host
