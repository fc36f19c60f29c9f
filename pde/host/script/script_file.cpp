#include "pde/host/script/script_file.h"

#include <unistd.h>

#include <cerrno>
#include <sstream>

#include "common/system/regular_file.h"

namespace kq::pde::script {

bool ReadInputFile(const std::string& path, std::string* text) {
  const bool standardInput = path == "-";
  const int fd = standardInput ? STDIN_FILENO : OpenRegularFile(path.c_str());
  if (fd < 0) return false;
  text->clear();
  char buf[65536];
  bool ok = true;
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) {
      text->append(buf, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      ok = n == 0;
      break;
    }
  }
  if (!standardInput) close(fd);
  return ok;
}

std::optional<std::vector<host::Step>> ParseScript(const std::string& text, int* errorLine, std::string* error) {
  std::vector<host::Step> steps;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    nlohmann::json step = nlohmann::json::parse(line, nullptr, false);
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
