/*
 * Binds the configured credential settings to the crypto schemes. The storage wrappers pass
 * straight through to the data-storage functions, Encode_Random feeds the configured device key to
 * key transport, and the password-text pair chains storage encryption with Base64. Each entry
 * point reads the current settings once and uses that result for the whole call.
 */
#include "common/credential/secblobenc.h"

#include <openssl/crypto.h>

#include <climits>
#include <vector>

#include "common/credential/base64.h"
#include "common/credential/diagnostics.h"
#include "common/credential/settings.h"

namespace kq::credential {

int Encode_Storage(const unsigned char* data, size_t length, const unsigned char* constant1, size_t constant1Length,
                   const unsigned char* constant2, size_t constant2Length, const unsigned char* iv, size_t ivLength,
                   unsigned char* output, size_t* outputLength) {
  return SecBlobEnc_DataStorage_Encrypt(data, length, constant1, constant1Length, constant2, constant2Length, iv,
                                        ivLength, output, outputLength);
}

int Decode_Storage(const unsigned char* data, size_t length, const unsigned char* constant1, size_t constant1Length,
                   const unsigned char* constant2, size_t constant2Length, const unsigned char* iv, size_t ivLength,
                   unsigned char* output, size_t* outputLength) {
  return SecBlobEnc_DataStorage_Decrypt(data, length, constant1, constant1Length, constant2, constant2Length, iv,
                                        ivLength, output, outputLength);
}

int Encode_Random(const unsigned char* data, size_t length, unsigned char* output, size_t* outputLength) {
  // Key type and key text come from this one read, so they always belong together.
  const auto settings = CurrentCredentialSettings();
  // An unusable key setting leaves the key text empty: the RSA step refuses.
  return SecBlobEnc_KT_Encrypt(kAesModeCbcPkcs7, settings->deviceKeyType, data, length,
                               settings->devicePublicKeyText.data(), settings->devicePublicKeyText.size(), output,
                               outputLength);
}

int EncodeStoragePasswordText(const unsigned char* password, size_t length, std::string* text) {
  const auto s = CurrentCredentialSettings();
  // Checked before any crypto; 31 marks this call site in the diagnostic.
  if (text == nullptr || !s->storageUsable) {
    Diag("ERROR[%d]: storage settings unusable.\n", 31);
    return kSecBlobInvalidArgument;
  }
  // The vector gives the capacity, passed in through cipherLength, which comes back as the
  // ciphertext length.
  std::vector<unsigned char> cipher(StorageCipherSize(length));
  size_t cipherLength = cipher.size();
  int rc = Encode_Storage(password, length, s->storageConstant1, sizeof s->storageConstant1, s->storageConstant2,
                          sizeof s->storageConstant2, s->storageIV, sizeof s->storageIV, cipher.data(),
                          &cipherLength);
  if (rc != kSecBlobOk) return rc;
  // Keeps the Base64 length, (n + 2) / 3 * 4, within int: 48 bytes give 64 characters.
  if (cipherLength > static_cast<size_t>(INT_MAX / 2)) return kSecBlobInvalidArgument;
  std::string b64((cipherLength + 2) / 3 * 4, '\0');
  int got = 0;
  if (XSPBinToB64(cipher.data(), static_cast<int>(cipherLength), b64.data(), &got, static_cast<int>(b64.size())) !=
      0) {
    return kSecBlobInvalidArgument;
  }
  // Trims the text to the length actually written.
  b64.resize(static_cast<size_t>(got));
  *text = std::move(b64);
  return kSecBlobOk;
}

int DecodeStoragePasswordText(const char* text, size_t length, unsigned char* output, size_t* outputLength) {
  const auto s = CurrentCredentialSettings();
  if (!s->storageUsable) {
    Diag("ERROR[%d]: storage settings unusable.\n", 76);
    return kSecBlobInvalidArgument;
  }
  // Base64 that decodes to more than 255 bytes makes XSPB64ToBin return -3, which is reported
  // below as -1 like any other malformed text.
  unsigned char cipher[kMaxStorageCipher];
  int cipherLength = 0;
  if (text == nullptr || length > INT_MAX ||
      XSPB64ToBin(text, static_cast<int>(length), cipher, &cipherLength, sizeof cipher) != 0) {
    return -1;
  }
  const int rc = Decode_Storage(cipher, static_cast<size_t>(cipherLength), s->storageConstant1,
                                sizeof s->storageConstant1, s->storageConstant2, sizeof s->storageConstant2,
                                s->storageIV, sizeof s->storageIV, output, outputLength);
  // The ciphertext buffer is wiped whatever Decode_Storage returned.
  OPENSSL_cleanse(cipher, sizeof cipher);
  return rc;
}

}  // namespace kq::credential
