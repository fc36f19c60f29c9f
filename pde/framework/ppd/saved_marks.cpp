/*
 * Keeps option keyword and choice name pairs from a PPD and marks them again later, either through
 * the host callback or directly in the PPD.
 */
#include "pde/framework/ppd/saved_marks.h"

namespace kq::pde {

void SavedPPDMarks::Save(ppd_file_t* ppd, std::span<const std::string> keywords) {
  // Cleared first, so each Save replaces the earlier one; keywords with no marked choice are not
  // kept.
  marks_.clear();
  if (ppd == nullptr) return;
  for (const std::string& keyword : keywords) {
    if (const ppd_choice_t* marked = ppdFindMarkedChoice(ppd, keyword.c_str())) marks_.emplace_back(keyword, marked->choice);
  }
}

void SavedPPDMarks::Restore(ppd_file_t* ppd, api::HostCallback* host) const {
  for (const auto& [keyword, choice] : marks_) {
    const ppd_choice_t* marked = ppd != nullptr ? ppdFindMarkedChoice(ppd, keyword.c_str()) : nullptr;
    // When the host is given it does the marking, and the PPD is not touched here.
    if (marked != nullptr && choice == marked->choice) continue;
    if (host != nullptr) host->willChangePPDOptionKeyValue(keyword, choice);
    else if (ppd != nullptr) ppdMarkOption(ppd, keyword.c_str(), choice.c_str());
  }
}

}  // namespace kq::pde
