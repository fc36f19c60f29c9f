// The extended constraint map and libcups agree on conflicts: for every pair
// of choices of two options marked on top of the defaults, the options that
// ppdConflicts flags are exactly those the map finds in a conflicting pair.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "pde/framework/ppd/xppd.h"
#include "ppd_fixture.h"

namespace kq::pde {
namespace {

// Options of the top-level groups, the ones the map indexes.
std::vector<ppd_option_t*> TopLevelOptions(ppd_file_t* ppd) {
  std::vector<ppd_option_t*> out;
  for (int g = 0; g < ppd->num_groups; ++g) {
    for (int o = 0; o < ppd->groups[g].num_options; ++o) out.push_back(&ppd->groups[g].options[o]);
  }
  return out;
}

// Options a panel lets the user choose: PageRegion is never shown or marked
// by the dialog (marking PageSize clears it), and libcups reads a marked
// PageRegion as the page size in constraints, which the map does not.
std::vector<ppd_option_t*> ChoosableOptions(ppd_file_t* ppd) {
  std::vector<ppd_option_t*> out;
  for (ppd_option_t* option : TopLevelOptions(ppd)) {
    if (strcmp(option->keyword, "PageRegion") != 0) out.push_back(option);
  }
  return out;
}

// Keywords of the options libcups flags after ppdConflicts.
std::set<std::string> CupsConflicted(ppd_file_t* ppd) {
  std::set<std::string> out;
  if (ppdConflicts(ppd) == 0) return out;
  for (ppd_option_t* o = ppdFirstOption(ppd); o != nullptr; o = ppdNextOption(ppd)) {
    if (o->conflicted) out.insert(o->keyword);
  }
  return out;
}

// Keywords of both options of every marked pair the map says conflicts.
std::set<std::string> MapConflicted(ppd_file_t* ppd, const XPPDMap& map) {
  std::set<std::string> out;
  for (ppd_option_t* option : TopLevelOptions(ppd)) {
    for (int k = 0; k < option->num_choices; ++k) {
      if (!option->choices[k].marked) continue;
      auto [it, end] = map.equal_range(XPPDKey(option->keyword, option->choices[k].choice));
      for (; it != end; ++it) {
        ppd_choice_t* by = LocateChoice(ppd, it->second);
        if (by != nullptr && by->marked) {
          out.insert(option->keyword);
          out.insert(ppd->groups[it->second.group].options[it->second.option].keyword);
        }
      }
    }
  }
  return out;
}

std::string Join(const std::set<std::string>& s) {
  std::string out;
  for (const std::string& k : s) {
    if (!out.empty()) out += ',';
    out += k;
  }
  return "{" + out + "}";
}

// Runs every pair on one PPD; returns the number of conflicting states seen.
int CheckAgreement(const std::string& path) {
  kq::PpdPtr ppd = test::OpenPpd(path);
  EXPECT_NE(ppd, nullptr) << path;
  if (ppd == nullptr) return 0;
  XPPDMap map(kXPPDBucketHint);
  xSetxppd(ppd.get(), &map, test::AllKeywords(ppd.get()));

  int conflicting = 0;
  const std::vector<ppd_option_t*> options = ChoosableOptions(ppd.get());
  for (size_t a = 0; a < options.size(); ++a) {
    for (size_t b = a + 1; b < options.size(); ++b) {
      for (int i = 0; i < options[a]->num_choices; ++i) {
        for (int j = 0; j < options[b]->num_choices; ++j) {
          ppdMarkDefaults(ppd.get());
          ppdMarkOption(ppd.get(), options[a]->keyword, options[a]->choices[i].choice);
          ppdMarkOption(ppd.get(), options[b]->keyword, options[b]->choices[j].choice);
          const std::set<std::string> cups = CupsConflicted(ppd.get());
          const std::set<std::string> ours = MapConflicted(ppd.get(), map);
          EXPECT_EQ(ours, cups) << path << ": " << options[a]->keyword << "=" << options[a]->choices[i].choice << " "
                                << options[b]->keyword << "=" << options[b]->choices[j].choice << " map "
                                << Join(ours) << " libcups " << Join(cups);
          if (!cups.empty()) ++conflicting;
        }
      }
    }
  }
  return conflicting;
}

TEST(PpdConflictsAgree, OwnFixtures) {
  for (const char* name : {"forms.ppd", "office_mono.ppd", "libcups_forms.ppd"}) {
    SCOPED_TRACE(name);
    // The check is worth something only if conflicts actually occur.
    EXPECT_GT(CheckAgreement(test::FixturePath(name)), 0);
  }
}

TEST(PpdConflictsAgree, ProjectSamplePpds) {
  const std::filesystem::path dir = std::filesystem::path(KQ_SOURCE_DIR) / "examples" / "ppd";
  if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "no sample PPDs";
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".ppd") continue;
    SCOPED_TRACE(entry.path().filename().string());
    CheckAgreement(entry.path().string());
    ++seen;
  }
  if (seen == 0) GTEST_SKIP() << "no sample PPDs";
}

}  // namespace
}  // namespace kq::pde
