// Special pages: the fields of an item value and the printer keywords of
// its choices.
#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

namespace kq {

// A field holds at most this many bytes; a longer one counts as absent.
inline constexpr size_t kSpecialPageFieldLimit = 63;

// Reads the comma-separated fields of one value from the left.
class SpecialPageFields {
 public:
  explicit SpecialPageFields(std::string_view value) : rest_(value) {}
  // getOneValue: the text up to the next comma, or to the end for the last
  // field. None when the value has no more fields or the field is too long.
  std::optional<std::string_view> getOneValue();
  // Passes over `count` fields.
  void Skip(int count);

 private:
  std::string_view rest_;
  bool done_ = false;
};

struct SpecialPageKeyword {
  const char* value;
  const char* printerValue;
};

// CoverTypeXPJLComm, MediaColorXPJLComm and SidesXPJLComm.
extern const SpecialPageKeyword CoverTypeXPJLComm[4];
extern const SpecialPageKeyword MediaColorXPJLComm[18];
extern const SpecialPageKeyword SidesXPJLComm[3];

// The printer value of `value` in a keyword table (exact match); none when
// the value is absent or not in the table.
template <size_t N>
std::optional<std::string_view> getSpecialPageXPJLValue(const SpecialPageKeyword (&table)[N],
                                                        std::optional<std::string_view> value) {
  if (!value) return std::nullopt;
  for (const SpecialPageKeyword& entry : table) {
    if (*value == entry.value) return std::string_view(entry.printerValue);
  }
  return std::nullopt;
}

}  // namespace kq
