/*
 * Lists the choices of one PPD option for the controls. GetUIListFromPPD appends one four-string
 * record per choice and marks each with IsPPDChoiceConflicted against the constraint map.
 * PDEChoiceEMF wraps a choice pointer and builds its UTF-8 titles once, on first request.
 */
#include "pde/framework/ppd/ui_choices.h"

#include <cstring>

#include "pde/framework/ppd/ppd_text.h"

namespace kq::pde {

int GetUIListFromPPD(ppd_file_t* ppd, const XPPDMap* map, const char* keyword, UIChoiceList* list, int* counter) {
  // A null map is allowed; IsPPDChoiceConflicted then reports no conflict.
  if (list == nullptr || ppd == nullptr || keyword == nullptr) return 0;
  ppd_option_t* option = ppdFindOption(ppd, keyword);
  if (option == nullptr || option->num_choices <= 0) return 0;
  // Records carry the keyword as it was asked for; translation texts arrive
  // from libcups already converted to UTF-8.
  const std::string optionKeyword = TextAsUTF8(keyword);
  for (int i = 0; i < option->num_choices; ++i) {
    const ppd_choice_t& c = option->choices[i];
    // Conflicts are looked up with the PPD's own spelling of the keyword, while the record keeps
    // the caller's spelling.
    const bool conflicted = IsPPDChoiceConflicted(ppd, map, option->keyword, c.choice);
    list->push_back({optionKeyword, TextAsUTF8(c.choice), TextAsUTF8(c.text), conflicted ? kConflictTrue : kConflictFalse});
    // The counter is added to, never reset, so it can total several options.
    if (counter != nullptr) ++*counter;
  }
  return 0;
}

bool InitializeValueFromPPD(ppd_file_t* ppd, const XPPDMap* map, UIChoiceList* list, const char* keyword) {
  if (ppd != nullptr && keyword != nullptr && ppdFindOption(ppd, keyword) != nullptr) {
    int count = 0;
    GetUIListFromPPD(ppd, map, keyword, list, &count);
  }
  // Reports true even when the option is missing and nothing was added.
  return true;
}

int FindPPDKeyPairsMatch(const UIChoiceList& list, const char* keyword, const char* choice) {
  if (keyword == nullptr || choice == nullptr) return -1;
  for (size_t i = 0; i < list.size(); ++i) {
    // The comparison is exact and case-sensitive; the first matching record wins.
    if (list[i][0] == keyword && list[i][1] == choice) return static_cast<int>(i);
  }
  return -1;
}

PDEChoiceEMF& PDEChoiceEMF::initWithChoice(ppd_choice_t* choice) {
  choice_ = choice;
  // Titles cached for an earlier choice would be wrong for this one.
  userTitle_.reset();
  ppdTitle_.reset();
  return *this;
}

const std::string& PDEChoiceEMF::userTitle() {
  if (!userTitle_) userTitle_ = choice_ != nullptr ? TextAsUTF8(choice_->text) : std::string();
  return *userTitle_;
}

const std::string& PDEChoiceEMF::ppdTitle() {
  if (!ppdTitle_) ppdTitle_ = choice_ != nullptr ? TextAsUTF8(choice_->choice) : std::string();
  return *ppdTitle_;
}

std::optional<std::vector<PDEChoiceEMF>> ArrayFromPPDOption(ppd_option_t* option) {
  if (option == nullptr) return std::nullopt;
  std::vector<PDEChoiceEMF> choices;
  // A negative choice count reserves nothing instead of wrapping to a huge size. The objects hold
  // pointers into the option's choice array.
  choices.reserve(static_cast<size_t>(option->num_choices > 0 ? option->num_choices : 0));
  for (int i = 0; i < option->num_choices; ++i) choices.emplace_back(&option->choices[i]);
  return choices;
}

}  // namespace kq::pde
