#include "filter/ps/ps_lines.h"

#include <cstring>

namespace kq {
namespace {

constexpr size_t kShortest = 2;
constexpr size_t kLongest = 35;  // "userdict/setpagedevice{pop}bind put"

static_assert([] {
  for (const PsRecognisedLine& row : kPsRecognisedLines) {
    if (row.text.size() < kShortest || row.text.size() > kLongest) return false;
  }
  return true;
}());

}  // namespace

const PsRecognisedLine* RecognisePsLine(const char* data, size_t length) {
  if (length < kShortest || length > kLongest) return nullptr;
  switch (data[0]) {
    case 'e': case 'b': case 's': case '%': case 'u': break;
    default: return nullptr;
  }
  for (const PsRecognisedLine& row : kPsRecognisedLines) {
    if (row.text.size() == length && memcmp(row.text.data(), data, length) == 0) return &row;
  }
  return nullptr;
}

}  // namespace kq
