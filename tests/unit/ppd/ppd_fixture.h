// Helpers shared by the PPD tests: fixture PPDs, temporary directories and a
// readable form of constraint-map entries.
#pragma once
#include <cups/ppd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "common/ppd/ppd_file.h"
#include <vector>

#include "pde/framework/ppd/xppd.h"

namespace kq::pde::test {

inline std::string FixturePath(const std::string& name) { return std::string(KQ_FIXTURES_DIR) + "/ppd/" + name; }

inline PpdPtr OpenPpd(const std::string& path) { return PpdPtr(ppdOpenFile(path.c_str())); }
inline PpdPtr OpenFixture(const std::string& name) { return OpenPpd(FixturePath(name)); }

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// A private directory removed with everything in it at the end of the test.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kqppd.XXXXXX").string();
    if (mkdtemp(tmpl.data()) != nullptr) path_ = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// "OPTION/CHOICE" of a location, or "<outside>".
inline std::string Describe(ppd_file_t* ppd, const x_constraints& at) {
  ppd_choice_t* choice = LocateChoice(ppd, at);
  if (choice == nullptr) return "<outside>";
  return std::string(ppd->groups[at.group].options[at.option].keyword) + "/" + choice->choice;
}

// Every entry as "KEY <- OPTION/CHOICE", sorted.
inline std::vector<std::string> Entries(ppd_file_t* ppd, const XPPDMap& map) {
  std::vector<std::string> out;
  for (const auto& [key, at] : map) out.push_back(key + " <- " + Describe(ppd, at));
  std::sort(out.begin(), out.end());
  return out;
}

inline std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// Every option keyword of the PPD, sub-groups included.
inline PPDKeywordList AllKeywords(ppd_file_t* ppd) {
  PPDKeywordList list;
  for (int g = 0; g < ppd->num_groups; ++g) {
    const ppd_group_t& group = ppd->groups[g];
    for (int o = 0; o < group.num_options; ++o) list.emplace_back(group.options[o].keyword);
    for (int s = 0; s < group.num_subgroups; ++s) {
      for (int o = 0; o < group.subgroups[s].num_options; ++o) list.emplace_back(group.subgroups[s].options[o].keyword);
    }
  }
  return list;
}

}  // namespace kq::pde::test
