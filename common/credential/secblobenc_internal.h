// The single cryptographic steps of the credential schemes, each on OpenSSL 3
// EVP and each reporting its own failure with one diagnostic line.
#pragma once
#include <openssl/evp.h>

#include <cstddef>

namespace kq::credential {

// Return codes of the scheme functions and their steps.
inline constexpr int kSecBlobOk = 0;
inline constexpr int kSecBlobInvalidArgument = 2;
inline constexpr int kSecBlobCryptoFailure = 99;

// AES mode 1: AES-256-CBC with PKCS #7 padding, the only mode there is.
inline constexpr int kAesModeCbcPkcs7 = 1;
inline constexpr size_t kAesKeySize = 32;
inline constexpr size_t kAesBlockSize = 16;
inline constexpr size_t kHmacSize = 32;

// A source of random bytes: fills `count` bytes, returns 1 on success.
using RandomSource = int (*)(unsigned char* output, int count);

// Replaces the random source (tests only); nullptr restores OpenSSL's
// RAND_bytes.
void SecBlobEncInternal_SetRandomSource(RandomSource source);

// Draws `count` random bytes. Failure: "Generate Random Error[%d]" with the
// platform's code, returns 99.
int SecBlobEncInternal_GenerateRandom(int count, unsigned char* output);

// HMAC-SHA-256 of `message` under `key` into the 32-byte `output`. Returns 0,
// or 99 (with "HMAC Error[%d]") when the platform fails.
int SecBlobEncInternal_GenerateHMAC(const unsigned char* key, size_t keyLength, const unsigned char* message,
                                    size_t messageLength, unsigned char* output);

// AES encryption and decryption in `aesMode` with a 32-byte key and a 16-byte
// IV. *outputLength holds the capacity of `output` on entry and the result
// length on success. Any mode but 1: "AES Error. Unsupported AES Mode.",
// returns 2; output too small: "AES Error. Output buffer too small.",
// returns 2; platform failure: "AES Error[%d]", returns 99.
int SecBlobEncInternal_AESEncrypt(int aesMode, const unsigned char* key, const unsigned char* iv,
                                  const unsigned char* data, size_t length, unsigned char* output,
                                  size_t* outputLength);
int SecBlobEncInternal_AESDecrypt(int aesMode, const unsigned char* key, const unsigned char* iv,
                                  const unsigned char* data, size_t length, unsigned char* output,
                                  size_t* outputLength);

// RSAES-OAEP encryption with SHA-256 as hash and for MGF1, empty label.
// *outputLength holds the capacity on entry and the result length on
// success. Failure: "RSA Error[%d] %s" with the platform's code and
// description, returns 99.
int SecBlobEncInternal_RSAEncrypt(EVP_PKEY* publicKey, const unsigned char* data, size_t length,
                                  unsigned char* output, size_t* outputLength);

}  // namespace kq::credential
