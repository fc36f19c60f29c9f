// The extended constraint map of a PPD, as it crosses the plug-in boundary:
// the dialog keeps one map of its PPD over every option and hands it to
// every panel of every plug-in, so it is built once per dialog.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kq::pde::api {

// Location of a constraining choice in the parsed PPD: top-level group,
// option within that group, choice within that option.
struct ConstraintLocation {
  uint16_t group = 0;
  uint16_t option = 0;
  uint16_t choice = 0;
  friend bool operator==(const ConstraintLocation&, const ConstraintLocation&) = default;
};

// Classic string hash h = 5*h + c over the key's bytes (c as a signed byte).
// Not declared noexcept on purpose: the standard library then keeps each
// node's hash code, so walking a bucket never hashes a key again (the map of
// a large PPD is built several times faster).
struct ConstraintKeyHash {
  size_t operator()(std::string_view key) const {
    size_t h = 0;
    for (char c : key) h = 5 * h + static_cast<size_t>(static_cast<signed char>(c));
    return h;
  }
};

// Key "OPTION:CHOICE" of the constrained choice → the locations of the
// choices that forbid it, any number per key.
using ConstraintMap = std::unordered_multimap<std::string, ConstraintLocation, ConstraintKeyHash>;

}  // namespace kq::pde::api
