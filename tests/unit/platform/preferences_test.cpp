// Preferences: the in-memory store, the file form, and the Linux files in a
// private temporary folder (never the real home).
#include "pde/platform/preferences.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "pde/platform/status.h"

namespace kq::pde {
namespace {

constexpr auto kUser = PreferenceScope::CurrentUser;
constexpr auto kAll = PreferenceScope::AnyUser;

// Each instance makes its own folder under /tmp and removes it with all its contents when
// destroyed, so no test touches real preference files.
class TempDir {
 public:
  TempDir() {
    char path[] = "/tmp/kq_prefs_XXXXXX";
    path_ = mkdtemp(path);
  }
  ~TempDir() { (void)system(("rm -rf '" + path_ + "'").c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Lists entry names other than . and .., in readdir order; a folder that cannot be opened gives an
// empty list.
std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(d);
  }
  return names;
}

// Both implementations must behave alike.
class PreferencesContract : public ::testing::TestWithParam<bool> {
 protected:
  // true selects FilePreferences in the temporary folder for host host1; false selects
  // MemoryPreferences. Every TEST_P runs once against each.
  void SetUp() override {
    if (GetParam()) {
      prefs_ = std::make_unique<FilePreferences>(dir_.path() + "/user/kqdriver", dir_.path() + "/system", "host1");
    } else {
      prefs_ = std::make_unique<MemoryPreferences>();
    }
  }
  TempDir dir_;
  std::unique_ptr<Preferences> prefs_;
};

TEST_P(PreferencesContract, TextsAndListsRoundTripPerScope) {
  // Holds a space, a percent sign, a newline, a three-byte UTF-8 character and a control byte, all
  // of which the line-based file form must carry unharmed.
  const std::string awkward = "two words % and\nnew line \xE6\x97\xA5 \x01";
  ASSERT_EQ(prefs_->SetString("printerAkey", awkward, kUser), kNoErr);
  ASSERT_EQ(prefs_->SetString("printerAkey", "shared", kAll), kNoErr);
  // An empty item, an item with a space, and a literal "%41" that must come back as written, not
  // unescaped.
  const std::vector<std::string> list = {"", "a b", "72.000000", "%41"};
  ASSERT_EQ(prefs_->SetList("list key", list, kUser), kNoErr);

  EXPECT_EQ(prefs_->GetString("printerAkey", kUser), awkward);
  EXPECT_EQ(prefs_->GetString("printerAkey", kAll), "shared");
  EXPECT_EQ(prefs_->GetList("list key", kUser), list);
  // The two scopes are separate stores: the list set for the current user is absent for any user.
  // A key holding one kind is not readable as the other.
  EXPECT_FALSE(prefs_->GetList("list key", kAll).has_value());
  EXPECT_FALSE(prefs_->GetString("list key", kUser).has_value());  // a list is not a text
  EXPECT_FALSE(prefs_->GetList("printerAkey", kUser).has_value());

  ASSERT_EQ(prefs_->Remove("printerAkey", kUser), kNoErr);
  EXPECT_FALSE(prefs_->GetString("printerAkey", kUser).has_value());
  EXPECT_EQ(prefs_->GetString("printerAkey", kAll), "shared");
  // Removing a key that was never set still reports success.
  EXPECT_EQ(prefs_->Remove("never there", kUser), kNoErr);
}

INSTANTIATE_TEST_SUITE_P(MemoryAndFiles, PreferencesContract, ::testing::Values(false, true));

// Space becomes %20, percent %25, newline %0A and tab %09. A text is written as "s key value" and
// a list as "l key count items", with an empty item as an empty field between two spaces.
TEST(PreferenceFileFormTest, SerializesWithoutRawBlanksAndParsesBack) {
  PreferenceMap map;
  map["k 1"] = PreferenceValue{false, "v%\n\t", {}};
  map["list"] = PreferenceValue{true, "", {"a", "", "b c"}};
  const std::string text = SerializePreferences(map);
  EXPECT_EQ(text, "kqprefs 1\ns k%201 v%25%0A%09\nl list 3 a  b%20c\n");
  EXPECT_EQ(ParsePreferences(text), map);
}

// Only good and last survive. The line "s  empty-key" has an empty key, "s extra field here" has
// too many fields, and %41 decodes to A. Without the "kqprefs 1" first line nothing is read.
TEST(PreferenceFileFormTest, MalformedLinesAreSkipped) {
  const PreferenceMap map = ParsePreferences(
      "kqprefs 1\n"
      "s good value\n"
      "s bad%zz value\n"   // broken escape
      "l short 3 a b\n"    // count does not match
      "l huge 99999999999999999999 a\n"
      "x unknown kind\n"
      "s  empty-key\n"
      "s extra field here\n"
      "s last %41\n");
  ASSERT_EQ(map.size(), 2u);
  EXPECT_EQ(map.at("good").text, "value");
  EXPECT_EQ(map.at("last").text, "A");
  EXPECT_TRUE(ParsePreferences("not a preferences file\ns a b\n").empty());
}

// The host name's space and slash become underscores, giving prefs-my_host_.._x.txt inside the
// user folder. The user file is 0600, its folder 0700 and the system file 0644. Only one file
// remains, so no temporary file is left behind.
TEST(FilePreferencesTest, FilesArePerHostPrivateForTheUserAndWrittenWithoutLeftovers) {
  TempDir dir;
  const std::string userDir = dir.path() + "/config/kqdriver";
  const std::string systemDir = dir.path() + "/system";
  FilePreferences prefs(userDir, systemDir, "my host/../x");
  ASSERT_EQ(prefs.SetString("k", "v", kUser), kNoErr);
  ASSERT_EQ(prefs.SetString("k", "w", kAll), kNoErr);
  EXPECT_EQ(prefs.FilePath(kUser), userDir + "/prefs-my_host_.._x.txt");

  struct stat st;
  ASSERT_EQ(stat(prefs.FilePath(kUser).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(stat(userDir.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(stat(prefs.FilePath(kAll).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  EXPECT_EQ(FilesIn(userDir), (std::vector<std::string>{"prefs-my_host_.._x.txt"}));

  // Another host does not see these values.
  FilePreferences other(userDir, systemDir, "otherhost");
  EXPECT_FALSE(other.GetString("k", kUser).has_value());
}

// With a symbolic link in the file's place, reading gives no value and writing returns kIoErr. The
// link's target keeps its old content.
TEST(FilePreferencesTest, AFileThatCannotBeReadIsNotReplaced) {
  TempDir dir;
  FilePreferences prefs(dir.path(), dir.path() + "/sys", "h");
  const std::string path = prefs.FilePath(kUser);
  // A symbolic link in place of the file is neither followed nor replaced.
  const std::string target = dir.path() + "/target";
  { std::ofstream(target) << "kqprefs 1\ns k v\n"; }
  ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
  EXPECT_FALSE(prefs.GetString("k", kUser).has_value());
  EXPECT_EQ(prefs.SetString("k", "new", kUser), kIoErr);
  std::ifstream in(target);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "kqprefs 1\ns k v\n");
}

// The user file lies under XDG_CONFIG_HOME/kqdriver and the all-users file under
// /var/lib/kqdriver. The old variable is saved and put back afterwards.
TEST(FilePreferencesTest, ForCurrentUserFollowsXdgConfigHome) {
  TempDir dir;
  const char* old = getenv("XDG_CONFIG_HOME");
  const std::string saved = old != nullptr ? old : "";
  setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
  FilePreferences prefs = FilePreferences::ForCurrentUser();
  EXPECT_EQ(prefs.FilePath(kUser).rfind(dir.path() + "/kqdriver/prefs-", 0), 0u) << prefs.FilePath(kUser);
  EXPECT_EQ(prefs.FilePath(kAll).rfind("/var/lib/kqdriver/prefs-", 0), 0u);
  ASSERT_EQ(prefs.SetString("key", "value", kUser), kNoErr);
  EXPECT_EQ(prefs.GetString("key", kUser), "value");
  if (old != nullptr) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace kq::pde
