// Widgets without a screen: they keep their state in memory, run their
// action when asked, and give a text field's typed text to its formatter.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pde/api/widget.h"

namespace kq::pde {

// Every setter stores into a field and every getter returns it, so controls can be driven and
// inspected without a screen.
class HeadlessWidget : public api::Widget {
 public:
  // The kind decides whether SetIntValue limits the value to 0 or 1; no member changes the tag.
  HeadlessWidget(api::WidgetKind kind, int tag) : kind_(kind), tag_(tag) {}

  api::WidgetKind Kind() const override { return kind_; }
  int Tag() const override { return tag_; }
  bool IsEnabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  bool IsHidden() const override { return hidden_; }
  void SetHidden(bool hidden) override { hidden_ = hidden; }

  int IntValue() const override { return value_; }
  // Other kinds store the value as given, without clamping to MinValue or MaxValue.
  void SetIntValue(int value) override;
  int MinValue() const override { return min_; }
  int MaxValue() const override { return max_; }
  void SetMinValue(int value) override { min_ = value; }
  void SetMaxValue(int value) override { max_ = value; }

  void RemoveAllItems() override;
  void AddItem(std::string_view title) override;
  void SetItemRepresentedObject(int row, std::string_view object) override;
  void SelectRow(int row) override;
  // -1 while the list has no items.
  int SelectedRow() const override { return selected_; }
  void SetItemEnabled(int row, bool enabled) override;
  void SetAutoenablesItems(bool on) override { autoenables_ = on; }
  int ItemCount() const override { return static_cast<int>(items_.size()); }
  std::string ItemTitle(int row) const override;
  std::string ItemRepresentedObject(int row) const override;
  bool IsItemEnabled(int row) const override;
  void SetItemTag(int row, int tag) override;
  std::optional<int> ItemTag(int row) const override;
  void SetItemHidden(int row, bool hidden) override;
  bool IsItemHidden(int row) const override;
  api::Widget* AddItemSubmenu(int row) override;
  api::Widget* ItemSubmenu(int row) const override;
  void SetPullsDown(bool on) override { pullsDown_ = on; }
  bool PullsDown() const override { return pullsDown_; }
  void ChooseItem(std::span<const int> path) override;
  // Row indexes from the top menu down through submenus; empty before any choice and after
  // RemoveAllItems.
  std::vector<int> ChosenItemPath() const override { return chosen_; }
  std::optional<int> ChosenItemTag() const override;

  void SetColumns(std::vector<api::TableColumn> columns) override { columns_ = std::move(columns); }
  std::vector<api::TableColumn> Columns() const override { return columns_; }
  void SetRows(std::vector<std::vector<std::string>> rows, std::vector<std::string> tooltips) override;
  // Returns copies, so changing them does not alter the widget.
  std::vector<std::vector<std::string>> Rows() const override { return rows_; }
  std::vector<std::string> RowTooltips() const override { return tooltips_; }
  void SelectRows(std::vector<int> rows) override;
  std::vector<int> SelectedRows() const override { return selectedRows_; }
  void SetDoubleAction(std::function<void()> action) override { doubleAction_ = std::move(action); }
  void PerformDoubleAction() override;

  void SetColorValue(api::Rgb color) override { color_ = color; }
  api::Rgb ColorValue() const override { return color_; }
  void SetTimeValue(api::ClockTime time) override { time_ = time; }
  api::ClockTime TimeValue() const override { return time_; }

  void ShowPage(int page) override { shownPage_ = page; }
  int ShownPage() const override { return shownPage_; }
  void SetPage(api::Widget* box, int page) override;
  api::Widget* PageBox() const override { return pageBox_; }
  int Page() const override { return page_; }

  std::string StringValue() const override { return text_; }
  void SetStringValue(std::string_view text) override { text_.assign(text); }
  // Only the pointer is kept; the widget does not delete the formatter.
  void SetFormatter(api::Formatter* formatter) override { formatter_ = formatter; }
  api::Formatter* GetFormatter() const override { return formatter_; }
  bool IsMasked() const override { return masked_; }
  void SetMasked(bool masked) override { masked_ = masked; }
  void SetTextColor(api::TextColor color) override { textColor_ = color; }
  api::TextColor GetTextColor() const override { return textColor_; }
  void TakeFocus() override { focused_ = true; }
  bool HasFocus() const override { return focused_; }
  void LoseFocus() override { focused_ = false; }

  std::string Title() const override { return title_; }
  void SetTitle(std::string_view title) override { title_.assign(title); }

  void SetAction(std::function<void()> action) override { action_ = std::move(action); }
  void PerformAction() override;

  // Types `text` into a text field as a whole: the formatter decides; true
  // when the field took it.
  bool Type(std::string_view text);
  // Submenus copy this setting at the moment they are created.
  bool AutoenablesItems() const { return autoenables_; }

 private:
  // One entry of a list or menu; it owns its submenu.
  struct Item {
    std::string title;
    std::string object;
    bool enabled = true;
    bool hidden = false;
    // Empty until SetItemTag is called, so ChosenItemTag gives nothing for an untagged item.
    std::optional<int> tag;
    std::unique_ptr<HeadlessWidget> submenu;
  };
  // The item at `path`, or null.
  const Item* ItemAt(std::span<const int> path) const;
  api::WidgetKind kind_;
  int tag_;
  bool enabled_ = true;
  bool hidden_ = false;
  // Not kept within min_ and max_; only check boxes and radios limit it.
  int value_ = 0;
  int min_ = 0;
  int max_ = 0;
  std::vector<Item> items_;
  // -1 means no row is selected; AddItem sets it to 0 on the first item.
  int selected_ = -1;
  bool autoenables_ = true;
  std::string text_;
  api::Formatter* formatter_ = nullptr;
  api::TextColor textColor_ = api::TextColor::Control;
  bool focused_ = false;
  bool masked_ = false;
  std::string title_;
  std::function<void()> action_;
  bool pullsDown_ = false;
  // Row path of the last successful ChooseItem.
  std::vector<int> chosen_;
  std::vector<api::TableColumn> columns_;
  std::vector<std::vector<std::string>> rows_;
  std::vector<std::string> tooltips_;
  // Kept sorted, free of duplicates and within the bounds of rows_.
  std::vector<int> selectedRows_;
  std::function<void()> doubleAction_;
  api::Rgb color_;
  api::ClockTime time_;
  // Set by ShowPage, independently of page_, which SetPage assigns.
  int shownPage_ = 0;
  // Not owned; set together with page_ by SetPage.
  api::Widget* pageBox_ = nullptr;
  int page_ = 0;
};

}  // namespace kq::pde
