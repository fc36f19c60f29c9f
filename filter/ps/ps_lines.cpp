/*
 * Matches a line exactly against the recognised-line table once the cheap length and first-byte
 * test lets it through; two compile-time checks keep that test in step with the table, so a row it
 * would reject stops the build instead of never matching.
 */
#include "filter/ps/ps_lines.h"

#include <cstring>

namespace kq {
namespace {

static_assert([] {
  for (const PsRecognisedLine& row : kPsRecognisedLines) {
    if (row.text.size() < kPsShortestRecognised || row.text.size() > kPsLongestRecognised) return false;
    if (!MayBeRecognised(row.text.data(), row.text.size())) return false;
  }
  return true;
}());

// The quick first-byte test and the list of first bytes agree.
static_assert([] {
  for (int c = 0; c < 256; ++c) {
    const bool listed = kPsLineFirstBytes.find(static_cast<char>(c)) != std::string_view::npos;
    if (listed != IsPsLineFirstByte(static_cast<char>(c))) return false;
  }
  return true;
}());

}  // namespace

const PsRecognisedLine* RecognisePsLine(const char* data, size_t length) {
  // For a line of 0 or 1 bytes the unsigned subtraction in MayBeRecognised wraps past the range
  // and rejects it before data[0] is read.
  if (!MayBeRecognised(data, length)) return nullptr;
  for (const PsRecognisedLine& row : kPsRecognisedLines) {
    if (row.text.size() == length && memcmp(row.text.data(), data, length) == 0) return &row;
  }
  return nullptr;
}

}  // namespace kq
