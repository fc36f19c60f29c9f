/*
 * Derives the job's identity strings (user name, document names, host name, number-up text),
 * stores them in FilterJob fields and then cuts them to unit and byte limits. Names that fail the
 * character tables or the PJL safety check are replaced or cleared. Conversion and limits depend
 * on job.utf8Mode, so it must be set before these functions run. SetDocumentNames calls the
 * product-type checkers itself. InvalidateStdUserName works on what SetUserNames stored.
 */
#include "filter/features/job_identity.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "common/text/bytelist.h"
#include "common/text/pjl_value.h"
#include "common/text/utf16.h"
#include "common/text/utf8.h"
#include "filter/record/accounting_record.h"
#include "filter/record/filter_job.h"
#include "filter/ticket/ticket.h"

namespace kq {

// Character rule tables: {byte range count, byte ranges, word range count,
// word ranges}.
const ValidateDataScale userNameValidateDataScale = {1, {{0x20, 0x7E}}, 0, {}};
// Pairs are tried first, so with this table "ab" is read as the one pair 0x6162 and accepted.
const ValidateDataScale userNameValidateDataScaleForUTF8 = {1, {{0x20, 0xFF}}, 1, {{0x0020, 0xFFFF}}};
const ValidateDataScale docuNameValidateDataScale = {1, {{0x20, 0x7E}}, 0, {}};
const ValidateDataScale docuNameValidateDataScaleForProduct02 = {2, {{0x20, 0x7E}, {0x00, 0x00}}, 0, {}};
const ValidateDataScale docuNameValidateDataScaleForProduct03 = {2, {{0x20, 0x7E}, {0x00, 0x00}}, 0, {}};
const ValidateDataScale docuNameValidateDataScaleForProduct03UTF8 = {1, {{0x20, 0xFF}}, 1, {{0x0020, 0x00FF}}};

namespace {

// True when `v` lies in one of the first `count` (at most ten) ranges.
bool InRanges(int32_t v, int32_t count, const int32_t (&ranges)[10][2]) {
  // Clamped to the array size; a zero or negative count matches nothing.
  if (count > 10) count = 10;
  for (int32_t i = 0; i < count; ++i) {
    if (v >= ranges[i][0] && v <= ranges[i][1]) return true;
  }
  return false;
}

// Cuts a job-name field in place to its first `bytes` bytes.
template <size_t N>
void KeepBytes(FixedText<N>& field, size_t bytes) {
  // Zero-fills from `bytes` to the end, so the text ends there; for N = 8 and bytes = 3, buf[3] to
  // buf[7] are cleared. A `bytes` of N or more leaves the field unchanged.
  if (bytes < N) std::memset(field.buf + bytes, 0, N - bytes);
}

// Cuts a job-name field to at most `units` UTF-16 code units and
// `byteLimit` bytes.
template <size_t N>
void KeepUnits(FixedText<N>& field, size_t units, size_t byteLimit) {
  KeepBytes(field, text::Utf16PrefixBytes(field.view(), units, byteLimit));
}

}  // namespace

int ValidateDada(const char* text, const ValidateDataScale& table) {
  if (text == nullptr) return 1;
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  size_t i = 0;
  while (s[i] != '\0') {
    // A pair is formed only when its second byte is not the terminator.
    if (table.wordRangeCount > 0 && s[i + 1] != '\0' &&
        InRanges(s[i] * 256 + s[i + 1], table.wordRangeCount, table.wordRanges)) {
      i += 2;
      continue;
    }
    // With no byte ranges, any byte not taken as part of a pair fails the whole text.
    if (table.byteRangeCount <= 0 || !InRanges(s[i], table.byteRangeCount, table.byteRanges)) return 0;
    ++i;
  }
  return 1;
}

int IsAllSpace(const char* text) {
  if (text == nullptr) return 1;
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  size_t i = 0;
  while (s[i] != '\0') {
    if (s[i] == 0x20) {
      ++i;
    } else if (s[i] == 0x81 && s[i + 1] == 0x40) {
      i += 2;
    } else {
      return 0;
    }
  }
  return 1;
}

void SetUserNames(FilterJob& job) {
  const std::string user(job.userArg());
  if (job.utf8Mode) {
    // The accounting name is a copy of the converted name cut to kJBAUserNameBytesUtf8 bytes, so
    // it never holds more than the user name.
    text::ConvertUTF8ToEncodingForUTF8(user, job.StdUserName.data(), kUserNameLimitUtf8);
    text::CopyUtf8Prefix(job.StdJBAUserName.data(), job.StdJBAUserName.capacity, job.StdUserName.view(),
                         kJBAUserNameBytesUtf8);
  } else {
    text::ConvertUTF8ToEncoding(user, job.StdUserName.data(), kUserNameLimitLegacy);
    job.StdJBAUserName.set(job.StdUserName.view(), kJBAUserNameBytesLegacy);
  }
}

void SetDocumentNames(FilterJob& job) {
  job.StdDocumentName.clear();
  job.PTStdDocumentName.clear();
  const std::string title(job.titleArg());
  // Both names then stay empty, so no converted name is built from a title that would break a
  // line.
  if (title.find_first_of("\r\n") != std::string::npos) return;
  if (job.utf8Mode) {
    text::ConvertUTF8ToEncodingForUTF8(title, job.StdDocumentName.data(), job.StdDocumentName.capacity);
    text::ConvertUTF8ToEncodingForUTF8(title, job.PTStdDocumentName.data(), job.PTStdDocumentName.capacity);
    // Both checkers run in UTF-8 mode. In legacy mode the first one also derives PTStdDocumentName
    // from the cut StdDocumentName.
    InvalidateStdDocumentNameForProductType(job);
    InvalidatePrintTypeDocumentNameForProductType(job);
  } else {
    text::ConvertUTF8ToEncoding(title, job.StdDocumentName.data(), job.StdDocumentName.capacity);
    InvalidateStdDocumentNameForProductType(job);
  }
}

void InvalidateStdUserName(FilterJob& job) {
  bool usable;
  if (job.utf8Mode) {
    const size_t n = text::Utf16Length(job.StdUserName.view());
    // n is counted before the cut and is not updated, so a 300-unit name is cut to 255 units but
    // still takes the accounting branch below.
    if (n >= kUserNameMaxUnits + 1) KeepUnits(job.StdUserName, kUserNameMaxUnits, kUserNameLimitUtf8 - 1);
    usable = n >= 1 && ValidateDada(job.StdUserName.c_str(), userNameValidateDataScaleForUTF8) == 1 &&
             IsAllSpace(job.StdUserName.c_str()) == 0 &&
             text::IsPjlSafeText(job.StdUserName.view(), text::EncodingOf(job.utf8Mode));
    // Otherwise the accounting name keeps the value SetUserNames gave it.
    if (usable && n >= kJBAUserNameUnitsUtf8 + 1) {
      job.StdJBAUserName.set(job.StdUserName.view().substr(
          0, text::Utf16PrefixBytes(job.StdUserName.view(), kJBAUserNameUnitsUtf8, kJBAUserNameBytesUtf8)));
    }
  } else {
    // A legacy name of 256 or more bytes is cut to 255.
    if (job.StdUserName.size() >= 256) KeepBytes(job.StdUserName, 255);
    usable = !job.StdUserName.empty() && ValidateDada(job.StdUserName.c_str(), userNameValidateDataScale) == 1 &&
             IsAllSpace(job.StdUserName.c_str()) == 0 &&
             text::IsPjlSafeText(job.StdUserName.view(), text::EncodingOf(job.utf8Mode));
  }
  // Both fields fall back together, so the accounting name never keeps text from a rejected user
  // name.
  if (!usable) {
    job.StdUserName.set(defaultUserName);
    job.StdJBAUserName.set(defaultUserName);
  }
}

bool GetProductType(FilterJob& job, int32_t& type) {
  type = -1;
  return GetTicketInteger(keys::kPrintTypeProductTypeTicketKey, job.options.count(),
                          job.options.options(), &type, 4) == 1;
}

namespace {

// Length limit of the document names for a present product type.
size_t DocumentNameLimit(int32_t productType) {
  // Product type 2 allows 12; every other present type allows 64.
  return productType == 2 ? kDocumentNameLimitProduct02 : kDocumentNameLimitProduct;
}

}  // namespace

void InvalidateStdDocumentNameForProductType(FilterJob& job) {
  // A title that could end a quoted value or start a command is no name.
  const text::TextEncoding encoding = text::EncodingOf(job.utf8Mode);
  if (!text::IsPjlSafeText(job.StdDocumentName.view(), encoding) ||
      !text::IsPjlSafeText(job.PTStdDocumentName.view(), encoding)) {
    job.StdDocumentName.clear();
    job.PTStdDocumentName.clear();
    return;
  }
  int32_t type = -1;
  // Without a product type the names stay uncut; in legacy mode PTStdDocumentName then stays
  // empty, as SetDocumentNames cleared it.
  if (!GetProductType(job, type)) return;
  const size_t limit = DocumentNameLimit(type);
  if (job.utf8Mode) {
    // The limit counts UTF-16 units here, e.g. type 2 cuts a 20-unit title to 12 units and at most
    // 254 bytes.
    if (text::Utf16Length(job.StdDocumentName.view()) > limit) KeepUnits(job.StdDocumentName, limit, kDocumentNameBytes);
    return;
  }
  // In legacy mode the limit counts bytes. The print-type copy is checked by the type's table, and
  // a failure clears only that copy.
  KeepBytes(job.StdDocumentName, limit);
  job.PTStdDocumentName.set(job.StdDocumentName.view(), limit);
  const ValidateDataScale& table = type == 3   ? docuNameValidateDataScaleForProduct03
                                   : type == 2 ? docuNameValidateDataScaleForProduct02
                                               : docuNameValidateDataScale;
  if (ValidateDada(job.PTStdDocumentName.c_str(), table) != 1) job.PTStdDocumentName.clear();
}

void InvalidatePrintTypeDocumentNameForProductType(FilterJob& job) {
  int32_t type = -1;
  const ValidateDataScale* table = &docuNameValidateDataScale;
  if (GetProductType(job, type)) {
    const size_t limit = DocumentNameLimit(type);
    if (text::Utf16Length(job.PTStdDocumentName.view()) > limit) KeepUnits(job.PTStdDocumentName, limit, kDocumentNameBytes);
    // Types 3 and 5 accept bytes up to 0xFF. Any other type, or no type, keeps the 0x20 to 0x7E
    // table.
    if (type == 3 || type == 5) table = &docuNameValidateDataScaleForProduct03UTF8;
  }
  if (ValidateDada(job.PTStdDocumentName.c_str(), *table) != 1) job.PTStdDocumentName.clear();
}

void SetHostName(FilterJob& job, std::string_view name) {
  job.HostNameStr.clear();
  if (!text::IsPjlSafeText(name, text::EncodingOf(job.utf8Mode))) return;  // "UnknownHost" is sent instead
  size_t bytes = name.size();
  // A UTF-8 name of 33 or more units is cut to 32, and the copy below is also held to 96 bytes.
  if (job.utf8Mode && text::Utf16Length(name) >= kHostNameUnitsUtf8 + 1) {
    bytes = text::Utf16PrefixBytes(name, kHostNameUnitsUtf8, name.size());
  }
  text::CopyUtf8Prefix(job.HostNameStr.data(), job.HostNameStr.capacity, name.substr(0, bytes), kHostNameBytes);
}

void getHostName(FilterJob& job) {
  job.HostNameStr.clear();
  // An empty variable counts as unset, and a value longer than 255 bytes is cut.
  const char* override = getenv("KQ_HOSTNAME");
  if (override != nullptr && *override != '\0') {
    SetHostName(job, std::string_view(override).substr(0, 255));
    return;
  }
  char name[256] = {};
  // At most 255 bytes are requested, so the last byte stays zero. On failure the field stays
  // empty.
  if (gethostname(name, sizeof name - 1) != 0) return;
  SetHostName(job, std::string_view(name, strnlen(name, sizeof name - 1)));
}

namespace {

constexpr const char* kLayoutRowsKey = "com.apple.print.PrintSettings.PMLayoutRows..n.";
constexpr const char* kLayoutColumnsKey = "com.apple.print.PrintSettings.PMLayoutColumns..n.";

// The number-up text: `value` when given, else the layout rows x columns
// (a missing factor counts as 1) when that is not 1, else "1". `prefix`
// goes before the number ("N" for the accounting attribute); a product of
// 0 has no digits.
std::string NumberUpText(const char* value, int n, cups_option_t* o, const char* prefix) {
  // A given value wins, e.g. "4" becomes "N4" for the accounting reader.
  if (value != nullptr) return std::string(prefix) + value;
  const char* rows = cupsGetOption(kLayoutRowsKey, n, o);
  const char* columns = cupsGetOption(kLayoutColumnsKey, n, o);
  // Rows "2" with no columns gives 2, so "N2". Rows and columns of 1, or neither option present,
  // give "1" without the prefix.
  if (rows != nullptr || columns != nullptr) {
    // Both factors fit in 32 bits, so their product fits in 64.
    const int64_t product = static_cast<int64_t>(rows != nullptr ? ParseTicketInteger(rows) : 1) *
                            static_cast<int64_t>(columns != nullptr ? ParseTicketInteger(columns) : 1);
    if (product == 0) return prefix;
    if (product != 1) return std::string(prefix) + std::to_string(product);
  }
  return "1";
}

// Stores `text` with the legacy conversion, cut to the field.
int StoreNumberUp(const std::string& text, void* dest, int32_t size) {
  // A missing or zero-sized destination stores nothing but still returns 1.
  if (dest == nullptr || size < 1) return 1;
  text::ConvertUTF8ToEncoding(text, static_cast<char*>(dest), static_cast<size_t>(size));
  return 1;
}

}  // namespace

int GetNumberUpTicketString(const char* key, int n, cups_option_t* o, void* dest, int32_t size) {
  const char* value = cupsGetOption(key, n, o);
  // A value unusable in a PJL line counts as absent. It is stored in Latin-1.
  if (value != nullptr && !text::IsPjlSafeText(value, text::TextEncoding::Legacy)) value = nullptr;
  return StoreNumberUp(NumberUpText(value, n, o, "N"), dest, size);
}

int GetNumberUpTicketStringForComment(const char* key, int n, cups_option_t* o, void* dest, int32_t size) {
  const char* raw = cupsGetOption(key, n, o);
  char work[1024] = {};
  const char* value = nullptr;
  if (raw != nullptr) {
    // Copies at most 1023 bytes, so the text stays terminated. It is decoded in place before the
    // safety check, so the check sees the decoded bytes.
    std::memcpy(work, raw, strnlen(raw, sizeof work - 1));
    text::numstrtochar(work, sizeof work);
    if (text::IsPjlSafeText(work, text::TextEncoding::Legacy)) value = work;  // stored in Latin-1
  }
  return StoreNumberUp(NumberUpText(value, n, o, ""), dest, size);
}

}  // namespace kq
