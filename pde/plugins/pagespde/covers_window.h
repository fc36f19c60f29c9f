// The covers editor: no covers, front only, back only, front and back
// alike or different, each side with its paper and printing.
#pragma once
#include "editor_window.h"

namespace kq::pde::pagespde {

class SPAddCoversWndEMF : public SPEditorWndEMF {
 public:
  void Build(InterfaceWindow* window);

 protected:
  void Load() override;
  bool OnOK() override;
  void Defaults() override;
  const char* TitleKey(bool editing) const override {
    return editing ? "Edit Covers Windows" : "Add Covers Windows";
  }
  void Refresh() override;

 private:
  // The option's dependent controls disabled; "same" copies front to back.
  void ApplyOption();
  // Printing items that cannot go with the side's paper are disabled.
  void MarkPrinting(SPListCtrlEMF* printing, SPSubMenuListCtrlEMF* paper);

  SPListCtrlEMF* option_ = nullptr;
  SPListCtrlEMF* frontPrinting_ = nullptr;
  SPListCtrlEMF* backPrinting_ = nullptr;
  SPSubMenuListCtrlEMF* frontPaper_ = nullptr;
  SPSubMenuListCtrlEMF* backPaper_ = nullptr;
  StaticTextEditControlEMF* frontView_ = nullptr;
  StaticTextEditControlEMF* backView_ = nullptr;
  StaticTextEditControlEMF* jobView_ = nullptr;
  std::vector<CountedRule*> optionRules_;
};

}  // namespace kq::pde::pagespde
