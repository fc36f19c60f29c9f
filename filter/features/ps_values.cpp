/*
 * Checks whether option values can go into PostScript as they stand, and makes safe forms of the
 * rest: a hexadecimal string of their bytes, or a number with two fraction digits. The byte tests
 * are plain ASCII, so bytes from 0x80 up are neither digits nor control bytes.
 */
#include "filter/features/ps_values.h"

#include "common/text/number_text.h"

namespace kq {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A parenthesised string that ends at its last byte.
bool IsParenthesisedString(std::string_view text) {
  if (text.size() < 2 || text.front() != '(' || text.back() != ')') return false;
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      // A backslash skips the next byte. If that byte would be the last one or past it, the escape
      // would take the closing parenthesis, so the text is rejected.
      if (++i >= text.size() - 1) return false;  // the escape would take the closing parenthesis
      continue;
    }
    if (c == '(') ++depth;
    // The outer pair may close only at the end: for "(a)(b)" the depth falls to zero at index 2,
    // so the text is two strings and fails.
    if (c == ')' && --depth == 0 && i != text.size() - 1) return false;
  }
  return depth == 0;
}

// Hexadecimal digits and blanks between angle brackets.
bool IsHexString(std::string_view text) {
  if (text.size() < 2 || text.front() != '<' || text.back() != '>') return false;
  for (char c : text.substr(1, text.size() - 2)) {
    if (!IsHexDigit(c) && c != ' ') return false;
  }
  return true;
}

}  // namespace

bool IsPageNumberList(std::string_view text) {
  bool digit = false;
  for (char c : text) {
    if (IsDigit(c)) {
      digit = true;
    } else if (c != ' ') {
      return false;
    }
  }
  // Empty or blank-only text has no digit and fails.
  return digit;
}

bool IsDecimalInteger(std::string_view text) {
  // A lone "-" is empty after the sign and fails, while "-0" passes.
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  if (text.empty()) return false;
  for (char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

bool IsPsStringLiteral(std::string_view text) {
  for (char c : text) {
    if (IsControl(c)) return false;
  }
  return IsParenthesisedString(text) || IsHexString(text);
}

bool IsPsName(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c == ' ' || IsControl(c)) return false;
    if (std::string_view("()<>[]{}/%").find(c) != std::string_view::npos) return false;
  }
  return true;
}

std::string PsHexString(std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 2 + 2);
  out.push_back('<');
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Each byte becomes two uppercase digits, high nibble first: "A" gives <41>, and empty text
    // gives <>.
    out.push_back(kDigits[byte >> 4]);
    out.push_back(kDigits[byte & 0x0F]);
  }
  out.push_back('>');
  return out;
}

std::string FormatFixed2(double value) { return text::FormatFixed(value, 2); }

}  // namespace kq
