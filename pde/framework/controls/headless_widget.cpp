/*
 * Implements the parts of the in-memory widget that do more than store a field. These are value
 * normalisation, item lists with submenus addressed by row paths, table rows with their selection,
 * page assignment, action dispatch and formatter-checked typing. Row arguments outside 0 to
 * ItemCount()-1 are ignored by setters; getters then return an empty string, false, nullopt or
 * null.
 */
#include "pde/framework/controls/headless_widget.h"

#include <algorithm>

namespace kq::pde {

void HeadlessWidget::SetIntValue(int value) {
  // Check boxes and radio buttons hold a state of 0 or 1.
  if (kind_ == api::WidgetKind::CheckBox || kind_ == api::WidgetKind::Radio) value = value != 0 ? 1 : 0;
  value_ = value;
}

void HeadlessWidget::RemoveAllItems() {
  items_.clear();
  // The selection and the chosen path are dropped too, so neither refers to a row that is gone.
  selected_ = -1;
  chosen_.clear();
}

void HeadlessWidget::AddItem(std::string_view title) {
  Item item;
  item.title.assign(title);
  items_.push_back(std::move(item));
  // The first item added becomes selected; later additions keep the current selection.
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

void HeadlessWidget::SetItemTag(int row, int tag) {
  if (row >= 0 && row < ItemCount()) items_[static_cast<size_t>(row)].tag = tag;
}

std::optional<int> HeadlessWidget::ItemTag(int row) const {
  return row >= 0 && row < ItemCount() ? items_[static_cast<size_t>(row)].tag : std::nullopt;
}

void HeadlessWidget::SetItemHidden(int row, bool hidden) {
  if (row >= 0 && row < ItemCount()) items_[static_cast<size_t>(row)].hidden = hidden;
}

bool HeadlessWidget::IsItemHidden(int row) const {
  return row >= 0 && row < ItemCount() && items_[static_cast<size_t>(row)].hidden;
}

api::Widget* HeadlessWidget::AddItemSubmenu(int row) {
  if (row < 0 || row >= ItemCount()) return nullptr;
  Item& item = items_[static_cast<size_t>(row)];
  if (!item.submenu) {
    // Created once per row as an untagged list. It copies the autoenable setting in force now, so
    // later SetAutoenablesItems calls on this widget do not reach it.
    item.submenu = std::make_unique<HeadlessWidget>(api::WidgetKind::List, 0);
    item.submenu->SetAutoenablesItems(autoenables_);
  }
  return item.submenu.get();
}

api::Widget* HeadlessWidget::ItemSubmenu(int row) const {
  return row >= 0 && row < ItemCount() ? items_[static_cast<size_t>(row)].submenu.get() : nullptr;
}

const HeadlessWidget::Item* HeadlessWidget::ItemAt(std::span<const int> path) const {
  const HeadlessWidget* menu = this;
  const Item* item = nullptr;
  for (const int row : path) {
    // Each step indexes the menu reached so far. A row out of range, or a step past an item with
    // no submenu, gives null. For example, {2, 0} is row 0 of row 2's submenu.
    if (menu == nullptr || row < 0 || row >= menu->ItemCount()) return nullptr;
    item = &menu->items_[static_cast<size_t>(row)];
    menu = item->submenu.get();
  }
  // An empty path returns null.
  return item;
}

void HeadlessWidget::ChooseItem(std::span<const int> path) {
  if (path.empty() || ItemAt(path) == nullptr) return;
  chosen_.assign(path.begin(), path.end());
  // Only a top-level choice moves the selected row; a choice inside a submenu leaves it as it was.
  if (path.size() == 1) selected_ = path[0];
}

std::optional<int> HeadlessWidget::ChosenItemTag() const {
  const Item* item = chosen_.empty() ? nullptr : ItemAt(chosen_);
  return item != nullptr ? item->tag : std::nullopt;
}

void HeadlessWidget::SetRows(std::vector<std::vector<std::string>> rows, std::vector<std::string> tooltips) {
  rows_ = std::move(rows);
  tooltips_ = std::move(tooltips);
  // Tooltips are padded with empty strings or cut down to one per row.
  tooltips_.resize(rows_.size());
  // Reapplies the old selection so that rows beyond the new count are dropped.
  SelectRows(selectedRows_);
}

void HeadlessWidget::SelectRows(std::vector<int> rows) {
  // For example, with four rows {3, 1, 1, -2} becomes {1, 3}: out-of-range rows are removed, then
  // the rest are sorted and duplicates dropped.
  std::erase_if(rows, [this](int r) { return r < 0 || r >= static_cast<int>(rows_.size()); });
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  selectedRows_ = std::move(rows);
}

void HeadlessWidget::PerformDoubleAction() {
  // Copied before the call, as in PerformAction, so an action that replaces the double action
  // still runs to its end.
  const std::function<void()> action = doubleAction_;
  if (action) action();
}

void HeadlessWidget::SetPage(api::Widget* box, int page) {
  pageBox_ = box;
  // Without a box the page is reset to 0.
  page_ = box != nullptr ? page : 0;
}

void HeadlessWidget::PerformAction() {
  // Copy first: the action may replace the widget's action.
  const std::function<void()> action = action_;
  if (action) action();
}

bool HeadlessWidget::Type(std::string_view text) {
  // A formatter that rejects the text leaves it unchanged; without a formatter any text is taken.
  if (formatter_ != nullptr && !formatter_->IsPartialStringValid(text)) return false;
  text_.assign(text);
  return true;
}

}  // namespace kq::pde
