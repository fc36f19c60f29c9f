/*
 * Maps each widget kind to a row of name, setter and reader, and plays a script's user steps on
 * widgets. Each setter checks the JSON value, changes the widget as a user would, runs its action,
 * and returns "" or the reason the step fails; each reader adds the kind's state to a record.
 * Lists are addressed by 1-based positions or by item tags, and both routes end in ChoosePath,
 * which walks a row path through sub-menus. The kind table is indexed by the kind's number, which
 * a compile-time check keeps true.
 */
#include "pde/host/session/widget_kinds.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "pde/host/session/view_picture.h"

namespace kq::pde::host {
namespace {

using nlohmann::json;

// Only JSON integers count, so 2.0 is refused as a whole number.
bool IsWholeNumber(const json& v) { return v.is_number_integer() || v.is_number_unsigned(); }

// Row of a list that holds position 1: a pull-down's first item is its title.
int FirstItemRow(const api::Widget& list) { return list.PullsDown() ? 1 : 0; }

// "" when the user can choose item `row` of `menu`, else why not.
std::string WhyNotChoosable(const api::Widget& menu, int row) {
  if (!menu.IsItemEnabled(row)) return "the list item is disabled";
  if (menu.IsItemHidden(row)) return "the list item is hidden";
  if (menu.ItemSubmenu(row) != nullptr) return "the list item only opens a sub-menu";
  return "";
}

// Path of the first item tagged `tag` below `menu`, depth first.
bool FindTag(const api::Widget& menu, int first, int tag, std::vector<int>& path) {
  // The top level starts at `first` and sub-menus at row 0; `path` gains a row on entry and loses
  // it when nothing below matched, so on true it holds the full row path, such as {2, 0} for the
  // first item of row 2's sub-menu.
  for (int row = first; row < menu.ItemCount(); ++row) {
    path.push_back(row);
    if (menu.ItemTag(row) == tag) return true;
    if (const api::Widget* sub = menu.ItemSubmenu(row); sub != nullptr && FindTag(*sub, 0, tag, path)) return true;
    path.pop_back();
  }
  return false;
}

std::string ChoosePath(api::Widget& list, const std::vector<int>& path) {
  const api::Widget* menu = &list;
  // Every row on the way must be enabled and shown; only the last row must also not open a
  // sub-menu, since the earlier rows are the sub-menus walked through.
  for (size_t i = 0; i < path.size(); ++i) {
    const int row = path[i];
    if (!menu->IsItemEnabled(row)) return "the list item is disabled";
    if (menu->IsItemHidden(row)) return "the list item is hidden";
    if (i + 1 < path.size()) menu = menu->ItemSubmenu(row);
  }
  if (std::string why = WhyNotChoosable(*menu, path.back()); !why.empty()) return why;
  // The list receives the whole path, then its own action runs, as after a user's choice.
  list.ChooseItem(path);
  list.PerformAction();
  return "";
}

json ItemsJson(const api::Widget& menu, int first) {
  json items = json::array();
  for (int row = first; row < menu.ItemCount(); ++row) {
    json item = {{"title", menu.ItemTitle(row)}, {"enabled", menu.IsItemEnabled(row)}, {"hidden", menu.IsItemHidden(row)}};
    if (const std::optional<int> tag = menu.ItemTag(row)) item["tag"] = *tag;
    // Sub-menu items are nested under "items", listed from their row 0.
    if (const api::Widget* sub = menu.ItemSubmenu(row)) item["items"] = ItemsJson(*sub, 0);
    items.push_back(std::move(item));
  }
  return items;
}

std::string SetList(api::Widget& w, const json& v, const EventSink&) {
  if (!IsWholeNumber(v)) return "a list position is a number";
  const int first = FirstItemRow(w);
  const long long position = v.get<long long>();
  // Positions count from the first item: a pull-down with 4 rows takes 1 to 3 for rows 1 to 3,
  // while a pop-up with 4 rows takes 1 to 4 for rows 0 to 3.
  if (position < 1 || position > w.ItemCount() - first) return "list position past its items";
  return ChoosePath(w, {static_cast<int>(position - 1) + first});
}

void ReadList(const api::ControlView& c, json& j) {
  const api::Widget& w = *c.widget;
  const int first = FirstItemRow(w);
  // A pull-down's selected row already equals the item's position because row 0 is its title, and
  // a negative row reads as 0; other lists add 1 to the row.
  j["value"] = w.PullsDown() ? std::max(w.SelectedRow(), 0) : w.SelectedRow() + 1;
  j["items"] = ItemsJson(w, first);
  if (w.PullsDown() && w.ItemCount() > 0) {
    const std::string key = w.ItemRepresentedObject(0);
    // The title key falls back to item 0's title when that item has no represented object.
    j["title_key"] = key.empty() ? w.ItemTitle(0) : key;
    j["title"] = w.ItemTitle(0);
  }
}

std::string SetState(api::Widget& w, const json& v, const EventSink&) {
  // Compared as long long before get<int>, so large values are refused instead of narrowed.
  if (!IsWholeNumber(v) || (v.get<long long>() != 0 && v.get<long long>() != 1))
    return "a check box or radio button takes 0 or 1";
  w.SetIntValue(v.get<int>());
  w.PerformAction();
  return "";
}

void ReadState(const api::ControlView& c, json& j) { j["value"] = c.widget->IntValue(); }

std::string SetNumber(api::Widget& w, const json& v, const EventSink&) {
  if (!IsWholeNumber(v)) return "a stepper or slider takes a number";
  const long long n = v.get<long long>();
  // Bounds are inclusive and checked before narrowing to int.
  if (n < w.MinValue() || n > w.MaxValue()) return "value outside the range";
  w.SetIntValue(static_cast<int>(n));
  w.PerformAction();
  return "";
}

void ReadNumber(const api::ControlView& c, json& j) {
  j["value"] = c.widget->IntValue();
  j["min"] = c.widget->MinValue();
  j["max"] = c.widget->MaxValue();
}

// Typed whole through the field's keystroke filter; then the field loses
// the focus, as when the user tabs out.
std::string SetText(api::Widget& w, const json& v, const EventSink& event) {
  if (!v.is_string()) return "a text field takes a string";
  const std::string text = v.get<std::string>();
  w.TakeFocus();
  // Focus is taken first; the whole text is tested as one partial string, and a field without a
  // formatter accepts any text.
  const bool taken = w.GetFormatter() == nullptr || w.GetFormatter()->IsPartialStringValid(text);
  // Refused text leaves the value unchanged and is recorded as a "refused" event with the field's
  // tag; the step still returns "", and focus is lost and the action runs either way.
  if (taken) w.SetStringValue(text);
  else event({{"refused", {{"tag", w.Tag()}, {"text", text}}}});
  w.LoseFocus();
  w.PerformAction();
  return "";
}

void ReadText(const api::ControlView& c, json& j) {
  j["value"] = c.widget->StringValue();
  if (c.widget->IsMasked()) j["masked"] = true;
  // "masked" is written only for masked fields, and "max_width" only for a maxWidth of 0 or more.
  if (c.maxWidth >= 0) j["max_width"] = c.maxWidth;
}

void ReadStatic(const api::ControlView& c, json& j) { j["value"] = c.widget->StringValue(); }

void ReadNothing(const api::ControlView&, json& j) { j["value"] = nullptr; }

void ReadView(const api::ControlView& c, json& j) {
  // A view without a drawing reads as null.
  j["value"] = c.drawing != nullptr ? DrawingJson(*c.drawing) : json(nullptr);
}

std::string SetTable(api::Widget& w, const json& v, const EventSink&) {
  if (!v.is_array()) return "a table takes a list of rows";
  const long long count = static_cast<long long>(w.Rows().size());
  std::vector<int> rows;
  // Every entry is checked before any change, so one bad row leaves the selection untouched; rows
  // are 1-based, so [1, 3] selects rows 0 and 2.
  for (const json& r : v) {
    if (!IsWholeNumber(r)) return "a table row is a number";
    if (r.get<long long>() < 1 || r.get<long long>() > count) return "table row past its rows";
    rows.push_back(r.get<int>() - 1);
  }
  w.SelectRows(std::move(rows));
  w.PerformAction();
  return "";
}

void ReadTable(const api::ControlView& c, json& j) {
  const api::Widget& w = *c.widget;
  json selected = json::array();
  for (const int row : w.SelectedRows()) selected.push_back(row + 1);
  j["value"] = selected;
  json columns = json::array();
  json titles = json::array();
  // Column keys and titles go out as two parallel arrays in column order.
  for (const api::TableColumn& column : w.Columns()) {
    columns.push_back(column.titleKey);
    titles.push_back(column.title);
  }
  j["columns"] = columns;
  j["column_titles"] = titles;
  j["rows"] = w.Rows();
  j["tooltips"] = w.RowTooltips();
}

std::string SetColor(api::Widget& w, const json& v, const EventSink&) {
  if (!v.is_array() || v.size() != 3) return "a colour is [red, green, blue]";
  double c[3];
  // Each of the three components may be integer or fractional within 0 to 1 inclusive, and all are
  // checked before the colour is set.
  for (size_t i = 0; i < 3; ++i) {
    if (!v[i].is_number() || v[i].get<double>() < 0 || v[i].get<double>() > 1)
      return "a colour component is a number from 0 to 1";
    c[i] = v[i].get<double>();
  }
  w.SetColorValue({c[0], c[1], c[2]});
  w.PerformAction();
  return "";
}

void ReadColor(const api::ControlView& c, json& j) {
  const api::Rgb color = c.widget->ColorValue();
  j["value"] = {color.red, color.green, color.blue};
}

std::string SetTime(api::Widget& w, const json& v, const EventSink&) {
  // A non-string value and unparsable text give the same error.
  const std::optional<api::ClockTime> time = v.is_string() ? api::ParseClockTime(v.get<std::string>()) : std::nullopt;
  if (!time) return "a time is \"HH:MM\"";
  w.SetTimeValue(*time);
  w.PerformAction();
  return "";
}

void ReadTime(const api::ControlView& c, json& j) { j["value"] = api::ClockTimeText(c.widget->TimeValue()); }

constexpr WidgetKindRow kKinds[] = {
    {api::WidgetKind::List, "list", SetList, ReadList},
    {api::WidgetKind::CheckBox, "checkbox", SetState, ReadState},
    {api::WidgetKind::Radio, "radio", SetState, ReadState},
    {api::WidgetKind::Stepper, "stepper", SetNumber, ReadNumber},
    {api::WidgetKind::Slider, "slider", SetNumber, ReadNumber},
    {api::WidgetKind::Text, "text", SetText, ReadText},
    {api::WidgetKind::Static, "static", nullptr, ReadStatic},
    {api::WidgetKind::Button, "button", nullptr, ReadNothing},
    {api::WidgetKind::Group, "group", nullptr, ReadNothing},
    {api::WidgetKind::View, "view", nullptr, ReadView},
    {api::WidgetKind::Table, "table", SetTable, ReadTable},
    {api::WidgetKind::Color, "color", SetColor, ReadColor},
    {api::WidgetKind::Time, "time", SetTime, ReadTime},
};

// One row per kind, in the order of the kinds.
constexpr bool RowsInKindOrder() {
  // Row i must hold the kind numbered i, and there must be exactly Time + 1 rows, so KindRow can
  // index by the kind's number.
  for (size_t i = 0; i < std::size(kKinds); ++i) {
    if (static_cast<size_t>(kKinds[i].kind) != i) return false;
  }
  return std::size(kKinds) == static_cast<size_t>(api::WidgetKind::Time) + 1;
}
static_assert(RowsInKindOrder(), "one row per widget kind, in the order of the kinds");

}  // namespace

// Direct indexing, kept valid by the static_assert for every kind up to Time.
const WidgetKindRow& KindRow(api::WidgetKind kind) { return kKinds[static_cast<size_t>(kind)]; }

std::string ChooseItemByTag(api::Widget& widget, int tag) {
  std::vector<int> path;
  // The search starts past a pull-down's title row, so the title is never chosen by tag.
  if (!FindTag(widget, FirstItemRow(widget), tag, path)) return "unknown item tag";
  return ChoosePath(widget, path);
}

std::string WhyNotOperable(const api::Widget& widget) {
  if (!widget.IsEnabled() || widget.IsHidden()) return "the control is disabled or hidden";
  // A control inside a paged box is operable only while the box shows the control's page.
  if (const api::Widget* box = widget.PageBox(); box != nullptr && box->ShownPage() != widget.Page())
    return "the control's page is not shown";
  return "";
}

}  // namespace kq::pde::host
