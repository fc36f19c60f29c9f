/*
 * Builds one-button alerts, and gives headless runs a recording alert handler that answers from a
 * queue.
 */
#include "pde/platform/alerts.h"

namespace kq::pde {

void Alerts::ShowAlert(std::string_view message, std::string_view informative, std::string_view button,
                       std::string_view messageKey) {
  AlertRequest alert;
  alert.message.assign(message);
  alert.informative.assign(informative);
  // Key order: the given key, else the message, else the informative text; an empty message with
  // informative "Disk full" is keyed on "Disk full".
  alert.messageKey.assign(!messageKey.empty() ? messageKey : message.empty() ? informative : message);
  alert.buttons.emplace_back(button);
  RunAlert(alert);
}

int HeadlessAlerts::RunAlert(const AlertRequest& alert) {
  shown.push_back({alert.message, alert.informative, alert.buttons.empty() ? std::string() : alert.buttons[0]});
  requests.push_back(alert);
  // Answers are used first in, first out; once they run out, every alert gets button 1.
  if (answers.empty()) return 1;
  const int answer = answers.front();
  answers.pop_front();
  return answer;
}

}  // namespace kq::pde
