/*
 * Opens a PPD from a file or from a CUPS queue and wraps it in a DialogCallback. It loads the
 * plug-ins and keeps their panels in print order. A StepSource then feeds steps, which Dispatch
 * hands to Step methods through the kStepKinds table. When a panel runs a modal window, the
 * callback's modalDriver re-enters RunUntil, so the following steps act on that window until it
 * ends. Steps record events stamped with their line, and the first failure is kept as the
 * session's error and stops it, unless the source accepts the refusal.
 */
#include "pde/host/session/dialog_session.h"

#include <cups/cups.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "pde/api/panel_kinds.h"
#include "pde/host/session/ppd_source.h"
#include "pde/host/session/user_prompts.h"
#include "pde/host/session/view_picture.h"
#include "pde/host/session/widget_kinds.h"

namespace kq::pde::host {
namespace {

using nlohmann::json;

// Signed or unsigned JSON integers only; 2.0 is a float and is refused.
bool IsWholeNumber(const json& v) { return v.is_number_integer() || v.is_number_unsigned(); }

// Keeps the part after the last slash without ".ppd", e.g. "/x/office.ppd" gives "office". Exactly
// ".ppd" is kept whole.
std::string PrinterFromPpd(const std::string& path) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".ppd") == 0) name.resize(name.size() - 4);
  return name;
}

}  // namespace

// KQ_BUILD_PLUGIN_DIR when it exists as a directory, else KQ_INSTALL_PLUGIN_DIR unchecked.
std::string DefaultPluginDir() {
  struct stat st {};
  if (stat(KQ_BUILD_PLUGIN_DIR, &st) == 0 && S_ISDIR(st.st_mode)) return KQ_BUILD_PLUGIN_DIR;
  return KQ_INSTALL_PLUGIN_DIR;
}

// The steps a user can take, one row each.
const DialogSession::StepKind DialogSession::kStepKinds[] = {
    {"open", &DialogSession::StepOpen, false, {}},
    {"set", &DialogSession::StepSet, true, {"value", "item"}},
    {"press", &DialogSession::StepPress, true, {}},
    {"activate", &DialogSession::StepActivate, true, {}},
    {"picture", &DialogSession::StepPicture, true, {"file"}},
    {"answer", &DialogSession::StepAnswer, true, {}},
    {"file", &DialogSession::StepFile, true, {}},
    {"ppd", &DialogSession::StepPpd, false, {}},
    {"show", &DialogSession::StepShow, true, {}},
    {"summary", &DialogSession::StepSummary, false, {}},
    {"print", &DialogSession::StepPrint, false, {}},
    {"cancel", &DialogSession::StepCancel, true, {}},
};

// The session is on the heap from the start, so the `this` and `self` pointers held by the hooks
// stay valid when the unique_ptr is returned.
std::unique_ptr<DialogSession> DialogSession::Start(const DialogSetup& setup, std::string* error) {
  std::unique_ptr<DialogSession> s(new DialogSession());
  if (setup.ppdPath.empty() && setup.printer.empty()) {
    *error = "neither a PPD file nor a queue is given";
    return nullptr;
  }
  // The queue's PPD is fetched only without --ppd. With both, the file is used and the printer
  // names the session.
  if (setup.ppdPath.empty() ? !FetchQueuePpd(setup.printer, &s->ppdFile_, error)
                            : !OpenPpdFile(setup.ppdPath, &s->ppdFile_, error)) {
    return nullptr;
  }
  ppd_file_t* ppd = s->ppdFile_.Get();
  // Marking defaults first lets ApplySettings override them.
  ppdMarkDefaults(ppd);
  s->callback_ = std::make_unique<DialogCallback>(
      ppd, setup.printer.empty() ? PrinterFromPpd(setup.ppdPath) : setup.printer, s->HostServices());
  if (!setup.settings.empty()) s->ApplySettings(setup.settings);
  s->callback_->Format().SetOrientation(setup.orientation);
  DialogSession* self = s.get();
  s->callback_->onRefused = [self](std::string_view keyword, std::string_view choice) {
    self->Event({{"ppd_refused", {{"keyword", keyword}, {"choice", choice}}}});
  };
  // The hook drives only while Run has a source. Under RunDefault a modal window returns at once
  // with the callback's cancelCode. The wait ends when the window is ended, when a step fails, or
  // when the source runs dry; in the last two cases the window is abandoned.
  s->callback_->modalDriver = [self](api::WindowView& window) {
    if (self->source_ != nullptr) self->RunUntil([self, &window] { return !self->callback_->IsRunning(window); });
  };
  // Loaded after the callback exists, because OfferPanels hands it to each plug-in.
  s->plugins_ = LoadPlugins(setup.pluginDir.empty() ? DefaultPluginDir() : setup.pluginDir);
  s->OfferPanels();
  return s;
}

// This machine's services, with alerts, beeps and open-file sheets handed
// to the session.
std::unique_ptr<Platform> DialogSession::HostServices() {
  auto platform = Platform::Linux();
  const char* adminGroup = getenv("KQ_ADMIN_GROUP");
  // An unset or empty KQ_ADMIN_GROUP falls back to "lpadmin".
  platform->identity = std::make_unique<LinuxIdentity>(adminGroup != nullptr && adminGroup[0] ? adminGroup : "lpadmin");
  auto alerts = std::make_unique<PromptedAlerts>();
  // Alerts, beeps and file sheets are routed back to this session, which answers from queued steps
  // or from the source.
  alerts->onAlert = [this](const AlertRequest& alert) { return AnswerAlert(alert); };
  alerts->onBeep = [this] { Event({{"beep", true}}); };
  auto chooser = std::make_unique<PromptedFileChooser>();
  chooser->onChoose = [this](const FileChooserRequest& request) { return AnswerFileChooser(request); };
  platform->alerts = std::move(alerts);
  platform->fileChooser = std::move(chooser);
  platform->Bind();
  return platform;
}

// Settings of an earlier run: PPD options are marked, the rest become the
// print settings.
void DialogSession::ApplySettings(const std::string& settings) {
  ppd_file_t* ppd = Ppd();
  cups_option_t* options = nullptr;
  const int n = cupsParseOptions(settings.c_str(), 0, &options);
  for (int i = 0; i < n; ++i) {
    if (ppdFindOption(ppd, options[i].name) != nullptr) ppdMarkOption(ppd, options[i].name, options[i].value);
    else callback_->Settings().SetValue(options[i].name, options[i].value, false);
  }
  cupsFreeOptions(n, options);
  // Lets the page format follow a PageSize taken from the settings.
  callback_->RefreshPageFormat();
}

DialogSession::~DialogSession() {
  // The panels are released before the other members. The callback's hooks hold a pointer to this
  // session and are cleared so they cannot reach it afterwards.
  panels_.clear();
  if (callback_) {
    callback_->modalDriver = nullptr;
    callback_->onRefused = nullptr;
  }
}

void DialogSession::OfferPanels() {
  for (LoadedPlugin& plugin : plugins_) {
    // Each plug-in's principal is asked for its print-dialog panels. panelView is called once
    // before a panel is stored, and its result is not kept.
    for (auto& panel : plugin.principal->PDEPanelsForType(api::kPrintDialogType, callback_.get())) {
      OfferedPanel p;
      p.ppdKeys = panel->supportedPPDOptionKeys();
      p.name = panel->panelName();
      p.kind = panel->panelKind();
      panel->panelView();
      p.plugin = plugin.name;
      p.panel = std::move(panel);
      panels_.push_back(std::move(p));
    }
  }
  // The stable sort keeps plug-in load order among panels of equal rank.
  std::stable_sort(panels_.begin(), panels_.end(), [](const OfferedPanel& a, const OfferedPanel& b) {
    return api::PrintOrderRank(a.kind) < api::PrintOrderRank(b.kind);
  });
}

json DialogSession::PanelsJson() const {
  json out = json::array();
  for (const OfferedPanel& p : panels_) {
    json j = {{"kind", p.kind}, {"name", p.name}, {"plugin", p.plugin}, {"ppd_keys", p.ppdKeys}};
    // panel_type and product_type appear only when the panel reports them.
    if (auto t = p.panel->PanelType()) j["panel_type"] = *t;
    if (auto t = p.panel->ProductType()) j["product_type"] = *t;
    out.push_back(std::move(j));
  }
  return out;
}

OptionList DialogSession::JobOptions(std::vector<std::string>* skipped) const {
  // Empty until Print has succeeded, whatever the settings hold.
  if (!printed_) return {};
  return CurrentOptions(skipped);
}

OptionList DialogSession::CurrentOptions(std::vector<std::string>* skipped) const {
  return CollectJobOptions(callback_->Settings(), Ppd(), skipped);
}

OptionList DialogSession::MarkedChoices() const { return MarkedPPDChoices(Ppd()); }

std::optional<OptionList> DialogSession::PreviewOptions(std::vector<std::string>* skipped) {
  // Asks the same shouldPrint questions as Print, but saves nothing and does not mark the job
  // printed. stopped_ is checked after each panel, because shouldPrint may run a modal window
  // whose steps stop the session.
  if (SubWindowOpen() || stopped_) return std::nullopt;
  for (OfferedPanel& p : panels_) {
    if (!p.panel->shouldPrint()) {
      Event({{"print", {{"refused_by", p.kind}}}});
      return std::nullopt;
    }
    if (stopped_) return std::nullopt;
  }
  return CurrentOptions(skipped);
}

// Returns false so that callers can fail and return in one statement.
bool DialogSession::Fail(const std::string& reason) {
  FailAt(line_, reason);
  return false;
}

void DialogSession::FailAt(int line, const std::string& reason) {
  // A source that accepts the refusal keeps the session running, and nothing is recorded.
  // Otherwise only the first failure's line and text are kept, and every failure stops the
  // session.
  if (source_ != nullptr && source_->StepRefused(line, reason)) return;
  if (errorText_.empty()) {
    errorLine_ = line;
    errorText_ = reason;
  }
  stopped_ = true;
}

void DialogSession::Event(json event) {
  // Each event carries the line of the step being run.
  event["line"] = line_;
  events_.push_back(std::move(event));
  if (onEvent) onEvent(events_.back());
}

bool DialogSession::Run(StepSource& source) {
  source_ = &source;
  // The predicate is never true, so stepping continues until a failure, a cancel, a print, or the
  // end of the source.
  RunUntil([] { return false; });
  source_ = nullptr;
  // The dialog is closed only when no error was recorded.
  if (errorText_.empty()) CloseDialog();
  return errorText_.empty();
}

bool DialogSession::RunDefault() {
  // Each Open hides the panel before it, and its values are restored on first show. With no
  // source, alerts get button 1 unless an answer was queued.
  for (OfferedPanel& p : panels_) Open(p);
  Print();
  if (errorText_.empty()) CloseDialog();
  return errorText_.empty();
}

void DialogSession::RunUntil(const std::function<bool()>& stop) {
  // The loop is re-entered from modalDriver. sourceEnded_ is sticky, so once the source is empty
  // the outer loops stop too.
  while (!stopped_ && !sourceEnded_ && !stop()) {
    std::optional<Step> s = source_->Next();
    if (!s) {
      sourceEnded_ = true;
      break;
    }
    line_ = s->line;
    Dispatch(*s);
  }
}

// Finds the step's one verb ("file" is also the argument of "picture"),
// refuses keys the verb does not take and steps a sub-window forbids.
void DialogSession::Dispatch(const Step& s) {
  const json& j = s.body;
  if (!j.is_object()) return (void)Fail("a step must be a JSON object");
  std::vector<const StepKind*> verbs;
  for (const StepKind& k : kStepKinds) {
    if (j.contains(std::string(k.verb))) verbs.push_back(&k);
  }
  // Drops a verb that is the argument of another verb present. {"picture":3,"file":"a.png"} keeps
  // only picture, while {"file":"a.png"} alone stays a file step.
  std::erase_if(verbs, [&](const StepKind* k) {
    return std::any_of(verbs.begin(), verbs.end(), [&](const StepKind* other) {
      return other != k && std::find(other->args.begin(), other->args.end(), k->verb) != other->args.end();
    });
  });
  if (verbs.empty()) return (void)Fail("unknown step");
  if (verbs.size() > 1) return (void)Fail("a step has one verb");
  const StepKind& kind = *verbs.front();
  for (const auto& [key, value] : j.items()) {
    // Any key besides the verb and its listed arguments fails, e.g. "item" in a press step.
    if (key != kind.verb && std::find(kind.args.begin(), kind.args.end(), key) == kind.args.end())
      return (void)Fail("unknown key " + key + " in a " + std::string(kind.verb) + " step");
  }
  // Steps marked as not taken in a window (open, ppd, summary, print) are refused while a modal
  // window is open.
  if (!kind.inWindow && SubWindowOpen()) return (void)Fail(std::string(kind.verb) + " while a sub-window is open");
  (this->*kind.run)(j);
}

void DialogSession::CloseDialog() {
  // Idempotent: hides the shown panel once.
  if (closed_) return;
  closed_ = true;
  if (shown_ != nullptr) shown_->panel->shouldHide();
}

OfferedPanel* DialogSession::FindPanel(const json& kind) {
  if (!kind.is_string()) return nullptr;
  const std::string k = kind.get<std::string>();
  for (OfferedPanel& p : panels_) {
    // Matches the full kind or the kind with api::kPanelKindPrefix added, and takes the first
    // match in print order.
    if (p.kind == k || p.kind == std::string(api::kPanelKindPrefix) + k) return &p;
  }
  return nullptr;
}

api::WindowView* DialogSession::CurrentWindow() {
  // The innermost modal window wins over the shown panel.
  if (!callback_->ModalStack().empty()) return callback_->ModalStack().back();
  return shown_ != nullptr ? shown_->panel.get() : nullptr;
}

void DialogSession::Open(OfferedPanel& p) {
  if (shown_ == &p) return;
  if (shown_ != nullptr) shown_->panel->shouldHide();
  // Values are restored only on a panel's first showing, so reopening a panel keeps what the steps
  // changed.
  if (!restored_.contains(p.panel.get())) {
    restored_.insert(p.panel.get());
    p.panel->restoreValuesAndReturnError();
  }
  shown_ = &p;
  p.panel->willShow();
}

std::optional<api::ControlView> DialogSession::Target(const json& target) {
  api::WindowView* window = CurrentWindow();
  if (window == nullptr) {
    Fail("no panel is shown");
    return std::nullopt;
  }
  if (!IsWholeNumber(target) && !target.is_string()) {
    Fail("a target is a widget tag, a PPD keyword or a button role");
    return std::nullopt;
  }
  std::vector<api::ControlView> found;
  for (const api::ControlView& c : window->Controls()) {
    if (c.widget == nullptr) continue;
    // A tag may match several controls, and the first is taken. A string must match exactly one
    // control by PPD key or role; an empty string matches nothing.
    if (IsWholeNumber(target)) {
      if (c.widget->Tag() == target.get<int>()) found.push_back(c);
    } else if (const std::string t = target.get<std::string>(); !t.empty() && (c.ppdKey == t || c.role == t)) {
      found.push_back(c);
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

api::Widget* DialogSession::Operable(const api::ControlView& c) {
  if (std::string why = WhyNotOperable(*c.widget); !why.empty()) {
    Fail(why);
    return nullptr;
  }
  return c.widget;
}

void DialogSession::StepOpen(const json& step) {
  OfferedPanel* p = FindPanel(step["open"]);
  if (p == nullptr) return (void)Fail("unknown panel kind");
  Open(*p);
}

void DialogSession::StepSet(const json& step) {
  const bool byItem = step.contains("item");
  // Exactly one of value and item: {"set":5,"value":2} is valid, while both or neither fail.
  if (byItem == step.contains("value")) return (void)Fail("set takes a value or an item");
  std::optional<api::ControlView> c = Target(step["set"]);
  api::Widget* w = c ? Operable(*c) : nullptr;
  if (w == nullptr) return;
  const EventSink event = [this](json e) { Event(std::move(e)); };
  std::string why;
  if (byItem) {
    // Items are chosen by tag and only in lists. Other kinds go through the set function of their
    // kind row.
    if (w->Kind() != api::WidgetKind::List) why = "an item is chosen in a list";
    else if (!IsWholeNumber(step["item"])) why = "an item tag is a number";
    else why = ChooseItemByTag(*w, step["item"].get<int>());
  } else if (const WidgetKindRow& row = KindRow(w->Kind()); row.set == nullptr) {
    why = "the control takes no value";
  } else {
    why = row.set(*w, step["value"], event);
  }
  if (!why.empty()) Fail(why);
}

void DialogSession::StepPress(const json& step) {
  std::optional<api::ControlView> c = Target(step["press"]);
  if (!c) return;
  // The kind is checked before operability, so a disabled non-button fails as "not a button".
  if (c->widget->Kind() != api::WidgetKind::Button) return (void)Fail("press on something that is not a button");
  if (api::Widget* w = Operable(*c)) w->PerformAction();
}

void DialogSession::StepActivate(const json& step) {
  std::optional<api::ControlView> c = Target(step["activate"]);
  if (!c) return;
  if (c->widget->Kind() != api::WidgetKind::Table) return (void)Fail("activate on something that is not a table");
  if (api::Widget* w = Operable(*c)) w->PerformDoubleAction();
}

void DialogSession::StepPicture(const json& step) {
  std::optional<api::ControlView> c = Target(step["picture"]);
  if (!c) return;
  if (c->widget->Kind() != api::WidgetKind::View || c->drawing == nullptr)
    return (void)Fail("picture of something that is not a view");
  if (!step.contains("file") || !step["file"].is_string()) return (void)Fail("picture needs a file path");
  if (!WriteDrawingPng(*c->drawing, step["file"].get<std::string>())) Fail("the picture file cannot be written");
}

void DialogSession::StepAnswer(const json& step) {
  const json& n = step["answer"];
  // The answer is queued with its own line, so a later mismatch with the alert is reported at that
  // line.
  if (!IsWholeNumber(n) || n.get<long long>() < 1 || n.get<long long>() > 1000)
    return (void)Fail("an answer is a button number");
  alertAnswers_.emplace_back(n.get<int>(), line_);
}

void DialogSession::StepFile(const json& step) {
  const json& path = step["file"];
  if (!path.is_null() && !path.is_string()) return (void)Fail("a file answer is a path or null");
  // A null path queues a chooser that is dismissed.
  fileAnswers_.emplace_back(path.is_null() ? std::nullopt : std::optional<std::string>(path.get<std::string>()),
                            line_);
}

// Alerts take the queued answer, else the front end's, else button 1.
int DialogSession::AnswerAlert(const AlertRequest& alert) {
  json record = {{"message", alert.message},   {"informative", alert.informative},
                 {"message_key", alert.messageKey}, {"args", alert.args},
                 {"buttons", alert.buttons}};
  // At least 1, even for an alert without buttons.
  const int buttons = std::max<int>(1, static_cast<int>(alert.buttons.size()));
  int answer = 1;
  if (!alertAnswers_.empty()) {
    const auto [queued, line] = alertAnswers_.front();
    alertAnswers_.pop_front();
    // A queued 3 for a two-button alert fails at the answer's line, and the alert still gets
    // button 1. Queued answers are used in order, one per alert.
    if (queued > buttons) FailAt(line, "the alert has no button " + std::to_string(queued));
    else answer = queued;
  } else if (source_ != nullptr) {
    // A source answer outside 1 to the button count is ignored, and the answer stays 1.
    if (const std::optional<int> chosen = source_->AnswerAlert(record); chosen && *chosen >= 1 && *chosen <= buttons)
      answer = *chosen;
  }
  record["answer"] = answer;
  Event({{"alert", std::move(record)}});
  return answer;
}

std::optional<std::string> DialogSession::AnswerFileChooser(const FileChooserRequest& request) {
  if (!fileAnswers_.empty()) {
    std::optional<std::string> path = std::move(fileAnswers_.front().first);
    fileAnswers_.pop_front();
    return path;
  }
  // Queued answers come first; with neither a queued answer nor a source, the chooser gets
  // nothing.
  return source_ != nullptr ? source_->AnswerFileChooser(request) : std::nullopt;
}

// Every option and choice is checked before any is marked; then each is
// marked in order and the panels are told of those the host accepted.
void DialogSession::StepPpd(const json& step) {
  const json& choices = step["ppd"];
  if (!choices.is_object()) return (void)Fail("ppd takes an object of keyword and choice");
  ppd_file_t* ppd = Ppd();
  for (const auto& [keyword, choice] : choices.items()) {
    ppd_option_t* option = ppdFindOption(ppd, keyword.c_str());
    if (option == nullptr) return (void)Fail(std::string("the PPD has no option ").append(keyword));
    if (!choice.is_string()) return (void)Fail("a choice is a string");
    const std::string name = choice.get<std::string>();
    // "Custom.100x200" is accepted when the option has a Custom choice, even though that exact
    // choice is not listed.
    const bool custom = name.rfind("Custom.", 0) == 0 && ppdFindChoice(option, "Custom") != nullptr;
    if (ppdFindChoice(option, name.c_str()) == nullptr && !custom)
      return (void)Fail(std::string("option ").append(keyword).append(" has no choice ").append(name));
  }
  // nlohmann objects keep keys sorted, so markings happen in keyword order rather than script
  // order. A refused marking is skipped and not sent to the panels.
  for (const auto& [keyword, choice] : choices.items()) {
    const std::string name = choice.get<std::string>();
    if (!callback_->willChangePPDOptionKeyValue(keyword, name)) continue;
    for (OfferedPanel& p : panels_) p.panel->PPDOptionKeyValueDidChange(keyword, name);
  }
}

json DialogSession::ControlJson(const api::ControlView& c) const {
  json j;
  api::Widget* w = c.widget;
  // A control without a widget gives only a null tag.
  j["tag"] = w != nullptr ? json(w->Tag()) : json(nullptr);
  if (w == nullptr) return j;
  const WidgetKindRow& row = KindRow(w->Kind());
  j["kind"] = row.name;
  j["enabled"] = w->IsEnabled();
  j["hidden"] = w->IsHidden();
  row.read(c, j);
  if (!c.ppdKey.empty()) j["ppd"] = c.ppdKey;
  if (!c.titleFor.empty()) j["title_for"] = c.titleFor;
  if (!c.role.empty()) j["role"] = c.role;
  if (!c.titleKey.empty()) j["title_key"] = c.titleKey;
  if (const std::string title = w->Title(); !title.empty()) j["title"] = title;
  if (w->PageBox() != nullptr) j["page"] = w->Page();
  if (w->HasFocus()) j["focused"] = true;
  return j;
}

json DialogSession::CurrentWindowRecord() {
  api::WindowView* window = CurrentWindow();
  if (window == nullptr) return nullptr;
  json controls = json::array();
  for (const api::ControlView& c : window->Controls()) controls.push_back(ControlJson(c));
  json title;
  // With no modal window, the title is the shown panel's kind; otherwise it is the window's title
  // key, or null when it has none.
  if (callback_->ModalStack().empty()) title = shown_->kind;
  else if (auto key = window->WindowTitleKey()) title = *key;
  json record = {{"window", title}, {"controls", controls}};
  if (std::optional<std::string> shown = window->WindowTitle()) record["title"] = *shown;
  return record;
}

void DialogSession::StepShow(const json& step) {
  // Only true is accepted; false or 1 fail.
  if (step["show"] != true) return (void)Fail("show takes true");
  json record = CurrentWindowRecord();
  if (record.is_null()) return (void)Fail("no panel is shown");
  Event(std::move(record));
}

void DialogSession::StepSummary(const json& step) {
  OfferedPanel* p = FindPanel(step["summary"]);
  if (p == nullptr) return (void)Fail("unknown panel kind");
  json entries = json::object();
  json order = json::array();
  // A panel without summary info gives empty entries and order.
  if (std::optional<api::SummaryInfo> s = p->panel->summaryInfo()) {
    for (const auto& [title, value] : s->entries) entries[title] = value;
    order = s->order;
  }
  Event({{"summary", {{"kind", p->kind}, {"entries", entries}, {"order", order}}}});
}

void DialogSession::StepPrint(const json& step) {
  if (step["print"] != true) return (void)Fail("print takes true");
  Print();
}

void DialogSession::StepCancel(const json& step) {
  if (step["cancel"] != true) return (void)Fail("cancel takes true");
  CloseDialog();
  // No error is recorded, so Run succeeds and the job counts as not printed.
  stopped_ = true;
}

void DialogSession::Print() {
  for (OfferedPanel& p : panels_) {
    // The first panel that refuses ends printing, and the job is not printed.
    if (!p.panel->shouldPrint()) {
      Event({{"print", {{"refused_by", p.kind}}}});
      return;
    }
    if (stopped_) return;
  }
  for (OfferedPanel& p : panels_) {
    // A refused save is only recorded; the job still counts as printed.
    if (!p.panel->saveValuesAndReturnError()) Event({{"save", {{"refused_by", p.kind}}}});
  }
  printed_ = true;
  CloseDialog();
  // Stopping ends RunUntil, so steps after a print are not run.
  stopped_ = true;
}

}  // namespace kq::pde::host
