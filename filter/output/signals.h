// Cancellation flags set by the termination and broken-pipe signals.
#pragma once
#include <csignal>

namespace kq {

// 1 once SIGTERM arrived: the PostScript pass stops at the next page boundary.
extern volatile sig_atomic_t CancelJob;
// 1 once SIGPIPE arrived: the run completes and exits with status 1.
extern volatile sig_atomic_t CancelJobForPipe;

void SignalHandler(int);
void SignalPipeHandler(int);
// Clears both flags and installs the two handlers with sigaction.
void InstallSignalHandlers();

}  // namespace kq
