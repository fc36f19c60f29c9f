// Credential settings: built-in defaults, environment overrides, unusable
// values reported by name only, and the committed device key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/credential/builtin_values.h"
#include "common/credential/secblobenc_key_decoder.h"
#include "common/credential/settings.h"
#include "credential_test_support.h"

namespace kq::credential {
namespace {

using credtest::Bytes;

void ClearEnvironment() {
  // Unsets every variable the settings read, so a test sees the built-in defaults whatever the
  // shell or an earlier test left set.
  for (const char* name : {kEnvStorageConstant1, kEnvStorageConstant2, kEnvStorageIV, kEnvDevicePublicKey}) {
    unsetenv(name);
  }
}

// The environment is cleared before each test. After each test it is cleared again and the
// settings are reloaded, so the shared values returned by CurrentCredentialSettings carry nothing
// from one test into the next.
class Settings : public ::testing::Test {
 protected:
  void SetUp() override { ClearEnvironment(); }
  void TearDown() override {
    ClearEnvironment();
    // The reload has to come after the clear; reloading first would read this test's variables
    // back in.
    ReloadCredentialSettings();
  }
};

TEST_F(Settings, DefaultsAreTheBuiltInValues) {
  // With no variables set, loading must stay silent, which the empty captured text at the end
  // checks.
  credtest::DiagCapture diag;
  const CredentialSettings s = LoadCredentialSettings();
  EXPECT_TRUE(s.storageUsable);
  EXPECT_TRUE(s.deviceKeyUsable);
  // The storage constants are compared as 32 bytes each and the IV as 16, against the built-in
  // arrays.
  EXPECT_EQ(std::memcmp(s.storageConstant1, kBuiltinStorageConstant1, 32), 0);
  EXPECT_EQ(std::memcmp(s.storageConstant2, kBuiltinStorageConstant2, 32), 0);
  EXPECT_EQ(std::memcmp(s.storageIV, kBuiltinStorageIV, 16), 0);
  EXPECT_EQ(s.devicePublicKeyText, RSA_PUBKEY_2048_OFFICIAL);
  // Type 0 is the type DeviceKeyFromAPemFile expects for a 2048-bit key.
  EXPECT_EQ(s.deviceKeyType, 0);
  EXPECT_EQ(diag.text(), "");
}

TEST_F(Settings, BuiltInKeyIsTheCommittedPublicKey) {
  // 399 characters: Base64 of a 294-byte DER key in 64-character lines.
  EXPECT_EQ(std::strlen(RSA_PUBKEY_2048_OFFICIAL), 399u);
  std::string pem = credtest::ReadFileText(credtest::SourcePath("common/credential/keys/device_2048.pub.pem"));
  const std::string begin = "-----BEGIN PUBLIC KEY-----\n";
  const std::string end = "-----END PUBLIC KEY-----\n";
  // rfind with position 0 returns 0 only when the text starts with the header line.
  ASSERT_EQ(pem.rfind(begin, 0), 0u);
  ASSERT_EQ(pem.substr(pem.size() - end.size()), end);
  // The body is compared together with its line breaks, so the constant must keep the PEM file's
  // line layout.
  EXPECT_EQ(pem.substr(begin.size(), pem.size() - begin.size() - end.size()), RSA_PUBKEY_2048_OFFICIAL);

  // The fingerprint constant, the committed fingerprint file (made with the
  // openssl tool) and SHA-256 over the key's DER all agree.
  const Bytes der = SecBlobEnc_Decode_Key(RSA_PUBKEY_2048_OFFICIAL, std::strlen(RSA_PUBKEY_2048_OFFICIAL));
  ASSERT_EQ(der.size(), 294u);
  unsigned char fingerprint[32];
  ASSERT_TRUE(SecBlobEnc_KeyFingerprint(der, fingerprint));
  EXPECT_EQ(Bytes(fingerprint, fingerprint + 32), Bytes(pubkey2048_OFFICIAL_SHA256, pubkey2048_OFFICIAL_SHA256 + 32));
  // The fingerprint file must be exactly the hex text of the 32 bytes followed by one newline.
  EXPECT_EQ(credtest::ToHex(Bytes(pubkey2048_OFFICIAL_SHA256, pubkey2048_OFFICIAL_SHA256 + 32)) + "\n",
            credtest::ReadFileText(credtest::SourcePath("common/credential/keys/device_2048.pub.sha256")));
  const auto key = SecBlobEnc_PublicKeyFromDer(der);
  ASSERT_NE(key, nullptr);
  // The decoded DER must parse as a public key of 2048 bits; get() hands the raw EVP_PKEY to the
  // OpenSSL call.
  EXPECT_EQ(EVP_PKEY_get_bits(key.get()), 2048);
}

TEST_F(Settings, NoPrivateKeyNextToTheLibrary) {
  // Every regular file under the library's source directory is read, and any file that contains a
  // PEM private-key footer fails, with its path named by SCOPED_TRACE.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(credtest::SourcePath("common/credential"))) {
    if (!entry.is_regular_file()) continue;
    SCOPED_TRACE(entry.path().string());
    EXPECT_EQ(credtest::ReadFileText(entry.path().string()).find("PRIVATE KEY-----"), std::string::npos);
  }
}

TEST_F(Settings, StorageValuesComeFromTheEnvironment) {
  // The first value mixes upper-case and lower-case hex digits, and the expected result below is
  // all lower case, so both cases are accepted.
  setenv(kEnvStorageConstant1, "00112233445566778899AABBCCDDEEFF00112233445566778899aabbccddeeff", 1);
  setenv(kEnvStorageConstant2, "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff", 1);
  setenv(kEnvStorageIV, "0f0e0d0c0b0a09080706050403020100", 1);
  const CredentialSettings s = LoadCredentialSettings();
  ASSERT_TRUE(s.storageUsable);
  EXPECT_EQ(credtest::ToHex(Bytes(s.storageConstant1, s.storageConstant1 + 32)),
            "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");
  // Sixty-four 'f' digits decode to 32 bytes of 0xff.
  EXPECT_EQ(Bytes(s.storageConstant2, s.storageConstant2 + 32), Bytes(32, 0xff));
  EXPECT_EQ(credtest::ToHex(Bytes(s.storageIV, s.storageIV + 16)), "0f0e0d0c0b0a09080706050403020100");
}

// Each case sets one bad storage variable: 65 or 63 digits where 64 are needed, a non-hex digit,
// or an embedded space. Storage must become unusable while the device key stays usable. The
// diagnostic must name the variable but never repeat its value.
TEST_F(Settings, UnusableStorageValueIsReportedByNameOnly) {
  const struct {
    const char* name;
    const char* value;
  } cases[] = {
      {kEnvStorageConstant1, "0011223344556677889900112233445566778899001122334455667788990011a"},  // 65 digits
      {kEnvStorageConstant2, "001122334455667788990011223344556677889900112233445566778899001"},    // 63 digits
      {kEnvStorageIV, "0f0e0d0c0b0a0908070605040302010g"},
      {kEnvStorageIV, "0f0e0d0c0b0a0908 706050403020100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing per case stops an earlier case's bad variable from causing this case's failure.
    ClearEnvironment();
    setenv(c.name, c.value, 1);
    credtest::DiagCapture diag;
    const CredentialSettings s = LoadCredentialSettings();
    EXPECT_FALSE(s.storageUsable);
    EXPECT_TRUE(s.deviceKeyUsable);
    EXPECT_NE(diag.text().find(c.name), std::string::npos);
    EXPECT_EQ(diag.text().find(c.value), std::string::npos);
  }
}

// A variable that points at a PEM file replaces the built-in key. The key type follows the key
// size (2048 gives 0, 3072 gives 1), and the stored text decodes back to DER with the test key's
// fingerprint.
TEST_F(Settings, DeviceKeyFromAPemFile) {
  const struct {
    int bits;
    int keyType;
  } cases[] = {{2048, 0}, {3072, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bits);
    setenv(kEnvDevicePublicKey, credtest::TestPublicKey(c.bits).c_str(), 1);
    const CredentialSettings s = LoadCredentialSettings();
    ASSERT_TRUE(s.deviceKeyUsable);
    EXPECT_EQ(s.deviceKeyType, c.keyType);
    const Bytes der = SecBlobEnc_Decode_Key(s.devicePublicKeyText.data(), s.devicePublicKeyText.size());
    unsigned char fingerprint[32];
    ASSERT_TRUE(SecBlobEnc_KeyFingerprint(der, fingerprint));
    EXPECT_EQ(Bytes(fingerprint, fingerprint + 32), credtest::TestFingerprint(c.bits));
  }
}

TEST_F(Settings, UnusableDeviceKeyHasNoFallback) {
  // A missing file, a file that is not a key, and a directory each leave the key unusable with
  // empty text, and the diagnostic names the variable.
  const std::string cases[] = {
      credtest::FixturePath("keys/no-such-key.pem"),
      credtest::FixturePath("keys/test_device_2048.pub.sha256"),  // not a key
      credtest::FixturePath("keys"),                              // a directory
  };
  for (const auto& path : cases) {
    SCOPED_TRACE(path);
    setenv(kEnvDevicePublicKey, path.c_str(), 1);
    credtest::DiagCapture diag;
    const CredentialSettings s = LoadCredentialSettings();
    EXPECT_FALSE(s.deviceKeyUsable);
    EXPECT_TRUE(s.devicePublicKeyText.empty()) << "the built-in key is not used instead";
    EXPECT_NE(diag.text().find(kEnvDevicePublicKey), std::string::npos);
  }
}

// CurrentCredentialSettings keeps what the last reload read. Unsetting the variable changes
// nothing until the next ReloadCredentialSettings, which then falls back to the built-in key.
TEST_F(Settings, CurrentSettingsFollowAReload) {
  setenv(kEnvDevicePublicKey, credtest::TestPublicKey(3072).c_str(), 1);
  ReloadCredentialSettings();
  EXPECT_EQ(CurrentCredentialSettings()->deviceKeyType, 1);
  unsetenv(kEnvDevicePublicKey);
  EXPECT_EQ(CurrentCredentialSettings()->deviceKeyType, 1) << "read once until reloaded";
  ReloadCredentialSettings();
  EXPECT_EQ(CurrentCredentialSettings()->devicePublicKeyText, RSA_PUBKEY_2048_OFFICIAL);
}

}  // namespace
}  // namespace kq::credential
