// Remembered values: passwords never rest in the clear in either store.
#include "pde/framework/store/remembered_values.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "common/credential/secblobenc.h"
#include "common/credential/settings.h"

namespace kq::pde {
namespace {

// kPasswordKey must be a key that IsPasswordPreferenceKey accepts and kPlainKey one it rejects,
// because the tests below expect ciphertext for the first and clear text for the second.
constexpr const char* kPasswordKey = "com.korvane.vq.tqa.printsettings.JBAUserPasswordTextEditReference";
constexpr const char* kPlainKey = "com.korvane.vq.tqa.printsettings.JBAUserIDTextEditReference";
// The file check further down searches for "s3cret", so that search must change along with this
// value.
constexpr const char* kSecret = "s3cret pass";

// True when `text` is Base64 of a storage ciphertext of `secret`.
void ExpectProtected(const std::string& stored, const std::string& secret) {
  // The clear secret must appear nowhere in the stored text, and padded Base64 always has a length
  // that is a multiple of 4.
  EXPECT_EQ(stored.find(secret), std::string::npos);
  EXPECT_EQ(stored.size() % 4, 0u);
  // length goes in as the buffer's capacity and comes back as the number of plaintext bytes, so
  // the string is built from it rather than from a terminator.
  unsigned char plain[300];
  size_t length = sizeof plain;
  // Inside a void helper, ASSERT returns from the helper only, so a failed decode skips the
  // comparison but the test goes on.
  ASSERT_EQ(kq::credential::DecodeStoragePasswordText(stored.data(), stored.size(), plain, &length), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(plain), length), secret);
}

// Counting the entries of kPasswordPreferenceKeys fixes the list at eight. The PasswordTicket key
// shows that having Password in a name is not enough to be treated as a password key.
TEST(RememberedValuesTest, TheEightPasswordKeys) {
  int count = 0;
  for (const char* key : kPasswordPreferenceKeys) {
    EXPECT_TRUE(IsPasswordPreferenceKey(key));
    ++count;
  }
  EXPECT_EQ(count, 8);
  EXPECT_FALSE(IsPasswordPreferenceKey(kPlainKey));
  EXPECT_FALSE(IsPasswordPreferenceKey("com.korvane.vq.tqa.printsettings.PrintTypePasswordTicket"));
}

TEST(RememberedValuesTest, PrintSettingsStoreEncryptsPasswordsOnly) {
  HeadlessPrintSettings s;
  // The password goes in through the same call as the plain value, and only the password comes out
  // encrypted.
  ASSERT_TRUE(SetPreferenceToPrintSettings(&s, kPasswordKey, kSecret));
  ASSERT_TRUE(SetPreferenceToPrintSettings(&s, kPlainKey, "alice"));
  ExpectProtected(*s.GetValue(kPasswordKey), kSecret);
  // Encrypting a value does not lock its key.
  EXPECT_FALSE(s.IsLocked(kPasswordKey));
  EXPECT_EQ(s.GetValue(kPlainKey), "alice");
  // Reading back through GetPreferenceFromPrintSettings decrypts, so the caller gets the clear
  // secret while the store holds only Base64.
  EXPECT_EQ(GetPreferenceFromPrintSettings(&s, kPasswordKey), kSecret);
  EXPECT_EQ(GetPreferenceFromPrintSettings(&s, kPlainKey), "alice");
  // A missing key gives an empty optional, not an empty string.
  EXPECT_FALSE(GetPreferenceFromPrintSettings(&s, "absent").has_value());
  // An empty password stays empty.
  ASSERT_TRUE(SetPreferenceToPrintSettings(&s, kPasswordKey, ""));
  // An empty password is stored as empty text rather than as a ciphertext of nothing, and it reads
  // back as empty instead of failing to decrypt.
  EXPECT_EQ(s.GetValue(kPasswordKey), "");
  EXPECT_EQ(GetPreferenceFromPrintSettings(&s, kPasswordKey), "");
}

TEST(RememberedValuesTest, SystemPreferencesEncryptPasswordsToo) {
  // mkdtemp replaces the XXXXXX in place, so afterwards dir holds the created folder's path.
  char dir[] = "/tmp/kq_remember_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  FilePreferences prefs(std::string(dir) + "/user", std::string(dir) + "/system", "host");
  // Both scopes must behave the same. Each scope writes its own file, which is read separately
  // below.
  for (PreferenceScope scope : {PreferenceScope::CurrentUser, PreferenceScope::AnyUser}) {
    ASSERT_TRUE(SetPreferenceToSystem(&prefs, scope, "Office_Printer", kPasswordKey, kSecret));
    ASSERT_TRUE(SetPreferenceToSystem(&prefs, scope, "Office_Printer", kPlainKey, "alice"));
    // The stored key is the printer name followed directly by the preference key, with no
    // separator.
    const auto stored = prefs.GetString(std::string("Office_Printer") + kPasswordKey, scope);
    ASSERT_TRUE(stored.has_value());
    ExpectProtected(*stored, kSecret);
    EXPECT_EQ(prefs.GetString(std::string("Office_Printer") + kPlainKey, scope), "alice");
    EXPECT_EQ(GetPreferenceFromSystem(&prefs, scope, "Office_Printer", kPasswordKey), kSecret);
    // A different printer name gives a different key, so nothing is found for it.
    EXPECT_FALSE(GetPreferenceFromSystem(&prefs, scope, "Other_Printer", kPasswordKey).has_value());
    // The file itself never holds the password.
    std::ifstream in(prefs.FilePath(scope));
    // The whole file is read raw. Finding "alice" proves the file was really read, so the missing
    // secret is a real result and not an empty read.
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(file.find("s3cret"), std::string::npos);
    EXPECT_NE(file.find("alice"), std::string::npos);
  }
  (void)system((std::string("rm -rf '") + dir + "'").c_str());
}

TEST(RememberedValuesTest, AValueThatDoesNotDecryptIsNotLoaded) {
  HeadlessPrintSettings s;
  // The value is written directly, which bypasses encryption, so the stored text is not a
  // ciphertext.
  s.SetValue(kPasswordKey, kSecret, false);  // stored in the clear by someone else
  testing::internal::CaptureStderr();
  EXPECT_FALSE(GetPreferenceFromPrintSettings(&s, kPasswordKey).has_value());
  // rfind with position 0 only matches at the start, so this checks that the log line begins with
  // the prefix.
  EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("##JBA debug## GetValueFromPreference encode fail: ", 0), 0u);

  MemoryPreferences prefs;
  // The value has the shape of Base64 but is not a ciphertext this store can decrypt, so reading
  // it must fail and log.
  prefs.SetString(std::string("P") + kPasswordKey, "QUJDRA==", PreferenceScope::CurrentUser);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(GetPreferenceFromSystem(&prefs, PreferenceScope::CurrentUser, "P", kPasswordKey).has_value());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("GetValueFromPreference encode fail"), std::string::npos);
}

TEST(RememberedValuesTest, WhenEncryptionFailsNothingIsWritten) {
  // The value is copied at once, because a later setenv may invalidate the pointer that getenv
  // returned.
  const char* old = getenv(kq::credential::kEnvStorageIV);
  const std::string saved = old != nullptr ? old : "";
  // A storage IV that is not hex makes every encryption fail. ReloadCredentialSettings makes the
  // changed environment take effect.
  setenv(kq::credential::kEnvStorageIV, "not hex", 1);
  kq::credential::ReloadCredentialSettings();

  HeadlessPrintSettings s;
  MemoryPreferences prefs;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(SetPreferenceToPrintSettings(&s, kPasswordKey, kSecret));
  EXPECT_FALSE(SetPreferenceToSystem(&prefs, PreferenceScope::CurrentUser, "P", kPasswordKey, kSecret));
  const std::string log = testing::internal::GetCapturedStderr();
  // The write-failure message has two spaces after the marker, unlike the read-failure message.
  EXPECT_NE(log.find("##JBA debug##  SetValueToPreference encode fail: "), std::string::npos) << log;
  // The log must never repeat the secret it failed to protect.
  EXPECT_EQ(log.find(kSecret), std::string::npos);
  EXPECT_FALSE(s.GetValue(kPasswordKey).has_value());
  // After a failed encryption neither store holds a partial or clear entry.
  EXPECT_TRUE(prefs.Values(PreferenceScope::CurrentUser).empty());
  // Other values are still remembered.
  EXPECT_TRUE(SetPreferenceToPrintSettings(&s, kPlainKey, "alice"));

  // The original IV is restored and reloaded, because tests share one process and later tests need
  // working encryption.
  if (old != nullptr) setenv(kq::credential::kEnvStorageIV, saved.c_str(), 1);
  else unsetenv(kq::credential::kEnvStorageIV);
  kq::credential::ReloadCredentialSettings();
}

}  // namespace
}  // namespace kq::pde
