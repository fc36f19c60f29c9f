/*
 * Plays a scripted run of the print dialog. The constructor gathers every plugin's print-dialog
 * panels, sorts them stably by print-order rank, and points the callback's refusal, modal-driver
 * and alert hooks at this session so they record events. Run plays the steps through RunUntil and
 * Step, which dispatches on the step's key to Open, Set, Press, Picture, MarkPpd, Show, Summary,
 * Print or a cancel. Every failure goes through Fail, which keeps only the first error and stops
 * the script. Every event is stamped with the current script line. A modal window re-enters
 * RunUntil through the modal driver and shares the next_ cursor, so steps keep playing inside the
 * sub-window until it closes.
 */
#include "pde/host/dialog_session.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "pde/api/panel_kinds.h"
#include "pde/host/view_picture.h"

namespace kq::pde::host {
namespace {

using nlohmann::json;

// Gives the "kind" string in control JSON; a value outside the listed kinds falls back to
// "static".
const char* KindName(api::WidgetKind k) {
  switch (k) {
    case api::WidgetKind::List: return "list";
    case api::WidgetKind::CheckBox: return "checkbox";
    case api::WidgetKind::Radio: return "radio";
    case api::WidgetKind::Stepper: return "stepper";
    case api::WidgetKind::Slider: return "slider";
    case api::WidgetKind::Text: return "text";
    case api::WidgetKind::Static: return "static";
    case api::WidgetKind::Button: return "button";
    case api::WidgetKind::Group: return "group";
    case api::WidgetKind::View: return "view";
  }
  return "static";
}

// Only numbers stored as integers count, so 1.0 is rejected and numeric step fields must be
// written without a fraction.
bool IsWholeNumber(const json& v) { return v.is_number_integer() || v.is_number_unsigned(); }

}  // namespace

// Line numbers count every physical line, skipped ones included, so errorLine matches the script
// file; parsing stops at the first bad line, and both out-pointers are written only then.
std::optional<std::vector<ScriptStep>> ParseScript(const std::string& text, int* errorLine, std::string* error) {
  std::vector<ScriptStep> steps;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Strips the carriage return of CRLF line endings so Windows-style scripts parse and comment
    // lines are still recognised.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    // Parses without exceptions; malformed text comes back as a discarded value instead of
    // throwing.
    json step = json::parse(line, nullptr, false);
    if (step.is_discarded() || !step.is_object()) {
      *errorLine = number;
      *error = step.is_discarded() ? "malformed JSON" : "a step must be a JSON object";
      return std::nullopt;
    }
    steps.push_back({number, std::move(step)});
  }
  return steps;
}

DialogSession::DialogSession(ppd_file_t* ppd, DialogCallback* callback, std::vector<LoadedPlugin>& plugins)
    : ppd_(ppd), callback_(callback) {
  for (LoadedPlugin& plugin : plugins) {
    for (auto& panel : plugin.principal->PDEPanelsForType(api::kPrintDialogType, callback)) {
      OfferedPanel p;
      p.ppdKeys = panel->supportedPPDOptionKeys();
      p.name = panel->panelName();
      p.kind = panel->panelKind();
      // Requests each panel's view once while loading; the returned value is not kept.
      panel->panelView();
      p.plugin = plugin.name;
      p.panel = std::move(panel);
      panels_.push_back(std::move(p));
    }
  }
  // A stable sort keeps plugin order, and each plugin's own order, among panels of equal rank.
  std::stable_sort(panels_.begin(), panels_.end(), [](const OfferedPanel& a, const OfferedPanel& b) {
    return api::PrintOrderRank(a.kind) < api::PrintOrderRank(b.kind);
  });
  // The hooks capture `this`; the destructor clears them so the callback cannot call into a
  // destroyed session.
  callback_->onRefused = [this](std::string_view keyword, std::string_view choice) {
    Event({{"ppd_refused", {{"keyword", keyword}, {"choice", choice}}}});
  };
  // When a panel runs a modal window, the script keeps playing from the shared cursor until the
  // window stops running; outside Run (steps_ null) nothing is played.
  callback_->modalDriver = [this](api::WindowView& window) {
    if (steps_ != nullptr) RunUntil(*steps_, [this, &window] { return !callback_->IsRunning(window); });
  };
  // Only alerts of the HookedAlerts type report anything; any other alert object produces no
  // events.
  if (auto* alerts = dynamic_cast<HookedAlerts*>(callback_->PlatformObject().alerts.get())) {
    alerts->onAlert = [this](std::string_view message, std::string_view informative, std::string_view button) {
      // The message key falls back to the informative text when the message is empty.
      const std::string key(message.empty() ? informative : message);
      Event({{"alert",
              {{"message", message},
               {"informative", informative},
               {"message_key", key},
               {"args", json::array()},
               {"buttons", json::array({button})},
               {"answer", 1}}}});
    };
    alerts->onBeep = [this] { Event({{"beep", true}}); };
  }
}

DialogSession::~DialogSession() {
  callback_->modalDriver = nullptr;
  callback_->onRefused = nullptr;
  if (auto* alerts = dynamic_cast<HookedAlerts*>(callback_->PlatformObject().alerts.get())) {
    alerts->onAlert = nullptr;
    alerts->onBeep = nullptr;
  }
}

// panel_type and product_type appear only for panels that report them.
json DialogSession::PanelsJson() const {
  json out = json::array();
  for (const OfferedPanel& p : panels_) {
    json j = {{"kind", p.kind}, {"name", p.name}, {"plugin", p.plugin}, {"ppd_keys", p.ppdKeys}};
    if (auto t = p.panel->PanelType()) j["panel_type"] = *t;
    if (auto t = p.panel->ProductType()) j["product_type"] = *t;
    out.push_back(std::move(j));
  }
  return out;
}

// Only the first failure's line and text are kept; a later one, such as one inside a nested modal
// run, just keeps the script stopped. It returns false so callers can return its result directly.
bool DialogSession::Fail(const std::string& reason) {
  if (errorText_.empty()) {
    errorLine_ = line_;
    errorText_ = reason;
  }
  stopped_ = true;
  return false;
}

// line_ is the step being played, or 0 for events raised before any step, as in a run without a
// script.
void DialogSession::Event(json event) {
  event["line"] = line_;
  events_.push_back(std::move(event));
}

// The dialog is closed only when no error occurred, and the result is true exactly then, so a
// cancelled script still succeeds.
bool DialogSession::Run(const std::vector<ScriptStep>& steps) {
  if (steps.empty()) {
    for (OfferedPanel& p : panels_) Open(p);
    Print();
  } else {
    // Publishing the steps lets the modal driver continue the same script while a panel holds a
    // modal window open.
    steps_ = &steps;
    // The predicate never stops the loop itself; only stopped_ or the end of the steps does.
    RunUntil(steps, [] { return false; });
    steps_ = nullptr;
  }
  if (errorText_.empty()) CloseDialog();
  return errorText_.empty();
}

void DialogSession::RunUntil(const std::vector<ScriptStep>& steps, const std::function<bool()>& stop) {
  // next_ is a member, so a nested call from the modal driver advances the same cursor, and the
  // outer loop resumes after the steps played inside. `stop` is checked before each step.
  while (!stopped_ && next_ < steps.size() && !stop()) {
    const ScriptStep& s = steps[next_++];
    line_ = s.line;
    Step(s);
  }
}

void DialogSession::CloseDialog() {
  // closed_ makes closing idempotent, since Print, a cancel and Run may each call it; only the
  // shown panel is told to hide.
  if (closed_) return;
  closed_ = true;
  if (shown_ != nullptr) shown_->panel->shouldHide();
}

OfferedPanel* DialogSession::FindPanel(const json& kind) {
  if (!kind.is_string()) return nullptr;
  const std::string k = kind.get<std::string>();
  for (OfferedPanel& p : panels_) {
    // Accepts either the exact kind or the kind without its api::kPanelKindPrefix prefix; the
    // first match in print order wins.
    if (p.kind == k || p.kind == std::string(api::kPanelKindPrefix) + k) return &p;
  }
  return nullptr;
}

// The topmost modal window takes precedence over the shown panel; the result is null when neither
// exists.
api::WindowView* DialogSession::CurrentWindow() {
  if (!callback_->ModalStack().empty()) return callback_->ModalStack().back();
  return shown_ != nullptr ? shown_->panel.get() : nullptr;
}

void DialogSession::Step(const ScriptStep& s) {
  const json& j = s.step;
  if (j.contains("open")) {
    // open, ppd, summary and print are all refused while a sub-window is open; set, press, show
    // and picture act on the sub-window instead.
    if (SubWindowOpen()) return (void)Fail("open while a sub-window is open");
    OfferedPanel* p = FindPanel(j["open"]);
    if (p == nullptr) return (void)Fail("unknown panel kind");
    Open(*p);
  } else if (j.contains("set")) {
    Set(j);
  } else if (j.contains("press")) {
    Press(j);
  } else if (j.contains("answer")) {
    // The value is only checked here: it must be a whole number of at least 1, and the step
    // changes nothing else.
    if (!IsWholeNumber(j["answer"]) || j["answer"].get<long long>() < 1) return (void)Fail("an answer is a button number");
    // Our alerts have one button; a queued answer picks it.
  } else if (j.contains("picture")) {
    Picture(j);
  } else if (j.contains("file")) {
    // A file step is only validated; it has no further effect in this dispatcher.
    if (!j["file"].is_null() && !j["file"].is_string()) return (void)Fail("a file answer is a path or null");
  } else if (j.contains("ppd")) {
    if (SubWindowOpen()) return (void)Fail("ppd while a sub-window is open");
    MarkPpd(j["ppd"]);
  } else if (j.contains("show")) {
    Show();
  } else if (j.contains("summary")) {
    if (SubWindowOpen()) return (void)Fail("summary while a sub-window is open");
    Summary(j["summary"]);
  } else if (j.contains("print")) {
    if (SubWindowOpen()) return (void)Fail("print while a sub-window is open");
    Print();
  } else if (j.contains("cancel")) {
    // Cancel stops without printing and without an error, so Run still reports success.
    CloseDialog();
    stopped_ = true;
  } else if (j.contains("activate")) {
    // Target has already failed when nothing matched; a matched control fails too, because no
    // table control is handled.
    if (!Target(j["activate"])) return;
    Fail("activate on something that is not a table");
  } else {
    Fail("unknown step");
  }
}

void DialogSession::Open(OfferedPanel& p) {
  // Reopening the shown panel does nothing; otherwise the previously shown panel is told to hide
  // first.
  if (shown_ == &p) return;
  if (shown_ != nullptr) shown_->panel->shouldHide();
  // Values are restored only the first time each panel opens, so changes made by earlier steps
  // survive a reopen; the restore's result is ignored.
  if (!restored_.contains(p.panel.get())) {
    restored_.insert(p.panel.get());
    p.panel->restoreValuesAndReturnError();
  }
  shown_ = &p;
  p.panel->willShow();
}

// A whole-number target matches widget tags, a string matches the PPD key or role, and other JSON
// types match nothing. With duplicate tags the first control wins, but a string matching several
// controls fails.
std::optional<api::ControlView> DialogSession::Target(const json& target) {
  api::WindowView* window = CurrentWindow();
  if (window == nullptr) {
    Fail("no panel is shown");
    return std::nullopt;
  }
  std::vector<api::ControlView> found;
  for (const api::ControlView& c : window->Controls()) {
    if (c.widget == nullptr) continue;
    if (IsWholeNumber(target)) {
      if (c.widget->Tag() == target.get<int>()) found.push_back(c);
    } else if (target.is_string()) {
      const std::string t = target.get<std::string>();
      if (c.ppdKey == t || c.role == t) found.push_back(c);
    }
  }
  if (found.empty()) {
    Fail("target not found in the current window");
    return std::nullopt;
  }
  if (found.size() > 1 && !IsWholeNumber(target)) {
    Fail("target names more than one control");
    return std::nullopt;
  }
  return found.front();
}

void DialogSession::Set(const json& step) {
  std::optional<api::ControlView> c = Target(step["set"]);
  if (!c) return;
  api::Widget* w = c->widget;
  // A disabled or hidden control fails before its value is examined.
  if (!w->IsEnabled() || w->IsHidden()) return (void)Fail("the control is disabled or hidden");
  // Any "item" key fails the step.
  if (step.contains("item")) return (void)Fail("unknown item tag");
  if (!step.contains("value")) return (void)Fail("set needs a value");
  const json& v = step["value"];
  switch (w->Kind()) {
    case api::WidgetKind::List: {
      if (!IsWholeNumber(v)) return (void)Fail("a list position is a number");
      const long long position = v.get<long long>();
      // Script positions are 1-based and rows are 0-based: value 1 selects row 0, and value 0 or
      // ItemCount+1 fails.
      if (position < 1 || position > w->ItemCount()) return (void)Fail("list position past its items");
      if (!w->IsItemEnabled(static_cast<int>(position - 1))) return (void)Fail("the list item is disabled");
      w->SelectRow(static_cast<int>(position - 1));
      w->PerformAction();
      return;
    }
    case api::WidgetKind::CheckBox:
    case api::WidgetKind::Radio: {
      // Only 0 and 1 are accepted; 2 fails rather than being read as checked.
      if (!IsWholeNumber(v) || (v.get<long long>() != 0 && v.get<long long>() != 1))
        return (void)Fail("a check box or radio button takes 0 or 1");
      w->SetIntValue(v.get<int>());
      w->PerformAction();
      return;
    }
    case api::WidgetKind::Stepper:
    case api::WidgetKind::Slider: {
      if (!IsWholeNumber(v)) return (void)Fail("a stepper or slider takes a number");
      const long long n = v.get<long long>();
      // Both bounds are inclusive: with a range of 1 to 10, both 1 and 10 are accepted.
      if (n < w->MinValue() || n > w->MaxValue()) return (void)Fail("value outside the range");
      w->SetIntValue(static_cast<int>(n));
      w->PerformAction();
      return;
    }
    case api::WidgetKind::Text: {
      if (!v.is_string()) return (void)Fail("a text field takes a string");
      const std::string text = v.get<std::string>();
      // Typed whole through the field's keystroke filter.
      w->TakeFocus();
      const bool taken = w->GetFormatter() == nullptr || w->GetFormatter()->IsPartialStringValid(text);
      if (taken) w->SetStringValue(text);
      if (!taken) Event({{"refused", {{"tag", w->Tag()}, {"text", text}}}});
      w->LoseFocus();
      w->PerformAction();
      return;
    }
    default:
      return (void)Fail("the control takes no value");
  }
}

void DialogSession::Press(const json& step) {
  std::optional<api::ControlView> c = Target(step["press"]);
  if (!c) return;
  // The kind is checked before the enabled state, so a wrong kind is reported first.
  if (c->widget->Kind() != api::WidgetKind::Button) return (void)Fail("press on something that is not a button");
  if (!c->widget->IsEnabled() || c->widget->IsHidden()) return (void)Fail("the control is disabled or hidden");
  c->widget->PerformAction();
}

void DialogSession::Picture(const json& step) {
  std::optional<api::ControlView> c = Target(step["picture"]);
  if (!c) return;
  // Only a view that has a drawing can be written.
  if (c->widget->Kind() != api::WidgetKind::View || c->drawing == nullptr)
    return (void)Fail("picture of something that is not a view");
  if (!step.contains("file") || !step["file"].is_string()) return (void)Fail("picture needs a file path");
  if (!WriteDrawingPng(*c->drawing, step["file"].get<std::string>()))
    Fail("the picture file cannot be written");
}

void DialogSession::MarkPpd(const json& choices) {
  // Two passes: every keyword and choice is validated first, so one bad entry fails the step
  // before any option changes.
  if (!choices.is_object()) return (void)Fail("ppd takes an object of keyword and choice");
  for (const auto& [keyword, choice] : choices.items()) {
    ppd_option_t* option = ppdFindOption(ppd_, keyword.c_str());
    if (option == nullptr) return (void)Fail(std::string("the PPD has no option ").append(keyword));
    if (!choice.is_string()) return (void)Fail("a choice is a string");
    const std::string name = choice.get<std::string>();
    // "Custom.10x20" is accepted when the option has a "Custom" choice, even though no choice has
    // that exact name.
    const bool custom = name.rfind("Custom.", 0) == 0 && ppdFindChoice(option, "Custom") != nullptr;
    if (ppdFindChoice(option, name.c_str()) == nullptr && !custom)
      return (void)Fail(std::string("option ").append(keyword).append(" has no choice ").append(name));
  }
  for (const auto& [keyword, choice] : choices.items()) {
    const std::string name = choice.get<std::string>();
    // The callback may veto a change, and a vetoed change is not broadcast; an accepted one
    // reaches every panel, not only the shown one.
    if (!callback_->willChangePPDOptionKeyValue(keyword, name)) continue;
    for (OfferedPanel& p : panels_) p.panel->PPDOptionKeyValueDidChange(keyword, name);
  }
}

json DialogSession::ControlJson(const api::ControlView& c) const {
  json j;
  api::Widget* w = c.widget;
  // A control without a widget reports only a null tag.
  j["tag"] = w != nullptr ? json(w->Tag()) : json(nullptr);
  if (w == nullptr) return j;
  j["kind"] = KindName(w->Kind());
  j["enabled"] = w->IsEnabled();
  j["hidden"] = w->IsHidden();
  switch (w->Kind()) {
    case api::WidgetKind::List: {
      // Rows are reported 1-based to match the positions Set takes.
      j["value"] = w->SelectedRow() + 1;
      json items = json::array();
      for (int i = 0; i < w->ItemCount(); ++i)
        items.push_back({{"title", w->ItemTitle(i)}, {"enabled", w->IsItemEnabled(i)}, {"hidden", false}});
      j["items"] = items;
      break;
    }
    case api::WidgetKind::CheckBox:
    case api::WidgetKind::Radio:
      j["value"] = w->IntValue();
      break;
    case api::WidgetKind::Stepper:
    case api::WidgetKind::Slider:
      j["value"] = w->IntValue();
      j["min"] = w->MinValue();
      j["max"] = w->MaxValue();
      break;
    case api::WidgetKind::Text:
      j["value"] = w->StringValue();
      // max_width appears only when it is zero or more.
      if (c.maxWidth >= 0) j["max_width"] = c.maxWidth;
      break;
    case api::WidgetKind::Static:
      j["value"] = w->StringValue();
      break;
    case api::WidgetKind::View:
      j["value"] = c.drawing != nullptr ? DrawingJson(*c.drawing) : json(nullptr);
      break;
    default:
      j["value"] = nullptr;
      break;
  }
  if (!c.ppdKey.empty()) j["ppd"] = c.ppdKey;
  if (!c.titleFor.empty()) j["title_for"] = c.titleFor;
  if (!c.role.empty()) j["role"] = c.role;
  if (!c.titleKey.empty()) j["title_key"] = c.titleKey;
  if (w->HasFocus()) j["focused"] = true;
  return j;
}

void DialogSession::Show() {
  api::WindowView* window = CurrentWindow();
  if (window == nullptr) return (void)Fail("no panel is shown");
  json controls = json::array();
  for (const api::ControlView& c : window->Controls()) controls.push_back(ControlJson(c));
  json title;
  // With no modal window, shown_ is non-null here because CurrentWindow returned its panel. A
  // modal window without a title key leaves the title as JSON null.
  if (callback_->ModalStack().empty()) title = shown_->kind;
  else if (auto key = window->WindowTitleKey()) title = *key;
  Event({{"window", title}, {"controls", controls}});
}

void DialogSession::Summary(const json& kind) {
  OfferedPanel* p = FindPanel(kind);
  if (p == nullptr) return (void)Fail("unknown panel kind");
  json entries = json::object();
  json order = json::array();
  // A panel without summary info gives empty entries and order; the panel need not be the shown
  // one.
  if (std::optional<api::SummaryInfo> s = p->panel->summaryInfo()) {
    for (const auto& [title, value] : s->entries) entries[title] = value;
    order = s->order;
  }
  Event({{"summary", {{"kind", p->kind}, {"entries", entries}, {"order", order}}}});
}

void DialogSession::Print() {
  for (OfferedPanel& p : panels_) {
    // One refusal records an event and abandons printing without closing or stopping the dialog,
    // so the script goes on.
    if (!p.panel->shouldPrint()) {
      Event({{"print", {{"refused_by", p.kind}}}});
      return;
    }
    // stopped_ can be set while shouldPrint runs, for example by steps played inside a modal
    // window it opens; printing is then abandoned.
    if (stopped_) return;
  }
  for (OfferedPanel& p : panels_) {
    // A failed save is recorded, but printing still goes ahead.
    if (!p.panel->saveValuesAndReturnError()) Event({{"save", {{"refused_by", p.kind}}}});
  }
  // Once printed, the dialog closes and the script stops, so later steps are not played.
  printed_ = true;
  CloseDialog();
  stopped_ = true;
}

}  // namespace kq::pde::host
