/*
 * Builds the key-transport blob. It checks the arguments, decodes and checks the device key, and
 * sizes the blob. It then draws R1, R2 and the IV, derives the AES key from R1 and R2, and
 * encrypts R1 with RSA and the data with AES, straight into the caller's buffer. The fixed header
 * is written last. Each failure prints one diagnostic tagged with its kWhere code, and R1 and the
 * derived key are wiped on every path after they are made.
 */
#include "common/credential/secblobenc_sender.h"

#include <openssl/crypto.h>

#include <climits>
#include <cstring>
#include <vector>

#include "common/credential/diagnostics.h"
#include "common/credential/secblobenc_internal.h"
#include "common/credential/secblobenc_key_decoder.h"

namespace kq::credential {
namespace {

// Codes that tell the diagnostic lines apart.
constexpr int kWhereArgument = 80;
constexpr int kWhereTooLong = 88;
constexpr int kWhereCapacity = 92;
constexpr int kWhereKeyType = 106;
constexpr int kWhereKeySize = 107;
constexpr int kWhereRandomR1 = 114;
constexpr int kWhereRandomR2 = 122;
constexpr int kWhereHmac = 131;
constexpr int kWhereRandomIv = 139;
constexpr int kWhereRsa = 150;
constexpr int kWhereAes = 161;

constexpr size_t kSecretSize = 32;
constexpr size_t kSaltSize = 32;

// Stores `v` as 4 little-endian bytes.
void PutLe32(unsigned char* at, uint32_t v) {
  // Byte i takes bits 8i to 8i+7, so 0x01020304 is stored as 04 03 02 01.
  for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}

// A size as an int for a diagnostic, capped at INT_MAX.
int ClampInt(size_t v) { return v > INT_MAX ? INT_MAX : static_cast<int>(v); }

// Modulus size in bytes that a key type stands for.
size_t ModulusSizeOf(int keyType) { return keyType == kKeyType2048 ? 256 : 384; }

}  // namespace

// Header (80) plus RSA block plus IV (16) plus padded data: 10 data bytes with a 256-byte modulus
// give 80+256+16+16 = 368, and 16 bytes give 384.
size_t KtBlobSize(size_t length, size_t modulusSize) {
  return kKtOffsetRsaBlock + modulusSize + kAesBlockSize + kAesBlockSize * (length / kAesBlockSize + 1);
}

int SecBlobEnc_KT_Encrypt(int aesMode, int keyType, const unsigned char* data, size_t length,
                          const char* publicKeyText, size_t publicKeyTextLength, unsigned char* output,
                          size_t* outputLength) {
  if (outputLength == nullptr || (data == nullptr && length > 0)) {
    Diag("ERROR[%d]: invalid argument.\n", kWhereArgument);
    return kSecBlobInvalidArgument;
  }
  if (length > kKtMaxDataLength) {
    Diag("ERROR[%d]: too long bufLen [%d].\n", kWhereTooLong, ClampInt(length));
    return kSecBlobInvalidArgument;
  }
  if (keyType != kKeyType2048 && keyType != kKeyType3072) {
    Diag("ERROR[%d]: invalid key type[%d].\n", kWhereKeyType, keyType);
    return kSecBlobInvalidArgument;
  }

  // The key is decoded first: its size decides the blob size, and a key that
  // does not match its type would give a blob the printer cannot parse.
  const std::vector<unsigned char> der = SecBlobEnc_Decode_Key(publicKeyText, publicKeyTextLength);
  PublicKeyPtr key = SecBlobEnc_PublicKeyFromDer(der);
  unsigned char fingerprint[kFingerprintSize];
  if (key == nullptr || !SecBlobEnc_KeyFingerprint(der, fingerprint)) {
    Diag("ERROR[%d]: RSA Encrypt failed[%d].\n", kWhereRsa, kSecBlobInvalidArgument);
    return kSecBlobCryptoFailure;
  }
  // EVP_PKEY_get_size gives the modulus in bytes, which is also the RSA ciphertext size; a
  // 2048-bit key passed with key type 1 is refused here.
  const size_t modulusSize = static_cast<size_t>(EVP_PKEY_get_size(key.get()));
  if (modulusSize != ModulusSizeOf(keyType)) {
    Diag("ERROR[%d]: key type[%d] does not match a %d-bit key.\n", kWhereKeySize, keyType,
         EVP_PKEY_get_bits(key.get()));
    return kSecBlobInvalidArgument;
  }
  const size_t total = KtBlobSize(length, modulusSize);
  // A null output always lands here, so a caller can learn the needed size first; it is returned
  // in *outputLength before any random bytes are drawn.
  if (output == nullptr || *outputLength < total) {
    Diag("ERROR[%d]: output buffer too small[%d].\n", kWhereCapacity, ClampInt(total));
    *outputLength = total;
    return kSecBlobInvalidArgument;
  }

  unsigned char r1[kSecretSize];
  unsigned char r2[kSaltSize];
  unsigned char k[kAesKeySize];
  unsigned char iv[kAesBlockSize];
  int rc = kSecBlobOk;
  int step = kSecBlobOk;
  // Both lengths start as capacities: rsaLength must come back equal to the modulus size, and
  // cipherLength is the padded size from KtBlobSize, for example 16 for 10 data bytes.
  size_t rsaLength = modulusSize;
  size_t cipherLength = total - (kKtOffsetRsaBlock + modulusSize + kAesBlockSize);
  // The chain stops at the first failing step; rc keeps the scheme's own code while step holds the
  // helper's code for the diagnostic.
  if ((step = SecBlobEncInternal_GenerateRandom(kSecretSize, r1)) != kSecBlobOk) {
    Diag("ERROR[%d]: generate random failed[%d].\n", kWhereRandomR1, step);
    rc = kSecBlobCryptoFailure;
  } else if ((step = SecBlobEncInternal_GenerateRandom(kSaltSize, r2)) != kSecBlobOk) {
    Diag("ERROR[%d]: generate random failed[%d].\n", kWhereRandomR2, step);
    rc = kSecBlobCryptoFailure;
  } else if ((step = SecBlobEncInternal_GenerateHMAC(r1, kSecretSize, r2, kSaltSize, k)) != kSecBlobOk) {
    Diag("ERROR[%d]: Key Derivation HMAC failed[%d].\n", kWhereHmac, step);
    rc = kSecBlobCryptoFailure;
  } else if ((step = SecBlobEncInternal_GenerateRandom(kAesBlockSize, iv)) != kSecBlobOk) {
    Diag("ERROR[%d]: generate random failed[%d].\n", kWhereRandomIv, step);
    rc = kSecBlobCryptoFailure;
  } else if ((step = SecBlobEncInternal_RSAEncrypt(key.get(), r1, kSecretSize, output + kKtOffsetRsaBlock,
                                                   &rsaLength)) != kSecBlobOk ||
             rsaLength != modulusSize) {
    Diag("ERROR[%d]: RSA Encrypt failed[%d].\n", kWhereRsa, step != kSecBlobOk ? step : kSecBlobCryptoFailure);
    rc = kSecBlobCryptoFailure;
  } else if ((step = SecBlobEncInternal_AESEncrypt(aesMode, k, iv, data, length,
                                                   output + kKtOffsetRsaBlock + modulusSize + kAesBlockSize,
                                                   &cipherLength)) != kSecBlobOk) {
    Diag("ERROR[%d]: AES Encrypt failed[%d].\n", kWhereAes, step);
    // An AES step that reports invalid argument keeps code 2; every other AES failure becomes 99.
    rc = step == kSecBlobInvalidArgument ? kSecBlobInvalidArgument : kSecBlobCryptoFailure;
  }
  // R2 and the IV are copied into the blob below, so only R1 and the derived key are wiped, on
  // success and failure alike.
  OPENSSL_cleanse(r1, sizeof r1);
  OPENSSL_cleanse(k, sizeof k);
  if (rc != kSecBlobOk) {
    // The RSA block or part of the ciphertext may already be in output, so all total bytes are
    // wiped before the failure returns.
    OPENSSL_cleanse(output, total);
    return rc;
  }

  // The header is written only after both encryptions succeed. Zeroing the first 80 bytes also
  // clears bytes 12 to 15, which no field uses, and leaves the RSA block at offset 80 untouched.
  std::memset(output, 0, kKtOffsetRsaBlock);
  output[0] = 0x08;
  output[1] = 0x01;
  // Both values fit in 32 bits: the largest blob is 99500 bytes of data with a 3072-bit key,
  // 80+384+16+99504 = 99984 bytes.
  PutLe32(output + kKtOffsetCipherLength, static_cast<uint32_t>(cipherLength));
  PutLe32(output + kKtOffsetTotalLength, static_cast<uint32_t>(total));
  output[kKtOffsetAesMode] = static_cast<unsigned char>(aesMode);
  output[kKtOffsetKeyType] = static_cast<unsigned char>(keyType);
  std::memcpy(output + kKtOffsetFingerprint, fingerprint, kFingerprintSize);
  std::memcpy(output + kKtOffsetSalt, r2, kSaltSize);
  std::memcpy(output + kKtOffsetRsaBlock + modulusSize, iv, kAesBlockSize);
  *outputLength = total;
  return kSecBlobOk;
}

}  // namespace kq::credential
