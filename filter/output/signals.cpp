#include "filter/output/signals.h"

#include <cstring>

namespace kq {

volatile sig_atomic_t CancelJob = 0;
volatile sig_atomic_t CancelJobForPipe = 0;

namespace {

bool g_installed = false;

// Installs SignalHandler for SIGTERM, resuming interrupted calls or not.
void InstallTermination(bool restart) {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = restart ? SA_RESTART : 0;
  sa.sa_handler = SignalHandler;
  sigaction(SIGTERM, &sa, nullptr);
}

}  // namespace

void SignalHandler(int) { CancelJob = 1; }
void SignalPipeHandler(int) { CancelJobForPipe = 1; }

void InstallSignalHandlers() {
  CancelJob = 0;
  CancelJobForPipe = 0;
  // Interrupted system calls resume: a signal must not make stdio drop
  // buffered printer data. Reads of the document are made interruptible
  // one at a time (TerminationInterruptsReads).
  InstallTermination(true);
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sa.sa_handler = SignalPipeHandler;
  sigaction(SIGPIPE, &sa, nullptr);
  sa.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &sa, nullptr);
  g_installed = true;
}

void TerminationInterruptsReads(bool on) {
  if (g_installed) InstallTermination(!on);
}

}  // namespace kq
