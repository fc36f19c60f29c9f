// Key-transport scheme: blob layout byte by byte, blobs opened the way the
// printer opens them (test private key), refusals before any random draw,
// one diagnostic per failure.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/credential/base64.h"
#include "common/credential/secblobenc.h"
#include "common/credential/settings.h"
#include "credential_test_support.h"

namespace kq::credential {
namespace {

using credtest::Bytes;

// The Base64 DER text of a test public key, as the settings make it.
std::string TestKeyText(int bits) {
  // The PEM file is turned into the same Base64 DER text the settings store; the key type is
  // discarded here, and a failed load is flagged by the EXPECT.
  std::string text;
  int type = -1;
  EXPECT_TRUE(LoadDevicePublicKeyFile(credtest::TestPublicKey(bits).c_str(), &text, &type));
  return text;
}

// Encrypts `password` for a test key; empty blob on failure.
Bytes Encrypt(const std::string& password, int keyType, int bits, int* code = nullptr) {
  const std::string key = TestKeyText(bits);
  // 120000 bytes is more than any blob these callers ask for. The length goes in as the capacity
  // and comes back as the blob size.
  Bytes blob(120000);
  size_t length = blob.size();
  const int rc = SecBlobEnc_KT_Encrypt(kAesModeCbcPkcs7, keyType, reinterpret_cast<const unsigned char*>(password.data()),
                                       password.size(), key.data(), key.size(), blob.data(), &length);
  // The code lets a caller tell failures apart, which an empty blob alone cannot show.
  if (code != nullptr) *code = rc;
  blob.resize(rc == 0 ? length : 0);
  return blob;
}

class Transport : public ::testing::Test {
 protected:
  // Each test starts with the 2048-bit test key configured, which Encode_Random picks up.
  void SetUp() override { credtest::UseTestDeviceKey(2048); }
};

TEST_F(Transport, TenBytePasswordGivesTheDocumentedHeader) {
  const Bytes blob = Encrypt("0123456789", kKeyType2048, 2048);
  // For a 2048-bit key the blob is 96 fixed bytes plus 256 bytes for the key plus the ciphertext:
  // 96 + 256 + 16 = 368.
  ASSERT_EQ(blob.size(), 368u);
  // 0x08 0x01, ciphertext length 16, total 368 (0x170), mode 1, key type 0,
  // four zero bytes, then the fingerprint of the key in use.
  const Bytes header = {0x08, 0x01, 0x10, 0x00, 0x00, 0x00, 0x70, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(Bytes(blob.begin(), blob.begin() + 16), header);
  EXPECT_EQ(Bytes(blob.begin() + 16, blob.begin() + 48), credtest::TestFingerprint(2048));
  // The library opens the blob with the test private key, as the printer does.
  EXPECT_EQ(credtest::OpenBlobWithLibrary(blob, credtest::TestPrivateKey(2048)), "0123456789");
}

TEST_F(Transport, OpensWithTheOpensslCommandLine) {
  if (!credtest::HaveOpensslCli()) GTEST_SKIP() << "openssl command-line tool not available";
  const Bytes blob = Encrypt("pa55-word", kKeyType2048, 2048);
  EXPECT_EQ(credtest::OpenBlobWithCli(blob, credtest::TestPrivateKey(2048)), "pa55-word");
  // The other key pair cannot open it.
  EXPECT_EQ(credtest::OpenBlobWithCli(blob, credtest::TestPrivateKey(3072)), std::nullopt);
}

TEST_F(Transport, SizesFollowThePaddedCiphertext) {
  // The totals are the ciphertext plus 352 bytes for a 2048-bit key (96 + 256) or plus 480 for a
  // 3072-bit key (96 + 384). For example, 10 bytes with the 3072-bit key give 16 + 480 = 496.
  const struct {
    size_t length;
    int keyType;
    int bits;
    size_t cipher;
    size_t total;
  } cases[] = {
      {0, kKeyType2048, 2048, 16, 368},   {1, kKeyType2048, 2048, 16, 368},   {15, kKeyType2048, 2048, 16, 368},
      {16, kKeyType2048, 2048, 32, 384},  {100, kKeyType2048, 2048, 112, 464}, {10, kKeyType3072, 3072, 16, 496},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    const std::string password(c.length, 'x');
    const Bytes blob = Encrypt(password, c.keyType, c.bits);
    ASSERT_EQ(blob.size(), c.total);
    // Bytes 2 to 5 and 6 to 9 are read as little-endian 32-bit lengths, and byte 11 holds the key
    // type.
    EXPECT_EQ(blob[2] | blob[3] << 8 | blob[4] << 16 | blob[5] << 24, static_cast<int>(c.cipher));
    EXPECT_EQ(blob[6] | blob[7] << 8 | blob[8] << 16 | blob[9] << 24, static_cast<int>(c.total));
    EXPECT_EQ(blob[11], c.keyType);
    EXPECT_EQ(Bytes(blob.begin() + 16, blob.begin() + 48), credtest::TestFingerprint(c.bits));
    EXPECT_EQ(credtest::OpenBlobWithLibrary(blob, credtest::TestPrivateKey(c.bits)), password);
  }
}

// Two encryptions of the same password must differ in the 32 bytes from offset 48 and in the 16
// bytes from offset 336, which the messages name salt and IV.
TEST_F(Transport, EveryCallDrawsFreshRandomness) {
  const Bytes a = Encrypt("same", kKeyType2048, 2048);
  const Bytes b = Encrypt("same", kKeyType2048, 2048);
  ASSERT_EQ(a.size(), b.size());
  EXPECT_NE(Bytes(a.begin() + 48, a.begin() + 80), Bytes(b.begin() + 48, b.begin() + 80)) << "salt";
  EXPECT_NE(Bytes(a.begin() + 336, a.begin() + 352), Bytes(b.begin() + 336, b.begin() + 352)) << "IV";
  EXPECT_NE(a, b);
}

// Refusals that come before any random byte is drawn.
TEST_F(Transport, RefusesBeforeDrawingRandomBytes) {
  const std::string key = TestKeyText(2048);
  const std::string key3072 = TestKeyText(3072);
  // 99501 is one byte more than the longest length accepted in the next test.
  Bytes data(99501, 'p');
  Bytes out(120000);
  const struct {
    const char* what;
    int keyType;
    size_t length;
    const std::string* key;
    size_t capacity;
    int code;
    const char* diag;
  } cases[] = {
      {"99501 bytes", kKeyType2048, 99501, &key, out.size(), 2, "ERROR[88]: too long bufLen [99501].\n"},
      {"key type 2", 2, 10, &key, out.size(), 2, "ERROR[106]: invalid key type[2].\n"},
      {"key type -1", -1, 10, &key, out.size(), 2, "ERROR[106]: invalid key type[-1].\n"},
      {"2048-bit type with a 3072-bit key", kKeyType2048, 10, &key3072, out.size(), 2,
       "ERROR[107]: key type[0] does not match a 3072-bit key.\n"},
      {"capacity one byte short", kKeyType2048, 10, &key, 367, 2, "ERROR[92]: output buffer too small[368].\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The hook counts random draws, and zero draws shows that each refusal comes before any
    // randomness is used. Each diagnostic is compared whole, as one line.
    credtest::RandomHook hook;
    credtest::DiagCapture diag;
    size_t length = c.capacity;
    EXPECT_EQ(SecBlobEnc_KT_Encrypt(kAesModeCbcPkcs7, c.keyType, data.data(), c.length, c.key->data(), c.key->size(),
                                    out.data(), &length),
              c.code);
    EXPECT_EQ(hook.draws(), 0);
    EXPECT_EQ(diag.text(), c.diag);
  }
}

// 99500 bytes pad to 99504 (6219 blocks of 16), so the blob is 96 + 256 + 99504 bytes. KtBlobSize
// gives exactly that, and the exact capacity is accepted.
TEST_F(Transport, AcceptsTheLongestDataAndAnExactCapacity) {
  const std::string key = TestKeyText(2048);
  Bytes data(99500, 'q');
  Bytes out(KtBlobSize(99500, 256));
  size_t length = out.size();
  credtest::RandomHook hook;
  ASSERT_EQ(SecBlobEnc_KT_Encrypt(kAesModeCbcPkcs7, kKeyType2048, data.data(), data.size(), key.data(), key.size(),
                                  out.data(), &length),
            0);
  // A successful call draws random bytes three times.
  EXPECT_EQ(hook.draws(), 3) << "R1, R2 and the IV";
  EXPECT_EQ(length, 96u + 256u + 99504u);
  EXPECT_EQ(credtest::OpenBlobWithLibrary(out, credtest::TestPrivateKey(2048)), std::string(99500, 'q'));
}

// failDraw picks the draw the hook makes fail: 1, 2 or 3, or 0 for none. A random failure returns
// 99 after a "Generate Random Error[" line. Key text that is not Base64 returns 99 with the RSA
// step reporting 2. AES mode 2 returns 2 after an unsupported-mode line.
TEST_F(Transport, ReportsEachFailingStep) {
  const std::string key = TestKeyText(2048);
  const unsigned char data[] = "secret-value";
  const struct {
    const char* what;
    int failDraw;
    int aesMode;
    const char* keyText;
    int code;
    const char* lastLine;
  } cases[] = {
      {"R1", 1, 1, key.c_str(), 99, "ERROR[114]: generate random failed[99].\n"},
      {"R2", 2, 1, key.c_str(), 99, "ERROR[122]: generate random failed[99].\n"},
      {"IV", 3, 1, key.c_str(), 99, "ERROR[139]: generate random failed[99].\n"},
      {"key text not Base64", 0, 1, "not a key!", 99, "ERROR[150]: RSA Encrypt failed[2].\n"},
      {"AES mode 2", 0, 2, key.c_str(), 2, "ERROR[161]: AES Encrypt failed[2].\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    credtest::RandomHook hook(c.failDraw);
    credtest::DiagCapture diag;
    unsigned char out[400];
    // Pre-filling with 0xAA means zeros found afterwards were written by the call, not left over
    // in the buffer.
    std::memset(out, 0xAA, sizeof out);
    size_t length = sizeof out;
    EXPECT_EQ(SecBlobEnc_KT_Encrypt(c.aesMode, kKeyType2048, data, 12, c.keyText, std::strlen(c.keyText), out,
                                    &length),
              c.code);
    const std::string text = diag.text();
    ASSERT_GE(text.size(), std::strlen(c.lastLine));
    EXPECT_EQ(text.substr(text.size() - std::strlen(c.lastLine)), c.lastLine);
    if (c.failDraw != 0) {
      EXPECT_NE(text.find("Generate Random Error["), std::string::npos);
    }
    if (c.aesMode != 1) {
      EXPECT_NE(text.find("AES Error. Unsupported AES Mode."), std::string::npos);
    }
    // Nothing of a half-made blob is left behind.
    if (c.failDraw != 0 || c.aesMode != 1) {
      // 368 is the blob size for 12 bytes of data with a 2048-bit key. This region is checked only
      // for the random and mode failures, not for the bad key text.
      EXPECT_EQ(Bytes(out, out + 368), Bytes(368, 0));
    }
  }
}

// Encode_Random takes its key and key type from the current settings. The 2048-bit key gives 368
// bytes; after switching to the 3072-bit key the blob is 496 bytes with type byte 1.
TEST_F(Transport, EncodeRandomUsesTheConfiguredKey) {
  const unsigned char password[] = "0123456789";
  unsigned char out[2000];
  size_t length = sizeof out;
  ASSERT_EQ(Encode_Random(password, 10, out, &length), 0);
  ASSERT_EQ(length, 368u);
  EXPECT_EQ(credtest::OpenBlobWithLibrary(Bytes(out, out + length), credtest::TestPrivateKey(2048)), "0123456789");

  // A 3072-bit key setting gives key type 1.
  credtest::UseTestDeviceKey(3072);
  length = sizeof out;
  ASSERT_EQ(Encode_Random(password, 10, out, &length), 0);
  EXPECT_EQ(length, 496u);
  EXPECT_EQ(out[11], 1);
  EXPECT_EQ(credtest::OpenBlobWithLibrary(Bytes(out, out + length), credtest::TestPrivateKey(3072)), "0123456789");
}

// A capacity of 367 is refused with 2. The length is set to the 368 bytes needed, and no random
// bytes are drawn.
TEST_F(Transport, EncodeRandomRefusesASmallOutput) {
  const unsigned char password[] = "0123456789";
  unsigned char out[368];
  size_t length = 367;
  credtest::RandomHook hook;
  credtest::DiagCapture diag;
  EXPECT_EQ(Encode_Random(password, 10, out, &length), 2);
  EXPECT_EQ(length, 368u) << "the size that would be needed";
  EXPECT_EQ(hook.draws(), 0);
}

TEST_F(Transport, EncodeRandomFailsWithAnUnusableKeySetting) {
  credtest::DiagCapture diag;
  // With the key variable pointing at a missing file and the settings reloaded, no key is usable
  // and Encode_Random returns 99.
  credtest::SetEnvAndReload(kEnvDevicePublicKey, credtest::FixturePath("keys/no-such-key.pem").c_str());
  const unsigned char password[] = "0123456789";
  unsigned char out[2000];
  size_t length = sizeof out;
  EXPECT_EQ(Encode_Random(password, 10, out, &length), 99);
}

// The internal HMAC-SHA-256 helper must give this fixed 32-byte result for this key and message.
TEST(TransportInternals, HmacMatchesRfc4231) {
  // RFC 4231 test case 2.
  const std::string key = "Jefe";
  const std::string message = "what do ya want for nothing?";
  unsigned char mac[32];
  ASSERT_EQ(SecBlobEncInternal_GenerateHMAC(reinterpret_cast<const unsigned char*>(key.data()), key.size(),
                                            reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                                            mac),
            0);
  EXPECT_EQ(credtest::ToHex(Bytes(mac, mac + 32)),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

}  // namespace
}  // namespace kq::credential
