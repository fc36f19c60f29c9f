// The skeleton panel through pde-host: offered only for a PPD with its
// attribute, its two controls reaching the options line, its summary.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"
#include "tests/support/pde_host.h"

namespace {

using kq::test::HostRun;
using nlohmann::json;

// The options-line key of the panel's check box; its value is "0" with the check box off and "1"
// after control 102 is set to 1.
constexpr const char* kCheckKey = "com.korvane.vq.tqa.printsettings.SkeletonCheckTicketKey";

// The macro is joined to "/ppd/" as an adjacent string literal, so it must expand to a literal;
// only then is the name appended at run time.
std::string Fixture(const std::string& name) { return KQ_FIXTURES_DIR "/ppd/" + name; }

// Runs the script on `ppd` with the skeleton plug-in only.
HostRun Host(const std::string& ppd, const std::string& script) {
  kq::test::HostCall call;
  call.ppd = ppd;
  // Loading only the skeleton plug-in means any panel reported comes from it, which is why the
  // offered case can expect exactly one panel.
  call.plugins = KQ_SKELETON_PLUGIN_DIR;
  call.script = script;
  HostRun r = kq::test::RunPdeHost(call);
  // A layout or string table that cannot be read fails every test.
  EXPECT_EQ(r.err.find("pde-host: warning:"), std::string::npos) << r.err;
  return r;
}

struct OfferCase {
  const char* name;
  const char* ppd;
  bool offered;
};
KQ_CASE_PRINTS_AS_NAME(OfferCase)

class SkeletonOffered : public ::testing::TestWithParam<OfferCase> {};

TEST_P(SkeletonOffered, OnlyForAPpdWithTheAttribute) {
  const OfferCase& c = GetParam();
  // A print-only script is enough to see the panel list, so this test opens nothing.
  const HostRun r = Host(Fixture(c.ppd), "{\"print\": true}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // The PPD without the attribute must produce an empty panel list; nothing else is checked for
  // it.
  if (!c.offered) {
    EXPECT_TRUE(r.doc["panels"].empty());
    return;
  }
  ASSERT_EQ(r.doc["panels"].size(), 1u);
  const json& panel = r.doc["panels"][0];
  EXPECT_EQ(panel["plugin"], "skeletonpde");
  EXPECT_EQ(panel["name"], "Skeleton");
  EXPECT_EQ(panel["kind"], "com.korvane.vq.q27.pde.SkeletonKind");
  // The panel names one PPD option, the list's QZSkeletonChoice.
  EXPECT_EQ(panel["ppd_keys"], (json{"QZSkeletonChoice"}));
}

INSTANTIATE_TEST_SUITE_P(Ppds, SkeletonOffered,
                         ::testing::Values(OfferCase{"WithAttribute", "skeleton.ppd", true},
                                           OfferCase{"WithoutAttribute", "panel_controls.ppd", false}),
                         [](const auto& param) { return std::string(param.param.name); });

struct OptionsCase {
  const char* name;
  const char* steps;       // between opening the panel and printing
  const char* marked;      // the list's choice marked in the PPD
  const char* choiceLine;  // its option in the line ("": the PPD default, left out)
  // Expected value of the check box key in the options line.
  const char* check;
};
KQ_CASE_PRINTS_AS_NAME(OptionsCase)

class SkeletonOptions : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(SkeletonOptions, ControlsWriteTheOptionsLine) {
  const OptionsCase& c = GetParam();
  // The script is newline-separated JSON steps: open the panel by its kind, run the case's steps,
  // then print, so each step string must end in "\n".
  const HostRun r =
      Host(Fixture("skeleton.ppd"), std::string("{\"open\": \"SkeletonKind\"}\n") + c.steps + "{\"print\": true}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.doc["printed"].get<bool>());
  // The PPD's marked choice and the line's entry differ at defaults: "Two" stays marked while the
  // option is left out of the line.
  EXPECT_EQ(r.Marked("QZSkeletonChoice"), c.marked);
  EXPECT_EQ(r.Option("QZSkeletonChoice"), c.choiceLine);
  EXPECT_EQ(r.Option(kCheckKey), c.check);
}

// Setting list 101 to 3 marks and writes "Three"; pressing Restore after changes gives the same
// result as the untouched Defaults case.
INSTANTIATE_TEST_SUITE_P(
    Steps, SkeletonOptions,
    ::testing::Values(OptionsCase{"Defaults", "", "Two", "", "0"},
                      OptionsCase{"BothChanged", "{\"set\": 101, \"value\": 3}\n{\"set\": 102, \"value\": 1}\n",
                                  "Three", "Three", "1"},
                      OptionsCase{"RestoreDefaults",
                                  "{\"set\": 101, \"value\": 1}\n{\"set\": 102, \"value\": 1}\n"
                                  "{\"press\": \"Restore\"}\n",
                                  "Two", "", "0"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SkeletonPanel, ShowsItsControlsAndSummary) {
  const HostRun r = Host(Fixture("skeleton.ppd"),
                         "{\"open\": \"SkeletonKind\"}\n{\"set\": 101, \"value\": 3}\n{\"set\": 102, \"value\": 1}\n"
                         "{\"show\": true}\n{\"summary\": \"SkeletonKind\"}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // Controls are looked up by panel index and control number: 101 is the list, 201 its title text,
  // 104 and 105 the buttons.
  const json list = r.Control(0, 101);
  EXPECT_EQ(list["ppd"], "QZSkeletonChoice");
  EXPECT_EQ(list["items"].size(), 3u);
  EXPECT_EQ(r.Control(0, 201)["title_for"], "QZSkeletonChoice");
  EXPECT_EQ(r.Control(0, 201)["value"], "Skeleton Choice:");
  EXPECT_EQ(r.Control(0, 104)["role"], "Restore");
  EXPECT_EQ(r.Control(0, 105)["role"], "Help");
  const json summary = r.Events("summary").at(0)["summary"];
  // Each summary entry pairs a control's title with the text of its current value: the list at 3
  // shows "Third Choice", the check box at 1 shows "On".
  EXPECT_EQ(summary["entries"], (json{{"Skeleton Choice", "Third Choice"}, {"Driver setting", "On"}}));
  EXPECT_EQ(summary["order"], (json{"Skeleton Choice", "Driver setting"}));
}

}  // namespace
