#include "common/text/pjl_value.h"

namespace kq::text {

bool IsPjlSafeText(std::string_view value) {
  for (unsigned char c : value) {
    if (c < 0x20 || c == 0x7F || c == '"') return false;
  }
  return true;
}

bool IsAllDigits(std::string_view value) {
  if (value.empty()) return false;
  for (char c : value) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace kq::text
