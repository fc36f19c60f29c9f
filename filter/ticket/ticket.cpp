#include "filter/ticket/ticket.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "common/text/bytelist.h"
#include "common/text/utf8.h"
#include "filter/job/filter_job.h"

namespace kq {

int GetTicketFromArray(FilterJob& job, const TicketDataEntry* table, int count) {
  if (table == nullptr || count < 1) return 1;
  for (int i = 0; i < count; ++i) {
    const TicketDataEntry& row = table[i];
    if (row.reader == nullptr) continue;
    row.reader(row.key, job.options.count(), job.options.options(), row.destination, row.size);
  }
  return 1;
}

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
  const int32_t absent = cupsGetOption(key, n, o) == nullptr ? 1 : 0;
  if (dest != nullptr && size >= 4) std::memcpy(dest, &absent, 4);
  return 1;
}

int GetTicketInteger(const char* key, int n, cups_option_t* o, void* dest, int32_t size) {
  const char* value = cupsGetOption(key, n, o);
  const int32_t v = value != nullptr ? ParseTicketInteger(value) : -1;
  if (dest != nullptr && size >= 4) std::memcpy(dest, &v, 4);
  return value != nullptr ? 1 : 0;
}

int GetTicketFloat(const char* key, int n, cups_option_t* o, void* dest, int32_t size) {
  const char* value = cupsGetOption(key, n, o);
  const float v = value != nullptr ? static_cast<float>(strtod(value, nullptr)) : -1.0f;
  if (dest != nullptr && size >= 4) std::memcpy(dest, &v, 4);
  return value != nullptr ? 1 : 0;
}

int GetTicketString(const char* key, int n, cups_option_t* o, void* dest, int32_t size) {
  if (dest == nullptr || size < 1) return 0;
  char* out = static_cast<char*>(dest);
  std::memset(out, 0, static_cast<size_t>(size));
  const char* value = cupsGetOption(key, n, o);
  if (value == nullptr) return 0;
  text::ConvertUTF8ToEncoding(value, out, static_cast<size_t>(size));
  return 1;
}

namespace {

// Copies at most 1023 bytes of the value and undoes the byte-list form.
void DecodedWorkCopy(const char* value, char (&work)[1024]) {
  std::memset(work, 0, sizeof work);
  std::memcpy(work, value, strnlen(value, sizeof work - 1));
  text::numstrtochar(work, sizeof work);
}

}  // namespace

int GetTicketStringConvertedToPrtLang(const char* key, int n, cups_option_t* o, void* dest, int32_t size) {
  if (dest == nullptr || size < 1) return 0;
  char* out = static_cast<char*>(dest);
  std::memset(out, 0, static_cast<size_t>(size));
  const char* value = cupsGetOption(key, n, o);
  if (value == nullptr) return 0;
  char work[1024];
  DecodedWorkCopy(value, work);
  text::ConvertUTF8ToEncoding(work, out, static_cast<size_t>(size));
  return 1;
}

int GetTicketStringConvertedToPrtLangForUTF8(const char* key, int n, cups_option_t* o, void* dest, int32_t size) {
  if (dest == nullptr || size < 1) return 0;
  char* out = static_cast<char*>(dest);
  std::memset(out, 0, static_cast<size_t>(size));
  const char* value = cupsGetOption(key, n, o);
  if (value == nullptr) return 0;
  char work[1024];
  DecodedWorkCopy(value, work);
  text::ConvertUTF8ToEncodingForUTF8(work, out, static_cast<size_t>(size));
  return 1;
}

}  // namespace kq
