// The special pages settings of one job: how many covers, inserted sheets and
// exception ranges it has. The items themselves are read from the job options
// while their attributes are written.
#pragma once
#include <cstdint>

namespace kq {

// Counts as read by the integer reader: -1 when absent.
struct PsOptionSpecialPage {
  int32_t coverCount = 0;
  int32_t insertionCount = 0;
  int32_t exceptionCount = 0;
};

}  // namespace kq
