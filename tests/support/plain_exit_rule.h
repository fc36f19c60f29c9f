// The rule for universal exit sequences in a document, in its plainest form,
// to check the reader's fast one against (unit tests and the fuzz target):
// append byte by byte, and drop the sequence whenever the kept bytes end
// with it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "filter/ps/universal_exit.h"

namespace kq::test {

inline std::string DropUniversalExitsPlainly(std::string_view document, uint64_t* dropped = nullptr) {
  std::string out;
  out.reserve(document.size());
  uint64_t count = 0;
  for (char c : document) {
    out += c;
    if (out.size() >= kUniversalExit.size() &&
        std::string_view(out).substr(out.size() - kUniversalExit.size()) == kUniversalExit) {
      out.resize(out.size() - kUniversalExit.size());
      ++count;
    }
  }
  if (dropped != nullptr) *dropped = count;
  return out;
}

}  // namespace kq::test
