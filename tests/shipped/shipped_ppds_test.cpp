// The PPDs the package installs: CUPS prepares every job before jobfilter
// (the filter line takes application/vnd.cups-postscript), cupstestppd passes
// them, and each model carries the panel attributes of its class of printer in
// the form the panels read ("variant-help suffix"), so that pde-host offers
// every panel whose plug-in is built.
#include <cups/ppd.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "common/ppd/ppd_file.h"

namespace kq::test {
namespace {

namespace fs = std::filesystem;

// A panel's selecting attribute, its plug-in and the kind pde-host lists.
struct Panel {
  const char* attribute;
  const char* plugin;
  const char* kind;
};
constexpr Panel kPanels[] = {
    {"QZXAccountingSettings", "accountpde", "com.korvane.vq.q27.pde.AccountKind"},
    {"QZXPrintTypeSettings", "accountpde", "com.korvane.vq.q27.pde.PrintTypeKind"},
    {"QZXSpecialPagesSettings", "pagespde", "com.korvane.vq.q27.pde.SpecialPagesKind"},
    {"QZXWatermarkSettings", "watermarkpde", "com.korvane.vq.q27.pde.WaterMarkKind"},
    {"QZXImageOptionsSettings", "imagepde", "com.korvane.vq.q27.pde.ImageOptionsKind"},
    {"QZXFeaturesSettings", "featurespde", "com.korvane.vq.q27.pde.PrintFeaturesKind"},
};

const std::set<std::string> kAllPanels = {"QZXAccountingSettings",   "QZXPrintTypeSettings",
                                          "QZXSpecialPagesSettings", "QZXWatermarkSettings",
                                          "QZXImageOptionsSettings", "QZXFeaturesSettings"};

// The panels each shipped model offers: the colour models every panel, the
// monochrome models every panel but image options (the office model's image
// settings are in the printing features panel's mode Default01).
const std::map<std::string, std::set<std::string>> kModelPanels = {
    {"kq-c4500-utf8.ppd", kAllPanels},
    {"kq-c7200-image.ppd", kAllPanels},
    {"kq-m3000-legacy.ppd",
     {"QZXAccountingSettings", "QZXPrintTypeSettings", "QZXSpecialPagesSettings", "QZXWatermarkSettings",
      "QZXFeaturesSettings"}},
    {"kq-p9100-production.ppd", kAllPanels},
    {"kq-p9300-bindery.ppd",
     {"QZXAccountingSettings", "QZXPrintTypeSettings", "QZXSpecialPagesSettings", "QZXWatermarkSettings",
      "QZXFeaturesSettings"}},
};

std::vector<fs::path> ShippedPpds() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(KQ_SOURCE_DIR "/examples/ppd")) {
    if (entry.path().extension() == ".ppd") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Runs a shell command; its standard output and exit status.
std::pair<std::string, int> RunCommand(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return {"", -1};
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  const int status = pclose(p);
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

std::string Quoted(const std::string& text) {
  std::string q = "'";
  for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class ShippedPpd : public ::testing::TestWithParam<fs::path> {
 protected:
  void SetUp() override {
    ppd_.SetPath(GetParam().string());
    ASSERT_NE(ppd_.Get(), nullptr) << GetParam();
  }
  std::string Name() const { return GetParam().filename().string(); }
  PpdFile ppd_;
};

TEST_P(ShippedPpd, HandsJobfilterThePostScriptCupsPrepared) {
  int filters = 0;
  for (const char* name : {"cupsFilter2", "cupsFilter"}) {
    for (ppd_attr_t* a = ppdFindAttr(ppd_.Get(), name, nullptr); a != nullptr; a = ppdFindNextAttr(ppd_.Get(), name, nullptr)) {
      ++filters;
      const std::string value = a->value != nullptr ? a->value : "";
      EXPECT_EQ(value.rfind("application/vnd.cups-postscript ", 0), 0u) << Name() << ": *" << name << ": " << value;
      EXPECT_EQ(value.substr(value.find_last_of(' ') + 1), "jobfilter") << Name() << ": " << value;
    }
  }
  EXPECT_GT(filters, 0) << Name() << " names no filter";
}

TEST_P(ShippedPpd, PassesCupstestppd) {
  // The filter the PPD names, installed below a private root.
  char dir[] = "/tmp/kq-cupstestppd.XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const fs::path root(dir);
  fs::create_directories(root / "usr/lib/cups/filter");
  fs::copy_file(JOBFILTER_PATH, root / "usr/lib/cups/filter/jobfilter");
  const auto [out, status] = RunCommand("cupstestppd -R " + Quoted(root.string()) + " " + Quoted(GetParam().string()) + " 2>&1");
  fs::remove_all(root);
  EXPECT_EQ(status, 0) << out;
}

TEST_P(ShippedPpd, CarriesThePanelsOfItsClassInFullForm) {
  const auto model = kModelPanels.find(Name());
  ASSERT_NE(model, kModelPanels.end()) << Name() << " is not listed with the panels of its class";
  // Variant, "-", help suffix: the panels find their layout by the first
  // part and their help pages by the second.
  const std::regex full("[A-Za-z]+[0-9]+-[0-9]+");
  // The printing features panel reads its product mode from the whole value.
  const std::regex mode("Default0[0-3]");
  for (const Panel& panel : kPanels) {
    const char* value = ppd_.AttrValue(panel.attribute);
    if (model->second.count(panel.attribute) == 0) {
      EXPECT_EQ(value, nullptr) << Name() << ": " << panel.attribute;
      continue;
    }
    ASSERT_NE(value, nullptr) << Name() << " lacks " << panel.attribute;
    const bool features = std::string(panel.attribute) == "QZXFeaturesSettings";
    EXPECT_TRUE(std::regex_match(value, features ? mode : full)) << Name() << ": " << panel.attribute << " \"" << value << "\"";
  }
  if (const char* layout = ppd_.AttrValue("QZXLayoutSettings")) {
    EXPECT_TRUE(std::regex_match(layout, full)) << Name() << ": QZXLayoutSettings \"" << layout << "\"";
  }
}

// Each panel whose plug-in the build made is offered, with its translated
// name (no string table is named that the bundles lack).
TEST_P(ShippedPpd, OffersEveryBuiltPanel) {
  const auto model = kModelPanels.find(Name());
  ASSERT_NE(model, kModelPanels.end());
  const std::string config = fs::temp_directory_path() / ("kq-shipped-" + std::to_string(getpid()));
  const auto [out, status] = RunCommand("XDG_CONFIG_HOME=" + Quoted(config) + " KQ_SHARED_PREFS_DIR=" + Quoted(config) + " " +
                                 Quoted(PDE_HOST) + " --ppd " + Quoted(GetParam().string()) + " --plugins " +
                                 Quoted(KQ_PLUGIN_DIR) + " --list");
  fs::remove_all(config);
  ASSERT_EQ(status, 0) << out;
  int built = 0;
  for (const Panel& panel : kPanels) {
    if (!fs::exists(fs::path(KQ_PLUGIN_DIR) / (std::string(panel.plugin) + ".so"))) continue;
    ++built;
    const bool offered = out.find(std::string(panel.kind) + "\t") != std::string::npos;
    EXPECT_EQ(offered, model->second.count(panel.attribute) == 1) << Name() << ": " << panel.kind << "\n" << out;
  }
  EXPECT_GT(built, 0) << "no panel plug-in in " << KQ_PLUGIN_DIR;
  EXPECT_EQ(out.find("no translation"), std::string::npos) << Name() << ":\n" << out;
}

INSTANTIATE_TEST_SUITE_P(Package, ShippedPpd, ::testing::ValuesIn(ShippedPpds()), [](const auto& testCase) {
  std::string name = testCase.param.stem().string();
  for (char& c : name) {
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
});

}  // namespace
}  // namespace kq::test
