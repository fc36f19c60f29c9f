// The panel's controls: PPD lists and check boxes with the restrictions of
// the other panels' settings, the ones that also write a driver setting,
// the booklet margin check box and the set-up buttons.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "pde/framework/controls/check_box.h"
#include "pde/framework/controls/static_text.h"
#include "pde/framework/ppdcontrols/ppd_check_box.h"
#include "pde/framework/ppdcontrols/ppd_popup.h"

namespace kq::pde::featurespde {

// What the other panels left in the print settings, read before the panel
// opens, commits and builds its summary.
struct JobState {
  bool mailbox = false;
  bool specialPages = false;
  bool watermark = false;
  bool interposer = false;
  // Page sizes, media types and media colours the special pages use.
  std::vector<std::string> pageSizes, mediaTypes, mediaColors;

  // The option is disabled (mailbox, special pages or watermark lists).
  bool Disables(std::string_view keyword) const;
  // The option shows its PPD default (the restore lists).
  bool Restores(std::string_view keyword) const;
  // The mailbox restore case: the commit keeps the default.
  bool KeepsDefault(std::string_view keyword) const;
};

// The restriction part shared by PPD lists and check boxes.
class Restriction {
 public:
  void SetJobState(const JobState* state, int titleTag) {
    state_ = state;
    titleTag_ = titleTag;
  }

 protected:
  // Disables or enables `self` and its title, counted once.
  void Apply(BaseControlEMF& self, std::string_view keyword);
  bool Restores(std::string_view keyword) const { return state_ != nullptr && state_->Restores(keyword); }
  bool KeepsDefault(std::string_view keyword) const { return state_ != nullptr && state_->KeepsDefault(keyword); }
  const JobState* state_ = nullptr;
  int titleTag_ = -1;
  bool applied_ = false;
};

// List of one PPD option. With a ticket key it also writes its position.
class PFListEMF : public PPDPopupControlEMF, public Restriction {
 public:
  void UpdateConflictsPanelControlFromPPD(ppd_file_t* ppd) override;
  bool GetValueToPreset() override;
  void SetValueFromUIToControl() override;
  bool SetValueToTicket(PrintSettings* settings, bool lock) override;
  void GetSummaryText(api::SummaryInfo& summary) override;
  // Runs after the user chose another item (a window may open).
  std::function<void(int before, int now)> onChoose;
  bool UIEventHandler() override;
};

// Separator and cover media type list: usable only while a cover or the
// separator list shows the bypass tray ("MSI").
class PFCoverTypeListEMF : public PFListEMF {
 public:
  void UpdateConflictsPanelControlFromPPD(ppd_file_t* ppd) override;

 private:
  bool off_ = false;
};

// Check box of one Boolean PPD option; with a ticket key it writes its state.
class PFCheckBoxEMF : public PPDCheckBoxEMF, public Restriction {
 public:
  void UpdateConflictsPanelControlFromPPD(ppd_file_t* ppd) override;
  bool GetValueToPreset() override;
  void SetValueFromUIToControl() override;
  bool SetValueToTicket(PrintSettings* settings, bool lock) override;
};

// Check box bound only to its driver setting; a disabled one writes 0.
class PFNonPPDCheckBoxEMF : public CheckBoxEMF {
 public:
  bool SetValueToTicket(PrintSettings* settings, bool lock) override;
  void GetSummaryText(api::SummaryInfo& summary) override;
};

}  // namespace kq::pde::featurespde
