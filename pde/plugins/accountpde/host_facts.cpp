/*
 * Turns host facts into the values written for the printer. ComputerNameValue cuts the name and
 * replaces unwanted bytes. EncodeAddress chooses the IPv4 or IPv6 encoder by whether the text has
 * a '.' or a ':', and each encoder returns empty for any malformed part. PrimaryAddress picks one
 * address from the primary interface's lists. The functions share no state.
 */
#include "host_facts.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "common/text/utf8.h"
#include "pde/framework/controls/text_filter.h"

namespace kq::pde::accountpde {
namespace {

constexpr std::string_view kRightQuote = "\xE2\x80\x99";  // U+2019

std::string EncodeIPv4(std::string_view address) {
  std::string out = "I";
  size_t start = 0;
  for (int part = 0; part < 4; ++part) {
    // The last part runs to the end, so "1.2.3.4.5" fails: its fourth part "4.5" holds a
    // non-digit.
    const size_t dot = part < 3 ? address.find('.', start) : address.size();
    if (dot == std::string_view::npos) return {};
    const std::string_view digits = address.substr(start, dot - start);
    // At most three digits per part, and the value may not exceed 255.
    if (digits.empty() || digits.size() > 3) return {};
    int value = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return {};
      value = value * 10 + (c - '0');
    }
    if (value > 255) return {};
    char hex[3];
    snprintf(hex, sizeof hex, "%02X", value);
    out += hex;
    start = dot + 1;
  }
  return out;
}

// The four-digit groups of a colon-separated text ("" gives none); false
// for a group that is empty, too long or not hexadecimal.
bool Groups(std::string_view text, std::vector<std::string>* groups) {
  if (text.empty()) return true;
  for (size_t start = 0;;) {
    const size_t colon = text.find(':', start);
    // A length of npos takes the rest of the text.
    const std::string_view g = text.substr(start, colon == std::string_view::npos ? colon : colon - start);
    if (g.empty() || g.size() > 4) return false;
    for (char c : g) {
      if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    // Groups are left-padded to four digits, keeping their case: "db8" becomes "0db8".
    groups->push_back(std::string(4 - g.size(), '0') + std::string(g));
    if (colon == std::string_view::npos) return true;
    start = colon + 1;
  }
}

std::string EncodeIPv6(std::string_view address) {
  // Drops a zone suffix such as "%en0"; without '%' the whole text stays.
  address = address.substr(0, address.find('%'));
  const size_t gap = address.find("::");
  std::vector<std::string> head, tail;
  if (gap == std::string_view::npos) {
    if (!Groups(address, &head) || head.size() != 8) return {};
  } else {
    const std::string_view right = address.substr(gap + 2);
    if (right.find("::") != std::string_view::npos || !Groups(address.substr(0, gap), &head) ||
        !Groups(right, &tail) || head.size() + tail.size() > 7) {
      return {};
    }
  }
  std::string out = "6";
  for (const std::string& g : head) out += g;
  // Zero groups fill the gap: "fe80::1" has one head and one tail group, so six "0000" groups go
  // between them.
  for (size_t i = head.size() + tail.size(); i < 8; ++i) out += "0000";
  for (const std::string& g : tail) out += g;
  return out;
}

}  // namespace

std::string ComputerNameValue(std::string_view name) {
  // A name of 64 bytes or more gives an empty value.
  if (name.size() >= 64) return {};  // does not fit the conversion buffer
  const std::string cut(name.substr(0, kq::text::Utf8CutLength(name, 32)));
  if (cut.empty() || IsAllSpace(cut)) return {};
  std::string out;
  for (size_t i = 0; i < cut.size();) {
    // The quote is tested first because its three bytes all lie in 0x20-0xFE and would otherwise
    // be copied. Its three underscores keep the byte length.
    if (std::string_view(cut).substr(i, kRightQuote.size()) == kRightQuote) {
      out += "___";
      i += kRightQuote.size();
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(cut[i++]);
    // Only control bytes and 0xFF become "_".
    out += c < 0x20 || c > 0xFE ? '_' : static_cast<char>(c);
  }
  return out;
}

std::string EncodeAddress(std::string_view address) {
  // Any '.' selects IPv4, so an IPv6 text that contains dots yields empty.
  if (address.find('.') != std::string_view::npos) return EncodeIPv4(address);
  if (address.find(':') != std::string_view::npos) return EncodeIPv6(address);
  return {};
}

std::string PrimaryAddress(const PrimaryAddresses& addresses) {
  if (!addresses.ipv4.empty()) return addresses.ipv4.front();
  // Scans from the back, so the first match found is the last non-link-local address.
  for (auto it = addresses.ipv6.rbegin(); it != addresses.ipv6.rend(); ++it) {
    std::string upper;
    // Compares the first four characters case-insensitively, so "fe80::1" is skipped.
    for (char c : it->substr(0, 4)) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper != "FE80") return *it;
  }
  // When every IPv6 address is link-local, the last one is used.
  return addresses.ipv6.empty() ? std::string() : addresses.ipv6.back();
}

}  // namespace kq::pde::accountpde
