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

void SignalHandler(int);
void SignalPipeHandler(int);
// Clears both flags and installs the two handlers with sigaction. SIGXFSZ
// is ignored, so a write past a file size limit fails like any other write
// instead of killing the filter.
void InstallSignalHandlers();

// Waits until `fd` has input (or its end, or an error) unless `flag` is
// set. The termination signal ends the wait: it is blocked while the flag is
// tested and let through only inside the wait (ppoll), so a signal that
// arrives at any moment is seen. Returns false when the flag is set.
bool WaitForInputUnless(int fd, const volatile sig_atomic_t& flag);

}  // namespace kq
