// The exceptions editor: pages printed on another paper or with other
// sides, kept as a table of single pages and handed to the summary as
// ranges of pages that share everything.
#pragma once
#include <map>

#include "editor_window.h"

namespace kq::pde::pagespde {

class SPAddExceptionWndEMF : public SPEditorWndEMF {
 public:
  void Build(InterfaceWindow* window);

 protected:
  void Load() override;
  bool OnOK() override;
  void Defaults() override;
  const char* TitleKey(bool editing) const override {
    return editing ? "Edit Exceptions Windows" : "Add Exceptions Windows";
  }
  void Refresh() override;

 private:
  // One page of the page table: the exception record it came from, for a
  // single page.
  using PageTable = std::map<int, SpecialPageRecord>;
  void ShowTwoSided(int value);

  SPTextCtrlEMF* pages_ = nullptr;
  SPSubMenuListCtrlEMF* paper_ = nullptr;
  StaticTextEditControlEMF* paperView_ = nullptr;
  SPListCtrlEMF* twoSided_ = nullptr;
  StaticTextEditControlEMF* jobView_ = nullptr;
  PageTable addExceptCurrentSetting;
};

}  // namespace kq::pde::pagespde
