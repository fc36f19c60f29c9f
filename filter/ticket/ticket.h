// Table-driven reading of the job options into the filter's settings records.
#pragma once
#include <cups/cups.h>

#include <cstddef>
#include <cstdint>

namespace kq {

struct FilterJob;

// Reader: (key, number of options, options, destination, destination size).
using TicketReader = int (*)(const char* key, int numOptions, cups_option_t* options, void* destination,
                             int32_t size);

struct TicketDataEntry {
  const char* key;
  void* destination;
  int32_t size;
  TicketReader reader;
};

// Runs each row's reader over the job's options. Returns 1; a count below 1
// reads nothing.
int GetTicketFromArray(FilterJob& job, const TicketDataEntry* table, int count);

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

// Driver-private print-settings key prefix.
inline constexpr const char* kPrintSettingsPrefix = "com.korvane.vq.tqa.printsettings.";
#define KQ_TICKET_KEY(name) "com.korvane.vq.tqa.printsettings." name

}  // namespace kq
