/*
 * Keeps preference values, each either one text or a list of texts, under keys in two scopes, user
 * and any user. MemoryPreferences holds one map per scope. FilePreferences keeps one text file per
 * scope and host: every get reads and parses the file again, and every change reads it, merges the
 * changes, and rewrites it atomically. The file is a header line followed by one line per key,
 * with fields split by single blanks and percent-encoded so that no field contains a blank. A file
 * that cannot be read gives no values and a single warning per path, and it is never overwritten.
 */
#include "pde/platform/preferences.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "pde/platform/status.h"

namespace kq::pde {

// ---- In memory -------------------------------------------------------------

namespace {

const PreferenceValue* Find(const PreferenceMap& map, std::string_view key) {
  const auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

// Looks the key up first, so an existing entry is overwritten in place and a key string is built
// only for a new entry.
void Put(PreferenceMap& map, std::string_view key, PreferenceValue value) {
  auto it = map.find(key);
  if (it == map.end()) map.emplace(std::string(key), std::move(value));
  else it->second = std::move(value);
}

// A missing key and a value of the other kind both answer nullopt; ListOf applies the same rule
// for lists.
std::optional<std::string> TextOf(const PreferenceValue* v) {
  if (v == nullptr || v->isList) return std::nullopt;
  return v->text;
}

std::optional<std::vector<std::string>> ListOf(const PreferenceValue* v) {
  if (v == nullptr || !v->isList) return std::nullopt;
  return v->list;
}

PreferenceValue MakeText(std::string_view text) {
  PreferenceValue v;
  v.text.assign(text);
  return v;
}

PreferenceValue MakeList(const std::vector<std::string>& list) {
  PreferenceValue v;
  v.isList = true;
  v.list = list;
  return v;
}

}  // namespace

// AnyUser selects the shared map; every other scope uses the user map.
const PreferenceMap& MemoryPreferences::Values(PreferenceScope scope) const {
  return scope == PreferenceScope::AnyUser ? anyUser_ : user_;
}

std::optional<std::string> MemoryPreferences::GetString(std::string_view key,
                                                        PreferenceScope scope) const {
  return TextOf(Find(Values(scope), key));
}

std::optional<std::vector<std::string>> MemoryPreferences::GetList(std::string_view key,
                                                                   PreferenceScope scope) const {
  return ListOf(Find(Values(scope), key));
}

int MemoryPreferences::SetString(std::string_view key, std::string_view value, PreferenceScope scope) {
  Put(scope == PreferenceScope::AnyUser ? anyUser_ : user_, key, MakeText(value));
  return kNoErr;
}

int MemoryPreferences::SetList(std::string_view key, const std::vector<std::string>& values,
                               PreferenceScope scope) {
  Put(scope == PreferenceScope::AnyUser ? anyUser_ : user_, key, MakeList(values));
  return kNoErr;
}

// Stops at the first failing SetString, and the keys before it stay set. FilePreferences overrides
// this with a single rewrite of the file.
int Preferences::SetStrings(const std::vector<std::pair<std::string, std::string>>& values, PreferenceScope scope) {
  for (const auto& [key, value] : values) {
    if (const int status = SetString(key, value, scope); status != kNoErr) return status;
  }
  return kNoErr;
}

// Removing a key that is not there still reports success.
int MemoryPreferences::Remove(std::string_view key, PreferenceScope scope) {
  PreferenceMap& map = scope == PreferenceScope::AnyUser ? anyUser_ : user_;
  const auto it = map.find(key);
  if (it != map.end()) map.erase(it);
  return kNoErr;
}

// ---- File form ---------------------------------------------------------------

namespace {

// Must be the exact first line of a file; ParsePreferences returns no values for text whose first
// line differs.
constexpr std::string_view kHeader = "kqprefs 1";
// Bounds both the file read and the list count parsed from a line.
constexpr size_t kMaxFileSize = 4 * 1024 * 1024;

// Percent-encodes blanks, control bytes, DEL and "%".
std::string Encode(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    // Bytes up to 0x20 include the blank, so an encoded field never contains the separator;
    // escaping "%" keeps decoding unambiguous. For example, "a b%" becomes "a%20b%25". Bytes from
    // 0x80 up pass through unchanged.
    if (c <= 0x20 || c == 0x7F || c == '%') {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Undoes Encode; false for a broken escape or a raw blank or control byte.
bool Decode(std::string_view text, std::string* out) {
  out->clear();
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '%') {
      // Two hex digits must follow the "%": for "%41", i is 0 and i + 2 is 2, which is below the
      // size 3, so it decodes to "A"; "%4" at the end is rejected.
      if (i + 2 >= text.size()) return false;
      const int hi = HexValue(text[i + 1]);
      const int lo = HexValue(text[i + 2]);
      if (hi < 0 || lo < 0) return false;
      *out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else if (c <= 0x20 || c == 0x7F) {
      return false;
    } else {
      *out += static_cast<char>(c);
    }
  }
  return true;
}

// Splits at every single blank and keeps empty fields. A text value that encodes to nothing is
// written as "s key ", which splits into "s", "key" and "".
std::vector<std::string_view> SplitBlanks(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (;;) {
    const size_t blank = line.find(' ', start);
    if (blank == std::string_view::npos) {
      fields.push_back(line.substr(start));
      return fields;
    }
    fields.push_back(line.substr(start, blank - start));
    start = blank + 1;
  }
}

// Parses one line into key and value; false for a malformed line.
bool ParseLine(std::string_view line, std::string* key, PreferenceValue* value) {
  const std::vector<std::string_view> f = SplitBlanks(line);
  // The second field is the key in both forms; a key that decodes to empty is rejected.
  if (f.size() < 2 || !Decode(f[1], key) || key->empty()) return false;
  *value = PreferenceValue{};
  if (f[0] == "s") {
    return f.size() == 3 && Decode(f[2], &value->text);
  }
  if (f[0] != "l" || f.size() < 3) return false;
  size_t count = 0;
  for (char c : f[2]) {
    // The bound is checked before each multiplication, so the count cannot overflow; a count that
    // large could not fit in a file of the allowed size anyway.
    if (c < '0' || c > '9' || count > kMaxFileSize) return false;
    count = count * 10 + static_cast<size_t>(c - '0');
  }
  // The field count must match the declared count exactly: "l k 2 a b" has 5 fields, which is 3 +
  // 2.
  if (f[2].empty() || f.size() != 3 + count) return false;
  value->isList = true;
  value->list.resize(count);
  for (size_t i = 0; i < count; ++i) {
    if (!Decode(f[3 + i], &value->list[i])) return false;
  }
  return true;
}

}  // namespace

// The header is always written, so even an empty map serializes to text that ParsePreferences
// accepts.
std::string SerializePreferences(const PreferenceMap& values) {
  std::string out(kHeader);
  out += '\n';
  for (const auto& [key, value] : values) {
    if (value.isList) {
      out += "l " + Encode(key) + ' ' + std::to_string(value.list.size());
      for (const std::string& item : value.list) out += ' ' + Encode(item);
    } else {
      out += "s " + Encode(key) + ' ' + Encode(value.text);
    }
    out += '\n';
  }
  return out;
}

// A last line without a newline is still parsed, and a trailing newline adds no extra line. A
// later line for the same key replaces an earlier one. Empty lines are dropped without being
// counted as skipped.
PreferenceMap ParsePreferences(std::string_view text, int* skipped) {
  PreferenceMap values;
  size_t start = 0;
  bool first = true;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (first) {
      first = false;
      // Nothing is counted in skipped here; LoadMap notices a missing header on its own.
      if (line != kHeader) return values;  // not a preferences file
      continue;
    }
    std::string key;
    PreferenceValue value;
    if (ParseLine(line, &key, &value)) values[key] = std::move(value);
    else if (skipped != nullptr && !line.empty()) ++*skipped;
  }
  return values;
}

// ---- Files -----------------------------------------------------------------

namespace {

// Host name made safe for a file name: letters, digits, ".", "-" and "_".
std::string SafeHostPart(std::string_view host) {
  // Every other byte becomes "_", and so does a leading ".": "../x" becomes "_._x" and "my host"
  // becomes "my_host". No "/" can reach the file name.
  std::string out;
  for (char c : host) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_' || (c == '.' && !out.empty());
    out += ok ? c : '_';
  }
  if (out.empty()) out = "localhost";
  return out;
}

// Reads a regular file (not through a symbolic link) of at most
// kMaxFileSize bytes. Answers false for any failure except a missing file,
// which reads as empty.
bool ReadSmallFile(const std::string& path, std::string* out) {
  out->clear();
  // With O_NOFOLLOW, a symbolic link makes open fail with an error other than ENOENT, so a link
  // counts as unreadable rather than missing.
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT;
  struct stat st;
  // Checks the size before reading; the check inside the loop also catches a file that grows while
  // it is being read.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<size_t>(st.st_size) > kMaxFileSize) {
    close(fd);
    return false;
  }
  char buffer[8192];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return false;
    }
    if (n == 0) break;
    out->append(buffer, static_cast<size_t>(n));
    if (out->size() > kMaxFileSize) {
      close(fd);
      return false;
    }
  }
  close(fd);
  return true;
}

// Creates `dir` and its missing parents with `mode`.
bool MakeDirectories(const std::string& dir, mode_t mode) {
  if (dir.empty()) return false;
  // Creates each prefix that ends just before a "/", then the full path: for "/a/b" it tries "/a",
  // then "/a/b". EEXIST is accepted, so the final stat is what rejects an existing non-directory.
  for (size_t pos = 1; pos <= dir.size(); ++pos) {
    if (pos != dir.size() && dir[pos] != '/') continue;
    const std::string part = dir.substr(0, pos);
    if (mkdir(part.c_str(), mode) != 0 && errno != EEXIST) return false;
  }
  struct stat st;
  return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Writes `data` to `path` atomically: a temporary file in the same folder,
// synced, then renamed over the old file.
bool WriteFileAtomically(const std::string& dir, const std::string& path, const std::string& data,
                         mode_t mode) {
  // mkstemp fills in the X's with a unique name. Keeping the temporary file next to the target
  // keeps rename on the same file system, so rename replaces the old file atomically.
  std::string temp = path + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  // Sets the mode exactly, without the umask narrowing it.
  bool ok = fchmod(fd, mode) == 0;
  for (size_t done = 0; ok && done < data.size();) {
    const ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += static_cast<size_t>(n);
  }
  ok = ok && fsync(fd) == 0;
  // close runs even after an earlier failure, so the descriptor is never leaked, and a failing
  // close also counts as a failed write.
  ok = (close(fd) == 0) && ok;
  ok = ok && rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    // On any failure the temporary file is removed and the old file stays as it was.
    unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  const int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A failure to sync the directory is ignored, because the new file is already in place.
  if (dfd >= 0) {
    fsync(dfd);
    close(dfd);
  }
  return true;
}

}  // namespace

// The host is cleaned once here, so every FilePath is built from safe characters.
FilePreferences::FilePreferences(std::string userDir, std::string systemDir, std::string host)
    : userDir_(std::move(userDir)), systemDir_(std::move(systemDir)), host_(SafeHostPart(host)) {}

FilePreferences FilePreferences::ForCurrentUser() {
  std::string userDir;
  const char* xdg = getenv("XDG_CONFIG_HOME");
  // Only absolute paths are accepted from the environment; a relative value falls through to the
  // home directory.
  if (xdg != nullptr && xdg[0] == '/') {
    userDir = xdg;
  } else {
    const char* home = getenv("HOME");
    std::string homeDir = home != nullptr && home[0] == '/' ? home : "";
    if (homeDir.empty()) {
      const struct passwd* pw = getpwuid(getuid());
      // When both HOME and the password entry fail, homeDir stays empty and the user folder
      // becomes "/.config/kqdriver".
      if (pw != nullptr && pw->pw_dir != nullptr) homeDir = pw->pw_dir;
    }
    userDir = homeDir + "/.config";
  }
  char host[256] = {};
  // The buffer is zeroed and one byte is held back, so the name stays terminated even when it is
  // truncated. On failure the name is empty, which SafeHostPart turns into "localhost".
  if (gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
  const char* shared = getenv("KQ_SHARED_PREFS_DIR");
  return FilePreferences(userDir + "/kqdriver", shared != nullptr && shared[0] == '/' ? shared : "/var/lib/kqdriver",
                         host);
}

// For host "pc1", the user scope gives "<userDir>/prefs-pc1.txt".
std::string FilePreferences::FilePath(PreferenceScope scope) const {
  const std::string& dir = scope == PreferenceScope::AnyUser ? systemDir_ : userDir_;
  return dir + "/prefs-" + host_ + ".txt";
}

namespace {

// Names a file once per process in a warning.
void WarnOnce(const std::string& path, const char* reason) {
  static std::set<std::string> warned;
  if (warned.insert(path).second) fprintf(stderr, "kqdriver: warning: preference file %s: %s\n", path.c_str(), reason);
}

// The readable values of the file at `path` (none when it cannot be read).
PreferenceMap LoadMap(const std::string& path) {
  std::string text;
  if (!ReadSmallFile(path, &text)) {
    WarnOnce(path, "cannot be read; its values take their defaults");
    return {};
  }
  int skipped = 0;
  PreferenceMap map = ParsePreferences(text, &skipped);
  // Also warns for nonempty text without the header, which ParsePreferences returns as an empty
  // map without counting any skipped lines.
  if (skipped > 0 || (!text.empty() && !text.starts_with(kHeader))) {
    WarnOnce(path, "damaged; its readable values are kept");
  }
  return map;
}

}  // namespace

std::optional<std::string> FilePreferences::GetString(std::string_view key,
                                                      PreferenceScope scope) const {
  // Nothing is cached, so a change another process writes to the file is seen on the next call.
  const PreferenceMap map = LoadMap(FilePath(scope));
  return TextOf(Find(map, key));
}

std::optional<std::vector<std::string>> FilePreferences::GetList(std::string_view key,
                                                                 PreferenceScope scope) const {
  const PreferenceMap map = LoadMap(FilePath(scope));
  return ListOf(Find(map, key));
}

int FilePreferences::SetString(std::string_view key, std::string_view value, PreferenceScope scope) {
  const PreferenceValue v = MakeText(value);
  return Update(scope, {{std::string(key), &v}});
}

int FilePreferences::SetList(std::string_view key, const std::vector<std::string>& values,
                             PreferenceScope scope) {
  const PreferenceValue v = MakeList(values);
  return Update(scope, {{std::string(key), &v}});
}

int FilePreferences::Remove(std::string_view key, PreferenceScope scope) {
  // A null value asks Update to remove the key.
  return Update(scope, {{std::string(key), nullptr}});
}

int FilePreferences::SetStrings(const std::vector<std::pair<std::string, std::string>>& values, PreferenceScope scope) {
  std::vector<PreferenceValue> texts;
  texts.reserve(values.size());
  std::vector<std::pair<std::string, const PreferenceValue*>> changes;
  for (const auto& [key, value] : values) texts.push_back(MakeText(value));
  // The pointers are taken only after texts is fully built, so no later push_back can move the
  // values they point to. The whole batch becomes a single rewrite of the file.
  for (size_t i = 0; i < values.size(); ++i) changes.emplace_back(values[i].first, &texts[i]);
  return Update(scope, changes);
}

int FilePreferences::Update(PreferenceScope scope,
                            const std::vector<std::pair<std::string, const PreferenceValue*>>& changes) {
  for (const auto& change : changes) {
    // An empty key refuses the whole batch before any file is touched.
    if (change.first.empty()) return kParamErr;
  }
  const bool anyUser = scope == PreferenceScope::AnyUser;
  const std::string& dir = anyUser ? systemDir_ : userDir_;
  const std::string path = FilePath(scope);
  std::string text;
  // A file that exists but cannot be read is not overwritten: its other
  // values would be lost.
  if (!ReadSmallFile(path, &text)) return kIoErr;
  // Damaged lines are dropped here, so a rewrite leaves them out of the file.
  PreferenceMap map = ParsePreferences(text);
  bool changed = false;
  for (const auto& [key, value] : changes) {
    const auto it = map.find(key);
    if (value != nullptr) {
      // A value equal to the stored one counts as no change; if nothing changes, nothing is
      // written, so setting the current value succeeds even when the folder is not writable.
      if (it != map.end() && it->second == *value) continue;
      Put(map, key, *value);
    } else {
      if (it == map.end()) continue;
      map.erase(it);
    }
    changed = true;
  }
  if (!changed) return kNoErr;
  // The user scope is private (0700 and 0600), while the shared scope is readable by everyone
  // (0755 and 0644).
  if (!MakeDirectories(dir, anyUser ? 0755 : 0700)) return kIoErr;
  if (!WriteFileAtomically(dir, path, SerializePreferences(map), anyUser ? 0644 : 0600)) return kIoErr;
  return kNoErr;
}

}  // namespace kq::pde
