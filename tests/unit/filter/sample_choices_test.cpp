// Every choice of the sample PPDs that the driver reads writes its line. Each
// choice runs as a whole job, handed over as CUPS does: the option in the job
// options, and its feature block in the prepared document (where the
// decomposition mode reads it). The table below is the list of those lines;
// a second test holds every shipped PPD to it, so a choice the driver's rules
// do not know cannot be added without the table saying what it writes.
#include <cups/ppd.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/ppd/ppd_file.h"
#include "filter/features/feature_mapping.h"
#include "filter/flow/job_flow.h"
#include "tests/support/mem_stream.h"

namespace kq {
namespace {

struct ChoiceCase {
  std::string ppd;      // file name below examples/ppd
  std::string keyword;  // PPD option
  std::string choice;
  std::vector<std::string> lines;  // header lines, in this order
  std::string with;                // other options the lines depend on
  std::vector<std::string> absent = {};  // texts no header line may hold
};

const char* const kOffice = "kq-c4500-utf8.ppd";
const char* const kLegacy = "kq-m3000-legacy.ppd";
const char* const kProduction = "kq-p9100-production.ppd";
const char* const kBindery = "kq-p9300-bindery.ppd";
const char* const kImage = "kq-c7200-image.ppd";

std::string Attr(const std::string& code, const std::string& value) {
  return "@PJL SET JOBATTR=\"@" + code + "=" + value + "\"";
}
std::string Info(const std::string& text) { return "@PJL COMMENT PRINTJOBINFO " + text; }

// The options every job reads from its job options, whatever the PPD's mode.
const std::set<std::string> kHeaderKeywords = {
    "QZColorMode", "QZTonerSaver", "QZTonerReductionRate", "QZLineWeightAdjustment", "QZStaple",
    "QZPunch",     "QZNumPunchHoles", "QZSignature",       "QZSigVol"};

// Whether the driver writes lines for this option of a PPD: the job options
// above and the perfect binding options always, the options of the feature
// mapping (and the resolution and halftone choices) in decomposition mode.
bool DriverReads(const std::string& keyword, bool decomposition) {
  if (kHeaderKeywords.count(keyword) != 0 || keyword.rfind("QZPBind", 0) == 0) return true;
  if (!decomposition) return false;
  if (keyword == "QZOutputMode" || keyword == "QZHalftone") return true;
  return std::any_of(std::begin(FeaturePPDKeyNameandMarkedValuetoPJLCommand),
                     std::end(FeaturePPDKeyNameandMarkedValuetoPJLCommand),
                     [&](const FeatureMappingRow& row) { return keyword == row.keyword; });
}

std::vector<ChoiceCase> Cases() {
  std::vector<ChoiceCase> c;
  const auto add = [&c](const char* ppd, const std::string& keyword, const std::string& choice,
                        std::vector<std::string> lines, std::string with = "",
                        std::vector<std::string> absent = {}) {
    c.push_back({ppd, keyword, choice, std::move(lines), std::move(with), std::move(absent)});
  };

  // Colour mode: the render line, and the colour line of the job information
  // block where the PPD has one.
  for (const char* ppd : {kOffice, kProduction, kImage}) {
    const bool block = ppd == kOffice || ppd == kProduction;
    add(ppd, "QZColorMode", "Color",
        block ? std::vector<std::string>{"@PJL SET RENDERMODE=COLOR", Info("COLORMODE=COLOR")}
              : std::vector<std::string>{"@PJL SET RENDERMODE=COLOR"});
    add(ppd, "QZColorMode", "Black",
        block ? std::vector<std::string>{"@PJL SET RENDERMODE=GRAYSCALE", Info("COLORMODE=GRAYSCALE")}
              : std::vector<std::string>{"@PJL SET RENDERMODE=GRAYSCALE"});
  }
  add(kLegacy, "QZColorMode", "Black", {"@PJL SET RENDERMODE=GRAYSCALE", Info("COLORMODE=GRAYSCALE")});

  // Toner saver: lower-case "false" and "true" and the three modes.
  const std::vector<std::pair<std::string, std::string>> toner = {
      {"false", "OFF"}, {"true", "ON"}, {"Mode1", "MODE1"}, {"Mode2", "MODE2"}, {"Mode3", "MODE3"}};
  for (const auto& [choice, mode] : toner) {
    add(kOffice, "QZTonerSaver", choice, {"@PJL SET ECONOMODE=" + mode, "@PJL SET REDUCTIONRATE=0"});
    if (choice == "false" || choice == "true") {
      add(kLegacy, "QZTonerSaver", choice, {"@PJL SET ECONOMODE=" + mode, "@PJL SET REDUCTIONRATE=0"});
      add(kProduction, "QZTonerSaver", choice, {"@PJL SET ECONOMODE=" + mode, "@PJL SET REDUCTIONRATE=0"});
    }
  }

  const std::vector<std::pair<std::string, std::string>> weights = {
      {"Weakly2", "2"}, {"Weakly1", "1"}, {"Normal", "0"}, {"Strongly1", "-1"}, {"Strongly2", "-2"}};
  for (const auto& [choice, value] : weights) add(kOffice, "QZLineWeightAdjustment", choice, {Attr("LWAD", value)});

  // Finishing and booklet: the job information block of the office, legacy
  // and production models.
  for (const char* ppd : {kOffice, kLegacy, kProduction}) {
    add(ppd, "QZStaple", "None", {Info("STAPLE=OFF")}, "", {"STAPLEEX"});
    add(ppd, "QZStaple", "UpperLeftSingle", {Info("STAPLE=ON"), Info("STAPLEEX=TOPLEFT")});
    add(ppd, "QZStaple", "LeftDouble", {Info("STAPLE=ON"), Info("STAPLEEX=LEFTDUAL")});
    add(ppd, "QZPunch", "None", {Info("PUNCH=OFF")}, "QZNumPunchHoles=2Holes", {"PUNCHEX"});
    add(ppd, "QZPunch", "Left", {Info("PUNCH=ON"), Info("PUNCHEX=HOLES[TWO]:LOCATION[LEFT]")},
        "QZNumPunchHoles=2Holes");
    add(ppd, "QZPunch", "Top", {Info("PUNCH=ON"), Info("PUNCHEX=HOLES[TWO]:LOCATION[TOP]")}, "QZNumPunchHoles=2Holes");
    add(ppd, "QZNumPunchHoles", "2Holes", {Info("PUNCHEX=HOLES[TWO]:LOCATION[LEFT]")}, "QZPunch=Left");
    add(ppd, "QZNumPunchHoles", "4Holes", {Info("PUNCHEX=HOLES[FOUR]:LOCATION[LEFT]")}, "QZPunch=Left");
    add(ppd, "QZSignature", "None", {Info("BOOKLETTYPE=TYPE[NOBOOKLET]"), Info("SADDLESTAPLE=OFF")}, "QZSigVol=None");
    add(ppd, "QZSignature", "LeftSig",
        {Info("DUPLEXTYPE=TUMBLE"), Info("BOOKLETTYPE=TYPE[NONEDIVIDE]"), Info("ORIENTATION=LANDSCAPE"),
         Info("SADDLESTAPLE=OFF")},
        "QZSigVol=None");
    add(ppd, "QZSignature", "RightSig",
        {Info("DUPLEXTYPE=TUMBLE"), Info("BOOKLETTYPE=TYPE[NONEDIVIDE]"), Info("ORIENTATION=ROTATEDLANDSCAPE"),
         Info("SADDLESTAPLE=OFF")},
        "QZSigVol=None");
    add(ppd, "QZSigVol", "None", {Info("BOOKLETTYPE=TYPE[NONEDIVIDE]")}, "QZSignature=LeftSig");
    add(ppd, "QZSigVol", "5Sheets", {Info("BOOKLETTYPE=TYPE[MANUALDIVIDE]:THRESHOLD[5]")}, "QZSignature=LeftSig");
    add(ppd, "QZSigVol", "10Sheets", {Info("BOOKLETTYPE=TYPE[MANUALDIVIDE]:THRESHOLD[10]")}, "QZSignature=LeftSig");
  }

  // Decomposition mode: resolutions and output modes, input profiles and
  // the twelve density curves, "+3" the darkest.
  for (const char* res : {"600", "1200"}) {
    add(kProduction, "QZOutputMode", std::string(res) + "x" + res,
        {std::string("@PJL SET RESOLUTION=") + res, "@PJL SET BITSPERPIXEL=1", Attr("DRDM", "RASTER")});
  }
  add(kImage, "QZOutputMode", "Standard", {"@PJL SET BITSPERPIXEL=8"}, "", {"RESOLUTION"});
  add(kImage, "QZOutputMode", "HighSpeed", {"@PJL SET BITSPERPIXEL=1"}, "", {"RESOLUTION"});
  add(kImage, "QZRGBInputProfile", "SRGB", {Attr("RGBP", "SRGB")});
  add(kImage, "QZRGBInputProfile", "AdobeRGB", {Attr("RGBP", "ADOBERGB")});
  const std::vector<std::pair<std::string, std::string>> densities = {
      {"Cyan", "C"}, {"Magenta", "M"}, {"Yellow", "Y"}, {"Black", "K"}};
  const std::vector<std::pair<std::string, std::string>> ranges = {{"Low", "L"}, {"Mid", "M"}, {"High", "H"}};
  const char* const steps[] = {"-3", "-2", "-1", "0", "+1", "+2", "+3"};
  for (const char* ppd : {kProduction, kImage}) {
    for (const auto& [colour, c1] : densities) {
      for (const auto& [range, r1] : ranges) {
        for (int i = 0; i < 7; ++i) {
          add(ppd, "QZColorDensity" + colour + range, steps[i], {Attr("AJ" + c1 + r1, std::to_string(i))});
        }
      }
    }
  }

  // Perfect binding: with a binding edge, the bindery model's choices become
  // the printer's binding attributes (A4 body: 2100 by 2970 tenths of a mm).
  const std::string bound = "QZPBindPosition=BindLeft QZPBindPageSize=A4";
  add(kBindery, "QZPBindPosition", "None", {}, "QZPBindPageSize=A4", {"@PB"});
  add(kBindery, "QZPBindPosition", "BindLeft", {Attr("PBRE", "LEFT"), Attr("MSDA", "ROTSEFLAND")});
  add(kBindery, "QZPBindPosition", "BindRight", {Attr("PBRE", "RIGHT"), Attr("MSDA", "ROTLEFPORT")});
  add(kBindery, "QZPBindPosition", "BindTop", {Attr("PBRE", "TOP"), Attr("MSDA", "ROTSEFLAND")});
  for (const auto& [choice, mode] : std::vector<std::pair<std::string, std::string>>{
           {"None", "OFF"}, {"1EdgeCut", "FACE"}, {"1EdgeCutMinimum", "FACE"}, {"1EdgeSpecifySize", "FACE"},
           {"3EdgeCut", "FULLBLEED"}, {"3EdgeCutMinimum", "FULLBLEED"}, {"3EdgeSpecifySize", "FULLBLEED"}}) {
    add(kBindery, "QZPBindTrimming", choice, {Attr("PBTC", mode)}, bound);
  }
  for (const auto& [choice, keyword] : std::vector<std::pair<std::string, std::string>>{
           {"A3", "A3"}, {"A4", "A4"}, {"A5", "A5"}, {"B5", "JISB5"}, {"Letter", "LETTER"}, {"Tabloid", "LEDGER"}}) {
    add(kBindery, "QZPBindPageSize", choice, {Attr("PBBP", keyword)}, "QZPBindPosition=BindLeft");
  }
  for (const auto& [choice, keyword] : std::vector<std::pair<std::string, std::string>>{
           {"A4", "A4"}, {"A5", "A5"}, {"B5", "JISB5"}, {"Letter", "LETTER"}}) {
    add(kBindery, "QZPBindCutPageSize", choice, {Attr("PBTP", keyword)},
        "QZPBindPosition=BindLeft QZPBindPageSize=A3 QZPBindTrimming=1EdgeSpecifySize");
  }
  for (int mm : {5, 7, 10, 15, 20}) {
    const std::string choice = std::to_string(mm) + "mm";
    add(kBindery, "QZPBindCutPositionFore", choice, {Attr("PBTW", std::to_string(2100 - 10 * mm))},
        bound + " QZPBindTrimming=3EdgeCut");
    add(kBindery, "QZPBindCutPositionTop", choice, {Attr("PBTH", std::to_string(2970 - 20 * mm))},
        bound + " QZPBindTrimming=3EdgeCut");
  }
  // Fine adjustments, -2 to 2; the cover's vertical one is turned for a
  // left binding edge.
  const std::vector<std::pair<std::string, std::string>> adjustments = {
      {"QZPBindCutPageAdjustmentFore", "PBAW"}, {"QZPBindCutPageAdjustmentTB", "PBAH"},
      {"QZPBindCutPositionAdjustmentTB", "PBAV"}, {"QZPBindRotationAdjustTop", "PBAT"},
      {"QZPBindRotationAdjustBot", "PBAB"},      {"QZPBindRotationAdjustFore", "PBAF"},
      {"QZPBindCoverAdjustX", "PBAX"},            {"QZPBindCoverAdjustY", "PBAY"}};
  for (const auto& [keyword, code] : adjustments) {
    for (int v = -2; v <= 2; ++v) {
      const int sent = keyword == "QZPBindCoverAdjustY" ? -v : v;
      add(kBindery, keyword, std::to_string(v), {Attr(code, std::to_string(sent))}, bound);
    }
  }
  for (const auto& [choice, keyword] : std::vector<std::pair<std::string, std::string>>{
           {"A3", "A3"}, {"Tabloid", "LEDGER"}, {"DL", "LEDGER"}, {"SRA3", "SA3"}}) {
    add(kBindery, "QZPBindCoverPageSize", choice, {Attr("PBCP", keyword)}, bound);
  }
  for (const auto& [choice, keyword] : std::vector<std::pair<std::string, std::string>>{
           {"Stationary", "NORMAL"}, {"ThickPaper", "THICK"}, {"ThickPaper2", "SUPERTHICK"},
           {"CoatingPaper1", "COATEDPAPER"}}) {
    add(kBindery, "QZPBindCoverMediaType", choice, {Attr("PBCQ", keyword)}, bound);
  }
  for (const auto& [choice, keyword] : std::vector<std::pair<std::string, std::string>>{
           {"White", "WHITE"}, {"Blue", "BLUE"}, {"Yellow", "YELLOW"}, {"Ivory", "IVORY"}}) {
    add(kBindery, "QZPBindCoverMediaColor", choice, {Attr("PBCC", keyword)}, bound);
  }
  for (const auto& [choice, keyword] : std::vector<std::pair<std::string, std::string>>{
           {"AutoTray", "AUTO"}, {"1stTray", "INTRAY1"}, {"2ndTray", "INTRAY2"}, {"MSI", "INTRAY5"},
           {"PBindInserter", "INTRAY9"}}) {
    add(kBindery, "QZPBindCoverPaperTray", choice, {Attr("PBCT", keyword)}, bound);
  }
  return c;
}

std::string SamplePpd(const std::string& name) { return std::string(KQ_SOURCE_DIR) + "/examples/ppd/" + name; }

// Runs one job in-process as CUPS starts the filter: the PPD in the
// environment, the options as argument 5, the document as a file. Returns
// the printer stream.
std::string RunJobOn(const std::string& ppd, const std::string& options, const std::string& document, int* status) {
  const std::string path = "/tmp/kq-sample-choices-" + std::to_string(getpid()) + ".ps";
  std::ofstream(path, std::ios::binary) << document;
  setenv("PPD", ppd.c_str(), 1);
  setenv("KQ_HOSTNAME", "host", 1);
  unsetenv("KQ_JOBCOPY_FLAG");
  FilterJob job;
  test::MemStream out, err;
  const char* argv[] = {"jobfilter", "42", "alice", "Choices", "1", options.c_str(), path.c_str()};
  *status = job.Init(7, argv) ? -1 : -2;
  job.output.out = out.fp();
  job.output.err = err.fp();
  if (*status == -1) *status = RunJob(job);
  unsetenv("PPD");
  unsetenv("KQ_HOSTNAME");
  std::remove(path.c_str());
  return out.str();
}

// The lines of the PJL header, up to the language switch, without line ends.
std::vector<std::string> HeaderLines(const std::string& stream) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < stream.size()) {
    size_t end = stream.find('\n', start);
    if (end == std::string::npos) end = stream.size();
    std::string line = stream.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "@PJL ENTER LANGUAGE=POSTSCRIPT") break;
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

TEST(SampleChoices, WriteTheirDocumentedLines) {
  for (const ChoiceCase& cc : Cases()) {
    SCOPED_TRACE(cc.ppd + " " + cc.keyword + "=" + cc.choice);
    PpdFile ppd(SamplePpd(cc.ppd));
    ASSERT_NE(ppd.Get(), nullptr);
    EXPECT_NE(ppdFindChoice(ppdFindOption(ppd.Get(), cc.keyword.c_str()), cc.choice.c_str()), nullptr)
        << "the PPD does not offer the choice";

    int status = -1;
    const std::string stream = RunJobOn(SamplePpd(cc.ppd), cc.keyword + "=" + cc.choice + (cc.with.empty() ? "" : " " + cc.with),
                                        "%!PS-Adobe-3.0\n%%BeginSetup\n%%BeginFeature: *" + cc.keyword + " " + cc.choice +
                                            "\n%%EndFeature\n%%EndSetup\n%%Page: 1 1\nshowpage\n%%EOF\n",
                                        &status);
    EXPECT_EQ(status, 0);
    const std::vector<std::string> header = HeaderLines(stream);
    auto at = header.begin();
    for (const std::string& line : cc.lines) {
      at = std::find(at, header.end(), line);
      if (at == header.end()) {
        ADD_FAILURE() << "no line " << line << " (in this order) in the header:\n" << stream.substr(0, 2000);
        break;
      }
    }
    for (const std::string& text : cc.absent) {
      for (const std::string& line : header) EXPECT_EQ(line.find(text), std::string::npos) << line;
    }
  }
}

// Every shipped PPD: each choice of an option the driver reads is in the
// table, so each has a documented line.
TEST(SampleChoices, TheTableCoversEveryChoiceTheDriverReads) {
  std::set<std::string> covered;
  for (const ChoiceCase& c : Cases()) covered.insert(c.ppd + " " + c.keyword + " " + c.choice);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(KQ_SOURCE_DIR) + "/examples/ppd")) {
    if (entry.path().extension() != ".ppd") continue;
    ++files;
    const std::string name = entry.path().filename().string();
    PpdFile ppd(entry.path().string());
    ASSERT_NE(ppd.Get(), nullptr) << name;
    const bool decomposition = ppd.AttrIs("QZPSDecompMode", "1");
    int readable = 0;
    for (int i = 0; i < ppd.Get()->num_groups; ++i) {
      const ppd_group_t& group = ppd.Get()->groups[i];
      for (int j = 0; j < group.num_options; ++j) {
        const ppd_option_t& option = group.options[j];
        if (!DriverReads(option.keyword, decomposition)) continue;
        for (int k = 0; k < option.num_choices; ++k) {
          ++readable;
          EXPECT_EQ(covered.count(name + " " + option.keyword + " " + option.choices[k].choice), 1u)
              << name << ": " << option.keyword << " " << option.choices[k].choice << " has no documented line";
        }
      }
    }
    EXPECT_GT(readable, 0) << name << " has no option the driver reads";
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace kq
