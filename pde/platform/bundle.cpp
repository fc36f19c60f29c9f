/*
 * Looks up string tables and resources for bundles held in memory and for bundles read from a
 * folder. FileBundle parses Info.txt and every Strings table once in its constructor, noting
 * unreadable files and bad lines through NoteProblem; later lookups use those parsed tables.
 * Resource texts, by contrast, are read from disk on each call, after any name that could leave
 * the folder is refused.
 */
#include "pde/platform/bundle.h"

namespace kq::pde {

std::optional<std::string> MemoryBundle::Localized(std::string_view key, std::string_view table) const {
  // The memory bundle keys its default table as "", so a request for "Localizable" is turned into
  // "".
  const auto t = tables.find(table == "Localizable" ? std::string_view() : table);
  if (t == tables.end()) return std::nullopt;
  const auto it = t->second.find(key);
  if (it == t->second.end()) return std::nullopt;
  return it->second;
}

bool MemoryBundle::HasResource(std::string_view folder, std::string_view name,
                               std::string_view type) const {
  std::string path(folder);
  path += '/';
  path += name;
  path += '.';
  path += type;
  // A resource counts as present when it is listed in either resources or resourceTexts.
  return resources.find(path) != resources.end() || resourceTexts.find(path) != resourceTexts.end();
}

}  // namespace kq::pde

#include <dirent.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace kq::pde {
namespace {

std::string ResourcePath(std::string_view folder, std::string_view name, std::string_view type) {
  std::string path(folder);
  path += '/';
  path += name;
  path += '.';
  path += type;
  return path;
}

// A resource name that stays inside its folder.
bool IsPlainName(std::string_view s) {
  // Rejects empty names and any name containing '/' or "..", so the joined path cannot climb out
  // of the bundle folder.
  return !s.empty() && s.find('/') == std::string_view::npos && s.find("..") == std::string_view::npos;
}

std::optional<std::string> ReadText(const std::string& path) {
  struct stat st {};
  // Only regular files are read; a directory or a missing path gives nothing.
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Unescape(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // A backslash before t or n gives tab or newline, before any other character gives that
    // character (two backslashes give one), and a lone trailing backslash is kept.
    if (s[i] == '\\' && i + 1 < s.size()) {
      const char c = s[++i];
      out += c == 't' ? '\t' : c == 'n' ? '\n' : c;
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> MemoryBundle::ResourceText(std::string_view folder, std::string_view name,
                                                      std::string_view type) const {
  const auto it = resourceTexts.find(ResourcePath(folder, name, type));
  if (it == resourceTexts.end()) return std::nullopt;
  return it->second;
}

std::map<std::string, std::string, std::less<>> FileBundle::ParseStringTable(
    std::string_view text, std::vector<std::pair<int, std::string>>* problems) {
  std::map<std::string, std::string, std::less<>> table;
  auto note = [&](int line, const char* reason) {
    if (problems != nullptr) problems->emplace_back(line, reason);
  };
  size_t pos = 0;
  int number = 0;
  while (pos < text.size()) {
    // The last line needs no newline; pos then passes text.size() and the loop ends.
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    // CRLF files parse like LF files because the trailing carriage return is dropped before the
    // checks.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
      note(number, "no tab between key and text");
      continue;
    }
    // Key and text are split at the first real tab and then unescaped separately, so an escaped
    // tab never splits; a repeated key keeps its last text.
    table[Unescape(line.substr(0, tab))] = Unescape(line.substr(tab + 1));
  }
  return table;
}

FileBundle::FileBundle(std::string folder) : folder_(std::move(folder)) {
  if (std::optional<std::string> info = ReadText(folder_ + "/Info.txt")) {
    std::istringstream in(*info);
    std::string line;
    while (std::getline(in, line)) {
      // The split is at the first '=', so a value may itself contain '='; names other than the two
      // keys are ignored.
      const size_t eq = line.find('=');
      if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
      const std::string name = line.substr(0, eq);
      const std::string value = line.substr(eq + 1);
      if (name == "CFBundleIdentifier") identifier_ = value;
      if (name == "CFBundleVersion") version_ = value;
    }
  }
  const std::string strings = folder_ + "/Strings";
  if (DIR* dir = opendir(strings.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      // Only names longer than ".txt" and ending in it are tables: "Main.txt" becomes table
      // "Main".
      if (name.size() <= 4 || name.compare(name.size() - 4, 4, ".txt") != 0) continue;
      const std::optional<std::string> text = ReadText(strings + "/" + name);
      if (!text) {
        NoteProblem("Strings/" + name, 0, "cannot be read");
        continue;
      }
      std::vector<std::pair<int, std::string>> problems;
      tables_[name.substr(0, name.size() - 4)] = ParseStringTable(*text, &problems);
      for (const auto& [line, reason] : problems) NoteProblem("Strings/" + name, line, reason);
    }
    closedir(dir);
  }
}

std::optional<std::string> FileBundle::Localized(std::string_view key, std::string_view table) const {
  // Here an empty table name means "Localizable", the name that Localizable.txt is stored under.
  const auto t = tables_.find(table.empty() ? std::string_view("Localizable") : table);
  if (t == tables_.end()) return std::nullopt;
  const auto it = t->second.find(key);
  if (it == t->second.end()) return std::nullopt;
  return it->second;
}

bool FileBundle::HasResource(std::string_view folder, std::string_view name, std::string_view type) const {
  // Presence means the text could be read, so this reads the whole file.
  return ResourceText(folder, name, type).has_value();
}

std::optional<std::string> FileBundle::ResourceText(std::string_view folder, std::string_view name,
                                                    std::string_view type) const {
  if (!IsPlainName(folder) || !IsPlainName(name) || !IsPlainName(type)) return std::nullopt;
  return ReadText(folder_ + "/" + ResourcePath(folder, name, type));
}

}  // namespace kq::pde
