#include "pde/platform/ppd_marker.h"

#include <string>

namespace kq::pde {
namespace {

// True when `option` offers `choice`, or offers "Custom" and the choice is
// a custom value ("Custom." followed by the value).
bool OptionOffers(ppd_option_t* option, const std::string& choice) {
  if (ppdFindChoice(option, choice.c_str()) != nullptr) return true;
  return choice.rfind("Custom.", 0) == 0 && ppdFindChoice(option, "Custom") != nullptr;
}

}  // namespace

bool CupsPpdMarker::WillChangePPDOptionKeyValue(std::string_view keyword, std::string_view choice) {
  if (ppd_ == nullptr) return false;
  const std::string key(keyword);
  const std::string name(choice);
  ppd_option_t* option = ppdFindOption(ppd_, key.c_str());
  if (option == nullptr || !OptionOffers(option, name)) return false;

  const ppd_choice_t* previous = ppdFindMarkedChoice(ppd_, key.c_str());
  const std::string previousName = previous != nullptr ? previous->choice : option->defchoice;
  const int before = ppdConflicts(ppd_);
  ppdMarkOption(ppd_, key.c_str(), name.c_str());
  if (ppdConflicts(ppd_) > before) {
    if (!previousName.empty()) ppdMarkOption(ppd_, key.c_str(), previousName.c_str());
    return false;
  }
  return true;
}

}  // namespace kq::pde
