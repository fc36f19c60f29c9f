// The text watermark in whole printer streams: the PostScript part, from
// "@PJL ENTER LANGUAGE=POSTSCRIPT" to the trailer, for the sample documents
// of the page-procedure, two-up and showpage shapes, in the normal and the
// decomposition pass. The header belongs to the other features' tests.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/streams/identity_stream_helpers.h"
#include "tests/support/case_name.h"

namespace kq::test {
namespace {

std::string ReadSample(const std::string& name) {
  std::ifstream in(SourcePath("examples/documents/" + name), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The stream from the line that enters PostScript on.
std::string PostScriptPart(const std::string& stream) {
  const size_t at = stream.find(kEnter);
  return at == std::string::npos ? std::string() : stream.substr(at);
}

struct WatermarkCase {
  const char* name;
  const char* ppd;
  const char* document;
  std::string options;
  const char* expected;
};
KQ_CASE_PRINTS_AS_NAME(WatermarkCase)
std::string CaseName(const ::testing::TestParamInfo<WatermarkCase>& info) { return info.param.name; }

class WatermarkStreams : public ::testing::TestWithParam<WatermarkCase> {};
TEST_P(WatermarkStreams, DrawTheTextWhereTheDocumentAllows) {
  const WatermarkCase& wc = GetParam();
  StreamCase c;
  c.ppd = SourcePath(std::string("tests/fixtures/ppd/") + wc.ppd);
  c.options = wc.options;
  c.document = ReadSample(wc.document);
  c.env["KQ_HOSTNAME"] = kHostName;
  const StreamRun run = RunFilter(c);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Printable(PostScriptPart(run.out)), Printable(Expected(wc.expected)));
}

// Text "(DRAFT)" in Helvetica-Bold 48, blue at density 50, in a 200 x 40
// box on portrait A4 without offsets.
const std::string kDraft =
    Options({"WMARKNameTicket=4472616674", "WMARKTypeTicket=0", "WMARKOptionsTicket=1", "WMARKTextTicket=(DRAFT)",
             "WMARKFontTicket=Helvetica-Bold", "WMARKFontSizeTicket=48.000000", "WMARKColorRTicket=0.000000",
             "WMARKColorGTicket=0.000000", "WMARKColorBTicket=1.000000", "WMARKDensityTicket=50",
             "WMARKOrientationTicket=1", "WMARKPaperWidthTicket=595", "WMARKPaperHeightTicket=842",
             "WMARKWidthTicket=200.00", "WMARKHeightTicket=40.00", "WMARKhOffsetTicket=0.00",
             "WMARKvOffsetTicket=0.00"});
const std::string kOnlyFirst = kDraft + " " + Options({"WMARKOnlyFirstTicket=1", "WMARKAngleTicket=0"});
const std::string kEveryPage = kDraft + " " + Options({"WMARKOnlyFirstTicket=0", "WMARKAngleTicket=0"});

const WatermarkCase kCases[] = {
    {"a4_only_first_three_ep_pages", "ps_pass_normal.ppd", "page_procedures.ps", kOnlyFirst,
     "watermark_a4_only_first.txt"},
    {"a4_only_first_decomposition", "ps_pass_decomposition.ppd", "page_procedures.ps", kOnlyFirst,
     "watermark_a4_only_first.txt"},
    {"two_up_angle_45_orientation_2_every_sheet", "ps_pass_normal.ppd", "two_up.ps",
     kDraft + " " + Options({"WMARKOnlyFirstTicket=0", "WMARKAngleTicket=45", "WMARKOrientationTicket=2"}),
     "watermark_two_up_angle_45.txt"},
    {"showpage_pages_through_end_page", "ps_pass_normal.ppd", "showpage_pages.ps", kEveryPage,
     "watermark_showpage_pages.txt"},
    {"showpage_pages_only_first_decomposition", "ps_pass_decomposition.ppd", "showpage_pages.ps", kOnlyFirst,
     "watermark_showpage_only_first.txt"},
    {"text_and_font_that_would_run_as_code", "ps_pass_normal.ppd", "page_procedures.ps",
     kOnlyFirst + " " + Options({"WMARKTextTicket='(X) show quit (Y)'", "WMARKFontTicket='Courier) findfont quit'"}),
     "watermark_hostile_values.txt"},
    {"picture_watermark_draws_nothing", "ps_pass_normal.ppd", "page_procedures.ps",
     kEveryPage + " " + Options({"WMARKTypeTicket=1"}), "watermark_picture.txt"},
};
INSTANTIATE_TEST_SUITE_P(Jobs, WatermarkStreams, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
}  // namespace kq::test
