// The document cannot speak PJL: a universal exit sequence (ESC %-12345X)
// inside it would end the PostScript at the printer and let the rest of the
// document set job attributes. The pass drops every such sequence from the
// bytes it reads, also one that a read block cuts in two, and also one that
// only forms when another is dropped from its middle.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "filter/output/output.h"

namespace kq {

inline constexpr std::string_view kUniversalExit = "\x1b%-12345X";

// Drops universal exit sequences from new bytes. [base, from) holds bytes
// read before that are not written yet (the line in progress) and
// [from, end) the new bytes; the result is compacted in place from `from`.
// A sequence may begin in the older bytes, so a drop can reach back before
// `from`; `lowest` is lowered to the first position a drop touched. Every
// drop is counted in `dropped`. Returns the new end. Bytes far from an ESC
// are moved in bulk (memchr finds the ESCs).
char* DropUniversalExits(char* base, char* from, char* end, char*& lowest, uint64_t& dropped);

// Length of the end of [begin, end) that a later byte could still turn into
// (or, through later drops, join to) a universal exit sequence: a run of
// proper beginnings of the sequence. Such bytes must not be written yet.
size_t PendingExitLength(const char* begin, const char* end);

// Writes the log line that counts the dropped sequences (nothing for 0).
void ReportDroppedUniversalExits(const Output& output, uint64_t dropped);

}  // namespace kq
