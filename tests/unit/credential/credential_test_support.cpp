/*
 * Opens key-transport blobs independently of the encoder and controls the library's shared state
 * for the credential tests. SplitBlob cuts a blob into salt, RSA-wrapped R1, IV and ciphertext
 * using its little-endian header lengths, and both openers start from it: OpenBlobWithLibrary
 * calls OpenSSL directly, while OpenBlobWithCli runs the openssl tool through RunInTempDir.
 * DiagCapture and RandomHook install library-wide hooks for their lifetime, and the hook's counter
 * lives in file-scope atomics, so a second live RandomHook would reset the first one's count.
 * SetEnvAndReload and UseTestDeviceKey change process environment variables and reload the
 * settings, which carries over into every later test in the process.
 */
#include "credential_test_support.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "common/credential/diagnostics.h"
#include "common/credential/secblobenc_internal.h"
#include "common/credential/settings.h"

namespace kq::credtest {
namespace {

// Reads four bytes starting at `at` as a little-endian 32-bit value; the caller must keep at+3 in
// range.
uint32_t Le32(const Bytes& b, size_t at) {
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 | static_cast<uint32_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(b[at + 3]) << 24;
}

// Splits a blob into its parts; false when the header lengths do not add up.
struct BlobParts {
  Bytes salt, rsa, iv, cipher;
};
// Layout as read here: cipher length at offset 2, total length at 6, a 32-byte salt at 48, then
// the RSA part, a 16-byte IV and the ciphertext to the end. The RSA length is what remains, so a
// 400-byte blob with cipher length 48 gives 400 - 96 - 48 = 256. The >= test keeps that remainder
// above zero.
bool SplitBlob(const Bytes& blob, BlobParts& p) {
  if (blob.size() < 96) return false;
  const size_t cipherLength = Le32(blob, 2);
  const size_t total = Le32(blob, 6);
  if (total != blob.size() || cipherLength + 96 >= total) return false;
  const size_t n = total - 96 - cipherLength;
  p.salt.assign(blob.begin() + 48, blob.begin() + 80);
  p.rsa.assign(blob.begin() + 80, blob.begin() + 80 + static_cast<long>(n));
  p.iv.assign(blob.begin() + 80 + static_cast<long>(n), blob.begin() + 96 + static_cast<long>(n));
  p.cipher.assign(blob.begin() + 96 + static_cast<long>(n), blob.end());
  return true;
}

// Draw counter and failing draw number shared by RandomHook and HookSource.
std::atomic<int> g_draws{0};
std::atomic<int> g_failAt{0};

// Draws are numbered from 1, so failAt 0 never matches; the matching draw returns 0 without
// filling out, and every other draw comes from RAND_bytes.
int HookSource(unsigned char* out, int count) {
  const int n = ++g_draws;
  if (g_failAt.load() == n) return 0;
  return RAND_bytes(out, count);
}

}  // namespace

std::string FixturePath(const std::string& name) { return std::string(KQ_FIXTURES_DIR) + "/" + name; }
std::string SourcePath(const std::string& name) { return std::string(KQ_SOURCE_DIR) + "/" + name; }

std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

Bytes FromHex(const std::string& hex) {
  Bytes out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    // Decrementing i before continue makes the loop advance by one, skipping a single space or
    // newline; at i 0 the unsigned value wraps and the += 2 brings it to 1. A trailing odd digit
    // is ignored.
    if (hex[i] == '\n' || hex[i] == ' ') {
      --i;
      continue;
    }
    out.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return out;
}

std::string ToHex(const Bytes& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (unsigned char b : bytes) {
    s.push_back(digits[b >> 4]);
    s.push_back(digits[b & 15]);
  }
  return s;
}

Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

std::string TestPrivateKey(int bits) { return FixturePath("keys/test_device_" + std::to_string(bits) + ".pem"); }
std::string TestPublicKey(int bits) { return FixturePath("keys/test_device_" + std::to_string(bits) + ".pub.pem"); }
Bytes TestFingerprint(int bits) {
  std::string hex = ReadFileText(FixturePath("keys/test_device_" + std::to_string(bits) + ".pub.sha256"));
  while (!hex.empty() && (hex.back() == '\n' || hex.back() == ' ')) hex.pop_back();
  return FromHex(hex);
}

std::optional<std::string> OpenBlobWithLibrary(const Bytes& blob, const std::string& privateKeyPath) {
  BlobParts p;
  if (!SplitBlob(blob, p)) return std::nullopt;
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_file(privateKeyPath.c_str(), "r"), BIO_free);
  if (bio == nullptr) return std::nullopt;
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr),
                                                          EVP_PKEY_free);
  if (key == nullptr) return std::nullopt;
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(key.get(), nullptr),
                                                                  EVP_PKEY_CTX_free);
  unsigned char r1[512];
  size_t r1Length = sizeof r1;
  // R1 must decrypt under OAEP with SHA-256 for both the hash and MGF1 to exactly 32 bytes; any
  // other size counts as failure.
  if (EVP_PKEY_decrypt_init(ctx.get()) != 1 || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_OAEP_PADDING) != 1 ||
      EVP_PKEY_CTX_set_rsa_oaep_md(ctx.get(), EVP_sha256()) != 1 ||
      EVP_PKEY_CTX_set_rsa_mgf1_md(ctx.get(), EVP_sha256()) != 1 ||
      EVP_PKEY_decrypt(ctx.get(), r1, &r1Length, p.rsa.data(), p.rsa.size()) != 1 || r1Length != 32) {
    // Empties OpenSSL's error queue so a failed open leaves no entry behind for a later OpenSSL
    // check to pick up.
    ERR_clear_error();
    return std::nullopt;
  }
  unsigned char k[32];
  size_t kLength = 0;
  // HMAC-SHA-256 keyed with R1 over the salt yields the 32-byte AES-256 key.
  if (EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, r1, r1Length, p.salt.data(), p.salt.size(), k, sizeof k,
                &kLength) == nullptr) {
    return std::nullopt;
  }
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> c(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  // One spare block beyond the cipher length gives DecryptUpdate and DecryptFinal room; n1 + n2 is
  // the plaintext length after padding is removed.
  Bytes plain(p.cipher.size() + 16);
  int n1 = 0, n2 = 0;
  if (EVP_DecryptInit_ex2(c.get(), EVP_aes_256_cbc(), k, p.iv.data(), nullptr) != 1 ||
      EVP_DecryptUpdate(c.get(), plain.data(), &n1, p.cipher.data(), static_cast<int>(p.cipher.size())) != 1 ||
      EVP_DecryptFinal_ex(c.get(), plain.data() + n1, &n2) != 1) {
    ERR_clear_error();
    return std::nullopt;
  }
  return std::string(plain.begin(), plain.begin() + n1 + n2);
}

bool HaveOpensslCli() { return std::system("openssl version >/dev/null 2>&1") == 0; }

std::optional<Bytes> RunInTempDir(const std::vector<std::pair<std::string, Bytes>>& inputs,
                                  const std::string& command, const std::string& outputName) {
  // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array.
  char tmpl[] = "/tmp/kqcredtest.XXXXXX";
  if (mkdtemp(tmpl) == nullptr) return std::nullopt;
  const std::string dir = tmpl;
  for (const auto& [name, bytes] : inputs) {
    std::ofstream(dir + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                             static_cast<std::streamsize>(bytes.size()));
  }
  // The command's output is discarded and success is judged by exit status alone; only then is the
  // named output file read.
  const std::string full = "cd '" + dir + "' && (" + command + ") >/dev/null 2>&1";
  std::optional<Bytes> result;
  if (std::system(full.c_str()) == 0) result = ToBytes(ReadFileText(dir + "/" + outputName));
  // The directory is removed whether or not the command succeeded.
  std::filesystem::remove_all(dir);
  return result;
}

std::optional<std::string> OpenBlobWithCli(const Bytes& blob, const std::string& privateKeyPath) {
  BlobParts p;
  if (!SplitBlob(blob, p)) return std::nullopt;
  // R1 with the private key.
  const auto r1 = RunInTempDir({{"r1.enc", p.rsa}},
                               "openssl pkeyutl -decrypt -inkey '" + privateKeyPath +
                                   "' -pkeyopt rsa_padding_mode:oaep -pkeyopt rsa_oaep_md:sha256"
                                   " -pkeyopt rsa_mgf1_md:sha256 -in r1.enc -out r1.bin",
                               "r1.bin");
  if (!r1 || r1->size() != 32) return std::nullopt;
  // K = HMAC-SHA-256 keyed with R1 over the salt.
  const auto kHex = RunInTempDir({{"salt.bin", p.salt}},
                                 "openssl mac -macopt digest:SHA256 -macopt hexkey:" + ToHex(*r1) +
                                     " -in salt.bin -out k.hex HMAC",
                                 "k.hex");
  if (!kHex) return std::nullopt;
  std::string k(kHex->begin(), kHex->end());
  while (!k.empty() && (k.back() == '\n' || k.back() == '\r')) k.pop_back();
  const auto plain = RunInTempDir({{"c.bin", p.cipher}},
                                  "openssl enc -d -aes-256-cbc -K " + k + " -iv " + ToHex(p.iv) +
                                      " -in c.bin -out p.bin",
                                  "p.bin");
  if (!plain) return std::nullopt;
  return std::string(plain->begin(), plain->end());
}

// Diagnostics go to an anonymous temporary file; if tmpfile fails, text() returns an empty string.
DiagCapture::DiagCapture() : file_(std::tmpfile()) { credential::SetDiagnosticStream(file_); }

DiagCapture::~DiagCapture() {
  // The stream is detached before the file is closed, so the library is not left holding a closed
  // FILE.
  credential::SetDiagnosticStream(nullptr);
  if (file_ != nullptr) std::fclose(file_);
}

std::string DiagCapture::text() const {
  if (file_ == nullptr) return {};
  std::fflush(file_);
  // The write position at the end gives the size to read after rewinding; the seek back to the end
  // makes later diagnostics append after what is already there.
  const long end = std::ftell(file_);
  std::string s(static_cast<size_t>(end), '\0');
  std::rewind(file_);
  const size_t got = std::fread(s.data(), 1, s.size(), file_);
  s.resize(got);
  std::fseek(file_, 0, SEEK_END);
  return s;
}

// Zeroing the counter makes draws() count only the draws made while this hook is installed.
RandomHook::RandomHook(int failAt) {
  g_draws = 0;
  g_failAt = failAt;
  credential::SecBlobEncInternal_SetRandomSource(HookSource);
}
RandomHook::~RandomHook() { credential::SecBlobEncInternal_SetRandomSource(nullptr); }
int RandomHook::draws() const { return g_draws.load(); }

void SetEnvAndReload(const char* name, const char* value) {
  if (value != nullptr) {
    // Overwrite flag 1 replaces any existing value.
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
  credential::ReloadCredentialSettings();
}

// Unsetting the three storage variables needs no reload of its own, because the single reload in
// SetEnvAndReload picks up all four changes.
void UseTestDeviceKey(int bits) {
  unsetenv(credential::kEnvStorageConstant1);
  unsetenv(credential::kEnvStorageConstant2);
  unsetenv(credential::kEnvStorageIV);
  SetEnvAndReload(credential::kEnvDevicePublicKey, TestPublicKey(bits).c_str());
}

}  // namespace kq::credtest
