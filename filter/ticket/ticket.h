// Table-driven reading of the job options into the filter's settings records.
#pragma once
#include <cups/cups.h>

#include <cstddef>
#include <cstdint>

#include "common/text/fixed_text.h"
#include "common/ticket/ticket_keys.h"
#include "filter/ticket/job_options.h"

namespace kq {

// Reader: (key, number of options, options, destination, destination size).
// Returns 1 when the key was read, 0 when absent, or one of the negative
// failure codes below when the value is present but cannot be stored as the
// job needs it; the table reading notes those in the job options.
using TicketReader = int (*)(const char* key, int numOptions, cups_option_t* options, void* destination,
                             int32_t size);

// Failure codes of the password reader: the password cannot be protected.
inline constexpr int kTicketPasswordSettingsUnusable = -1;  // device key or storage settings unusable
inline constexpr int kTicketPasswordTooLong = -2;           // longer than its field
inline constexpr int kTicketPasswordUnreadable = -3;        // a value that yields no password
inline constexpr int kTicketPasswordEncryptFailed = -4;     // the key-transport encryption failed

// What a failure code means, for the log (never holds the value).
const char* TicketFailureText(int code);

// What a row's text must satisfy to be sent in a PJL line. A value that does
// not is cleared after reading, so the rules for an empty value apply.
enum class PjlValueRule : uint8_t {
  None,    // not sent in PJL (or checked where it is used)
  Quoted,  // a quoted value: no CR, LF, double quote or other control byte
  Digits,  // an unquoted number: digits only
};

struct TicketDataEntry {
  const char* key;
  void* destination;
  int32_t size;
  TicketReader reader;
  PjlValueRule rule = PjlValueRule::None;
};

// A row reading into a text field; its size comes from the field, or from
// `limit` where the row reads fewer bytes than the field holds.
template <size_t Limit = 0, size_t N>
constexpr TicketDataEntry TicketText(const char* key, FixedText<N>& field, TicketReader reader,
                                     PjlValueRule rule = PjlValueRule::None) {
  static_assert(Limit <= N, "a row cannot read more than its field holds");
  return {key, field.data(), static_cast<int32_t>(Limit != 0 ? Limit : N), reader, rule};
}

// A row reading into a 4-byte integer field.
constexpr TicketDataEntry TicketInt(const char* key, int32_t& field, TicketReader reader) {
  return {key, &field, static_cast<int32_t>(sizeof field), reader, PjlValueRule::None};
}

// Runs each row's reader over the job options, then applies the row's PJL
// value rule; a reader's failure is noted in `options` (failures()).
// Returns 1; a count below 1 reads nothing.
int GetTicketFromArray(JobOptions& options, const TicketDataEntry* table, int count);

// Readers. Integers and floats are stored as 4-byte values; texts are cut at
// size-1 bytes and terminated.
int CheckTicketKey(const char* key, int n, cups_option_t* o, void* dest, int32_t size);
int GetTicketInteger(const char* key, int n, cups_option_t* o, void* dest, int32_t size);
int GetTicketFloat(const char* key, int n, cups_option_t* o, void* dest, int32_t size);
int GetTicketString(const char* key, int n, cups_option_t* o, void* dest, int32_t size);
int GetTicketStringConvertedToPrtLang(const char* key, int n, cups_option_t* o, void* dest, int32_t size);
int GetTicketStringConvertedToPrtLangForUTF8(const char* key, int n, cups_option_t* o, void* dest, int32_t size);
// Re-encrypts a password for the printer (password_reader.cpp).
int GetTicketPasswordStringConvertedToEncryption(const char* key, int n, cups_option_t* o, void* dest, int32_t size);

// Parses a decimal integer as the integer reader does: leading blanks, an
// optional sign and the leading digits (0 when there are none), saturated to
// the 32-bit range.
int32_t ParseTicketInteger(const char* text);

}  // namespace kq
