/*
 * Encrypts and decrypts stored passwords with AES-CBC and PKCS #7 padding. The key is derived on
 * each call by HMAC over two constants, and the caller supplies the IV. Both directions share the
 * argument check, derive the key the same way, wipe it right after the AES step and map helper
 * codes onto 0, 2 or 99. Only encryption checks the output capacity before the key is derived.
 */
#include "common/credential/secblobenc_storage.h"

#include <openssl/crypto.h>

#include "common/credential/diagnostics.h"
#include "common/credential/secblobenc_internal.h"

namespace kq::credential {
namespace {

// Codes that tell the diagnostic lines apart.
constexpr int kWhereEncryptArgument = 30;
constexpr int kWhereEncryptHmac = 39;
constexpr int kWhereEncryptCapacity = 45;
constexpr int kWhereEncryptAes = 52;
constexpr int kWhereDecryptArgument = 75;
constexpr int kWhereDecryptHmac = 84;
constexpr int kWhereDecryptAes = 97;

// True when the storage arguments are present and the IV has 16 bytes.
bool ArgumentsValid(const unsigned char* data, size_t length, const unsigned char* constant1, size_t constant1Length,
                    const unsigned char* constant2, size_t constant2Length, const unsigned char* iv,
                    size_t ivLength, const size_t* outputLength) {
  // Empty data may come with a null pointer, but both constants must be non-empty and the IV must
  // be exactly one AES block of 16 bytes.
  return (data != nullptr || length == 0) && constant1 != nullptr && constant1Length > 0 && constant2 != nullptr &&
         constant2Length > 0 && iv != nullptr && ivLength == kAesBlockSize && outputLength != nullptr;
}

}  // namespace

// Padding always adds 1 to 16 bytes: 0 bytes give 16, 15 give 16, and 16 give 32.
size_t StorageCipherSize(size_t length) { return kAesBlockSize * (length / kAesBlockSize + 1); }

int SecBlobEnc_DataStorage_Encrypt(const unsigned char* data, size_t length, const unsigned char* constant1,
                                   size_t constant1Length, const unsigned char* constant2, size_t constant2Length,
                                   const unsigned char* iv, size_t ivLength, unsigned char* output,
                                   size_t* outputLength) {
  if (!ArgumentsValid(data, length, constant1, constant1Length, constant2, constant2Length, iv, ivLength,
                      outputLength)) {
    Diag("ERROR[%d]: invalid argument.\n", kWhereEncryptArgument);
    return kSecBlobInvalidArgument;
  }
  // Checked before the key is derived, so a short buffer costs no HMAC; unlike the key-transport
  // sender, the needed size is not written back into *outputLength.
  if (output == nullptr || *outputLength < StorageCipherSize(length)) {
    Diag("ERROR[%d]: output buffer too small.\n", kWhereEncryptCapacity);
    return kSecBlobInvalidArgument;
  }
  unsigned char key[kHmacSize];
  // The key lives only in this stack buffer and is derived again on every call.
  int step = SecBlobEncInternal_GenerateHMAC(constant1, constant1Length, constant2, constant2Length, key);
  if (step != kSecBlobOk) {
    Diag("ERROR[%d]: Key Derivation HMAC failed[%d].\n", kWhereEncryptHmac, step);
    return kSecBlobCryptoFailure;
  }
  step = SecBlobEncInternal_AESEncrypt(kAesModeCbcPkcs7, key, iv, data, length, output, outputLength);
  // Wiped before the result is checked, so the key does not outlive a failing AES step.
  OPENSSL_cleanse(key, sizeof key);
  if (step != kSecBlobOk) {
    Diag("ERROR[%d]: AES Encrypt failed[%d].\n", kWhereEncryptAes, step);
    // Invalid argument from AES stays 2; every other AES failure becomes 99.
    return step == kSecBlobInvalidArgument ? kSecBlobInvalidArgument : kSecBlobCryptoFailure;
  }
  return kSecBlobOk;
}

int SecBlobEnc_DataStorage_Decrypt(const unsigned char* data, size_t length, const unsigned char* constant1,
                                   size_t constant1Length, const unsigned char* constant2, size_t constant2Length,
                                   const unsigned char* iv, size_t ivLength, unsigned char* output,
                                   size_t* outputLength) {
  if (!ArgumentsValid(data, length, constant1, constant1Length, constant2, constant2Length, iv, ivLength,
                      outputLength)) {
    Diag("ERROR[%d]: invalid argument.\n", kWhereDecryptArgument);
    return kSecBlobInvalidArgument;
  }
  unsigned char key[kHmacSize];
  int step = SecBlobEncInternal_GenerateHMAC(constant1, constant1Length, constant2, constant2Length, key);
  if (step != kSecBlobOk) {
    Diag("ERROR[%d]: Key Derivation HMAC failed[%d].\n", kWhereDecryptHmac, step);
    return kSecBlobCryptoFailure;
  }
  step = SecBlobEncInternal_AESDecrypt(kAesModeCbcPkcs7, key, iv, data, length, output, outputLength);
  // Same wipe-then-check order as encryption, so a padding failure leaves no key behind.
  OPENSSL_cleanse(key, sizeof key);
  if (step != kSecBlobOk) {
    Diag("ERROR[%d]: AES Decrypt failed[%d].\n", kWhereDecryptAes, step);
    return step == kSecBlobInvalidArgument ? kSecBlobInvalidArgument : kSecBlobCryptoFailure;
  }
  return kSecBlobOk;
}

}  // namespace kq::credential
