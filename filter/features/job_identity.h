// Job identity values: user, document and host names, number-up text. They
// are derived once at start-up (and when the number-up options are read) and
// sent by the print type and accounting commands.
#pragma once
#include <cups/cups.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kq {

struct FilterJob;

// The printer's accepted characters: up to ten single-byte ranges and up to
// ten two-byte ranges (a pair read as first byte * 256 + second byte).
struct ValidateDataScale {
  int32_t byteRangeCount;
  int32_t byteRanges[10][2];
  int32_t wordRangeCount;
  int32_t wordRanges[10][2];
};
static_assert(sizeof(ValidateDataScale) == 42 * sizeof(int32_t));

extern const ValidateDataScale userNameValidateDataScale;
extern const ValidateDataScale userNameValidateDataScaleForUTF8;
extern const ValidateDataScale docuNameValidateDataScale;
extern const ValidateDataScale docuNameValidateDataScaleForProduct02;
extern const ValidateDataScale docuNameValidateDataScaleForProduct03;
extern const ValidateDataScale docuNameValidateDataScaleForProduct03UTF8;

// Field limits of the derived names.
inline constexpr size_t kHostNameBytes = 96;
inline constexpr size_t kHostNameUnitsUtf8 = 32;
inline constexpr size_t kJBAUserNameUnitsUtf8 = 32;
inline constexpr size_t kUserNameMaxUnits = 255;
inline constexpr size_t kDocumentNameBytes = 254;
inline constexpr int32_t kDocumentNameLimitProduct02 = 12;
inline constexpr int32_t kDocumentNameLimitProduct = 64;

// 1 when every character of `text` passes `table` (word ranges tried before
// byte ranges; a pair is formed only from two bytes before the terminator);
// the empty text passes. Else 0.
int ValidateDada(const char* text, const ValidateDataScale& table);

// 1 when `text` is made only of blanks (0x20) and ideographic blanks
// (0x81 0x40), the empty text included; else 0.
int IsAllSpace(const char* text);

// The user names from argument 2, converted for the encoding mode
// (`utf8Mode` decided before) and cut to their fields.
void SetUserNames(FilterJob& job);
// The document names from argument 3: cleared for a title holding a line
// end, else converted for the encoding mode and checked by the rules below.
void SetDocumentNames(FilterJob& job);

// Checks StdUserName and sets StdJBAUserName: an empty, unacceptable, blank
// or PJL-unsafe name becomes "UnknownUser" in both.
void InvalidateStdUserName(FilterJob& job);
// Applies the product-type limits to StdDocumentName and, in legacy mode,
// derives PTStdDocumentName. A title unusable in a PJL value clears both.
void InvalidateStdDocumentNameForProductType(FilterJob& job);
// UTF-8 mode: limits and checks PTStdDocumentName.
void InvalidatePrintTypeDocumentNameForProductType(FilterJob& job);
// The product type option: true and `type` when present.
bool GetProductType(FilterJob& job, int32_t& type);

// Fills HostNameStr with the local host name (empty when unavailable).
// KQ_HOSTNAME in the environment replaces the system's answer: a test and
// diagnostic override that goes through the same rules.
void getHostName(FilterJob& job);
// Applies the host-name rules to `name` and stores it in HostNameStr.
void SetHostName(FilterJob& job, std::string_view name);

// Ticket readers for "number-up". GetNumberUpTicketString stores N and the
// pages per sheet (the value of `key`, else layout rows x columns when that
// is not 1), else 1. GetNumberUpTicketStringForComment stores the same
// without the N, the value byte-list decoded. Both return 1.
int GetNumberUpTicketString(const char* key, int n, cups_option_t* o, void* dest, int32_t size);
int GetNumberUpTicketStringForComment(const char* key, int n, cups_option_t* o, void* dest, int32_t size);

}  // namespace kq
