// Built-in credential values: the defaults of the credential settings. The
// device key's private half is held by the printers only.
#pragma once

namespace kq::credential {

// Storage scheme: HMAC key and message of the key derivation, AES IV.
extern const unsigned char kBuiltinStorageConstant1[32];
extern const unsigned char kBuiltinStorageConstant2[32];
extern const unsigned char kBuiltinStorageIV[16];

// Device public key: Base64 of its DER SubjectPublicKeyInfo, 64 characters
// per line, each line ended by a line feed (an RSA 2048-bit key).
extern const char RSA_PUBKEY_2048_OFFICIAL[];

// SHA-256 over the DER SubjectPublicKeyInfo of RSA_PUBKEY_2048_OFFICIAL.
extern const unsigned char pubkey2048_OFFICIAL_SHA256[32];

}  // namespace kq::credential
