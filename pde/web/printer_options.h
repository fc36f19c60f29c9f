// The "Printer options" pane: the PPD options no panel shows, with their
// choices, the marked one and whether it conflicts.
#pragma once
#include <nlohmann/json.hpp>

#include "pde/host/session/dialog_session.h"

namespace kq::pde::web {

// [{"keyword", "text", "marked", "conflicted", "choices": [{"choice",
// "text"}]}] in PPD order, without the options of any offered panel and
// without PageRegion (it follows PageSize).
nlohmann::json PrinterOptionsJson(const host::DialogSession& session);

}  // namespace kq::pde::web
