// The widgets a panel shows, as a small interface of our own: the
// operations the control model needs, and the ones a host uses to read the
// state and to play the user. The framework holds a headless implementation.
#pragma once
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kq::pde::api {

enum class WidgetKind { List, CheckBox, Radio, Stepper, Slider, Text, Static, Button, Group, View, Table, Color, Time };

// A colour well's colour: red, green and blue, each 0 to 1.
struct Rgb {
  double red = 0;
  double green = 0;
  double blue = 0;
  bool operator==(const Rgb&) const = default;
};

// A time of day as a clock control shows it.
struct ClockTime {
  int hour = 0;    // 0 to 23
  int minute = 0;  // 0 to 59
  bool operator==(const ClockTime&) const = default;
};

// "HH:MM" of a time (a time out of range reads as 00:00).
inline std::string ClockTimeText(ClockTime t) {
  if (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59) t = {};
  return {static_cast<char>('0' + t.hour / 10), static_cast<char>('0' + t.hour % 10), ':',
          static_cast<char>('0' + t.minute / 10), static_cast<char>('0' + t.minute % 10)};
}

// The time of "HH:MM" (two digits each, hour 0-23, minute 0-59), or nothing.
inline std::optional<ClockTime> ParseClockTime(std::string_view text) {
  auto digit = [&](size_t i) { return text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -100; };
  if (text.size() != 5 || text[2] != ':') return std::nullopt;
  const ClockTime t{digit(0) * 10 + digit(1), digit(3) * 10 + digit(4)};
  if (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59) return std::nullopt;
  return t;
}

// One column of a table: its title key and the title shown.
struct TableColumn {
  std::string titleKey;
  std::string title;
  bool operator==(const TableColumn&) const = default;
};

// The text colours a static text or text field is drawn in.
enum class TextColor { Control, Disabled };

// A keystroke filter attached to a text field: decides whether an edited
// text may replace the field's text.
class Formatter {
 public:
  virtual ~Formatter() = default;
  // True when `text` is acceptable; false rejects the edit (the formatter
  // reports the rejection itself).
  virtual bool IsPartialStringValid(std::string_view text) = 0;
};

class Widget {
 public:
  virtual ~Widget() = default;

  virtual WidgetKind Kind() const = 0;
  // The integer tag: the control ID of the control that owns the widget.
  virtual int Tag() const = 0;

  virtual bool IsEnabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool IsHidden() const = 0;
  virtual void SetHidden(bool hidden) = 0;

  // Check boxes, radio buttons, steppers, sliders.
  virtual int IntValue() const = 0;
  virtual void SetIntValue(int value) = 0;
  virtual int MinValue() const = 0;
  virtual int MaxValue() const = 0;
  virtual void SetMinValue(int value) = 0;
  virtual void SetMaxValue(int value) = 0;

  // Lists. Rows count from 0; -1 means nothing selected.
  virtual void RemoveAllItems() = 0;
  virtual void AddItem(std::string_view title) = 0;
  virtual void SetItemRepresentedObject(int row, std::string_view object) = 0;
  virtual void SelectRow(int row) = 0;
  virtual int SelectedRow() const = 0;
  virtual void SetItemEnabled(int row, bool enabled) = 0;
  virtual void SetAutoenablesItems(bool on) = 0;
  virtual int ItemCount() const = 0;
  virtual std::string ItemTitle(int row) const = 0;
  virtual std::string ItemRepresentedObject(int row) const = 0;
  virtual bool IsItemEnabled(int row) const = 0;
  // An item's tag (none until one is set) and its own hidden flag.
  virtual void SetItemTag(int row, int tag) = 0;
  virtual std::optional<int> ItemTag(int row) const = 0;
  virtual void SetItemHidden(int row, bool hidden) = 0;
  virtual bool IsItemHidden(int row) const = 0;
  // The sub-menu item `row` opens: made empty on first use by
  // AddItemSubmenu; ItemSubmenu answers null for an item without one. A
  // sub-menu is a list widget of its own, owned by its item.
  virtual Widget* AddItemSubmenu(int row) = 0;
  virtual Widget* ItemSubmenu(int row) const = 0;
  // A pull-down list shows its first item as its title.
  virtual void SetPullsDown(bool on) = 0;
  virtual bool PullsDown() const = 0;
  // The user chooses an item: `path` holds the rows from the top menu down
  // through the sub-menus. A top-level item is also selected. The action
  // is not run.
  virtual void ChooseItem(std::span<const int> path) = 0;
  // The item the user chose last (empty before any choice), and its tag.
  virtual std::vector<int> ChosenItemPath() const = 0;
  virtual std::optional<int> ChosenItemTag() const = 0;

  // Tables: columns, rows of cell texts with one tooltip per row, a
  // multiple selection (rows from 0, ascending) and a double-click action.
  virtual void SetColumns(std::vector<TableColumn> columns) = 0;
  virtual std::vector<TableColumn> Columns() const = 0;
  virtual void SetRows(std::vector<std::vector<std::string>> rows, std::vector<std::string> tooltips) = 0;
  virtual std::vector<std::vector<std::string>> Rows() const = 0;
  virtual std::vector<std::string> RowTooltips() const = 0;
  // Rows outside the table are dropped.
  virtual void SelectRows(std::vector<int> rows) = 0;
  virtual std::vector<int> SelectedRows() const = 0;
  virtual void SetDoubleAction(std::function<void()> action) = 0;
  // Runs the double-click action, as a user's double-click does.
  virtual void PerformDoubleAction() = 0;

  // Colour wells.
  virtual void SetColorValue(Rgb color) = 0;
  virtual Rgb ColorValue() const = 0;

  // Clock controls.
  virtual void SetTimeValue(ClockTime time) = 0;
  virtual ClockTime TimeValue() const = 0;

  // Paged group boxes show one page at a time (pages count from 1; 0 for a
  // box without pages). A widget placed on a page knows its box and page.
  virtual void ShowPage(int page) = 0;
  virtual int ShownPage() const = 0;
  virtual void SetPage(Widget* box, int page) = 0;
  virtual Widget* PageBox() const = 0;
  virtual int Page() const = 0;

  // Text fields and static texts.
  virtual std::string StringValue() const = 0;
  virtual void SetStringValue(std::string_view text) = 0;
  virtual void SetFormatter(Formatter* formatter) = 0;
  virtual Formatter* GetFormatter() const = 0;
  // A masked text field (a password) holds its text as any field does; a
  // front end shows it hidden and never echoes it elsewhere.
  virtual bool IsMasked() const = 0;
  virtual void SetMasked(bool masked) = 0;
  virtual void SetTextColor(TextColor color) = 0;
  virtual TextColor GetTextColor() const = 0;
  virtual void TakeFocus() = 0;
  virtual bool HasFocus() const = 0;
  virtual void LoseFocus() = 0;

  // Buttons, check boxes, group boxes: the shown title.
  virtual std::string Title() const = 0;
  virtual void SetTitle(std::string_view title) = 0;

  // The action the widget runs when the user operates it.
  virtual void SetAction(std::function<void()> action) = 0;
  // Runs the action, as a user's operation does.
  virtual void PerformAction() = 0;
};

}  // namespace kq::pde::api
