#include "filter/output/signals.h"

#include <poll.h>
#include <signal.h>

#include <cstring>

namespace kq {

volatile sig_atomic_t CancelJob = 0;
volatile sig_atomic_t CancelJobForPipe = 0;

namespace {

}  // namespace

void SignalHandler(int) { CancelJob = 1; }
void SignalPipeHandler(int) { CancelJobForPipe = 1; }

void InstallSignalHandlers() {
  CancelJob = 0;
  CancelJobForPipe = 0;
  // Interrupted system calls resume: a signal must not make stdio drop
  // buffered printer data. The wait for document input is ended by the
  // termination signal all the same (WaitForInputUnless).
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sa.sa_handler = SignalHandler;
  sigaction(SIGTERM, &sa, nullptr);
  sa.sa_handler = SignalPipeHandler;
  sigaction(SIGPIPE, &sa, nullptr);
  sa.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &sa, nullptr);
}

bool WaitForInputUnless(int fd, const volatile sig_atomic_t& flag) {
  sigset_t term, old;
  sigemptyset(&term);
  sigaddset(&term, SIGTERM);
  sigprocmask(SIG_BLOCK, &term, &old);
  if (!flag) {
    // ppoll is never resumed after a handler: the signal ends the wait.
    pollfd p{fd, POLLIN, 0};
    sigset_t during = old;
    sigdelset(&during, SIGTERM);
    ppoll(&p, 1, nullptr, &during);
  }
  sigprocmask(SIG_SETMASK, &old, nullptr);
  return !flag;
}

}  // namespace kq
