#include "pde/web/access_token.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

namespace kq::pde::web {

std::string NewAccessToken() {
  unsigned char bytes[16];
  // When the generator fails, the empty string is returned, and TokenMatches never accepts an
  // empty token.
  if (RAND_bytes(bytes, sizeof bytes) != 1) return "";
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  for (const unsigned char b : bytes) {
    token += kHex[b >> 4];
    token += kHex[b & 15];
  }
  // Wipes the raw bytes from the stack once they have been copied into hex.
  OPENSSL_cleanse(bytes, sizeof bytes);
  return token;
}

bool TokenMatches(std::string_view token, std::string_view given) {
  // The size test comes first because CRYPTO_memcmp reads token.size() bytes from both sides.
  return !token.empty() && given.size() == token.size() && CRYPTO_memcmp(token.data(), given.data(), token.size()) == 0;
}

}  // namespace kq::pde::web
