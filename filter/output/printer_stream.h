// How the printer stream is set up before the job writes to it.
#pragma once
#include <cstdio>

namespace kq {

// Gives `stream` a large buffer, so the document passes in few writes, and,
// when it is a pipe (a CUPS backend or the next filter reading), grows the
// pipe so that one write of a read block needs no wake-up of the reader in
// between. A pipe that cannot grow (the system's limits) keeps its size.
void PreparePrinterStream(FILE* stream);

}  // namespace kq
