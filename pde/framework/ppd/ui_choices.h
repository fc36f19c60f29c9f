// The choices of one PPD option as the PPD-bound controls use them: UI
// choice records with conflict marks, and PDEChoiceEMF objects.
#pragma once
#include <cups/ppd.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "pde/framework/ppd/xppd.h"

namespace kq::pde {

inline constexpr const char* kConflictTrue = "ConflictTrue";
inline constexpr const char* kConflictFalse = "ConflictFalse";

// One UI choice record: option keyword, choice name, choice translation
// text, and kConflictTrue or kConflictFalse. All texts are UTF-8.
using UIChoiceRecord = std::array<std::string, 4>;
using UIChoiceList = std::vector<UIChoiceRecord>;

// Appends one record per choice of the option, in PPD order, keyed by
// `keyword` as given (libcups finds the option without regard to case), adding one to
// `*counter` (when given) for each. Nothing for a missing list, option or
// choices. Returns 0.
int GetUIListFromPPD(ppd_file_t* ppd, const XPPDMap* map, const char* keyword, UIChoiceList* list, int* counter);

// Fills `list` through GetUIListFromPPD when the option exists. Returns true.
bool InitializeValueFromPPD(ppd_file_t* ppd, const XPPDMap* map, UIChoiceList* list, const char* keyword);

// Position of the first record whose keyword and choice name equal the
// given ones; -1 when there is none.
int FindPPDKeyPairsMatch(const UIChoiceList& list, const char* keyword, const char* choice);

// One choice of a PPD option, with its titles made on first request.
class PDEChoiceEMF {
 public:
  PDEChoiceEMF() = default;
  explicit PDEChoiceEMF(ppd_choice_t* choice) { initWithChoice(choice); }

  // A new object holding `choice`.
  static PDEChoiceEMF choiceWithChoice(ppd_choice_t* choice) { return PDEChoiceEMF(choice); }

  // Holds `choice` and forgets titles made for an earlier one.
  PDEChoiceEMF& initWithChoice(ppd_choice_t* choice);

  // The PPD choice held.
  ppd_choice_t* choice() const { return choice_; }

  // The choice's translation text (UTF-8); empty without a choice.
  const std::string& userTitle();

  // The choice name; empty without a choice.
  const std::string& ppdTitle();

 private:
  ppd_choice_t* choice_ = nullptr;
  std::optional<std::string> userTitle_;
  std::optional<std::string> ppdTitle_;
};

// One PDEChoiceEMF per choice of `option`, in order; none for a missing
// option.
std::optional<std::vector<PDEChoiceEMF>> ArrayFromPPDOption(ppd_option_t* option);

}  // namespace kq::pde
