// Password reader of the ticket tables: a password from the job options is
// re-encrypted for the printer's public key and stored as Base64 text.
#include <openssl/crypto.h>

#include <algorithm>
#include <cstring>

#include "common/credential/base64.h"
#include "common/credential/diagnostics.h"
#include "common/credential/secblobenc.h"
#include "common/credential/settings.h"
#include "common/text/bytelist.h"
#include "common/text/utf8.h"
#include "filter/ticket/ticket.h"

namespace kq {
namespace {

constexpr size_t kWorkSize = 1024;     // value copy: at most 1023 bytes
constexpr size_t kBlobLimit = 2000;    // key-transport blob
constexpr int32_t kTextLimit = 2000;   // Base64 text of the blob

// Scratch buffers that hold password bytes; wiped whatever the outcome.
struct PasswordScratch {
  char work[kWorkSize] = {};
  char converted[kWorkSize] = {};
  unsigned char password[kWorkSize] = {};
  unsigned char blob[kBlobLimit] = {};
  ~PasswordScratch() { OPENSSL_cleanse(this, sizeof *this); }
};

// Storage-decrypts the Base64 text `text` into s.password. Returns the
// password length, or -1 when the text is not a stored password.
long DecodeStored(const char* text, PasswordScratch& s) {
  size_t length = credential::kMaxStorageCipher;
  if (credential::DecodeStoragePasswordText(text, std::strlen(text), s.password, &length) != 0) return -1;
  return static_cast<long>(length);
}

}  // namespace

// Stores the Base64 text of a key-transport blob holding the password. The
// value is first taken as a stored password (storage-encrypted, Base64) as
// received, then after undoing the byte-list form; a value that is neither is
// the plain password. No password is ever stored as received: when it
// cannot be protected the field stays empty and a failure code is returned
// (the job must then not be sent); an absent or empty value, or a stored
// empty password, is no password and no failure.
int GetTicketPasswordStringConvertedToEncryption(const char* key, int n, cups_option_t* o, void* dest, int32_t size) {
  if (dest == nullptr || size < 1) return 0;
  char* out = static_cast<char*>(dest);
  std::memset(out, 0, static_cast<size_t>(size));
  const char* value = cupsGetOption(key, n, o);
  if (value == nullptr) return 0;
  if (*value == '\0') return 1;

  const auto settings = credential::CurrentCredentialSettings();
  if (!settings->storageUsable || !settings->deviceKeyUsable) return kTicketPasswordSettingsUnusable;
  // The value is read into a work copy: a longer one would be cut.
  if (strnlen(value, kWorkSize) > kWorkSize - 1) return kTicketPasswordTooLong;

  PasswordScratch s;
  std::memcpy(s.work, value, strnlen(value, kWorkSize - 1));
  long length = DecodeStored(s.work, s);
  if (length < 0) {
    const bool byteList = s.work[0] == '/';
    text::numstrtochar(s.work, sizeof s.work);
    const size_t converted = text::ConvertUTF8ToEncoding(s.work, s.converted, sizeof s.converted);
    if (byteList) length = DecodeStored(s.converted, s);
    if (length < 0) {
      // A plain password that converts to nothing cannot be sent as given.
      if (converted == 0) return kTicketPasswordUnreadable;
      std::memcpy(s.password, s.converted, converted);
      length = static_cast<long>(converted);
    }
  }
  if (length == 0) return 1;  // a stored empty password: nothing to send

  size_t blobLength = sizeof s.blob;
  const int rc = credential::Encode_Random(s.password, static_cast<size_t>(length), s.blob, &blobLength);
  if (rc != 0) {
    credential::Diag("##filter debug## final encode failed encodeResult : %d \n", rc);
    return rc == 2 ? kTicketPasswordTooLong : kTicketPasswordEncryptFailed;
  }
  int textLength = 0;
  const int b64 = credential::XSPBinToB64(s.blob, static_cast<int>(blobLength), out, &textLength,
                                          std::min(kTextLimit, size - 1));
  if (b64 != 0) {
    // The blob's text does not fit the field.
    std::memset(out, 0, static_cast<size_t>(size));
    credential::Diag("##filter debug## final base64 failed result : %d \n", b64);
    return kTicketPasswordTooLong;
  }
  return 1;
}

}  // namespace kq
