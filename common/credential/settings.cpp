/*
 * Builds the credential settings from environment variables: two 32-byte storage constants and a
 * 16-byte IV given as hex, and the path of a PEM RSA key. The key is re-encoded as Base64 DER text
 * with its key type. Unset or empty variables fall back to built-in values, while a variable that
 * is set but unusable is reported and marks its scheme unusable. The result is kept process-wide
 * as an immutable shared snapshot under a mutex, built on first use and replaced whole on reload.
 */
#include "common/credential/settings.h"

#include <openssl/bio.h>
#include <openssl/decoder.h>
#include <openssl/err.h>
#include <openssl/x509.h>

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "common/credential/base64.h"
#include "common/credential/builtin_values.h"
#include "common/credential/diagnostics.h"
#include "common/credential/secblobenc_key_decoder.h"
#include "common/credential/secblobenc_sender.h"
#include "common/system/regular_file.h"

namespace kq::credential {
namespace {

// Guards only g_current; a snapshot is const, so callers read it without the lock.
std::mutex g_mutex;
std::shared_ptr<const CredentialSettings> g_current;

// Value of one hexadecimal digit, or -1.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Parses exactly 2 * size hex digits into `out`.
bool ParseHex(const char* text, unsigned char* out, size_t size) {
  // The length check rejects too few and too many digits: size 16 needs exactly 32, and the pair
  // "0a" gives the byte 10.
  if (std::strlen(text) != 2 * size) return false;
  for (size_t i = 0; i < size; ++i) {
    const int hi = HexValue(text[2 * i]);
    const int lo = HexValue(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    out[i] = static_cast<unsigned char>(hi * 16 + lo);
  }
  return true;
}

// The variable's value, or nullptr when it is unset or empty.
const char* EnvValue(const char* name) {
  const char* v = std::getenv(name);
  // An empty value counts as unset, so it selects the built-in value instead of failing the hex
  // parse.
  return v != nullptr && *v != '\0' ? v : nullptr;
}

// One storage value: the variable's hex value when set, the built-in one
// otherwise. False (reported) when the variable is set but unusable.
bool StorageValue(const char* name, const unsigned char* builtin, unsigned char* out, size_t size) {
  const char* v = EnvValue(name);
  if (v == nullptr) {
    std::memcpy(out, builtin, size);
    return true;
  }
  if (ParseHex(v, out, size)) return true;
  // Only the variable's name is printed, never its value.
  Diag("ERROR: %s must be %zu hexadecimal digits; passwords are not processed.\n", name, 2 * size);
  return false;
}

// Deleters for the OpenSSL objects held here.
struct BioFree {
  void operator()(BIO* b) const { BIO_free(b); }
};
struct DecoderFree {
  void operator()(OSSL_DECODER_CTX* c) const { OSSL_DECODER_CTX_free(c); }
};

// A PEM public key is a few hundred bytes; anything far larger is not one.
constexpr size_t kKeyFileLimit = 64 * 1024;

// Reads the key file whole. Only a regular file is read, opened without
// blocking, so a FIFO named as the key cannot hang the program.
bool ReadKeyFile(const char* path, std::string& pem) {
  const int fd = OpenRegularFile(path);
  if (fd < 0) return false;
  char block[4096];
  bool ok = true;
  for (;;) {
    const ssize_t n = read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    // A read error, or a file growing past kKeyFileLimit, fails the whole read; n == 0 is end of
    // file and leaves ok true.
    if (n < 0 || pem.size() + static_cast<size_t>(n) > kKeyFileLimit) ok = false;
    if (n <= 0 || !ok) break;
    pem.append(block, static_cast<size_t>(n));
  }
  close(fd);
  return ok;
}

}  // namespace

bool LoadDevicePublicKeyFile(const char* path, std::string* text, int* keyType) {
  if (path == nullptr || text == nullptr || keyType == nullptr) return false;
  std::string pem;
  if (!ReadKeyFile(path, pem)) return false;
  std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  EVP_PKEY* raw = nullptr;
  std::unique_ptr<OSSL_DECODER_CTX, DecoderFree> dctx(
      OSSL_DECODER_CTX_new_for_pkey(&raw, "PEM", nullptr, "RSA", EVP_PKEY_PUBLIC_KEY, nullptr, nullptr));
  const bool decoded = bio != nullptr && dctx != nullptr && OSSL_DECODER_from_bio(dctx.get(), bio.get()) == 1;
  // raw is owned before any check, so it is freed on every return below.
  PublicKeyPtr key(raw);
  ERR_clear_error();
  if (!decoded || key == nullptr || EVP_PKEY_is_a(key.get(), "RSA") != 1) return false;
  const int bits = EVP_PKEY_get_bits(key.get());
  if (bits != 2048 && bits != 3072) return false;

  unsigned char* der = nullptr;
  // i2d_PUBKEY writes SubjectPublicKeyInfo DER whichever PEM form was read, so the text matches
  // what SecBlobEnc_Decode_Key expects.
  const int derLength = i2d_PUBKEY(key.get(), &der);
  if (derLength <= 0) {
    ERR_clear_error();
    return false;
  }
  // Exact room for the Base64 of the DER: a 294-byte key gives (294+2)/3*4 = 392 characters.
  std::string b64(static_cast<size_t>((derLength + 2) / 3 * 4), '\0');
  int got = 0;
  const int rc = XSPBinToB64(der, derLength, b64.data(), &got, static_cast<int>(b64.size()));
  OPENSSL_free(der);
  if (rc != 0) return false;
  b64.resize(static_cast<size_t>(got));
  *text = std::move(b64);
  *keyType = bits == 2048 ? kKeyType2048 : kKeyType3072;
  return true;
}

CredentialSettings LoadCredentialSettings() {
  CredentialSettings s;
  s.storageUsable = StorageValue(kEnvStorageConstant1, kBuiltinStorageConstant1, s.storageConstant1, 32);
  // The StorageValue call comes before the && with the earlier result, so all three variables are
  // read and every bad one is reported.
  s.storageUsable = StorageValue(kEnvStorageConstant2, kBuiltinStorageConstant2, s.storageConstant2, 32) &&
                    s.storageUsable;
  s.storageUsable = StorageValue(kEnvStorageIV, kBuiltinStorageIV, s.storageIV, 16) && s.storageUsable;

  const char* path = EnvValue(kEnvDevicePublicKey);
  if (path == nullptr) {
    s.devicePublicKeyText = RSA_PUBKEY_2048_OFFICIAL;
    s.deviceKeyType = kKeyType2048;
  } else if (!LoadDevicePublicKeyFile(path, &s.devicePublicKeyText, &s.deviceKeyType)) {
    Diag("ERROR: %s does not name a readable PEM RSA public key of 2048 or 3072 bits; passwords are not "
         "processed.\n",
         kEnvDevicePublicKey);
    // The text is emptied so no partial key remains, and deviceKeyUsable marks the key-transport
    // scheme as unusable.
    s.devicePublicKeyText.clear();
    s.deviceKeyUsable = false;
  }
  return s;
}

std::shared_ptr<const CredentialSettings> CurrentCredentialSettings() {
  std::lock_guard<std::mutex> lock(g_mutex);
  // Loading under the lock makes concurrent first callers share a single load.
  if (g_current == nullptr) g_current = std::make_shared<const CredentialSettings>(LoadCredentialSettings());
  return g_current;
}

void ReloadCredentialSettings() {
  // Loaded before the lock is taken, so readers are not held up by the file read; callers holding
  // the old pointer keep their snapshot.
  auto fresh = std::make_shared<const CredentialSettings>(LoadCredentialSettings());
  std::lock_guard<std::mutex> lock(g_mutex);
  g_current = std::move(fresh);
}

}  // namespace kq::credential
