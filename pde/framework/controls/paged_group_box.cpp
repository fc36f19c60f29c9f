/*
 * Couples a group box that shows one page at a time with a list that picks the page. The list
 * forwards its 1-based position to ShowPage after its own handler has run. The box starts on page
 * 1, and page numbers below 1 are ignored.
 */
#include "pde/framework/controls/paged_group_box.h"

namespace kq::pde {

void PagedGroupBoxEMF::CreatePagedBox(api::Widget* widget, const char* titleKey) {
  CreateControl(widget, titleKey);
  ShowPage(1);
}

void PagedGroupBoxEMF::AddToPage(BaseControlEMF* control, int page) {
  // Does nothing unless both the control and this box have widgets; the page number itself is not
  // checked here.
  if (control == nullptr || control->GetControlPtr() == nullptr || ControlPtr == nullptr) return;
  control->GetControlPtr()->SetPage(ControlPtr, page);
}

void PagedGroupBoxEMF::ShowPage(int page) {
  if (ControlPtr != nullptr && page >= 1) ControlPtr->ShowPage(page);
}

int PagedGroupBoxEMF::ShownPage() const { return ControlPtr != nullptr ? ControlPtr->ShownPage() : 0; }

void PageListEMF::CreateControl(api::Widget* widget, const ListIniData* ini, const ControlConstrainInfo* constrain,
                                const ControlAccessInfo* access, PreferenceScope user, PagedGroupBoxEMF* box) {
  PopupControlEMF::CreateControl(widget, ini, constrain, access, user);
  box_ = box;
}

bool PageListEMF::UIEventHandler() {
  PopupControlEMF::UIEventHandler();
  // WidgetValue is 1 when nothing is selected, so an empty selection shows page 1.
  if (box_ != nullptr) box_->ShowPage(WidgetValue());
  return true;
}

bool PageListEMF::SimulationUIEventHandler() {
  PopupControlEMF::SimulationUIEventHandler();
  if (box_ != nullptr) box_->ShowPage(WidgetValue());
  return true;
}

}  // namespace kq::pde
