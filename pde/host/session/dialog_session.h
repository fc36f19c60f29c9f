// One dialog session: the PPD, the print settings and host facts, the
// plug-ins and their offered panels in print order; the user's steps
// played on them, the events they caused, and the printed result. Front
// ends (the pde-host script, a web page) feed it steps and read its
// records; it knows none of them.
//
// Steps are JSON objects with one verb: "open", "set" (with "value" or
// "item"), "press", "activate", "picture" (with "file"), "answer", "file",
// "ppd", "show", "summary", "print", "cancel".
#pragma once
#include <cstdio>
#include <cups/ppd.h>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/ppd/ppd_file.h"
#include "pde/api/panel.h"
#include "pde/host/session/dialog_callback.h"
#include "pde/host/session/options_line.h"
#include "pde/host/session/plugin_loader.h"
#include "pde/host/session/step_source.h"

namespace kq::pde::host {

// How a session starts.
struct DialogSetup {
  // The PPD file; empty: the PPD of queue `printer`, fetched from the
  // scheduler.
  std::string ppdPath;
  // The printer identifier of the print session, which names the
  // remembered values; empty: the PPD file's name without ".ppd".
  std::string printer;
  // Directory of the plug-ins; empty: DefaultPluginDir().
  std::string pluginDir;
  // One CUPS options string to start from (an earlier run's options line):
  // its PPD options are marked, the rest become the print settings.
  std::string settings;
  // Orientation of the page format: 1 portrait to 4 reverse landscape.
  int orientation = kPortrait;
};

// Where the plug-ins are: the build's folder when it exists, else the
// installation's.
std::string DefaultPluginDir();

struct OfferedPanel {
  std::unique_ptr<api::Panel> panel;
  std::string kind;
  std::string name;
  std::string plugin;
  std::vector<std::string> ppdKeys;
};

class DialogSession {
 public:
  // Opens the PPD (a regular file, or the queue's own), marks its defaults
  // and the setup's settings, makes this machine's host services (the
  // administrators group from KQ_ADMIN_GROUP, default "lpadmin"), loads the
  // plug-ins and asks them for their panels. Null, with the reason in
  // `error`, when the PPD cannot be opened or fetched.
  static std::unique_ptr<DialogSession> Start(const DialogSetup& setup, std::string* error);
  ~DialogSession();
  DialogSession(const DialogSession&) = delete;
  DialogSession& operator=(const DialogSession&) = delete;

  const std::vector<OfferedPanel>& Panels() const { return panels_; }
  // Writes to `err` each bundle problem of the plug-ins (a string table or
  // interface description that cannot be read) not reported before.
  void ReportBundleProblems(FILE* err) { host::ReportBundleProblems(plugins_, err); }
  // The panels as the result document lists them.
  nlohmann::json PanelsJson() const;

  // Plays the steps of `source` until it has no more, a cancel, a printed
  // job or a script error (a step the source refuses with StepRefused is
  // no error: the steps go on); then the dialog closes (the shown panel gets
  // shouldHide). False after a script error (ErrorLine, ErrorText).
  bool Run(StepSource& source);
  // The user prints at once: every panel opened in print order, then Print.
  bool RunDefault();

  bool Printed() const { return printed_; }
  int ErrorLine() const { return errorLine_; }
  const std::string& ErrorText() const { return errorText_; }
  // Every event so far, in order; each also goes to `onEvent` as it happens.
  const nlohmann::json& Events() const { return events_; }
  std::function<void(const nlohmann::json&)> onEvent;
  // The record a "show" step makes of the current window (without "line");
  // null while no panel is shown.
  nlohmann::json CurrentWindowRecord();

  // The job options of a printed job (none before printing); keys that one
  // options line cannot carry go to `skipped`.
  OptionList JobOptions(std::vector<std::string>* skipped) const;
  // The options as they stand now, printed or not: what a job would carry
  // before Print lets the panels write their last values.
  OptionList CurrentOptions(std::vector<std::string>* skipped) const;
  // What Print would hand on if pressed now, the dialog staying open:
  // every panel's shouldPrint in print order writes its values (its
  // windows and alerts run as in Print); then CurrentOptions. Nothing when
  // a panel refuses (recorded as Print records it) or a sub-window is open.
  std::optional<OptionList> PreviewOptions(std::vector<std::string>* skipped);
  // The marked choice of every PPD option that has one.
  OptionList MarkedChoices() const;
  ppd_file_t* Ppd() const { return ppdFile_.Get(); }
  DialogCallback& Callback() { return *callback_; }

 private:
  using Handler = void (DialogSession::*)(const nlohmann::json& step);
  // One kind of step: its verb, what plays it, whether it may come while a
  // sub-window is open, and the other keys it takes.
  struct StepKind {
    std::string_view verb;
    Handler run;
    bool inWindow;
    std::array<std::string_view, 2> args;
  };
  static const StepKind kStepKinds[];

  DialogSession() = default;
  std::unique_ptr<Platform> HostServices();
  void ApplySettings(const std::string& settings);
  void OfferPanels();
  void RunUntil(const std::function<bool()>& stop);
  void Dispatch(const Step& s);
  bool Fail(const std::string& reason);
  void FailAt(int line, const std::string& reason);
  void Event(nlohmann::json event);
  OfferedPanel* FindPanel(const nlohmann::json& kind);
  api::WindowView* CurrentWindow();
  // The control `target` names in the current window, or nothing after Fail.
  std::optional<api::ControlView> Target(const nlohmann::json& target);
  // The control's widget when the user can operate it now, else null after Fail.
  api::Widget* Operable(const api::ControlView& c);
  void Open(OfferedPanel& p);
  void Print();
  void CloseDialog();
  nlohmann::json ControlJson(const api::ControlView& c) const;
  bool SubWindowOpen() const { return !callback_->ModalStack().empty(); }
  int AnswerAlert(const AlertRequest& alert);
  std::optional<std::string> AnswerFileChooser(const FileChooserRequest& request);

  void StepOpen(const nlohmann::json& step);
  void StepSet(const nlohmann::json& step);
  void StepPress(const nlohmann::json& step);
  void StepActivate(const nlohmann::json& step);
  void StepPicture(const nlohmann::json& step);
  void StepAnswer(const nlohmann::json& step);
  void StepFile(const nlohmann::json& step);
  void StepPpd(const nlohmann::json& step);
  void StepShow(const nlohmann::json& step);
  void StepSummary(const nlohmann::json& step);
  void StepPrint(const nlohmann::json& step);
  void StepCancel(const nlohmann::json& step);

  // Declared in the order they may be torn down in reverse: the panels go
  // before the plug-ins that made them, the callback and the PPD last.
  mutable PpdFile ppdFile_;
  std::unique_ptr<DialogCallback> callback_;
  std::vector<LoadedPlugin> plugins_;
  std::vector<OfferedPanel> panels_;

  std::set<api::Panel*> restored_;
  OfferedPanel* shown_ = nullptr;
  StepSource* source_ = nullptr;
  bool sourceEnded_ = false;
  // Queued answers of alerts and open-file sheets, with their lines.
  std::deque<std::pair<int, int>> alertAnswers_;
  std::deque<std::pair<std::optional<std::string>, int>> fileAnswers_;
  int line_ = 0;
  bool stopped_ = false;  // a script error, a cancel or a printed job ends the steps
  bool printed_ = false;
  bool closed_ = false;
  int errorLine_ = 0;
  std::string errorText_;
  nlohmann::json events_ = nlohmann::json::array();
};

}  // namespace kq::pde::host
