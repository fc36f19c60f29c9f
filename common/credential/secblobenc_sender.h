// Key-transport scheme: a password encrypted for the printer's RSA key.
#pragma once
#include <cstddef>
#include <cstdint>

namespace kq::credential {

// Key types: which device key the blob is made for.
inline constexpr int kKeyType2048 = 0;
inline constexpr int kKeyType3072 = 1;

// Longest data the key-transport scheme accepts.
inline constexpr size_t kKtMaxDataLength = 99500;

// Blob layout: fixed header, RSA block of the modulus size, AES IV, AES
// ciphertext. Multi-byte integers are little-endian.
inline constexpr size_t kKtOffsetCipherLength = 2;
inline constexpr size_t kKtOffsetTotalLength = 6;
inline constexpr size_t kKtOffsetAesMode = 10;
inline constexpr size_t kKtOffsetKeyType = 11;
inline constexpr size_t kKtOffsetFingerprint = 16;
inline constexpr size_t kKtOffsetSalt = 48;
inline constexpr size_t kKtOffsetRsaBlock = 80;

// Size of the blob for `length` bytes of data and an RSA modulus of
// `modulusSize` bytes: 96 + modulus size + the padded ciphertext.
size_t KtBlobSize(size_t length, size_t modulusSize);

// Encrypts `data` for the device key given as Base64 text of its DER
// SubjectPublicKeyInfo: fresh secret R1 and salt R2, AES key
// HMAC-SHA-256(R1, R2), random IV, R1 under RSA-OAEP, data under AES mode
// `aesMode`. The key must match the key type (0: 2048-bit, 1: 3072-bit); its
// fingerprint (SHA-256 over the DER) goes into the header. *outputLength holds
// the capacity of `output` on entry and the blob length on success; a blob
// that would not fit is refused before any random bytes are drawn, with the
// needed size in *outputLength. Returns 0, 2 (invalid argument) or 99
// (cryptographic step failed), each failure with one diagnostic line.
int SecBlobEnc_KT_Encrypt(int aesMode, int keyType, const unsigned char* data, size_t length,
                          const char* publicKeyText, size_t publicKeyTextLength, unsigned char* output,
                          size_t* outputLength);

}  // namespace kq::credential
