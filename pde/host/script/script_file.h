// The script of the user's steps (JSON Lines) that pde-host reads.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "pde/host/session/step_source.h"

namespace kq::pde::script {

// The steps of a JSON Lines script: each line that is not blank and does
// not begin with "#" is one JSON object; line numbers count every line.
// Nothing, with the line and reason, for malformed JSON or a line that is
// not an object.
std::optional<std::vector<host::Step>> ParseScript(const std::string& text, int* errorLine, std::string* error);

}  // namespace kq::pde::script
