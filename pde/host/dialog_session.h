// One run of the dialog: the offered panels in print order, the script's
// steps played on them, the events they caused, and the printed result.
#pragma once
#include <cups/ppd.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "pde/api/panel.h"
#include "pde/host/dialog_callback.h"
#include "pde/host/plugin_loader.h"

namespace kq::pde::host {

struct OfferedPanel {
  std::unique_ptr<api::Panel> panel;
  std::string kind;
  std::string name;
  std::string plugin;
  std::vector<std::string> ppdKeys;
};

// One step of a script: its line number and its JSON object.
struct ScriptStep {
  int line = 0;
  nlohmann::json step;
};

// Reads a JSON Lines script: blank lines and lines beginning with "#" are
// skipped. Nothing, with the line and reason in `error`, for malformed JSON
// or a line that is not an object.
std::optional<std::vector<ScriptStep>> ParseScript(const std::string& text, int* errorLine, std::string* error);

class DialogSession {
 public:
  DialogSession(ppd_file_t* ppd, DialogCallback* callback, std::vector<LoadedPlugin>& plugins);
  ~DialogSession();

  const std::vector<OfferedPanel>& Panels() const { return panels_; }
  // Plays the steps; false after a script error (ErrorLine, ErrorText).
  // Without steps every panel is opened in print order and the job printed.
  bool Run(const std::vector<ScriptStep>& steps);
  bool Printed() const { return printed_; }
  int ErrorLine() const { return errorLine_; }
  const std::string& ErrorText() const { return errorText_; }
  const nlohmann::json& Events() const { return events_; }
  // The panels as the JSON document lists them.
  nlohmann::json PanelsJson() const;

 private:
  void RunUntil(const std::vector<ScriptStep>& steps, const std::function<bool()>& stop);
  void Step(const ScriptStep& s);
  bool Fail(const std::string& reason);
  void Event(nlohmann::json event);
  OfferedPanel* FindPanel(const nlohmann::json& kind);
  api::WindowView* CurrentWindow();
  // The control `target` names in the current window, or null after Fail.
  std::optional<api::ControlView> Target(const nlohmann::json& target);
  void Open(OfferedPanel& p);
  void Set(const nlohmann::json& step);
  void Press(const nlohmann::json& step);
  // Writes what a view draws as a PNG file.
  void Picture(const nlohmann::json& step);
  void MarkPpd(const nlohmann::json& choices);
  void Show();
  void Summary(const nlohmann::json& kind);
  void Print();
  void CloseDialog();
  nlohmann::json ControlJson(const api::ControlView& c) const;
  bool SubWindowOpen() const { return !callback_->ModalStack().empty(); }

  ppd_file_t* ppd_;
  DialogCallback* callback_;
  std::vector<OfferedPanel> panels_;
  std::set<api::Panel*> restored_;
  OfferedPanel* shown_ = nullptr;
  const std::vector<ScriptStep>* steps_ = nullptr;
  size_t next_ = 0;
  int line_ = 0;
  bool stopped_ = false;  // a script error, a cancel or a printed job ends the script
  bool printed_ = false;
  bool closed_ = false;
  int errorLine_ = 0;
  std::string errorText_;
  nlohmann::json events_ = nlohmann::json::array();
};

}  // namespace kq::pde::host
