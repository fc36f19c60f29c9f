// Test helpers: opening key-transport blobs the way the printer does,
// capturing diagnostics, replacing the random source, pointing the settings
// at the test keys.
#pragma once
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kq::credtest {

using Bytes = std::vector<unsigned char>;

std::string FixturePath(const std::string& name);
std::string SourcePath(const std::string& name);
std::string ReadFileText(const std::string& path);
Bytes FromHex(const std::string& hex);
std::string ToHex(const Bytes& bytes);
Bytes ToBytes(const std::string& text);

// Test key pairs under tests/fixtures/keys/.
std::string TestPrivateKey(int bits);
std::string TestPublicKey(int bits);
// The fingerprint of a test public key, as written by the openssl CLI.
Bytes TestFingerprint(int bits);

// Opens a blob with the private key through the OpenSSL library: RSA-OAEP
// (SHA-256) for R1, K = HMAC-SHA-256(R1, salt), AES-256-CBC. Empty when any
// step fails or the header lengths do not add up.
std::optional<std::string> OpenBlobWithLibrary(const Bytes& blob, const std::string& privateKeyPath);

// The same through the openssl command-line tool (pkeyutl, mac, enc).
std::optional<std::string> OpenBlobWithCli(const Bytes& blob, const std::string& privateKeyPath);

// True when the openssl command-line tool can be run.
bool HaveOpensslCli();

// Runs a shell command in a fresh temporary directory holding `inputs`
// (name, bytes); returns the named output file's bytes, or nothing.
std::optional<Bytes> RunInTempDir(const std::vector<std::pair<std::string, Bytes>>& inputs,
                                  const std::string& command, const std::string& outputName);

// Collects the credential library's diagnostics while alive.
class DiagCapture {
 public:
  DiagCapture();
  ~DiagCapture();
  DiagCapture(const DiagCapture&) = delete;
  DiagCapture& operator=(const DiagCapture&) = delete;
  std::string text() const;

 private:
  FILE* file_;
};

// Replaces the random source while alive: counts draws, and fails the draw
// numbered `failAt` (1-based; 0 never fails).
class RandomHook {
 public:
  explicit RandomHook(int failAt = 0);
  ~RandomHook();
  RandomHook(const RandomHook&) = delete;
  RandomHook& operator=(const RandomHook&) = delete;
  int draws() const;
};

// Sets (or, with nullptr, unsets) an environment variable and reloads the
// credential settings.
void SetEnvAndReload(const char* name, const char* value);
// Clears every credential variable, then points the device key at a test key.
void UseTestDeviceKey(int bits);

}  // namespace kq::credtest
