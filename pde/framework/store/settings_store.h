// Writing text and numbers into the job's print settings, the
// printer-qualified key of a remembered value, and the ticket text codec.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "common/text/bytelist.h"
#include "pde/platform/print_session.h"
#include "pde/platform/print_settings.h"

namespace kq::pde {

// Stores UTF-8 `text` under `key` with the lock flag passed on unchanged.
// Every full-width broken bar (U+FFE4) becomes "|" first. Returns 0; -50 when
// text, settings or key is missing; -108 when the text is not UTF-8;
// otherwise the settings store's status.
int SetValueToSettingsWithTicketKeyAndLock(const char* text, PrintSettings* settings, const char* key,
                                           bool lock);

// Stores the decimal text of `value` as above.
int SetIntegerValueToSettings(int value, PrintSettings* settings, const char* key, bool lock);

// Stores at most the first 255 bytes of UTF-8 `text`, cut so that no UTF-8
// sequence is split; true when stored.
bool SetCStringToTicket(PrintSettings* settings, const char* text, const char* key, bool lock);

// Appends the printer identifier and then `key` to `destination`; false
// when any argument is missing.
bool CreateKeyWithCurrentPrinter(const char* key, const char* printerId, std::string* destination);

// Appends the identifier of the session's current printer to `destination`;
// 0 on success, 1 when there is no session, printer or destination.
int SetPrinterString(const PrintSession* session, std::string* destination);

// Writes the decimal digits of `value` right-aligned into `buffer` (with its
// terminator in the last byte) and answers the first digit; 0 and negative
// numbers give an empty text. Digits that do not fit are dropped from the
// front.
char* itoa(int value, char* buffer, size_t size);

// The other half of the ticket codec: decodes the escaped form in place.
using kq::text::numstrtochar;

}  // namespace kq::pde
