/*
 * Answers version queries by four-character selector from one packed system version value, reading
 * its low sixteen bits as four-bit digit fields.
 */
#include "pde/framework/store/os_version.h"

#include <cstdio>

namespace kq::pde {

int Gestalt_ALT(const SystemVersion& version, uint32_t selector, int32_t* result) {
  const int32_t value = version.Value();
  int32_t v;
  if (selector == FourCC("sysv")) {
    v = value;
  } else if (selector == FourCC("sys1")) {
    // With value 0x1095, sys1 gives 1*10+0 = 10, sys2 gives 9 and sys3 gives 5. An unknown
    // selector logs, returns -1 and leaves *result untouched.
    v = ((value >> 12) & 0xF) * 10 + ((value >> 8) & 0xF);
  } else if (selector == FourCC("sys2")) {
    v = (value >> 4) & 0xF;
  } else if (selector == FourCC("sys3")) {
    v = value & 0xF;
  } else {
    fprintf(stderr, "Gestalt_ALT : selector '%x' not supported.\n", selector);
    return -1;
  }
  if (result != nullptr) *result = v;
  return 0;
}

}  // namespace kq::pde
