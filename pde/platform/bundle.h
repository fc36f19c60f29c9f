// A plug-in bundle: identifier, location, version, string tables and
// resources (help pages).
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kq::pde {

// A resource of a bundle that cannot be read as its format says: its path
// inside the bundle, the 1-based line, and why.
struct BundleProblem {
  std::string file;
  int line = 0;
  std::string reason;
  bool operator==(const BundleProblem&) const = default;
};

class Bundle {
 public:
  virtual ~Bundle() = default;
  // The bundle identifier, such as "com.korvane.vq.q27.pde.Features".
  virtual std::string Identifier() const = 0;
  // Where the bundle lives, or nothing when unknown.
  virtual std::optional<std::string> Location() const = 0;
  // The bundle version text.
  virtual std::string Version() const = 0;
  // Translation of `key` in string table `table` ("" = the default table
  // "Localizable"), or nothing when the table has no entry.
  virtual std::optional<std::string> Localized(std::string_view key, std::string_view table) const = 0;
  // Whether the resource folder `folder` holds `name`.`type`.
  virtual bool HasResource(std::string_view folder, std::string_view name,
                           std::string_view type) const = 0;
  // The text of resource `folder`/`name`.`type`, or nothing when absent.
  virtual std::optional<std::string> ResourceText(std::string_view folder, std::string_view name,
                                                  std::string_view type) const = 0;

  // Notes a problem with one of the bundle's resources (whoever reads the
  // resource finds it); the host reports them.
  void NoteProblem(std::string_view file, int line, std::string_view reason) const {
    problems_.push_back({std::string(file), line, std::string(reason)});
  }
  // The problems noted so far, in order.
  const std::vector<BundleProblem>& Problems() const { return problems_; }

 private:
  mutable std::vector<BundleProblem> problems_;
};

// A bundle held in memory.
class MemoryBundle : public Bundle {
 public:
  std::string identifier;
  std::optional<std::string> location;
  std::string version = "1.0";
  // table name → key → text; "" is the default table.
  std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> tables;
  // resources as "folder/name.type".
  std::set<std::string, std::less<>> resources;
  // texts of resources, by "folder/name.type" (such a resource also counts as present).
  std::map<std::string, std::string, std::less<>> resourceTexts;

  std::string Identifier() const override { return identifier; }
  std::optional<std::string> Location() const override { return location; }
  std::string Version() const override { return version; }
  std::optional<std::string> Localized(std::string_view key, std::string_view table) const override;
  bool HasResource(std::string_view folder, std::string_view name,
                   std::string_view type) const override;
  std::optional<std::string> ResourceText(std::string_view folder, std::string_view name,
                                          std::string_view type) const override;
};

// A bundle in the plain file form installed beside each plug-in: a folder
// holding "Info.txt" (lines "Name=value": CFBundleIdentifier,
// CFBundleVersion), string tables "Strings/<table>.txt" (lines
// "key<TAB>value", with \t, \n and \\ escapes; "#" starts a comment line),
// and resource folders such as "Help/" and "Interface/". Problems in the
// string tables are noted as the bundle is read.
class FileBundle : public Bundle {
 public:
  // Reads Info.txt and the string tables of `folder`; a missing folder
  // gives an empty bundle whose Location is still `folder`.
  explicit FileBundle(std::string folder);

  std::string Identifier() const override { return identifier_; }
  std::optional<std::string> Location() const override { return folder_; }
  std::string Version() const override { return version_; }
  std::optional<std::string> Localized(std::string_view key, std::string_view table) const override;
  bool HasResource(std::string_view folder, std::string_view name,
                   std::string_view type) const override;
  std::optional<std::string> ResourceText(std::string_view folder, std::string_view name,
                                          std::string_view type) const override;

  // Reads one string-table text (a key given again takes its last text). A
  // line that is neither empty, a comment nor "key<TAB>value" is a
  // problem: its line and reason go to `problems` (when given).
  static std::map<std::string, std::string, std::less<>> ParseStringTable(
      std::string_view text, std::vector<std::pair<int, std::string>>* problems = nullptr);

 private:
  std::string folder_;
  std::string identifier_;
  std::string version_;
  std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> tables_;
};

}  // namespace kq::pde
