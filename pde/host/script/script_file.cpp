/*
 * Splits the script into lines and numbers each one from 1, counting blank and "#" lines. Each
 * remaining line becomes a step, and the first bad line stops the parse.
 */
#include "pde/host/script/script_file.h"

#include <sstream>

namespace kq::pde::script {

std::optional<std::vector<host::Step>> ParseScript(const std::string& text, int* errorLine, std::string* error) {
  std::vector<host::Step> steps;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Drops the carriage return of CRLF line ends.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    nlohmann::json step = nlohmann::json::parse(line, nullptr, false);
    // parse without exceptions returns a discarded value for malformed text. A line such as "[1]"
    // is valid JSON but fails as "a step must be a JSON object".
    if (step.is_discarded() || !step.is_object()) {
      *errorLine = number;
      *error = step.is_discarded() ? "malformed JSON" : "a step must be a JSON object";
      return std::nullopt;
    }
    steps.push_back({number, std::move(step)});
  }
  return steps;
}

}  // namespace kq::pde::script
