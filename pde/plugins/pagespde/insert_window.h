// The inserted-sheets editor: after which pages (or before the first), how
// many sheets, on which paper.
#pragma once
#include "editor_window.h"

namespace kq::pde::pagespde {

class SPAddInsertWndEMF : public SPEditorWndEMF {
 public:
  void Build(InterfaceWindow* window);

 protected:
  void Load() override;
  bool OnOK() override;
  void Defaults() override;
  const char* TitleKey(bool editing) const override {
    return editing ? "Edit Inserts Windows" : "Add Inserts Windows";
  }
  void Refresh() override;

 private:
  // "Before Page one" empties and disables the page field.
  void ApplyOption();
  void ShowRecord(const SpecialPageRecord& r);

  SPListCtrlEMF* option_ = nullptr;
  SPTextCtrlEMF* quantity_ = nullptr;
  SPStepperCtrlEMF* stepper_ = nullptr;
  SPTextCtrlEMF* pages_ = nullptr;
  SPSubMenuListCtrlEMF* paper_ = nullptr;
  StaticTextEditControlEMF* paperView_ = nullptr;
  StaticTextEditControlEMF* jobView_ = nullptr;
  CountedRule* before_ = nullptr;
  CountedRule* multiEdit_ = nullptr;
};

}  // namespace kq::pde::pagespde
