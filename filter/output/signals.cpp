#include "filter/output/signals.h"

#include <cstring>

namespace kq {

volatile sig_atomic_t CancelJob = 0;
volatile sig_atomic_t CancelJobForPipe = 0;

void SignalHandler(int) { CancelJob = 1; }
void SignalPipeHandler(int) { CancelJobForPipe = 1; }

void InstallSignalHandlers() {
  CancelJob = 0;
  CancelJobForPipe = 0;
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sigemptyset(&sa.sa_mask);
  // Interrupted system calls resume: a signal must not make stdio drop
  // buffered printer data; cancellation is polled at page boundaries.
  sa.sa_flags = SA_RESTART;
  sa.sa_handler = SignalHandler;
  sigaction(SIGTERM, &sa, nullptr);
  sa.sa_handler = SignalPipeHandler;
  sigaction(SIGPIPE, &sa, nullptr);
}

}  // namespace kq
