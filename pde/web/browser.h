// Opening the user's browser on the page.
#pragma once
#include <string>

namespace kq::pde::web {

// Runs xdg-open with `url` as its one argument (no shell) and reaps it in
// the background; false when it cannot be started.
bool OpenBrowser(const std::string& url);

}  // namespace kq::pde::web
