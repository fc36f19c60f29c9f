#include "pde/platform/fonts.h"

#include "common/text/utf16.h"

namespace kq::pde {

bool HeadlessFonts::IsAvailable(std::string_view name) const {
  if (name.empty()) return false;
  return available.empty() || available.find(name) != available.end();
}

TextExtent HeadlessFonts::Measure(std::string_view name, double size, std::string_view text) const {
  if (!IsAvailable(name) || size <= 0) return {};
  double ems = 0;
  // A five-character ASCII text at 10 points measures 5 × 0.6 × 10 = 30 wide.
  for (char16_t u : kq::text::Utf8ToUtf16(text)) ems += u < 0x80 ? 0.6 : 1.0;
  return {ems * size, text.empty() ? 0.0 : size};
}

}  // namespace kq::pde
