/*
 * Wraps libcups PPD lookups with null handling and small conversions: finding options and
 * attributes, choice positions, copying choice names into fixed buffers, reading digits from
 * choice names or attribute values, and fixing the case of vendor keywords. Option lookups go
 * through FindOption and attribute lookups through ppdFindAttr_ALT, and the numeric readers share
 * getIntFromString. The result for "missing" differs between functions (0, -1, nullopt or false),
 * so each caller must check for the one its function uses.
 */
#include "pde/framework/ppd/ppd_lookup.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "pde/framework/ppd/ppd_text.h"

namespace kq::pde {
namespace {

// The option named `keyword`, or nullptr.
ppd_option_t* FindOption(ppd_file_t* ppd, const char* keyword) {
  if (ppd == nullptr || keyword == nullptr) return nullptr;
  return ppdFindOption(ppd, keyword);
}

bool BeginsWith(const char* text, const char* prefix) {
  // An empty prefix matches any text.
  return strncmp(text, prefix, strlen(prefix)) == 0;
}

}  // namespace

bool CheckPPDKeyIsExist(ppd_file_t* ppd, const char* keyword) {
  return FindOption(ppd, keyword) != nullptr;
}

bool CheckIfPPDKeywordSupported(ppd_file_t* ppd, const char* name, const char* text) {
  ppd_attr_t* attr = ppdFindAttr_ALT(ppd, name);
  if (attr == nullptr || attr->value == nullptr || text == nullptr) return false;
  return BeginsWith(attr->value, text);
}

std::optional<std::string> GetUIDefaultFromPPD(ppd_file_t* ppd, const char* keyword) {
  ppd_option_t* option = FindOption(ppd, keyword);
  if (option == nullptr) return std::nullopt;
  return TextAsUTF8(option->defchoice);
}

int GetUIDefaultValueFromPPD(ppd_file_t* ppd, const char* keyword) {
  ppd_option_t* option = FindOption(ppd, keyword);
  if (option == nullptr) return -1;
  for (int i = 0; i < option->num_choices; ++i) {
    // The default is found by name, not by the choice marks.
    if (strcmp(option->choices[i].choice, option->defchoice) == 0) return i;
  }
  return -1;
}

std::optional<std::string> GetUITitleFromPPD(ppd_file_t* ppd, const char* keyword) {
  ppd_option_t* option = FindOption(ppd, keyword);
  if (option == nullptr) return std::nullopt;
  // libcups has already converted translation texts to UTF-8.
  return TextAsUTF8(option->text);
}

int GetChoiceIndex(ppd_file_t* ppd, const char* keyword, const char* choice) {
  ppd_option_t* option = FindOption(ppd, keyword);
  // 0 here equals the result of a match at the first choice.
  if (option == nullptr || option->num_choices <= 0 || choice == nullptr) return 0;
  int i = 0;
  for (; i < option->num_choices; ++i) {
    if (strcmp(option->choices[i].choice, choice) == 0) break;
  }
  // When nothing matches, the loop ends at num_choices, one past the last position: with 3 choices
  // and no match, 3.
  return i;
}

int GetPPDKeyOptionCount(ppd_file_t* ppd, const char* keyword) {
  ppd_option_t* option = FindOption(ppd, keyword);
  return option != nullptr ? option->num_choices : 0;
}

bool GetValueFromPPDByIndex(ppd_file_t* ppd, const char* keyword, char* destination, size_t size, int index) {
  ppd_option_t* option = FindOption(ppd, keyword);
  if (option == nullptr || destination == nullptr || size == 0) return false;
  if (index < 0 || index >= option->num_choices) return false;
  const char* name = option->choices[index].choice;
  // strnlen bounds the scan at the record's name limit. The copy is then cut to size-1, so size 4
  // with choice "Letter" copies "Let" plus the terminator.
  size_t n = strnlen(name, kPPDChoiceNameMax);
  if (n > size - 1) n = size - 1;
  memcpy(destination, name, n);
  destination[n] = '\0';
  return true;
}

int GetIndexFromPPDByKeyword(ppd_option_t* option, const char* choice) {
  if (option == nullptr || choice == nullptr) return 0;
  for (int i = 0; i < option->num_choices; ++i) {
    if (strcmp(option->choices[i].choice, choice) == 0) return i;
  }
  // 0 is both the first-choice match and the no-match result.
  return 0;
}

int GetValueFromPPD(ppd_file_t* ppd, const char* keyword, const char* const* list, int count) {
  ppd_option_t* option = FindOption(ppd, keyword);
  if (option == nullptr || list == nullptr) return -1;
  for (int i = 0; i < count; ++i) {
    // Null entries in the list are skipped.
    if (list[i] != nullptr && strcmp(list[i], option->defchoice) == 0) return i;
  }
  return -1;
}

int GetIndexOfMarkedOptionWithKey(ppd_option_t* option, ppd_file_t* ppd, const char* keyword) {
  if (option == nullptr) option = FindOption(ppd, keyword);
  if (option == nullptr) return -1;
  // A marked choice takes precedence; the default, matched by name, is only the fallback.
  for (int i = 0; i < option->num_choices; ++i) {
    if (option->choices[i].marked) return i;
  }
  for (int i = 0; i < option->num_choices; ++i) {
    if (strcmp(option->choices[i].choice, option->defchoice) == 0) return i;
  }
  return -1;
}

int getIntFromString(const char* text, int length) {
  if (text == nullptr || length <= 0) return 0;
  long long value = 0;
  // Stops at `length` or at a NUL, whichever comes first. Non-digits anywhere are skipped, so
  // "A1B2" gives 12.
  for (int i = 0; i < length && text[i] != '\0'; ++i) {
    if (text[i] < '0' || text[i] > '9') continue;
    value = value * 10 + (text[i] - '0');
    // Checked after each digit, so value never grows past INT_MAX*10+9 and the long long cannot
    // overflow.
    if (value > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(value);
}

int GetPWMiniIntValueFromPPD(ppd_file_t* ppd, const char* keyword) {
  ppd_option_t* option = FindOption(ppd, keyword);
  if (option == nullptr) return -1;
  // 255 is only a cap; the scan stops earlier at the name's terminator.
  return getIntFromString(option->defchoice, 255);
}

int GetTesmoPWMiniIntValueFromPPD(ppd_file_t* ppd, const char* name) {
  ppd_attr_t* attr = ppdFindAttr_ALT(ppd, name);
  if (attr == nullptr || attr->value == nullptr) return -1;
  // strtol is tried at each position in turn. When end equals p there is no number at that
  // position and the scan moves one character on, so "ab-12x" gives -12 starting at the '-'.
  for (const char* p = attr->value; *p != '\0'; ++p) {
    char* end = nullptr;
    const long v = strtol(p, &end, 10);
    if (end == p) continue;
    // strtol gives a long, which is clamped to the int range.
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
  }
  return -1;
}

int GetMBMaxNumberFromPPD(ppd_file_t* ppd, const char* name) {
  ppd_attr_t* attr = ppdFindAttr_ALT(ppd, name);
  if (attr == nullptr || attr->value == nullptr) return 0;
  const std::string value = PPDAttrValueToUTF8(ppd, attr->value);
  // Byte length of the first three characters (UTF-8 lead bytes start one).
  size_t end = 0;
  for (int chars = 0; end < value.size(); ++end) {
    const bool lead = (static_cast<unsigned char>(value[end]) & 0xC0) != 0x80;
    // The break comes at the fourth lead byte, so end is the byte length of the first three
    // characters. For "12é4", lead bytes are at 0, 1, 2 and 4, so end is 4 and the digits read
    // give 12. A shorter value leaves end at its size.
    if (lead && chars++ == 3) break;
  }
  return getIntFromString(value.c_str(), static_cast<int>(end));
}

std::string FixPPDKeywordAccordingToType(ppd_file_t* ppd, const char* keyword) {
  if (keyword == nullptr) return {};
  std::string result(keyword);
  if (ppd != nullptr && ppd->manufacturer != nullptr && strcmp(ppd->manufacturer, KVendorPPDValue) == 0 &&
      BeginsWithNoCase(keyword, KVendorPPDPrefix)) {
    result.replace(0, strlen(KVendorPPDPrefix), KVendorPPDPrefix);
  }
  return result;
}

size_t FixPPDKeywordAccordingToType(ppd_file_t* ppd, const char* keyword, char* destination, size_t size) {
  if (destination == nullptr || size == 0) return 0;
  const std::string result = FixPPDKeywordAccordingToType(ppd, keyword);
  // The length is the smaller of the result's size and size-1, so with size 1 only the terminator
  // is written.
  const size_t n = result.size() < size - 1 ? result.size() : size - 1;
  memcpy(destination, result.data(), n);
  destination[n] = '\0';
  return n;
}

}  // namespace kq::pde
