/*
 * Reads job options into fixed-size fields through table rows. Each row's reader fills its field,
 * and a negative result is recorded as a job failure. The row's PJL value rule may then clear the
 * stored text. The integer and float readers write four bytes, and -1 when the key is absent. The
 * text readers clear the field, then store a converted value cut to fit, and may first undo the
 * byte-list form.
 */
#include "filter/ticket/ticket.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "common/text/bytelist.h"
#include "common/text/utf8.h"
#include "common/text/pjl_value.h"

namespace kq {

namespace {

// The encoding of the text a reader stores: UTF-8 for the UTF-8 reader,
// ISO Latin-1 for the others.
text::TextEncoding StoredEncoding(TicketReader reader) {
  return reader == GetTicketStringConvertedToPrtLangForUTF8 ? text::TextEncoding::Utf8 : text::TextEncoding::Legacy;
}

// Clears a text destination whose value breaks the row's rule.
void ApplyPjlValueRule(const TicketDataEntry& row) {
  if (row.rule == PjlValueRule::None || row.destination == nullptr || row.size < 1) return;
  char* text = static_cast<char*>(row.destination);
  // strnlen stops at the field size, so the check never reads past the destination.
  const std::string_view value(text, strnlen(text, static_cast<size_t>(row.size)));
  const bool usable = row.rule == PjlValueRule::Digits ? text::IsAllDigits(value)
                                                       : text::IsPjlSafeText(value, StoredEncoding(row.reader));
  // Zeroing the whole field leaves it as if the key were absent.
  if (!usable) std::memset(text, 0, static_cast<size_t>(row.size));
}

}  // namespace

const char* TicketFailureText(int code) {
  switch (code) {
    case kTicketPasswordSettingsUnusable: return "the device key or the storage settings are unusable";
    case kTicketPasswordTooLong: return "the password is longer than its field";
    case kTicketPasswordUnreadable: return "the value holds no readable password";
    case kTicketPasswordEncryptFailed: return "the encryption for the printer failed";
    default: return "the value cannot be used";
  }
}

int GetTicketFromArray(JobOptions& options, const TicketDataEntry* table, int count) {
  // Always returns 1: reader problems go to options.failures() instead, and rows without a reader
  // are skipped.
  if (table == nullptr || count < 1) return 1;
  for (int i = 0; i < count; ++i) {
    const TicketDataEntry& row = table[i];
    if (row.reader == nullptr) continue;
    const int result = row.reader(row.key, options.count(), options.options(), row.destination, row.size);
    // Only negative results are failures; 0 means the key is absent, which is normal.
    if (result < 0) options.NoteFailure(row.key, result);
    // Runs after every reader, failed ones included, on whatever that reader left in the field.
    ApplyPjlValueRule(row);
  }
  return 1;
}

// Parses a leading base-10 integer and clamps it to the int32 range. Null or non-numeric text
// gives 0. For example, "12abc" gives 12, and "99999999999" gives INT32_MAX.
int32_t ParseTicketInteger(const char* text) {
  if (text == nullptr) return 0;
  errno = 0;
  char* end = nullptr;
  const long long v = strtoll(text, &end, 10);
  if (end == text) return 0;
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

int CheckTicketKey(const char* key, int n, cups_option_t* o, void* dest, int32_t size) {
  // Stores 1 when the key is missing and 0 when it is present.
  const int32_t absent = cupsGetOption(key, n, o) == nullptr ? 1 : 0;
  // Writes only when the field holds at least four bytes; a smaller field is left unchanged.
  if (dest != nullptr && size >= 4) std::memcpy(dest, &absent, 4);
  return 1;
}

int GetTicketInteger(const char* key, int n, cups_option_t* o, void* dest, int32_t size) {
  const char* value = cupsGetOption(key, n, o);
  // An absent key stores -1 and returns 0; a present non-numeric value stores 0.
  const int32_t v = value != nullptr ? ParseTicketInteger(value) : -1;
  if (dest != nullptr && size >= 4) std::memcpy(dest, &v, 4);
  return value != nullptr ? 1 : 0;
}

int GetTicketFloat(const char* key, int n, cups_option_t* o, void* dest, int32_t size) {
  const char* value = cupsGetOption(key, n, o);
  // strtod ignores trailing text, so "1.5mm" stores 1.5 and a non-numeric value stores 0.
  const float v = value != nullptr ? static_cast<float>(strtod(value, nullptr)) : -1.0f;
  if (dest != nullptr && size >= 4) std::memcpy(dest, &v, 4);
  return value != nullptr ? 1 : 0;
}

namespace {

// Conversion applied to a text value on its way into a field.
enum class TextForm { Legacy, LegacyDecoded, Utf8Decoded };

// The one text reader: clears the field, then stores the value converted for
// the printer and cut to the field. The decoded forms first undo the
// byte-list form on a copy of at most 1023 bytes.
int ReadTicketText(const char* key, int n, cups_option_t* o, void* dest, int32_t size, TextForm form) {
  // With no usable field nothing is written. Otherwise the field is cleared first, so an absent
  // key leaves it empty.
  if (dest == nullptr || size < 1) return 0;
  char* out = static_cast<char*>(dest);
  std::memset(out, 0, static_cast<size_t>(size));
  const char* value = cupsGetOption(key, n, o);
  if (value == nullptr) return 0;
  if (form == TextForm::Legacy) {
    text::ConvertUTF8ToEncoding(value, out, static_cast<size_t>(size));
    return 1;
  }
  char work[1024] = {};
  // The copy keeps a terminator at the last byte; a longer value is cut before decoding.
  std::memcpy(work, value, strnlen(value, sizeof work - 1));
  text::numstrtochar(work, sizeof work);
  if (form == TextForm::Utf8Decoded) {
    // Only this form stores UTF-8, and the value rule check treats this reader's text the same
    // way.
    text::ConvertUTF8ToEncodingForUTF8(work, out, static_cast<size_t>(size));
  } else {
    text::ConvertUTF8ToEncoding(work, out, static_cast<size_t>(size));
  }
  return 1;
}

}  // namespace

int GetTicketString(const char* key, int n, cups_option_t* o, void* dest, int32_t size) {
  // Converts the value as given, without byte-list decoding.
  return ReadTicketText(key, n, o, dest, size, TextForm::Legacy);
}

int GetTicketStringConvertedToPrtLang(const char* key, int n, cups_option_t* o, void* dest, int32_t size) {
  return ReadTicketText(key, n, o, dest, size, TextForm::LegacyDecoded);
}

int GetTicketStringConvertedToPrtLangForUTF8(const char* key, int n, cups_option_t* o, void* dest, int32_t size) {
  return ReadTicketText(key, n, o, dest, size, TextForm::Utf8Decoded);
}

}  // namespace kq
