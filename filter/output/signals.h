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

// While `on`, SIGTERM interrupts a waiting read (it returns EINTR) instead
// of resuming it, so the pass can stop while the document stalls. Writes
// always resume: stdio would drop buffered printer data otherwise. Does
// nothing unless the handlers are installed.
void TerminationInterruptsReads(bool on);

}  // namespace kq
