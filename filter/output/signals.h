// Cancellation flags set by the termination and broken-pipe signals.
#pragma once
#include <csignal>

namespace kq {

// 1 once SIGTERM arrived: the PostScript pass stops at the next page end or
// at the end of the current read block.
extern volatile sig_atomic_t CancelJob;
// 1 once SIGPIPE arrived: the run exits with status 1 (the failed write
// itself stops the job).
extern volatile sig_atomic_t CancelJobForPipe;
// 1 once the printer stream was given up after SIGTERM (WatchPrinterStream).
extern volatile sig_atomic_t PrinterStreamGivenUp;

// Seconds a cancelled job may still wait for the printer stream to take its
// last bytes (the rest of the page and the trailer).
inline constexpr unsigned kCancelledStreamGraceSeconds = 3;

void SignalHandler(int);
void SignalPipeHandler(int);
// Clears the flags and installs the handlers with sigaction. SIGXFSZ is
// ignored, so a write past a file size limit fails like any other write
// instead of killing the filter.
void InstallSignalHandlers();

// Watches the printer stream's descriptor (-1: none). After SIGTERM a
// reader that drains the stream still gets the rest of the page and the
// trailer, but a reader that stopped reading must not hold the cancelled
// job: kCancelledStreamGraceSeconds after the signal the descriptor is made
// non-blocking, so a write waiting for room ends at once (a stdio write
// that a signal interrupts would only start waiting again) and every later
// write the stream cannot take fails instead of waiting.
void WatchPrinterStream(int fd);
// Ends the watch: cancels the pending deadline and gives the descriptor its
// blocking mode back.
void ReleasePrinterStream();

// Waits until `fd` has input (or its end, or an error) unless `flag` is
// set. The termination signal ends the wait: it is blocked while the flag is
// tested and let through only inside the wait (ppoll), so a signal that
// arrives at any moment is seen. Returns false when the flag is set.
bool WaitForInputUnless(int fd, const volatile sig_atomic_t& flag);

}  // namespace kq
