// Storage scheme: passwords kept in job settings and preferences.
#pragma once
#include <cstddef>

namespace kq::credential {

// Size of the storage ciphertext of `length` bytes (PKCS #7 padded).
size_t StorageCipherSize(size_t length);

// Encrypts `data` with AES-256-CBC (PKCS #7): key HMAC-SHA-256(constant1,
// constant2), the given 16-byte IV. *outputLength holds the capacity on entry
// and the ciphertext length on success. Returns 0, 2 (invalid argument,
// output too small) or 99 (cryptographic step failed), each failure with one
// diagnostic line.
int SecBlobEnc_DataStorage_Encrypt(const unsigned char* data, size_t length, const unsigned char* constant1,
                                   size_t constant1Length, const unsigned char* constant2, size_t constant2Length,
                                   const unsigned char* iv, size_t ivLength, unsigned char* output,
                                   size_t* outputLength);

// Reverses the storage encryption; same arguments and codes. A ciphertext
// made with other values (or damaged) fails its padding check: code 99.
int SecBlobEnc_DataStorage_Decrypt(const unsigned char* data, size_t length, const unsigned char* constant1,
                                   size_t constant1Length, const unsigned char* constant2, size_t constant2Length,
                                   const unsigned char* iv, size_t ivLength, unsigned char* output,
                                   size_t* outputLength);

}  // namespace kq::credential
