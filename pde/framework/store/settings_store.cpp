/*
 * Writes text and integers into print settings through one funnel,
 * SetValueToSettingsWithTicketKeyAndLock. The funnel rejects text that is not UTF-8 and maps the
 * full-width broken bar to an ASCII bar. The integer writer and the length-capped writer convert
 * their input and hand it to that funnel. The file also builds printer-qualified keys and formats
 * digits into caller buffers.
 */
#include "pde/framework/store/settings_store.h"

#include <cstring>

#include "common/text/utf8.h"
#include "pde/platform/status.h"

namespace kq::pde {
namespace {

constexpr std::string_view kFullWidthBrokenBar = "\xEF\xBF\xA4";  // U+FFE4
constexpr size_t kTicketTextLimit = 255;

}  // namespace

int SetValueToSettingsWithTicketKeyAndLock(const char* text, PrintSettings* settings, const char* key,
                                           bool lock) {
  if (text == nullptr || settings == nullptr || key == nullptr) return kParamErr;
  const std::string_view source(text);
  // Validation comes before the rewrite, so the byte-wise scan below never sees a broken sequence.
  // Invalid text is reported as kMemFullErr.
  if (!kq::text::IsValidUtf8(source)) return kMemFullErr;
  std::string value;
  value.reserve(source.size());
  for (size_t pos = 0; pos < source.size();) {
    // Matching the three-byte sequence at any byte position is enough, because in valid UTF-8 a
    // lead byte cannot occur inside another sequence. "a\xEF\xBF\xA4b" becomes "a|b", two bytes
    // shorter.
    if (source.substr(pos, kFullWidthBrokenBar.size()) == kFullWidthBrokenBar) {
      value += '|';
      pos += kFullWidthBrokenBar.size();
    } else {
      value += source[pos++];
    }
  }
  return settings->SetValue(key, value, lock);
}

int SetIntegerValueToSettings(int value, PrintSettings* settings, const char* key, bool lock) {
  const std::string text = std::to_string(value);
  return SetValueToSettingsWithTicketKeyAndLock(text.c_str(), settings, key, lock);
}

bool SetCStringToTicket(PrintSettings* settings, const char* text, const char* key, bool lock) {
  if (text == nullptr) return false;
  const std::string_view source(text);
  // The cut is at most 255 bytes and ends on a sequence boundary, so the shortened text still
  // passes the funnel's UTF-8 check.
  const std::string cut(source.substr(0, kq::text::Utf8CutLength(source, kTicketTextLimit)));
  return SetValueToSettingsWithTicketKeyAndLock(cut.c_str(), settings, key, lock) == kNoErr;
}

bool CreateKeyWithCurrentPrinter(const char* key, const char* printerId, std::string* destination) {
  if (key == nullptr || printerId == nullptr || destination == nullptr) return false;
  // Appends rather than assigns, so existing content of destination stays in front.
  destination->append(printerId);
  destination->append(key);
  return true;
}

int SetPrinterString(const PrintSession* session, std::string* destination) {
  if (session == nullptr || destination == nullptr) return 1;
  const std::optional<std::string> id = session->CurrentPrinterId();
  if (!id) return 1;
  destination->append(*id);
  return 0;
}

char* itoa(int value, char* buffer, size_t size) {
  if (buffer == nullptr || size == 0) return buffer;
  char* p = buffer + size - 1;
  *p = '\0';
  // Zero and negative values start with n = 0. The loop then writes nothing, and the returned
  // pointer is the terminator, an empty string.
  unsigned int n = value > 0 ? static_cast<unsigned int>(value) : 0;
  // p > buffer stops at the first byte. Value 12345 with size 4 writes "345" into buffer[0..2] and
  // returns buffer, so the leading "12" is lost.
  while (n != 0 && p > buffer) {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  return p;
}

}  // namespace kq::pde
