#include "pde/platform/alerts.h"

namespace kq::pde {

void HeadlessAlerts::ShowAlert(std::string_view message, std::string_view informative,
                               std::string_view button) {
  shown.push_back({std::string(message), std::string(informative), std::string(button)});
}

}  // namespace kq::pde
