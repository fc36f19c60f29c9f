// A stored watermark all the way to the page: read back from the store,
// reduced to ticket values, flattened into job options as the dialog host
// does, and drawn by jobfilter. With the machine's fonts, Ghostscript's bbox
// device shows that the measured box is the printed one: the ink is centred
// on the page.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "pde/platform/print_settings.h"
#include "pde/plugins/watermarkpde/model/watermark_keys.h"
#include "pde/plugins/watermarkpde/model/watermark_store.h"
#include "pde/plugins/watermarkpde/model/watermark_ticket.h"
#include "tests/streams/harness.h"
#include "tests/support/case_name.h"

namespace kq::pde::watermarkpde {
namespace {

using kq::test::RunFilter;
using kq::test::SourcePath;
using kq::test::StreamCase;
using kq::test::StreamRun;

constexpr const char* kPrinter = "Office_C4500";
const PageFormat kA4{595, 842, 1};

// A store holding `record` and another watermark, saved and read back.
WatermarkRecord StoredAndReadBack(const WatermarkRecord& record) {
  WatermarkStore store;
  WatermarkRecord other;
  other.name = "Other";
  other.text = "OTHER";
  EXPECT_TRUE(store.Put(other));
  EXPECT_TRUE(store.Put(record));
  MemoryPreferences prefs;
  EXPECT_TRUE(store.Save(prefs, kPrinter));
  const WatermarkStore read = WatermarkStore::Load(prefs, kPrinter);
  const std::optional<size_t> at = read.FindName(record.name);
  EXPECT_TRUE(at);
  return at ? read.Records()[*at] : WatermarkRecord{};
}

// The job options of a print with `record` chosen: the panel's control keys
// and the watermark's ticket values.
std::string JobOptions(const WatermarkRecord& record, const Fonts& fonts, bool onlyFirst) {
  HeadlessPrintSettings settings;
  settings.SetValue(kNameTicket, NameTicketValue(record.name), false);
  settings.SetValue(kOptionsTicket, "1", false);
  settings.SetValue(kOnlyFirstTicket, onlyFirst ? "1" : "0", false);
  EXPECT_TRUE(WriteWatermarkTicket(&settings, WatermarkTicketValues(record, kA4, fonts)));
  return FlattenToCupsOptions(settings);
}

StreamRun Print(const std::string& options, const std::string& document) {
  StreamCase c;
  c.ppd = SourcePath("tests/fixtures/ppd/ps_pass_normal.ppd");
  c.options = options;
  c.document = document;
  return RunFilter(c);
}

std::string ReadSample(const std::string& name) {
  std::ifstream in(SourcePath("examples/documents/" + name), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(WatermarkPrintTest, StoredWatermarkIsDrawnOnEveryPageWithItsTextLiteral) {
  WatermarkRecord r;
  r.name = "Copy (50%)";
  r.text = "50% (a\\b)";
  r.fontName = "Courier";
  r.red = 1;
  r.density = 50;
  r.angle = 0;
  r.unit = OffsetUnit::Inch;
  r.hOffsetInch = 10;
  r.vOffsetInch = -5;
  HeadlessFonts fonts;  // every byte 0.6 em, the height 1 em
  const std::string document = ReadSample("page_procedures.ps");

  // 9 bytes of Courier at 72 points: a 388.80 x 72 box, moved one inch
  // right and half an inch down from the centre of A4.
  const std::string drawing =
      "pgsave restore /pgsave save store gsave\n"
      "1.00 0.50 0.50 setrgbcolor\n"
      "/Courier 72 selectfont\n"
      "175.10 349.00 moveto\n"
      "0 rotate\n"
      "(50% \\(a\\\\b\\)) show\n"
      "grestore\n"
      "ep\n";
  const StreamRun every = Print(JobOptions(StoredAndReadBack(r), fonts, false), document);
  EXPECT_EQ(every.status, 0) << every.err;
  EXPECT_EQ(Count(every.out, drawing), 3u) << kq::test::Printable(every.out);

  const StreamRun first = Print(JobOptions(StoredAndReadBack(r), fonts, true), document);
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(Count(first.out, drawing), 1u);
}

// A blank A4 page: whatever ink it has is the watermark's.
const std::string kBlankPage =
    "%!PS-Adobe-3.0\n%%Pages: 1\n%%BoundingBox: 0 0 595 842\n%%EndComments\n"
    "%%BeginProlog\n/pgsave 0 def\n/bp { /pgsave save store } bind def\n/ep { pgsave restore showpage } bind def\n"
    "%%EndProlog\n%%BeginSetup\n<</PageSize[595 842]>>setpagedevice\n%%EndSetup\n"
    "%%Page: 1 1\n%%BeginPageSetup\nbp\n%%EndPageSetup\nep\n%%Trailer\n%%EOF\n";

// The PostScript of a printer stream: after the line that enters
// PostScript, before the end-of-document byte and the trailer.
std::string PostScriptOf(const std::string& stream) {
  const size_t start = stream.find(kq::test::kEnter);
  const size_t end = stream.rfind("\x1b%-12345X");
  if (start == std::string::npos || end == std::string::npos || end < start) return {};
  std::string ps = stream.substr(start + kq::test::kEnter.size(), end - start - kq::test::kEnter.size());
  if (!ps.empty() && ps.back() == '\x04') ps.pop_back();
  return ps;
}

struct InkBox {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool found = false;
};

// The inked box of the first page, by Ghostscript's bbox device.
InkBox InkedBox(const std::string& postscript) {
  const std::string dir = kq::test::MakeTempDir();
  const std::string path = dir + "/page.ps";
  std::ofstream(path, std::ios::binary) << postscript;
  const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox " + path + " 2>&1";
  InkBox box;
  if (FILE* gs = popen(command.c_str(), "r")) {
    char line[256];
    while (fgets(line, sizeof line, gs) != nullptr) {
      if (!box.found &&
          sscanf(line, "%%%%HiResBoundingBox: %lf %lf %lf %lf", &box.x0, &box.y0, &box.x1, &box.y1) == 4) {
        box.found = true;
      }
    }
    pclose(gs);
  }
  std::remove(path.c_str());
  std::remove(dir.c_str());
  return box;
}

struct CentreCase {
  const char* name;
  const char* font;  // display name of the font list
  const char* text;
  int angle;
  double allowance;  // points
};
KQ_CASE_PRINTS_AS_NAME(CentreCase)

class InkCentre : public ::testing::TestWithParam<CentreCase> {};
TEST_P(InkCentre, SitsOnThePageCentreWithTheMachinesFonts) {
  const CentreCase& c = GetParam();
  WatermarkRecord r;
  r.name = "Centre";
  r.text = c.text;
  r.fontName = c.font;
  r.angle = c.angle;
  r.density = 100;
  const LinuxFonts fonts;
  const StreamRun run = Print(JobOptions(StoredAndReadBack(r), fonts, false), kBlankPage);
  ASSERT_EQ(run.status, 0) << run.err;
  const InkBox ink = InkedBox(PostScriptOf(run.out));
  ASSERT_TRUE(ink.found) << "no ink found by gs";
  EXPECT_NEAR((ink.x0 + ink.x1) / 2, 297.5, c.allowance) << ink.x0 << " " << ink.x1;
  EXPECT_NEAR((ink.y0 + ink.y1) / 2, 421, c.allowance) << ink.y0 << " " << ink.y1;
}
// Upright, the ink box is the measured box but for the side bearings (the
// first and last letters' blank edges, up to 0.08 em each) and the round
// letters' overshoot: within 3 points for a 72-point text. A measure 3
// percent off moves a 500-point text by 7 points. Turned by 45 degrees the
// axis-parallel ink box also depends on the shape of the first and last
// letters: within 5 points for a 72-point text.
const CentreCase kCentreCases[] = {
    {"helvetica_0", "Helvetica", "CONFIDENTIAL", 0, 3},
    {"courier_0", "Courier", "CONFIDENTIAL", 0, 3},
    {"times_0", "Times-Roman", "CONFIDENTIAL", 0, 3},
    {"avant_garde_0", "AvantGarde-Book", "DRAFT", 0, 3},
    {"bookman_0", "Bookman-Demi", "DRAFT", 0, 3},
    {"century_schoolbook_0", "NewCenturySchlbk-Roman", "DRAFT", 0, 3},
    {"palatino_0", "Palatino-Roman", "DRAFT", 0, 3},
    {"arial_0", "ArialMT", "DRAFT", 0, 3},
    {"helvetica_45", "Helvetica", "DRAFT", 45, 5},
    {"courier_45", "Courier", "DRAFT", 45, 5},
    {"times_45", "Times-Roman", "DRAFT", 45, 5},
    {"avant_garde_45", "AvantGarde-Book", "DRAFT", 45, 5},
    {"arial_45", "ArialMT", "DRAFT", 45, 5},
};
INSTANTIATE_TEST_SUITE_P(WatermarkPrintTest, InkCentre, ::testing::ValuesIn(kCentreCases),
                         [](const ::testing::TestParamInfo<CentreCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace kq::pde::watermarkpde
