// Fixed-size text fields: the byte size is part of the output, because text
// longer than a field is cut at the field size minus one byte.
#pragma once
#include <cstddef>
#include <cstring>
#include <string_view>

namespace kq {

template <size_t N>
struct FixedText {
  static_assert(N > 0);
  static constexpr size_t capacity = N;
  char buf[N] = {};

  char* data() { return buf; }
  const char* c_str() const { return buf; }
  size_t size() const { return strnlen(buf, N); }
  bool empty() const { return buf[0] == '\0'; }
  std::string_view view() const { return {buf, size()}; }
  void clear() { std::memset(buf, 0, N); }
  // Stores `text` cut at `limit` bytes (at most N-1).
  void set(std::string_view text, size_t limit = N - 1) {
    clear();
    if (limit > N - 1) limit = N - 1;
    const size_t n = text.size() < limit ? text.size() : limit;
    if (n > 0) std::memcpy(buf, text.data(), n);
  }
};

}  // namespace kq
