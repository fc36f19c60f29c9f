// The watermark panel through pde-host, as a user drives it: watermarks
// created, edited, renamed and deleted in the editor, remembered per printer
// across runs, the 32-entry limit, the editor's field rules, the WMARK keys
// of the options line, and that line printed by jobfilter.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "pde/platform/images.h"
#include "tests/support/case_name.h"
#include "tests/support/pde_host.h"

namespace {

using kq::test::HostRun;
using kq::test::TempDir;
using nlohmann::json;

// The colour PPD offers picture watermarks and the legacy one offers text only, which the hiding
// test depends on.
const std::string kColourPpd = KQ_SOURCE_DIR "/examples/ppd/kq-c4500-utf8.ppd";   // pictures offered
const std::string kLegacyPpd = KQ_SOURCE_DIR "/examples/ppd/kq-m3000-legacy.ppd";  // text only
const std::string kPages = KQ_SOURCE_DIR "/examples/documents/page_procedures.ps";
// Option() prepends kPrefix, so the tests use short key names.
constexpr const char* kPrefix = "com.korvane.vq.tqa.printsettings.";

// kList and kColor share 1003, and kDelete and kPictureRadio share 1005. The first line's tags are
// used on the panel and the rest in the editor, as the scripts order their steps.
enum Tag : int {
  kList = 1003, kEdit = 1004, kDelete = 1005, kNew = 1006, kOnlyFirst = 1009,
  kTextRadio = 1001, kTextField = 1002, kColor = 1003, kPictureRadio = 1005, kPictureName = 1006,
  kChooseFile = 1007, kAngleField = 1010, kDensityField = 1014, kScaleSlider = 1017, kHInch = 1022,
  kInchRadio = 1027, kCenter = 1029, kHMm = 1122, kVMm = 1125, kFontList = 1202, kName = 2000,
};

// A script is one JSON object per line.
std::string Step(const json& j) { return j.dump() + "\n"; }
std::string Set(int tag, const json& value) { return Step({{"set", tag}, {"value", value}}); }
std::string Press(const json& target) { return Step({{"press", target}}); }
const std::string kOpen = Step({{"open", "WaterMarkKind"}});
// Each show records a snapshot of the controls, and Control(n, tag) reads the n-th one.
const std::string kShow = Step({{"show", true}});
const std::string kPrint = Step({{"print", true}});

// New, the name and text typed, `more` steps in the editor, OK.
std::string Create(const std::string& name, const std::string& text, const std::string& more = "") {
  // kNew opens the editor, the fields are typed, and OK closes it and stores the watermark.
  return Press(kNew) + Set(kName, name) + Set(kTextField, text) + more + Press("OK");
}

std::string Option(const HostRun& r, const std::string& name) { return r.Option(kPrefix + name); }

std::vector<std::string> Items(const json& list) {
  std::vector<std::string> titles;
  for (const json& item : list["items"]) titles.push_back(item["title"]);
  return titles;
}

// Every run of a test shares one private configuration folder: the
// watermark store lives there, per printer.
class WatermarkPanel : public ::testing::Test {
 protected:
  // The configuration folder is per test, so each test starts with an empty watermark store while
  // several Host runs in one test share it.
  void SetUp() override { setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1); }

  HostRun Host(const std::string& script, const std::string& ppd = kColourPpd, const std::string& args = "") {
    kq::test::HostCall call;
    call.ppd = ppd;
    call.plugins = KQ_PLUGIN_DIR;
    call.script = script;
    call.args = args;
    HostRun r = kq::test::RunPdeHost(call);
    // A pde-host warning or a non-zero exit fails the test.
    EXPECT_EQ(r.err.find("pde-host: warning:"), std::string::npos) << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    return r;
  }

  TempDir config_;
};

TEST_F(WatermarkPanel, EmptyStoreOffersOnlyNoneAndWritesOnlyTheControlKeys) {
  // With no watermarks the list holds only None, Edit and Delete are disabled, and the text key is
  // left out entirely.
  const HostRun r = Host(kOpen + kShow + kPrint);
  EXPECT_EQ(Items(r.Control(0, kList)), std::vector<std::string>{"None"});
  EXPECT_FALSE(r.Control(0, kEdit)["enabled"].get<bool>());
  EXPECT_FALSE(r.Control(0, kDelete)["enabled"].get<bool>());
  EXPECT_EQ(Option(r, "WMARKNameTicket"), "");
  EXPECT_EQ(Option(r, "WMARKOptionsTicket"), "1");
  EXPECT_EQ(Option(r, "WMARKOnlyFirstTicket"), "0");
  EXPECT_FALSE(r.doc["options"].contains(std::string(kPrefix) + "WMARKTextTicket"));
}

// (a\(b\)c) in the print settings' escaped text form (it holds a backslash).
constexpr const char* kEscapedText = "/40/97/92/40/98/92/41/99/41";

TEST_F(WatermarkPanel, TextWatermarkKeysInTheirForms) {
  // Colour {0, 0, 1}, angle 30, density 60, font item 2 (Helvetica), inch units, and a horizontal
  // offset of -1.5 inches, which is 1.5 × 72 = 108 points and so gives "-108.00".
  const std::string editor = Set(kColor, json::array({0, 0, 1})) + Set(kAngleField, "30") +
                             Set(kDensityField, "60") + Set(kFontList, 2) + Set(kInchRadio, 1) + Set(kHInch, "-1.5");
  const HostRun r = Host(kOpen + Create("Draft", "a(b)c", editor) + kPrint);
  // Paper 595 × 842 points is A4 portrait. Colours are written with six decimals, and offsets with
  // two.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"WMARKNameTicket", "4472616674"},   {"WMARKTypeTicket", "0"},           {"WMARKColorRTicket", "0.000000"},
      {"WMARKColorBTicket", "1.000000"},   {"WMARKColorATicket", "1.000000"},  {"WMARKFontSizeTicket", "72.000000"},
      {"WMARKAngleTicket", "30"},          {"WMARKDensityTicket", "60"},       {"WMARKScaleTicket", "100"},
      {"WMARKOrientationTicket", "1"},     {"WMARKPaperWidthTicket", "595"},   {"WMARKPaperHeightTicket", "842"},
      {"WMARKFontTicket", "Helvetica"},    {"WMARKFontTypeTicket", "0"},       {"WMARKTextTicket", kEscapedText},
      {"WMARKhOffsetTicket", "-108.00"},   {"WMARKvOffsetTicket", "0.00"},
  };
  for (const auto& [key, value] : expected) EXPECT_EQ(Option(r, key), value) << key;
  // The text box measured in the installed Helvetica, in points.
  for (const char* key : {"WMARKWidthTicket", "WMARKHeightTicket"}) {
    // The text box depends on the installed font, so only its form is checked: a positive number
    // with two decimals.
    EXPECT_TRUE(std::regex_match(Option(r, key), std::regex("[1-9][0-9]*\\.[0-9][0-9]"))) << Option(r, key);
  }
}

TEST_F(WatermarkPanel, SummaryAndRestoreDefaults) {
  const std::string summary = Step({{"summary", "WaterMarkKind"}});
  // Restore returns to None with "first page only" off, and Edit becomes disabled because None is
  // selected.
  const HostRun r = Host(kOpen + Create("Draft", "DRAFT") + Set(kOnlyFirst, 1) + summary + Press("Restore") + summary +
                         kShow);
  const std::vector<json> s = r.Events("summary");
  ASSERT_EQ(s.size(), 2u);
  const json chosen = {{"Watermark:", "Draft"}, {"Print:", "In Front of the Page"}, {"Print on the first page only", "On"}};
  const json none = {{"Watermark:", "None"}, {"Print:", "In Front of the Page"}, {"Print on the first page only", "Off"}};
  EXPECT_EQ(s[0]["summary"]["entries"], chosen);
  EXPECT_EQ(s[1]["summary"]["entries"], none);
  EXPECT_FALSE(r.Control(0, kEdit)["enabled"].get<bool>());
}

TEST_F(WatermarkPanel, WatermarksAreKeptPerPrinterAcrossRuns) {
  // The second run lists the first run's watermarks. The other queue, chosen with --printer, sees
  // none, so the store is kept per printer.
  Host(kOpen + Create("Alpha", "ALPHA") + Create("Beta", "BETA"));
  const HostRun again = Host(kOpen + kShow);
  EXPECT_EQ(Items(again.Control(0, kList)), (std::vector<std::string>{"None", "Alpha", "Beta"}));
  const HostRun other = Host(kOpen + kShow, kColourPpd, "--printer other-queue");
  EXPECT_EQ(Items(other.Control(0, kList)), std::vector<std::string>{"None"});
}

struct EditCase {
  const char* name;
  std::string steps;  // after Alpha and Beta were created, Alpha selected
  std::vector<std::string> items;
  std::string selectedText;  // the text the selected watermark prints, "" for None
};
KQ_CASE_PRINTS_AS_NAME(EditCase)

class Editing : public WatermarkPanel, public ::testing::WithParamInterface<EditCase> {};

TEST_P(Editing, ChangesTheListAndTheStore) {
  const EditCase& c = GetParam();
  Host(kOpen + Create("Alpha", "ALPHA") + Create("Beta", "BETA"));
  // List values are 1-based with None at 1, so 2 selects Alpha and 3 selects Beta.
  const HostRun r = Host(kOpen + Set(kList, 2) + c.steps + kShow + kPrint);
  EXPECT_EQ(Items(r.Control(0, kList)), c.items);
  // The text ticket holds the text in parentheses, and None writes an empty value.
  EXPECT_EQ(Option(r, "WMARKTextTicket"), c.selectedText.empty() ? "" : "(" + c.selectedText + ")");
  // What the store holds is what a later run lists.
  EXPECT_EQ(Items(Host(kOpen + kShow).Control(0, kList)), c.items);
}

// An answer step is queued before the step that raises its prompt: 1 confirms the replace and 2
// cancels it, which leaves the editor open and needs its own Cancel. Deleting the selected entry
// selects the next one, or the previous one when it was last.
const EditCase kEditCases[] = {
    {"EditText", Press(kEdit) + Set(kTextField, "FIRST") + Press("OK"), {"None", "Alpha", "Beta"}, "FIRST"},
    {"Rename", Press(kEdit) + Set(kName, "Gamma") + Press("OK"), {"None", "Gamma", "Beta"}, "ALPHA"},
    {"RenameOntoAnotherConfirmed",
     Press(kEdit) + Step({{"answer", 1}}) + Set(kName, "Beta") + Press("OK"), {"None", "Beta"}, "ALPHA"},
    {"RenameOntoAnotherCancelledKeepsTheEditorOpen",
     Press(kEdit) + Step({{"answer", 2}}) + Set(kName, "Beta") + Press("OK") + Press("Cancel"),
     {"None", "Alpha", "Beta"}, "ALPHA"},
    {"NewWithATakenNameReplacesIt",
     Step({{"answer", 1}}) + Create("Beta", "NEW"), {"None", "Alpha", "Beta"}, "NEW"},
    {"DeleteSelectsTheNextOne", Press(kDelete), {"None", "Beta"}, "BETA"},
    {"DeleteTheLastSelectsTheOneBefore", Set(kList, 3) + Press(kDelete), {"None", "Alpha"}, "ALPHA"},
    {"CancelChangesNothing", Press(kEdit) + Set(kTextField, "LOST") + Press("Cancel"), {"None", "Alpha", "Beta"},
     "ALPHA"},
};
INSTANTIATE_TEST_SUITE_P(WatermarkPanel, Editing, ::testing::ValuesIn(kEditCases),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(WatermarkPanel, ThirtyTwoFillTheListAndTheThirtyThirdIsRefused) {
  std::string script = kOpen;
  // 32 watermarks fill the store. The next New raises Message115 instead of opening an editor, and
  // the list keeps 33 items counting None.
  for (int i = 1; i <= 32; ++i) script += Create("W" + std::to_string(i), "TEXT");
  const HostRun r = Host(script + Press(kNew) + kShow);
  const std::vector<json> alerts = r.Events("alert");
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0]["alert"]["message_key"], "Message115");
  // No editor opened: the shown window is the panel, with its 33 items.
  const std::vector<json> windows = r.Events("window");
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0]["window"], "com.korvane.vq.q27.pde.WaterMarkKind");
  EXPECT_EQ(r.Control(0, kList)["items"].size(), 33u);
  EXPECT_EQ(Host(kOpen + kShow).Control(0, kList)["items"].size(), 33u);
}

struct FieldCase {
  const char* name;
  std::string steps;  // in a new watermark's editor, before OK
  const char* messageKey;
  std::vector<std::string> args;
};
KQ_CASE_PRINTS_AS_NAME(FieldCase)

class FieldRules : public WatermarkPanel, public ::testing::WithParamInterface<FieldCase> {};

// Each rule refuses OK with a single alert and keeps the editor open. On A4 the half width is
// 297.5 points, about 105 mm or 4.1 inches, and the half height is 421 points, about 148 mm. Those
// are the limits in the messages. "-0" and a two-decimal inch value are refused under the same
// width message.
TEST_P(FieldRules, RefuseTheWatermarkWithTheirMessage) {
  const FieldCase& c = GetParam();
  const HostRun r = Host(kOpen + Press(kNew) + c.steps + Press("OK") + kShow);
  const std::vector<json> alerts = r.Events("alert");
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0]["alert"]["message_key"], c.messageKey);
  EXPECT_EQ(alerts[0]["alert"]["args"].get<std::vector<std::string>>(), c.args);
  // The editor stays open.
  EXPECT_EQ(r.Events("window")[0]["window"], "Watermark Edit Windows Title String");
}

// A4 portrait: 595 x 842 points.
const FieldCase kFieldCases[] = {
    {"EmptyName", Set(kName, ""), "Message110", {}},
    {"EmptyText", Set(kTextField, ""), "Message111", {}},
    {"AngleOutOfRange", Set(kAngleField, "361"), "WM Angle Error String", {}},
    {"MillimetresPastTheHalfWidth", Set(kHMm, "106"), "Message22f", {"105", "105"}},
    {"MillimetresPastTheHalfHeight", Set(kVMm, "-149"), "Message22g", {"148", "148"}},
    {"InchesPastTheHalfWidth", Set(kInchRadio, 1) + Set(kHInch, "4.2"), "Message22f", {"4.1", "4.1"}},
    {"MinusZeroInches", Set(kInchRadio, 1) + Set(kHInch, "-0"), "Message22f", {"4.1", "4.1"}},
    {"TwoDecimalsInches", Set(kInchRadio, 1) + Set(kHInch, "1.25"), "Message22f", {"4.1", "4.1"}},
    {"PictureWithoutFile", Set(kPictureRadio, 1), "Message114", {}},
};
INSTANTIATE_TEST_SUITE_P(WatermarkPanel, FieldRules, ::testing::ValuesIn(kFieldCases),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(WatermarkPanel, TextsOutsidePrintableAsciiAreRefusedAtTyping) {
  // A non-ASCII name and a tab in the text are each refused as they are typed, and the name keeps
  // its default "Watermark".
  const HostRun r = Host(kOpen + Press(kNew) + Set(kName, "Caf\u00e9") + Set(kTextField, "tab\there") + kShow);
  const std::vector<json> refused = r.Events("refused");
  ASSERT_EQ(refused.size(), 2u);
  EXPECT_EQ(refused[0]["refused"]["tag"], kName);
  EXPECT_EQ(refused[1]["refused"]["tag"], kTextField);
  EXPECT_EQ(r.Control(0, kName)["value"], "Watermark");
}

TEST_F(WatermarkPanel, EditorShowsTheKindAndUnitItChose) {
  // The first show is a new watermark's editor, in text kind and millimetres. The second comes
  // after switching to inches and to the picture kind.
  const HostRun r = Host(kOpen + Press(kNew) + kShow + Set(kInchRadio, 1) + Set(kPictureRadio, 1) + kShow);
  // Text kind, millimetres: the scale group is hidden, the inch fields too.
  EXPECT_TRUE(r.Control(0, kScaleSlider)["hidden"].get<bool>());
  EXPECT_TRUE(r.Control(0, kHInch)["hidden"].get<bool>());
  EXPECT_FALSE(r.Control(0, kChooseFile)["enabled"].get<bool>());
  // Picture kind: the angle and the text's fields give way to the picture's.
  EXPECT_FALSE(r.Control(1, kScaleSlider)["hidden"].get<bool>());
  EXPECT_TRUE(r.Control(1, kAngleField)["hidden"].get<bool>());
  EXPECT_FALSE(r.Control(1, kTextField)["enabled"].get<bool>());
  EXPECT_FALSE(r.Control(1, kCenter)["enabled"].get<bool>());
  EXPECT_TRUE(r.Control(1, kChooseFile)["enabled"].get<bool>());
  EXPECT_FALSE(r.Control(1, kHInch)["hidden"].get<bool>());
  EXPECT_TRUE(r.Control(1, kHMm)["hidden"].get<bool>());
}

TEST_F(WatermarkPanel, VariantWithoutPicturesHidesThem) {
  // Without pictures even the kind radios are hidden, and the panel reports panel_type 0.
  const HostRun r = Host(kOpen + Press(kNew) + kShow, kLegacyPpd);
  for (int tag : {kTextRadio, kPictureRadio, kPictureName, kChooseFile, kScaleSlider}) {
    EXPECT_TRUE(r.Control(0, tag)["hidden"].get<bool>()) << tag;
  }
  for (const json& panel : r.doc["panels"]) {
    if (panel["plugin"] == "watermarkpde") {
      EXPECT_EQ(panel["panel_type"], 0);
    }
  }
}

// Bold faces are cut to their family name. Value 1 is the first row, Courier, which is the PPD's
// default.
TEST_F(WatermarkPanel, FontListComesFromThePpdThroughTheFontTable) {
  const HostRun r = Host(kOpen + Press(kNew) + kShow);
  const json fonts = r.Control(0, kFontList);
  // Courier-Bold and Helvetica-Bold cut to their family; Times-Roman's row
  // shows its display name; the Japanese font's row too.
  EXPECT_EQ(Items(fonts),
            (std::vector<std::string>{"Courier", "Helvetica", "Times-Roman", "HeiseiMin-W3-78-RKSJ-H"}));
  EXPECT_EQ(fonts["value"], 1);  // the PPD's default font, Courier
}

TEST_F(WatermarkPanel, JapaneseFontPrintsTheTextInHexadecimal) {
  // Font row 4 is the Japanese font, which sets font type 1. The text's bytes are written as hex
  // digits in angle brackets, so its parentheses need no escaping.
  const HostRun r = Host(kOpen + Create("Kanji", "a(b)c", Set(kFontList, 4)) + kPrint);
  EXPECT_EQ(Option(r, "WMARKFontTicket"), "HeiseiMin-W3-78-RKSJ-H");
  EXPECT_EQ(Option(r, "WMARKFontTypeTicket"), "1");
  EXPECT_EQ(Option(r, "WMARKTextTicket"), "<6128622963>");
}

// A small picture file of each kind the chooser may bring.
class Pictures : public WatermarkPanel {
 protected:
  std::string Png() {
    kq::pde::Image image;
    image.width = 4;
    image.height = 2;
    // 4 × 2 pixels with 4 channels make 32 bytes, all set to 0x80.
    image.rgba.assign(4 * 2 * 4, 0x80);
    std::vector<uint8_t> data;
    EXPECT_TRUE(kq::pde::StandardImageIO().Encode(image, kq::pde::ImageType::kPng, &data));
    return files_.Write("logo.png", std::string(data.begin(), data.end()));
  }
  TempDir files_;
};

TEST_F(Pictures, PictureWatermarkIsHandedOverAsABmpCopy) {
  const std::string picture = Png();
  // The file step queues the chooser's answer before Choose File is pressed. The scale of 250 is
  // visible only in the picture kind.
  const std::string editor = Set(kPictureRadio, 1) + Step({{"file", picture}}) + Press(kChooseFile) + kShow +
                             Set(kScaleSlider, 250);
  const HostRun r = Host(kOpen + Press(kNew) + Set(kName, "Logo") + editor + Press("OK") + kPrint);
  EXPECT_EQ(r.Control(0, kPictureName)["value"], "logo.png");
  EXPECT_EQ(Option(r, "WMARKTypeTicket"), "1");
  EXPECT_EQ(Option(r, "WMARKScaleTicket"), "250");
  // A picture's width and height are its pixel size, 4 and 2.
  EXPECT_EQ(Option(r, "WMARKWidthTicket"), "4.000000");
  EXPECT_EQ(Option(r, "WMARKHeightTicket"), "2.000000");
  EXPECT_EQ(Option(r, "WMARKhOffsetTicket"), "0.00");
  // The copy belonged to the dialog: it is gone when the dialog has closed.
  const std::string copy = Option(r, "WMARKFilePathTicket");
  EXPECT_FALSE(copy.empty());
  struct stat st {};
  EXPECT_NE(stat(copy.c_str(), &st), 0);
}

TEST_F(Pictures, FilesThatAreNoPictureAreRefused) {
  // A FIFO, /dev/zero, a text file named .png and a directory are each refused with the same
  // alert, and the picture name stays empty. Opening a FIFO with no writer blocks, and /dev/zero
  // never ends, so reading either to its end would stall the run.
  const std::string fifo = files_.Path("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero"), files_.Write("text.png", "not a picture"),
                                  files_.path()}) {
    const HostRun r = Host(kOpen + Press(kNew) + Set(kPictureRadio, 1) + Step({{"file", path}}) +
                           Press(kChooseFile) + kShow);
    const std::vector<json> alerts = r.Events("alert");
    ASSERT_EQ(alerts.size(), 1u) << path;
    EXPECT_EQ(alerts[0]["alert"]["message_key"], "WM Picture File Error String") << path;
    EXPECT_EQ(r.Control(0, kPictureName)["value"], "") << path;
  }
}

// The options line pde-host printed, given to jobfilter with the PPD and a
// document with the page procedures: the drawing lines on every page, or
// on the first only.
struct PrintCase {
  const char* name;
  bool onlyFirst;
  int drawings;
};
KQ_CASE_PRINTS_AS_NAME(PrintCase)

class PrintedByTheFilter : public WatermarkPanel, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(PrintedByTheFilter, DrawsTheTextLiterally) {
  const PrintCase& c = GetParam();
  kq::test::HostCall call;
  call.ppd = kColourPpd;
  call.plugins = KQ_PLUGIN_DIR;
  // The text holds %, parentheses and a backslash, and the filter must escape the last two for
  // PostScript, as the searched line shows.
  call.script = kOpen + Create("Draft", "50% (draft) \\ copy", Set(kFontList, 2)) +
                (c.onlyFirst ? Set(kOnlyFirst, 1) : "") + kPrint;
  // Without JSON, pde-host's first output line is the options line handed to the filter.
  call.json = false;
  const HostRun line = kq::test::RunPdeHost(call);
  ASSERT_EQ(line.status, 0) << line.err;
  const kq::test::ShellResult job =
      kq::test::Shell("PPD=" + kq::test::Quote(kColourPpd) + " " + KQ_JOBFILTER + " 7 user title 1 " +
                      kq::test::Quote(line.out.substr(0, line.out.find('\n'))) + " " + kq::test::Quote(kPages));
  ASSERT_EQ(job.status, 0) << job.err;
  size_t shows = 0;
  // Moving at one byte past each match counts every drawing once.
  for (size_t at = 0; (at = job.out.find("(50% \\(draft\\) \\\\ copy) show\n", at)) != std::string::npos; ++at) ++shows;
  EXPECT_EQ(shows, static_cast<size_t>(c.drawings));
  EXPECT_NE(job.out.find("/Helvetica 72 selectfont\n"), std::string::npos);
  // The angle was never set, so 45 is the editor's default.
  EXPECT_NE(job.out.find("\n45 rotate\n"), std::string::npos);
}

// EveryPage expects three drawings because the page-procedures document has three pages.
const PrintCase kPrintCases[] = {{"EveryPage", false, 3}, {"FirstPageOnly", true, 1}};
INSTANTIATE_TEST_SUITE_P(WatermarkPanel, PrintedByTheFilter, ::testing::ValuesIn(kPrintCases),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace

namespace {

// The preview: its `view` value, and its picture, where the ink's box is
// wide for angle 0 and square for 45, and the strongest ink is as strong
// as the density lets it be.
struct PreviewCase {
  const char* name;
  int angle;
  int density;
  double minAspect, maxAspect;  // ink box width / height
  int minGreen, maxGreen;       // the strongest red ink's green channel
};
KQ_CASE_PRINTS_AS_NAME(PreviewCase)

class Preview : public WatermarkPanel, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(Preview, DrawsTheTextTurnedAndLightened) {
  const PreviewCase& c = GetParam();
  constexpr int kView = 1033;
  const std::string png = config_.Path("preview.png");
  // The text is red, with the case's angle and density, and the picture step writes the preview to
  // png.
  const HostRun r = Host(kOpen + Press(kNew) + Set(kTextField, "DRAFT") + Set(kFontList, 2) +
                         Set(kColor, json::array({1, 0, 0})) + Set(kAngleField, std::to_string(c.angle)) +
                         Set(kDensityField, std::to_string(c.density)) + kShow +
                         Step({{"picture", kView}, {"file", png}}));
  const json value = r.Control(0, kView)["value"];
  EXPECT_EQ(value["kind"], "text");
  EXPECT_EQ(value["text"], "DRAFT");
  EXPECT_EQ(value["font"], "Helvetica");
  // The preview's page is 120 by 150.
  EXPECT_EQ(value["page"], json::array({120, 150}));
  EXPECT_EQ(value["angle"], c.angle);
  EXPECT_EQ(value["density"], c.density);
  EXPECT_EQ(value["origin"], json::array({0, 0}));
  // A4 is drawn at a quarter: the size whose text is a quarter as wide as at 72.
  EXPECT_EQ(value["size"], 17);

  kq::pde::Image image;
  ASSERT_TRUE(kq::pde::StandardImageIO().Read(png, &image));
  // The sentinels lie outside any image, so the first ink pixel replaces them.
  int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1, green = 255;
  for (uint32_t y = 0; y < image.height; ++y) {
    for (uint32_t x = 0; x < image.width; ++x) {
      const uint8_t* p = &image.rgba[(y * image.width + x) * 4];
      // A pixel counts as red ink when red is above 200 and green is at least 20 lower.
      if (!(p[0] > 200 && p[1] < p[0] - 20)) continue;  // red ink
      left = std::min(left, static_cast<int>(x));
      right = std::max(right, static_cast<int>(x));
      top = std::min(top, static_cast<int>(y));
      bottom = std::max(bottom, static_cast<int>(y));
      green = std::min(green, static_cast<int>(p[1]));
    }
  }
  ASSERT_GE(right, 0) << "no ink";
  // Unrotated text gives a wide ink box with an aspect of 3 to 8, and at 45 degrees the box is
  // near square.
  const double aspect = static_cast<double>(right - left + 1) / (bottom - top + 1);
  EXPECT_GE(aspect, c.minAspect);
  EXPECT_LE(aspect, c.maxAspect);
  // The green ranges fit red mixed with white by density: 255 × 0.75 ≈ 191 at 25, and about 0 at
  // 100.
  EXPECT_GE(green, c.minGreen);
  EXPECT_LE(green, c.maxGreen);
  // The ink is centred on the page centre (the view's centre).
  EXPECT_NEAR((left + right) / 2.0, image.width / 2.0, 3);
  EXPECT_NEAR((top + bottom) / 2.0, image.height / 2.0, 3);
}

const PreviewCase kPreviewCases[] = {
    {"Angle0Density100", 0, 100, 3.0, 8.0, 0, 40},
    {"Angle45Density100", 45, 100, 0.8, 1.25, 0, 40},
    {"Angle0Density25", 0, 25, 3.0, 8.0, 180, 200},
    {"Angle45Density25", 45, 25, 0.8, 1.25, 180, 200},
};
INSTANTIATE_TEST_SUITE_P(WatermarkPanel, Preview, ::testing::ValuesIn(kPreviewCases),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace

namespace {

// A PDF job as CUPS prepares it (pdftops), printed with the options line:
// Ghostscript finds the watermark's text, literally, on every page, or on
// the first only.
class PdfJob : public WatermarkPanel, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(PdfJob, ShowsTheTextOnThePages) {
  const PrintCase& c = GetParam();
  kq::test::HostCall call;
  call.ppd = kColourPpd;
  call.plugins = KQ_PLUGIN_DIR;
  // Angle 0 lays the text horizontally for the text extraction below.
  call.script = kOpen + Create("Draft", "50% (draft) \\ copy", Set(kAngleField, "0")) +
                (c.onlyFirst ? Set(kOnlyFirst, 1) : "") + kPrint;
  call.json = false;
  const HostRun line = kq::test::RunPdeHost(call);
  ASSERT_EQ(line.status, 0) << line.err;

  TempDir work;
  const std::string pdf = work.Path("doc.pdf");
  const std::string ps = work.Path("doc.ps");
  const std::string job = work.Path("job.ps");
  const std::string source = KQ_SOURCE_DIR "/examples/documents/showpage_pages.ps";
  using kq::test::Quote;
  // Ghostscript makes a PDF and pdftops turns it back into PostScript, as CUPS would. With && a
  // failure in either step fails this check.
  ASSERT_EQ(kq::test::Shell("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite -sOutputFile=" + Quote(pdf) + " " +
                            Quote(source) + " && pdftops " + Quote(pdf) + " " + Quote(ps))
                .status,
            0);
  const kq::test::ShellResult stream =
      kq::test::Shell("PPD=" + Quote(kColourPpd) + " " + KQ_JOBFILTER + " 7 user title 1 " +
                      Quote(line.out.substr(0, line.out.find('\n'))) + " " + Quote(ps));
  ASSERT_EQ(stream.status, 0) << stream.err;
  // The PostScript between the line that enters it and the trailer.
  const std::string enter = "@PJL ENTER LANGUAGE=POSTSCRIPT\n";
  const size_t start = stream.out.find(enter);
  const size_t end = stream.out.rfind("\x1b%-12345X");
  ASSERT_TRUE(start != std::string::npos && end != std::string::npos && end > start);
  std::string postscript = stream.out.substr(start + enter.size(), end - start - enter.size());
  // The trailing end-of-job byte 0x04 is dropped before Ghostscript reads the job.
  if (!postscript.empty() && postscript.back() == '\x04') postscript.pop_back();
  work.Write("job.ps", postscript);
  const kq::test::ShellResult text =
      kq::test::Shell("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -sOutputFile=- " + Quote(job));
  ASSERT_EQ(text.status, 0) << text.err;
  size_t found = 0;
  for (size_t at = 0; (at = text.out.find("50% (draft) \\ copy", at)) != std::string::npos; ++at) ++found;
  EXPECT_EQ(found, static_cast<size_t>(c.drawings)) << text.out;
}

INSTANTIATE_TEST_SUITE_P(WatermarkPanel, PdfJob, ::testing::ValuesIn(kPrintCases),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
