// Storage scheme: round trips, ciphertext sizes, agreement with the openssl
// command-line tool, failures and their diagnostics.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/credential/base64.h"
#include "common/credential/builtin_values.h"
#include "common/credential/secblobenc.h"
#include "credential_test_support.h"

namespace kq::credential {
namespace {

using credtest::Bytes;

// Storage values used here (not the built-in ones).
const Bytes kC1 = credtest::FromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
// These constants differ from the built-in ones, so passing round trips cannot come from the
// defaults.
const Bytes kC2 = credtest::FromHex("f0e0d0c0b0a090807060504030201000ffeeddccbbaa99887766554433221100");
const Bytes kIV = credtest::FromHex("a0a1a2a3a4a5a6a7a8a9aaabacadaeaf");

// The capacity passed in is out's size. On success out is cut to the written length, on failure it
// is emptied, and the return code is passed through unchanged.
int Encrypt(const Bytes& data, Bytes& out) {
  size_t length = out.size();
  const int rc = Encode_Storage(data.data(), data.size(), kC1.data(), kC1.size(), kC2.data(), kC2.size(), kIV.data(),
                                kIV.size(), out.data(), &length);
  out.resize(rc == 0 ? length : 0);
  return rc;
}

// Works like Encrypt for decoding; c1 can be replaced to decrypt with a wrong first constant.
int Decrypt(const Bytes& data, Bytes& out, const Bytes& c1 = kC1) {
  size_t length = out.size();
  const int rc = Decode_Storage(data.data(), data.size(), c1.data(), c1.size(), kC2.data(), kC2.size(), kIV.data(),
                                kIV.size(), out.data(), &length);
  out.resize(rc == 0 ? length : 0);
  return rc;
}

// The cipher length is the plain length rounded up to the next 16-byte block, with a full extra
// block when it is already a multiple: 15 gives 16, 16 gives 32 and 100 gives 112. Empty input
// still gives one 16-byte block.
TEST(Storage, RoundTripsWithPaddedLengths) {
  const struct {
    size_t length;
    size_t cipher;
  } cases[] = {{1, 16}, {15, 16}, {16, 32}, {17, 32}, {100, 112}, {0, 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    Bytes plain(c.length);
    // Cycling through 'a' to 'z' keeps the plain text from being a single repeated byte.
    for (size_t i = 0; i < c.length; ++i) plain[i] = static_cast<unsigned char>('a' + i % 26);
    // A capacity of 256 covers the largest case, 112 bytes.
    Bytes cipher(256);
    ASSERT_EQ(Encrypt(plain, cipher), 0);
    EXPECT_EQ(cipher.size(), c.cipher);
    Bytes back(256);
    ASSERT_EQ(Decrypt(cipher, back), 0);
    EXPECT_EQ(back, plain);
  }
}

// The key is derived with openssl mac and then used by openssl enc, which pads by default. The
// library's ciphertext must equal the tool's output byte for byte.
TEST(Storage, AgreesWithTheOpensslCommandLine) {
  if (!credtest::HaveOpensslCli()) GTEST_SKIP() << "openssl command-line tool not available";
  // Key = HMAC-SHA-256 keyed with constant 1 over constant 2; AES-256-CBC with the IV.
  const auto keyHex = credtest::RunInTempDir(
      {{"c2.bin", kC2}}, "openssl mac -macopt digest:SHA256 -macopt hexkey:" + credtest::ToHex(kC1) +
                             " -in c2.bin -out k.hex HMAC",
      "k.hex");
  ASSERT_TRUE(keyHex.has_value());
  std::string k(keyHex->begin(), keyHex->end());
  while (!k.empty() && (k.back() == '\n' || k.back() == '\r')) k.pop_back();
  const Bytes plain = credtest::ToBytes("correct horse battery staple");
  const auto expected = credtest::RunInTempDir(
      {{"p.bin", plain}}, "openssl enc -aes-256-cbc -K " + k + " -iv " + credtest::ToHex(kIV) + " -in p.bin -out c.bin",
      "c.bin");
  ASSERT_TRUE(expected.has_value());
  Bytes cipher(256);
  ASSERT_EQ(Encrypt(plain, cipher), 0);
  EXPECT_EQ(cipher, *expected);
}

// Each case checks the return code and the exact last diagnostic line, and checks that the plain
// text "password" never appears in the diagnostics. Decryption failures return 99; bad arguments
// and buffers that are too small return 2.
TEST(Storage, FailuresReportOneLineEach) {
  Bytes cipher(256);
  ASSERT_EQ(Encrypt(credtest::ToBytes("password"), cipher), 0);
  // All-0x55 bytes as the first constant derive a different key, so decrypting the real ciphertext
  // fails.
  const Bytes otherC1(32, 0x55);
  const struct {
    const char* what;
    bool encrypt;
    Bytes data;
    const Bytes* c1;
    size_t ivLength;
    size_t capacity;
    int code;
    const char* lastLine;
  } cases[] = {
      {"other constants", false, cipher, &otherC1, 16, 256, 99, "ERROR[97]: AES Decrypt failed[99].\n"},
      {"not a whole block", false, Bytes(cipher.begin(), cipher.begin() + 15), &kC1, 16, 256, 99,
       "ERROR[97]: AES Decrypt failed[99].\n"},
      {"plain text does not fit", false, cipher, &kC1, 16, 4, 2, "ERROR[97]: AES Decrypt failed[2].\n"},
      {"IV of 15 bytes", false, cipher, &kC1, 15, 256, 2, "ERROR[75]: invalid argument.\n"},
      {"ciphertext does not fit", true, Bytes(16, 'x'), &kC1, 16, 31, 2, "ERROR[45]: output buffer too small.\n"},
      {"IV of 17 bytes", true, Bytes(16, 'x'), &kC1, 17, 256, 2, "ERROR[30]: invalid argument.\n"},
  };
  // The 17-byte buffer is used only when a case asks for 17 bytes, so the read stays in bounds.
  // The 16 bytes of kIV also cover the 15-byte case.
  const Bytes longIv(17, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    credtest::DiagCapture diag;
    Bytes out(c.capacity);
    size_t length = out.size();
    const unsigned char* iv = c.ivLength == 17 ? longIv.data() : kIV.data();
    const int rc = c.encrypt ? Encode_Storage(c.data.data(), c.data.size(), c.c1->data(), 32, kC2.data(), 32, iv,
                                              c.ivLength, out.data(), &length)
                             : Decode_Storage(c.data.data(), c.data.size(), c.c1->data(), 32, kC2.data(), 32, iv,
                                              c.ivLength, out.data(), &length);
    EXPECT_EQ(rc, c.code);
    const std::string text = diag.text();
    // This guard keeps substr from running on a diagnostic that is shorter than the expected line.
    ASSERT_GE(text.size(), std::strlen(c.lastLine));
    EXPECT_EQ(text.substr(text.size() - std::strlen(c.lastLine)), c.lastLine);
    EXPECT_EQ(text.find("password"), std::string::npos);
  }
}

TEST(Storage, TextFormRoundTripsWithTheSettings) {
  // The text form uses the storage values from the settings, which are the defaults here. The
  // 11-byte password pads to 16 bytes, and 16 bytes take 24 Base64 characters.
  credtest::UseTestDeviceKey(2048);
  const std::string password = "Tr0ub4dor&3";
  std::string text;
  ASSERT_EQ(EncodeStoragePasswordText(reinterpret_cast<const unsigned char*>(password.data()), password.size(), &text),
            0);
  EXPECT_EQ(text.size(), 24u) << "16 bytes of ciphertext";
  unsigned char back[255];
  size_t length = sizeof back;
  ASSERT_EQ(DecodeStoragePasswordText(text.data(), text.size(), back, &length), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(back), length), password);

  // The built-in storage values are the defaults: the text decrypts with them.
  Bytes cipher(64);
  int cipherLength = 0;
  // Decoding writes at most 64 bytes and reports how many in cipherLength.
  ASSERT_EQ(XSPB64ToBin(text.data(), static_cast<int>(text.size()), cipher.data(), &cipherLength, 64), 0);
  length = sizeof back;
  ASSERT_EQ(Decode_Storage(cipher.data(), static_cast<size_t>(cipherLength), kBuiltinStorageConstant1, 32,
                           kBuiltinStorageConstant2, 32, kBuiltinStorageIV, 16, back, &length),
            0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(back), length), password);

  // Not Base64, or not a stored password.
  length = sizeof back;
  // Text that is not Base64 gives -1.
  EXPECT_EQ(DecodeStoragePasswordText("hunter2", 7, back, &length), -1);
  credtest::DiagCapture diag;
  length = sizeof back;
  // "abcd" is valid Base64 for just three bytes, less than one cipher block, and gives 99, the
  // same code as the decryption failures above.
  EXPECT_EQ(DecodeStoragePasswordText("abcd", 4, back, &length), 99);
}

}  // namespace
}  // namespace kq::credential
