/*
 * Records the marked choices of given keywords so they can be marked again later, and titles a PPD
 * option with its text and a colon. Each call to Save replaces what was kept before, and Restore
 * replays only what the last Save kept.
 */
#include "saved_marks.h"

#include "pde/framework/ppd/ppd_lookup.h"

namespace kq::pde::imagepde {

void SavedMarks::Save(ppd_file_t* ppd, std::span<const std::string> keywords) {
  marks_.clear();
  if (ppd == nullptr) return;
  for (const std::string& keyword : keywords) {
    // A keyword with no marked choice, or one the PPD lacks, is not kept, so Restore leaves it
    // alone.
    if (const ppd_choice_t* marked = ppdFindMarkedChoice(ppd, keyword.c_str())) marks_.emplace_back(keyword, marked->choice);
  }
}

void SavedMarks::Restore(ControlOwner* owner) const {
  if (owner == nullptr) return;
  ppd_file_t* ppd = owner->GetCurrentPPD();
  api::HostCallback* host = owner->GetCurrentPDECallbackObj();
  for (const auto& [keyword, choice] : marks_) {
    const ppd_choice_t* marked = ppd != nullptr ? ppdFindMarkedChoice(ppd, keyword.c_str()) : nullptr;
    // Choices that are still marked are skipped, so no needless change is sent.
    if (marked != nullptr && choice == marked->choice) continue;
    // The host is told when there is one. Otherwise the choice is marked directly in the PPD, and
    // with neither nothing happens.
    if (host != nullptr) host->willChangePPDOptionKeyValue(keyword, choice);
    else if (ppd != nullptr) ppdMarkOption(ppd, keyword.c_str(), choice.c_str());
  }
}

void OptionTitleLabel::CreateControl(api::Widget* widget, const char* keyword) {
  StaticTextEditControlEMF::CreateControl(widget, nullptr, nullptr, nullptr, PreferenceScope::CurrentUser, nullptr,
                                          nullptr);
  keyword_ = keyword != nullptr ? keyword : "";
}

bool OptionTitleLabel::InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) {
  StaticTextEditControlEMF::InitializeCtrl(bundle, ppd);
  // Without a title in the PPD, the label keeps whatever text its base control set.
  if (const std::optional<std::string> title = GetUITitleFromPPD(ppd, keyword_.c_str())) {
    const std::string text = *title + ":";
    SetExternalValueToUI(text.c_str(), text.size());
  }
  return true;
}

api::ControlView OptionTitleLabel::View() const {
  api::ControlView v = StaticTextEditControlEMF::View();
  v.titleFor = keyword_;
  return v;
}

}  // namespace kq::pde::imagepde
