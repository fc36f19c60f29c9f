#include "filter/output/signals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kq {

volatile sig_atomic_t CancelJob = 0;
volatile sig_atomic_t CancelJobForPipe = 0;
volatile sig_atomic_t PrinterStreamGivenUp = 0;

namespace {

// The watched printer stream descriptor (-1: none) and the blocking mode
// it had (1: it was non-blocking already and stays so).
volatile sig_atomic_t gPrinterFd = -1;
volatile sig_atomic_t gPrinterWasNonBlocking = 0;

// The grace period after SIGTERM is over: writes to the printer stream no
// longer wait for room. fcntl is safe in a handler; errno is kept.
void PrinterStreamDeadlineHandler(int) {
  const int saved = errno;
  const int fd = gPrinterFd;
  if (fd >= 0) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    PrinterStreamGivenUp = 1;
  }
  errno = saved;
}

}  // namespace

void SignalHandler(int) {
  if (!CancelJob && gPrinterFd >= 0) alarm(kCancelledStreamGraceSeconds);
  CancelJob = 1;
}

void SignalPipeHandler(int) { CancelJobForPipe = 1; }

void InstallSignalHandlers() {
  CancelJob = 0;
  CancelJobForPipe = 0;
  PrinterStreamGivenUp = 0;
  // Interrupted system calls resume: a signal must not make stdio drop
  // buffered printer data. The wait for document input is ended by the
  // termination signal all the same (WaitForInputUnless), and a printer
  // stream that takes nothing by the end of the grace period by its
  // deadline (WatchPrinterStream).
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sa.sa_handler = SignalHandler;
  sigaction(SIGTERM, &sa, nullptr);
  sa.sa_handler = SignalPipeHandler;
  sigaction(SIGPIPE, &sa, nullptr);
  sa.sa_handler = PrinterStreamDeadlineHandler;
  sigaction(SIGALRM, &sa, nullptr);
  sa.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &sa, nullptr);
}

void WatchPrinterStream(int fd) {
  if (fd >= 0) {
    const int flags = fcntl(fd, F_GETFL);
    gPrinterWasNonBlocking = flags >= 0 && (flags & O_NONBLOCK) != 0;
  }
  gPrinterFd = fd;
  // A termination signal that came before the watch starts its deadline now.
  if (fd >= 0 && CancelJob) alarm(kCancelledStreamGraceSeconds);
}

void ReleasePrinterStream() {
  alarm(0);
  const int fd = gPrinterFd;
  gPrinterFd = -1;
  if (fd < 0 || gPrinterWasNonBlocking) return;
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0 && (flags & O_NONBLOCK) != 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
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
