#include "pde/platform/alerts.h"

namespace kq::pde {

void HeadlessAlerts::ShowAlert(std::string_view message, std::string_view informative,
                               std::string_view button) {
  shown.push_back({std::string(message), std::string(informative), std::string(button)});
}

int HeadlessModalWindows::RunModal(std::string_view window) {
  run.emplace_back(window);
  stack_.push_back({false, 0});
  if (script) script(window);
  const auto [stopped, code] = stack_.back();
  stack_.pop_back();
  return stopped ? code : cancelCode;
}

void HeadlessModalWindows::StopModal(int code) {
  if (stack_.empty() || stack_.back().first) return;
  stack_.back() = {true, code};
}

}  // namespace kq::pde
