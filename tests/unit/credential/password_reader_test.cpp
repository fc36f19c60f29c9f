// The filter's password reader, run the way a ticket table runs it: one-row
// TicketDataEntry table over a job's parsed options. Every password leaves as
// a key-transport blob that opens to it with the test private key; nothing
// is ever passed on or logged as received.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/credential/base64.h"
#include "common/credential/secblobenc.h"
#include "common/credential/settings.h"
#include "common/text/bytelist.h"
#include "credential_test_support.h"
#include "filter/record/filter_job.h"
#include "filter/ticket/ticket.h"

namespace kq {
namespace {

using credtest::Bytes;

constexpr const char* kKey = keys::kJBAUserPasswordTextEditTicket;

std::string Stored(const std::string& password) {
  std::string text;
  EXPECT_EQ(credential::EncodeStoragePasswordText(reinterpret_cast<const unsigned char*>(password.data()),
                                                  password.size(), &text),
            0);
  return text;
}

// A password whose stored Base64 text begins with "/".
std::string PasswordStoredWithSlash() {
  for (int i = 0; i < 10000; ++i) {
    const std::string candidate = "pw" + std::to_string(i);
    if (Stored(candidate)[0] == '/') return candidate;
  }
  return {};
}

struct ReadResult {
  int returned = -1;
  std::string field;
  std::string log;
  std::vector<int> failures;  // codes the table reading noted for the job
};

// Reads `options` through a one-row table into a field of `size` bytes; the
// reader's return value comes from a second, direct call with the same
// arguments (the table loop does not pass it on).
ReadResult Read(const std::string& options, int32_t size = 2048) {
  FilterJob job;
  job.options.Parse(options);
  std::string field(static_cast<size_t>(size), '\x7f');
  credtest::DiagCapture diag;
  const TicketDataEntry table[] = {{kKey, field.data(), size, GetTicketPasswordStringConvertedToEncryption}};
  GetTicketFromArray(job.options, table, 1);
  ReadResult r;
  r.field = field.c_str();
  r.log = diag.text();
  for (const JobOptions::Failure& f : job.options.failures()) {
    EXPECT_EQ(f.key, kKey);
    r.failures.push_back(f.code);
  }
  std::string again(static_cast<size_t>(size), '\0');
  r.returned = GetTicketPasswordStringConvertedToEncryption(kKey, job.options.count(), job.options.options(),
                                                            again.data(), size);
  return r;
}

// Opens the Base64 text of a key-transport blob with the test private key.
std::optional<std::string> Open(const std::string& field) {
  Bytes blob(field.size());
  int length = 0;
  if (credential::XSPB64ToBin(field.data(), static_cast<int>(field.size()), blob.data(), &length,
                              static_cast<int>(blob.size())) != 0) {
    return std::nullopt;
  }
  blob.resize(static_cast<size_t>(length));
  return credtest::OpenBlobWithLibrary(blob, credtest::TestPrivateKey(2048));
}

class PasswordReader : public ::testing::Test {
 protected:
  void SetUp() override { credtest::UseTestDeviceKey(2048); }
};

TEST_F(PasswordReader, EveryPasswordBecomesABlobThatOpensToIt) {
  const std::string slash = PasswordStoredWithSlash();
  ASSERT_FALSE(slash.empty());
  const std::string stored = Stored("S3cret!");
  const std::string storedSlash = Stored(slash);
  ASSERT_EQ(storedSlash[0], '/');
  const std::string longValue(1023, 'A');
  const struct {
    const char* what;
    std::string value;     // option value as the job carries it
    std::string password;  // what the printer must get back
  } cases[] = {
      {"stored password", stored, "S3cret!"},
      {"stored password whose Base64 begins with a slash", storedSlash, slash},
      {"the same in the byte-list form", text::EscapeText(storedSlash), slash},
      {"plain word, not Base64", "hunter2", "hunter2"},
      {"plain word that is Base64 but not a stored password", "abcd", "abcd"},
      {"plain word in the byte-list form", "/104/105", "hi"},
      {"a lone slash", "/", "/"},
      {"plain word outside ASCII, legacy conversion", "p\xC3\xA4ss", "p\xE4ss"},
      {"value as long as the work copy holds", longValue, longValue},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ReadResult r = Read(std::string(kKey) + "='" + c.value + "'");
    EXPECT_EQ(r.returned, 1);
    EXPECT_TRUE(r.failures.empty());
    ASSERT_FALSE(r.field.empty());
    EXPECT_EQ(r.field.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(Open(r.field), c.password);
    EXPECT_EQ(r.log.find(c.password), std::string::npos);
    EXPECT_EQ(r.log.find(c.value), std::string::npos);
  }
}

TEST_F(PasswordReader, SamePasswordGivesDifferentBlobs) {
  const std::string options = std::string(kKey) + "=" + Stored("again");
  const ReadResult a = Read(options);
  const ReadResult b = Read(options);
  EXPECT_NE(a.field, b.field);
  EXPECT_EQ(Open(a.field), "again");
  EXPECT_EQ(Open(b.field), "again");
}

TEST_F(PasswordReader, NothingToSendLeavesTheFieldEmpty) {
  const struct {
    const char* what;
    std::string options;
    int returned;
  } cases[] = {
      {"key absent", "other=1", 0},
      {"empty value", std::string(kKey) + "=''", 1},
      {"stored empty password", std::string(kKey) + "=" + Stored(""), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ReadResult r = Read(c.options);
    EXPECT_EQ(r.returned, c.returned);
    EXPECT_EQ(r.field, "");
    EXPECT_TRUE(r.failures.empty());
  }
}

// A password the job carries but that cannot be protected as given fails
// the job (the flow sends nothing): never a silent cut or an empty field
// taken for "no password".
TEST_F(PasswordReader, APasswordThatCannotBeProtectedFailsTheJob) {
  const struct {
    const char* what;
    std::string value;
    int keyBits;
    int code;
  } cases[] = {
      {"longer than the work copy", std::string(1024, 'A'), 2048, kTicketPasswordTooLong},
      {"blob text longer than its field (3072-bit key)", std::string(1010, 'A'), 3072, kTicketPasswordTooLong},
      {"byte list that decodes to nothing", "/0", 2048, kTicketPasswordUnreadable},
      {"not UTF-8", "'\xFF\xFE'", 2048, kTicketPasswordUnreadable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    credtest::UseTestDeviceKey(c.keyBits);
    const ReadResult r = Read(std::string(kKey) + "=" + c.value);
    EXPECT_EQ(r.returned, c.code);
    EXPECT_EQ(r.failures, std::vector<int>{c.code});
    EXPECT_EQ(r.field, "");
  }
}

TEST_F(PasswordReader, FailedEncryptionFailsTheJobAndLogsOnlyTheCode) {
  const struct {
    const char* what;
    int failDraw;
    int32_t size;
    const char* line;
    int code;
  } cases[] = {
      {"random source fails", 1, 2048, "##filter debug## final encode failed encodeResult : 99 \n",
       kTicketPasswordEncryptFailed},
      {"field too small for the Base64 text", 0, 100, "##filter debug## final base64 failed result : -3 \n",
       kTicketPasswordTooLong},
  };
  for (const std::string& value : {Stored("Passw0rd"), std::string("Passw0rd")}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      credtest::RandomHook hook(c.failDraw);
      const ReadResult r = Read(std::string(kKey) + "=" + value, c.size);
      EXPECT_EQ(r.failures, std::vector<int>{c.code});
      EXPECT_EQ(r.field, "");
      EXPECT_NE(r.log.find(c.line), std::string::npos) << r.log;
      EXPECT_EQ(r.log.find("Passw0rd"), std::string::npos);
      EXPECT_EQ(r.log.find(value), std::string::npos);
    }
  }
}

TEST_F(PasswordReader, UnusableSettingsFailTheJob) {
  const struct {
    const char* name;
    const char* value;
  } cases[] = {
      {credential::kEnvStorageIV, "not hex"},
      {credential::kEnvDevicePublicKey, "/nonexistent/key.pem"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    credtest::UseTestDeviceKey(2048);
    credtest::DiagCapture diag;
    credtest::SetEnvAndReload(c.name, c.value);
    const ReadResult r = Read(std::string(kKey) + "=hunter2");
    EXPECT_EQ(r.returned, kTicketPasswordSettingsUnusable);
    EXPECT_EQ(r.failures, std::vector<int>{kTicketPasswordSettingsUnusable});
    EXPECT_EQ(r.field, "");
    EXPECT_EQ(r.log.find("hunter2"), std::string::npos);
  }
  unsetenv(credential::kEnvStorageIV);
}

}  // namespace
}  // namespace kq
