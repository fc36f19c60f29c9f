/*
 * Launches xdg-open on the dialog's address without waiting for it, and collects the child process
 * later from a detached thread.
 */
#include "pde/web/browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace kq::pde::web {

bool OpenBrowser(const std::string& url) {
  std::string program = "xdg-open";
  std::string arg = url;
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
  // The detached thread's waitpid collects the child when it exits, so it does not linger as a
  // zombie, and OpenBrowser returns at once.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace kq::pde::web
