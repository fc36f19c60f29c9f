#include <cstring>

#include "filter/ticket/ticket.h"

namespace kq {

// Until the credential library is linked in, no password is passed on: the
// field stays empty so nothing reaches the printer as received.
int GetTicketPasswordStringConvertedToEncryption(const char* key, int n, cups_option_t* o, void* dest, int32_t size) {
  if (dest == nullptr || size < 1) return 0;
  std::memset(dest, 0, static_cast<size_t>(size));
  return cupsGetOption(key, n, o) != nullptr ? 1 : 0;
}

}  // namespace kq
