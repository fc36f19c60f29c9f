// Per-user preferences of the current host: text and list values by key, for
// any application, in the current user's scope or in the all-users scope.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq::pde {

enum class PreferenceScope { CurrentUser, AnyUser };

// One stored value: a text, or a list of texts.
struct PreferenceValue {
  bool isList = false;
  std::string text;
  std::vector<std::string> list;
  bool operator==(const PreferenceValue&) const = default;
};

class Preferences {
 public:
  virtual ~Preferences() = default;
  // The text under `key`, or nothing (also when the value is a list).
  virtual std::optional<std::string> GetString(std::string_view key, PreferenceScope scope) const = 0;
  // The list under `key`, or nothing (also when the value is a text).
  virtual std::optional<std::vector<std::string>> GetList(std::string_view key,
                                                          PreferenceScope scope) const = 0;
  // Stores a text; 0 or a platform status.
  virtual int SetString(std::string_view key, std::string_view value, PreferenceScope scope) = 0;
  // Stores a list; 0 or a platform status.
  virtual int SetList(std::string_view key, const std::vector<std::string>& values,
                      PreferenceScope scope) = 0;
  // Removes the value under `key` (nothing when absent); 0 or a platform status.
  virtual int Remove(std::string_view key, PreferenceScope scope) = 0;
  // Stores several texts at once; 0 or the first failure's status.
  virtual int SetStrings(const std::vector<std::pair<std::string, std::string>>& values, PreferenceScope scope);
};

using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

// Preferences held in memory, one map per scope.
class MemoryPreferences : public Preferences {
 public:
  std::optional<std::string> GetString(std::string_view key, PreferenceScope scope) const override;
  std::optional<std::vector<std::string>> GetList(std::string_view key,
                                                  PreferenceScope scope) const override;
  int SetString(std::string_view key, std::string_view value, PreferenceScope scope) override;
  int SetList(std::string_view key, const std::vector<std::string>& values,
              PreferenceScope scope) override;
  int Remove(std::string_view key, PreferenceScope scope) override;
  // The whole map of one scope, for inspection.
  const PreferenceMap& Values(PreferenceScope scope) const;

 private:
  PreferenceMap user_;
  PreferenceMap anyUser_;
};

// Preferences in small files, one per scope and host: the current user's in
// "<userDir>/prefs-<host>.txt", all users' in "<systemDir>/prefs-<host>.txt".
// A file that cannot be read, or has lines that cannot be read, is named in
// a warning on standard error (once per file); its readable values count.
// Every change rewrites the file atomically (temporary file, fsync, rename);
// the user's file is private (0600), the all-users file readable (0644).
class FilePreferences : public Preferences {
 public:
  FilePreferences(std::string userDir, std::string systemDir, std::string host);
  // The directories of this user and system: $XDG_CONFIG_HOME/kqdriver (or
  // $HOME/.config/kqdriver) and $KQ_SHARED_PREFS_DIR (or /var/lib/kqdriver),
  // for the local host name.
  static FilePreferences ForCurrentUser();

  std::optional<std::string> GetString(std::string_view key, PreferenceScope scope) const override;
  std::optional<std::vector<std::string>> GetList(std::string_view key,
                                                  PreferenceScope scope) const override;
  int SetString(std::string_view key, std::string_view value, PreferenceScope scope) override;
  int SetList(std::string_view key, const std::vector<std::string>& values,
              PreferenceScope scope) override;
  int Remove(std::string_view key, PreferenceScope scope) override;
  // One rewrite of the file for all of them.
  int SetStrings(const std::vector<std::pair<std::string, std::string>>& values, PreferenceScope scope) override;
  // Path of the file of one scope.
  std::string FilePath(PreferenceScope scope) const;

 private:
  int Update(PreferenceScope scope, const std::vector<std::pair<std::string, const PreferenceValue*>>& changes);
  std::string userDir_;
  std::string systemDir_;
  std::string host_;
};

// The file form of a preference map: a first line "kqprefs 1", then one line
// per key, "s KEY VALUE" or "l KEY COUNT ITEM...", every field percent-encoded
// so that it holds no blank, control byte or "%".
std::string SerializePreferences(const PreferenceMap& values);
// Reads the file form back; malformed lines are skipped (counted in
// `skipped` when given).
PreferenceMap ParsePreferences(std::string_view text, int* skipped = nullptr);

}  // namespace kq::pde
