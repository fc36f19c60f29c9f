// The device public key: from its Base64 text to an RSA key and its
// fingerprint.
#pragma once
#include <openssl/evp.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace kq::credential {

inline constexpr size_t kFingerprintSize = 32;

struct PkeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
using PublicKeyPtr = std::unique_ptr<EVP_PKEY, PkeyFree>;

// Decodes the key text (Base64 of a DER SubjectPublicKeyInfo, line breaks
// and other white space allowed) into its DER bytes. Empty on failure or when
// the text holds nothing.
std::vector<unsigned char> SecBlobEnc_Decode_Key(const char* text, size_t length);

// Makes a public key of DER SubjectPublicKeyInfo bytes; nullptr unless the
// bytes are exactly one RSA public key.
PublicKeyPtr SecBlobEnc_PublicKeyFromDer(const std::vector<unsigned char>& der);

// Fingerprint of a key: SHA-256 over its DER SubjectPublicKeyInfo, 32 bytes
// into `output`. Returns true on success.
bool SecBlobEnc_KeyFingerprint(const std::vector<unsigned char>& der, unsigned char* output);

}  // namespace kq::credential
