#include "pde/framework/controls/headless_widget.h"

namespace kq::pde {

void HeadlessWidget::SetIntValue(int value) {
  // Check boxes and radio buttons hold a state of 0 or 1.
  if (kind_ == api::WidgetKind::CheckBox || kind_ == api::WidgetKind::Radio) value = value != 0 ? 1 : 0;
  value_ = value;
}

void HeadlessWidget::RemoveAllItems() {
  items_.clear();
  selected_ = -1;
}

void HeadlessWidget::AddItem(std::string_view title) {
  items_.push_back({std::string(title), {}, true});
  if (selected_ < 0) selected_ = 0;
}

void HeadlessWidget::SetItemRepresentedObject(int row, std::string_view object) {
  if (row >= 0 && row < ItemCount()) items_[static_cast<size_t>(row)].object.assign(object);
}

void HeadlessWidget::SelectRow(int row) {
  if (row >= 0 && row < ItemCount()) selected_ = row;
}

void HeadlessWidget::SetItemEnabled(int row, bool enabled) {
  if (row >= 0 && row < ItemCount()) items_[static_cast<size_t>(row)].enabled = enabled;
}

std::string HeadlessWidget::ItemTitle(int row) const {
  return row >= 0 && row < ItemCount() ? items_[static_cast<size_t>(row)].title : std::string();
}

std::string HeadlessWidget::ItemRepresentedObject(int row) const {
  return row >= 0 && row < ItemCount() ? items_[static_cast<size_t>(row)].object : std::string();
}

bool HeadlessWidget::IsItemEnabled(int row) const {
  return row >= 0 && row < ItemCount() && items_[static_cast<size_t>(row)].enabled;
}

void HeadlessWidget::PerformAction() {
  // Copy first: the action may replace the widget's action.
  const std::function<void()> action = action_;
  if (action) action();
}

bool HeadlessWidget::Type(std::string_view text) {
  if (formatter_ != nullptr && !formatter_->IsPartialStringValid(text)) return false;
  text_.assign(text);
  return true;
}

}  // namespace kq::pde
