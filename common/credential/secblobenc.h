// The credential library's entry points, used by the filter and every
// plug-in: storage scheme, key transport to the printer, and the text form of
// stored passwords.
#pragma once
#include <cstddef>
#include <string>

#include "common/credential/secblobenc_internal.h"
#include "common/credential/secblobenc_sender.h"
#include "common/credential/secblobenc_storage.h"

namespace kq::credential {

// Largest stored-password ciphertext the text form accepts (bytes).
inline constexpr size_t kMaxStorageCipher = 255;

// Storage encryption and decryption (see SecBlobEnc_DataStorage_Encrypt).
// Callers pass the three storage values of the settings (32, 32, 16 bytes).
// *outputLength holds the capacity on entry and the result length on success.
int Encode_Storage(const unsigned char* data, size_t length, const unsigned char* constant1, size_t constant1Length,
                   const unsigned char* constant2, size_t constant2Length, const unsigned char* iv, size_t ivLength,
                   unsigned char* output, size_t* outputLength);
int Decode_Storage(const unsigned char* data, size_t length, const unsigned char* constant1, size_t constant1Length,
                   const unsigned char* constant2, size_t constant2Length, const unsigned char* iv, size_t ivLength,
                   unsigned char* output, size_t* outputLength);

// Key-transport encryption for the configured device key, AES mode 1, the key
// type of the key's size. *outputLength holds the capacity of `output` on
// entry and the blob length on success; a blob that would not fit is refused
// with code 2. With an unusable device key setting: code 99.
int Encode_Random(const unsigned char* data, size_t length, unsigned char* output, size_t* outputLength);

// A password as it is kept in job settings and preferences: storage-encrypted
// with the configured storage values, then Base64. Returns 0, or the failing
// step's code (2 also when the storage settings are unusable).
int EncodeStoragePasswordText(const unsigned char* password, size_t length, std::string* text);

// Reverses EncodeStoragePasswordText into `output` (capacity in
// *outputLength, password length out). Returns 0; -1 when the text is not
// Base64 of at most kMaxStorageCipher bytes; otherwise the code of
// Decode_Storage (2 also when the storage settings are unusable).
int DecodeStoragePasswordText(const char* text, size_t length, unsigned char* output, size_t* outputLength);

}  // namespace kq::credential
