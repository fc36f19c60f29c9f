// The advanced paper window: the page sizes, colours and media types of
// the PPD as three plain lists, for the paper selection that opened it.
#pragma once
#include <vector>

#include "editor_window.h"

namespace kq::pde::pagespde {

class SPAdvSeleWndEMF : public SPEditorWndEMF {
 public:
  void Build(InterfaceWindow* window);
  void SetSubMenuList(SPSubMenuListCtrlEMF* paper) { paper_ = paper; }

 protected:
  void Load() override;
  bool OnOK() override;
  void Defaults() override;
  const char* TitleKey(bool) const override { return "Adv Paper Wnd"; }
  void Refresh() override;

 private:
  struct PaperList {
    SPListCtrlEMF* list = nullptr;
    const char* keyword = nullptr;
    std::vector<int> positions;  // PPD position of each row; kNoChange for the first
  };
  void Fill(PaperList& l, ppd_file_t* ppd, bool noChangeShown);
  void Select(PaperList& l, int position);
  int Position(const PaperList& l) const;
  PaperValue Shown() const;

  SPSubMenuListCtrlEMF* paper_ = nullptr;
  PaperList size_;
  PaperList color_;
  PaperList type_;
  StaticTextEditControlEMF* view_ = nullptr;
  std::string colorKeyword_;
};

}  // namespace kq::pde::pagespde
