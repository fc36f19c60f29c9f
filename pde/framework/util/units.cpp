#include "pde/framework/util/units.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "pde/framework/util/text_utils.h"

namespace kq::pde {
namespace {

// The first 31 bytes of `text`, without the first "." among the first 30
// characters; `hadPoint` tells whether one was deleted.
std::string WithoutPoint(std::string_view text, bool* hadPoint) {
  std::string s(text.substr(0, 31));
  const size_t point = s.find('.');
  *hadPoint = point != std::string::npos && point < 30;
  if (*hadPoint) s.erase(point, 1);
  return s;
}

// Tenths of a millimetre as read by both conversions.
long long TenthsOfMillimetre(std::string_view text) {
  bool hadPoint = false;
  const std::string digits = WithoutPoint(text, &hadPoint);
  const long long value = IntegerReading(digits);
  return hadPoint ? value : value * 10;
}

}  // namespace

std::string ConvertIntToFloatStr(int value) {
  const long long v = value;
  const long long a = std::llabs(v);
  std::string out = v < 0 ? "-" : "";
  out += std::to_string(a / 10);
  out += '.';
  out += std::to_string(a % 10);
  return out;
}

int GetMillimetreFromStr(std::string_view text) {
  return static_cast<int>(TenthsOfMillimetre(text));
}

std::string TransformMillimetreToInchs(std::string_view text) {
  const double inchMm = static_cast<double>(2.54f);  // 2.5399999618530273
  const long long a = std::llrint(static_cast<double>(TenthsOfMillimetre(text)) / inchMm);
  const long long abs = std::llabs(a);
  std::string out = a < 0 ? "-" : "";
  out += std::to_string(abs / 100);
  out += '.';
  out += static_cast<char>('0' + (abs % 100) / 10);
  out += static_cast<char>('0' + abs % 10);
  return out;
}

int TransformPointByType(std::string* text, double points, int decimals, int type) {
  if (type != 0 && type != 1) return -1;
  if (decimals < 0) decimals = 0;
  const double value = points * std::pow(10.0, decimals);
  const double converted = type == 1 ? value * 25.4 / 72 + 5 : value / 72 + 0.5;
  // A value that no int can hold has no conversion.
  if (!std::isfinite(converted) || std::fabs(converted) >= 2147483647.0) return -1;
  int r = static_cast<int>(converted);
  if (type == 1) r = (r / 10) * 10;
  if (text != nullptr) {
    const std::string digits = std::to_string(std::abs(static_cast<long long>(r)));
    std::string out = r < 0 ? "-" : "";
    if (decimals == 0) {
      out += digits;
    } else if (digits.size() <= static_cast<size_t>(decimals)) {
      // Below one: a zero before the point and the fraction's leading zeros.
      out += "0.";
      out.append(static_cast<size_t>(decimals) - digits.size(), '0');
      out += digits;
    } else {
      out += digits.substr(0, digits.size() - decimals);
      out += '.';
      out += digits.substr(digits.size() - decimals);
    }
    *text = out;
  }
  return r;
}

}  // namespace kq::pde
