/*
 * Reads a whole file, or standard input for "-", into `text`, retrying a read that a signal
 * interrupts.
 */
#include "pde/host/session/input_file.h"

#include <unistd.h>

#include <cerrno>

#include "common/system/regular_file.h"

namespace kq::pde::host {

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
      // End of file gives true; any other read error gives false, with the bytes read before it
      // left in `text`.
      ok = n == 0;
      break;
    }
  }
  // Standard input is left open for the caller.
  if (!standardInput) close(fd);
  return ok;
}

}  // namespace kq::pde::host
