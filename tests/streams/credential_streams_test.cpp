// Passwords through the whole filter: a password job option leaves jobfilter
// only as the Base64 text of a key-transport blob made for the device key that
// KQ_DEVICE_PUBLIC_KEY names. The test takes the blob from its PJL line,
// checks its header byte by byte and opens it with the key's private half, as
// the printer does.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/credential/base64.h"
#include "common/credential/builtin_values.h"
#include "common/credential/secblobenc.h"
#include "tests/streams/identity_stream_helpers.h"
#include "tests/support/case_name.h"
#include "tests/unit/credential/credential_test_support.h"

namespace kq::test {
namespace {

using credtest::Bytes;

// A job that carries one password: its PPD fixture, settings, the password's
// key, the PJL line that must carry the blob, and the expected stream.
struct PasswordJob {
  const char* name;
  const char* ppd;
  std::string settings;
  const char* passwordKey;
  std::string_view lineHead;  // the line up to the value
  const char* expected;       // the value shown as <blob>
};

// Shows a job by its name in test output.
KQ_CASE_PRINTS_AS_NAME(PasswordJob)

const PasswordJob kSecurePrint = {
    "secure_print", "identity_utf8.ppd",
    Options({"PrintTypeTicketKey=2", "PrintTypeUserNameTicketKey=bob", "DocumentNameTypeTicketKey=1"}),
    "PrintTypePasswordTicketKey", "@PJL SET HOLDENCRYPTKEY=\"", "credential_secure_print.txt"};

const PasswordJob kAccounting = {
    "accounting", "identity_legacy.ppd",
    Options({"JBAManageTypeListTicketKey=2", "JBAUserSettingRadioBtnTicket=1", "JBAUserIDListCtrlTicket=1",
             "JBAInfoListTicketKey=0", "JBAUserIDTextEditTicket=''"}),
    "JBAUserPasswordTextEditTicket", "@PJL SET JOBATTR=\"@JOEP=", "credential_accounting_password.txt"};

// How the dialog hands the password over.
enum class Form { kStored, kPlain, kByteList, kStoredByteList };

const char* FormName(Form f) {
  switch (f) {
    case Form::kStored: return "stored";
    case Form::kPlain: return "plain";
    case Form::kByteList: return "bytelist";
    case Form::kStoredByteList: return "stored_bytelist";
  }
  return "";
}

// Shows a form by its name in test output.
void PrintTo(Form f, std::ostream* os) { *os << FormName(f); }

// Device key size and the password used with it: the second password is 16
// bytes long, so its AES ciphertext takes a second block.
struct KeyCase {
  int bits;
  std::string password;
};

// Shows a key case by its size in test output.
void PrintTo(const KeyCase& k, std::ostream* os) { *os << k.bits << "-bit key"; }

const KeyCase kKeys[] = {{2048, "S3cret!"}, {3072, "correct horse 16"}};

// The password as the dialog stores it: storage-encrypted with the built-in
// storage values (the filter runs without storage variables), then Base64.
std::string StoredText(const std::string& password) {
  unsigned char cipher[64];
  size_t cipherLength = sizeof cipher;
  EXPECT_EQ(credential::Encode_Storage(reinterpret_cast<const unsigned char*>(password.data()), password.size(),
                                       credential::kBuiltinStorageConstant1, 32, credential::kBuiltinStorageConstant2,
                                       32, credential::kBuiltinStorageIV, 16, cipher, &cipherLength),
            0);
  char text[128];
  int textLength = 0;
  EXPECT_EQ(credential::XSPBinToB64(cipher, static_cast<int>(cipherLength), text, &textLength, sizeof text), 0);
  return std::string(text, static_cast<size_t>(textLength));
}

// The option value of the password in the given form.
std::string OptionValue(Form form, const std::string& password) {
  switch (form) {
    case Form::kStored: return StoredText(password);
    case Form::kPlain: return password;
    case Form::kByteList: return ByteList(password);
    case Form::kStoredByteList: return ByteList(StoredText(password));
  }
  return {};
}

// The value of the one line that starts with `head` and ends with a double
// quote and CR LF; empty (with a test failure) when there is not exactly one.
std::string LineValue(const std::string& stream, std::string_view head) {
  std::vector<std::string> values;
  for (size_t at = 0; at < stream.size();) {
    size_t end = stream.find('\n', at);
    end = end == std::string::npos ? stream.size() : end + 1;
    const std::string_view line(stream.data() + at, end - at);
    if (line.starts_with(head)) {
      if (!line.ends_with("\"\r\n") || line.size() < head.size() + 3) {
        ADD_FAILURE() << "malformed line: " << Printable(line);
        return {};
      }
      values.emplace_back(line.substr(head.size(), line.size() - head.size() - 3));
    }
    at = end;
  }
  if (values.size() != 1) {
    ADD_FAILURE() << values.size() << " lines start with " << head;
    return {};
  }
  return values[0];
}

// Base64 decoding by OpenSSL, independent of the library under test; empty
// when the text is not Base64.
Bytes DecodeBase64(const std::string& text) {
  if (text.empty() || text.size() % 4 != 0) return {};
  Bytes out(text.size() / 4 * 3);
  const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<int>(text.size()));
  if (n < 0) return {};
  size_t pad = 0;
  if (text.ends_with("==")) pad = 2;
  else if (text.ends_with("=")) pad = 1;
  out.resize(static_cast<size_t>(n) - pad);
  return out;
}

void PutLe32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// The first 48 bytes of a blob: 0x08 0x01, ciphertext length, total length,
// AES mode 1, key type, four zero bytes, key fingerprint.
Bytes ExpectedHeader(uint32_t cipherLength, uint32_t total, unsigned char keyType, const Bytes& fingerprint) {
  Bytes h = {0x08, 0x01};
  PutLe32(h, cipherLength);
  PutLe32(h, total);
  h.insert(h.end(), {0x01, keyType, 0x00, 0x00, 0x00, 0x00});
  h.insert(h.end(), fingerprint.begin(), fingerprint.end());
  return h;
}

// Every regular file below `dir`, as one text, to look for leaked secrets.
std::string FilesBelow(const std::string& dir) {
  std::string all;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
    if (e.is_regular_file()) all += credtest::ReadFileText(e.path().string());
  }
  return all;
}

struct Outcome {
  StreamRun run;
  std::string tmpFiles;  // what the filter left in its TMPDIR
};

// Runs the job with the password option value, host name mac1 and the device
// key `publicKey`.
Outcome RunJob(const PasswordJob& job, const std::string& value, const std::string& publicKey) {
  StreamCase c;
  c.ppd = IdentityPpd(job.ppd);
  c.title = "Report";
  c.document = kIdentityDoc;
  c.options = job.settings + " " + Options({std::string(job.passwordKey) + "='" + value + "'"});
  c.env["KQ_HOSTNAME"] = kHostName;
  c.env["KQ_DEVICE_PUBLIC_KEY"] = publicKey;
  const std::string tmp = MakeTempDir();
  Outcome o{RunFilter(c, tmp), FilesBelow(tmp)};
  std::filesystem::remove_all(tmp);
  return o;
}

using Param = std::tuple<PasswordJob, Form, KeyCase>;

class CredentialStreams : public ::testing::TestWithParam<Param> {};

TEST_P(CredentialStreams, PasswordLeavesAsABlobThatOpensToIt) {
  const auto& [job, form, key] = GetParam();
  const std::string value = OptionValue(form, key.password);
  ASSERT_FALSE(value.empty());
  const Outcome o = RunJob(job, value, credtest::TestPublicKey(key.bits));
  EXPECT_EQ(o.run.status, 0) << o.run.err;

  // The whole stream, with the blob's text in its one line shown as <blob>.
  const std::string text = LineValue(o.run.out, job.lineHead);
  ASSERT_FALSE(text.empty()) << Printable(o.run.out);
  std::string masked = o.run.out;
  masked.replace(masked.find(std::string(job.lineHead) + text) + job.lineHead.size(), text.size(), "<blob>");
  EXPECT_EQ(Printable(masked), Printable(Expected(job.expected)));

  // Header: a p-byte password gives 16 * (p / 16 + 1) bytes of ciphertext,
  // after 96 bytes of header, salt and IV and one RSA block of the modulus.
  const Bytes blob = DecodeBase64(text);
  const size_t modulus = static_cast<size_t>(key.bits) / 8;
  const size_t cipher = 16 * (key.password.size() / 16 + 1);
  ASSERT_EQ(blob.size(), 96 + modulus + cipher) << text;
  const Bytes header(blob.begin(), blob.begin() + 48);
  const unsigned char keyType = key.bits == 2048 ? 0 : 1;
  EXPECT_EQ(credtest::ToHex(header),
            credtest::ToHex(ExpectedHeader(static_cast<uint32_t>(cipher), static_cast<uint32_t>(blob.size()), keyType,
                                           credtest::TestFingerprint(key.bits))));

  EXPECT_EQ(credtest::OpenBlobWithLibrary(blob, credtest::TestPrivateKey(key.bits)), key.password);

  // Neither the password nor the value it was given as (which any copy of
  // the program could decode) reaches the printer stream, the log or a file.
  for (const std::string& secret : {key.password, value}) {
    EXPECT_EQ(o.run.out.find(secret), std::string::npos);
    EXPECT_EQ(o.run.err.find(secret), std::string::npos) << o.run.err;
    EXPECT_EQ(o.tmpFiles.find(secret), std::string::npos);
  }
}

std::string ParamName(const ::testing::TestParamInfo<Param>& info) {
  const auto& [job, form, key] = info.param;
  return std::string(job.name) + "_" + FormName(form) + "_" + std::to_string(key.bits);
}

INSTANTIATE_TEST_SUITE_P(Jobs, CredentialStreams,
                         ::testing::Combine(::testing::Values(kSecurePrint, kAccounting),
                                            ::testing::Values(Form::kStored, Form::kPlain, Form::kByteList,
                                                              Form::kStoredByteList),
                                            ::testing::ValuesIn(kKeys)),
                         ParamName);

// Each job draws fresh random values: the same stored password sent twice
// gives two different blobs, both opening to it.
TEST(CredentialStreamsOnce, SamePasswordGivesDifferentBlobs) {
  const std::string value = StoredText(kKeys[0].password);
  std::set<std::string> blobs;
  for (int i = 0; i < 2; ++i) {
    const Outcome o = RunJob(kSecurePrint, value, credtest::TestPublicKey(2048));
    const std::string text = LineValue(o.run.out, kSecurePrint.lineHead);
    EXPECT_EQ(credtest::OpenBlobWithLibrary(DecodeBase64(text), credtest::TestPrivateKey(2048)), kKeys[0].password);
    blobs.insert(text);
  }
  EXPECT_EQ(blobs.size(), 2u);
}

// With a device key setting that cannot be used the job fails closed: nothing
// is sent, the password is never sent or logged in another form, and the log
// says which setting is wrong.
TEST(CredentialStreamsOnce, UnusableDeviceKeySendsNothing) {
  for (Form form : {Form::kStored, Form::kPlain}) {
    SCOPED_TRACE(FormName(form));
    const std::string value = OptionValue(form, kKeys[0].password);
    const Outcome o = RunJob(kSecurePrint, value, credtest::FixturePath("keys/missing.pub.pem"));
    EXPECT_EQ(o.run.out, "") << Printable(o.run.out);
    EXPECT_EQ(o.run.status, 1);
    EXPECT_NE(o.run.err.find("KQ_DEVICE_PUBLIC_KEY"), std::string::npos) << o.run.err;
    for (const std::string& secret : {kKeys[0].password, value}) {
      EXPECT_EQ(o.run.out.find(secret), std::string::npos);
      EXPECT_EQ(o.run.err.find(secret), std::string::npos);
      EXPECT_EQ(o.tmpFiles.find(secret), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace kq::test
