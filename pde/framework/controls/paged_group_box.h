// A group box that shows one page of controls at a time, and the list
// whose position chooses the page.
#pragma once
#include "pde/framework/controls/popup_control.h"
#include "pde/framework/controls/static_text.h"

namespace kq::pde {

class PagedGroupBoxEMF : public GroupBoxControlEMF {
 public:
  // A group box titled with `titleKey` that shows page 1.
  void CreatePagedBox(api::Widget* widget, const char* titleKey);
  // Places the widget of `control` on `page` (from 1).
  void AddToPage(BaseControlEMF* control, int page);
  void ShowPage(int page);
  int ShownPage() const;
};

// A list that chooses the page of a paged group box: position N shows
// page N, after the list's own change reactions.
class PageListEMF : public PopupControlEMF {
 public:
  void CreateControl(api::Widget* widget, const ListIniData* ini, const ControlConstrainInfo* constrain,
                     const ControlAccessInfo* access, PreferenceScope user, PagedGroupBoxEMF* box);
  bool UIEventHandler() override;
  bool SimulationUIEventHandler() override;

 private:
  PagedGroupBoxEMF* box_ = nullptr;
};

}  // namespace kq::pde
