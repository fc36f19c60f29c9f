/*
 * Turns the device key's Base64 text into DER bytes, then into an RSA public key, and hashes the
 * DER into the 32-byte fingerprint. The sender passes the same decoded vector to both of the last
 * two, so the fingerprint covers exactly the bytes the key was parsed from.
 */
#include "common/credential/secblobenc_key_decoder.h"

#include <openssl/err.h>
#include <openssl/x509.h>

#include <climits>
#include <string>

#include "common/credential/base64.h"

namespace kq::credential {

std::vector<unsigned char> SecBlobEnc_Decode_Key(const char* text, size_t length) {
  std::vector<unsigned char> der;
  if (text == nullptr || length == 0 || length > INT_MAX) return der;
  // The text comes in lines; the codec wants whole groups without breaks.
  std::string compact;
  compact.reserve(length);
  for (size_t i = 0; i < length; ++i) {
    const char c = text[i];
    // Only spaces, tabs and line breaks are dropped; any other stray character stays in and is
    // left for the codec to reject.
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') compact.push_back(c);
  }
  // Base64 packs 3 bytes into 4 characters, so a partial group means broken text; 8 characters
  // reserve 6 bytes, and '=' padding can make got smaller.
  if (compact.empty() || compact.size() % 4 != 0) return der;
  der.resize(compact.size() / 4 * 3);
  int got = 0;
  if (XSPB64ToBin(compact.data(), static_cast<int>(compact.size()), der.data(), &got, static_cast<int>(der.size())) !=
      0) {
    der.clear();
    return der;
  }
  der.resize(static_cast<size_t>(got));
  return der;
}

PublicKeyPtr SecBlobEnc_PublicKeyFromDer(const std::vector<unsigned char>& der) {
  if (der.empty() || der.size() > LONG_MAX) return nullptr;
  const unsigned char* p = der.data();
  PublicKeyPtr key(d2i_PUBKEY(nullptr, &p, static_cast<long>(der.size())));
  ERR_clear_error();
  // A parse that stops before the end means trailing bytes, so only DER that is exactly one RSA
  // key is accepted.
  if (key == nullptr || p != der.data() + der.size() || EVP_PKEY_is_a(key.get(), "RSA") != 1) return nullptr;
  return key;
}

bool SecBlobEnc_KeyFingerprint(const std::vector<unsigned char>& der, unsigned char* output) {
  unsigned int size = 0;
  if (der.empty() || output == nullptr ||
      EVP_Digest(der.data(), der.size(), output, &size, EVP_sha256(), nullptr) != 1 || size != kFingerprintSize) {
    ERR_clear_error();
    return false;
  }
  return true;
}

}  // namespace kq::credential
