// The watermark's insertions at the PostScript events: the page procedures
// form, the EndPage form for documents without them, and only-first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filter/features/hooks.h"
#include "filter/features/watermark.h"
#include "tests/unit/features/job_under_test.h"
#include "tests/support/case_name.h"

namespace kq::test {
namespace {

// Checks what the watermark writes into a PostScript stream for each event raised while passing
// through one document. Insertions feeds a list of event numbers to the filter hook, and two
// negative pseudo-events stand for prolog lines that define a save object. The expected outputs
// are built from shared string pieces: the prolog procedure set, the page-begin call, the per-page
// drawing that restores a save object, and the EndPage procedure form. The later tests cover
// prolog-line recognition and how the font size and other ticket values are read from the job
// options.
constexpr int kBeginProlog = kPsEventBeginProlog;
constexpr int kBp = kPsEventBp;
constexpr int kPageSetupEnd = kPsEventEndPageSetup;
constexpr int kEp = kPsEventEp;
constexpr int kEndp = kPsEventEndp;
// Not events: prolog lines of the document that define the save objects of
// its page procedures.
constexpr int kDefinesPgsave = -1;
// Both markers are negative so they cannot collide with real event numbers; Insertions turns each
// into a WatermarkNotePrologLine call instead of an event.
constexpr int kDefinesPm = -2;

// Written once at kBeginProlog whenever a drawing form is possible; the no_prolog case shows the
// EndPage form can still appear without it.
const std::string kProlog =
    "userdict/qzqInfo 2 dict dup begin\n/qzqpgsave 0 def\n/qzqbp{/qzqpgsave save restore pop} bind def\nput\n";
const std::string kPageBegin = "qzqbp\n";
const std::string kDrawing =
    "0.50 0.50 1.00 setrgbcolor\n/Helvetica-Bold 48 selectfont\n197.50 401.00 moveto\n0 rotate\n(DRAFT) show\n";
// Restores the page's save object and saves it again before drawing inside gsave/grestore, so the
// page procedure's own later restore still finds a valid save object.
const std::string kEpDrawing = "pgsave restore /pgsave save store gsave\n" + kDrawing + "grestore\n";
// The same shape as kEpDrawing but for pm, which the endp form needs.
const std::string kEndpDrawing = "pm restore /pm save store gsave\n" + kDrawing + "grestore\n";
// Keeps the current matrix and clip path across setpagedevice, which resets them, and wraps the
// whole installation in a mark and stopped/cleartomark so an interpreter error leaves the stack as
// it was. The new EndPage draws only when the reason code is not 2 and the shared qzqdone flag is
// still false, then calls the previous EndPage.
const std::string kEndPageHead =
    "[{\n"
    "matrix currentmatrix clippath false upath newpath\n"
    "currentglobal true setglobal 1 dict dup/qzqdone false put exch setglobal\n"
    "{exch dup 2 ne 2 index/qzqdone get not and{gsave initgraphics\n" +
    kDrawing;
const std::string kEndPageTail =
    "currentpagedevice/EndPage get/exec load 5 array astore cvx\n"
    "<</EndPage 3 -1 roll>>systemdict/setpagedevice get exec\n"
    "exch setmatrix uappend clip newpath\n"
    "} stopped cleartomark\n";
// Never sets qzqdone, so it draws on every page end.
const std::string kEndPageEvery = kEndPageHead + "grestore}if exch pop}/exec load\n" + kEndPageTail;
// Sets qzqdone to true after the first drawing, so later pages skip the watermark.
const std::string kEndPageOnce = kEndPageHead + "grestore 1 index/qzqdone true put}if exch pop}/exec load\n" + kEndPageTail;

// A text watermark on A4 with every drawn value set.
void SetWatermark(PsOptionWatermark& w, int32_t onlyFirst) {
  // The name must be non-empty for anything to be written; the test
  // NothingWithoutANameOrForAPicture clears it to check this.
  w.name.set("4472616674");
  w.type = kWatermarkTypeText;
  w.onlyFirst = onlyFirst;
  w.text.set("(DRAFT)");
  w.font.set("Helvetica-Bold");
  w.fontSize = 48;
  w.colorR = 0.0f;
  w.colorG = 0.0f;
  w.colorB = 1.0f;
  w.density = 50;
  w.orientation = 1;
  w.paperWidth = 595;
  w.paperHeight = 842;
  w.angle = 0;
  w.width = 200.0f;
  w.height = 40.0f;
  w.hOffset = 0.0f;
  w.vOffset = 0.0f;
}

// One parameterised case: the onlyFirst value, the ordered list of events and pseudo-events, and
// the exact text expected on the output.
struct EventsCase {
  const char* name;
  int32_t onlyFirst;
  std::vector<int> events;
  std::string expected;
};
KQ_CASE_PRINTS_AS_NAME(EventsCase)
std::string CaseName(const ::testing::TestParamInfo<EventsCase>& info) { return info.param.name; }

// What a run of events writes, as the pass raises them for one document.
std::string Insertions(const EventsCase& c, void (*adjust)(PsOptionWatermark&) = nullptr) {
  // A fresh job for each case, so no insertion state carries over between cases.
  JobUnderTest t;
  SetWatermark(t.job.psOptionWatermark, c.onlyFirst);
  if (adjust != nullptr) adjust(t.job.psOptionWatermark);
  // Counts page ends, not page starts: it is raised before the call on ep and endp, so the first
  // page end reports page 1 and events before it report 0.
  int page = 0;
  for (int event : c.events) {
    // Prolog pseudo-events give a sample prolog line that defines pgsave or pm, and raise no event
    // and no page.
    if (event == kDefinesPgsave || event == kDefinesPm) {
      WatermarkNotePrologLine(t.job, event == kDefinesPgsave ? "/pgsave 0 def" : "/bp{/pm save store}bind def");
      continue;
    }
    if (event == kEp || event == kEndp) ++page;
    WatermarkOutputPSCommandFromFilter(t.job, event, page, t.job.output.out);
  }
  return t.Out();
}

class WatermarkEvents : public ::testing::TestWithParam<EventsCase> {};
// Compares the whole output, so both missing and extra insertions fail.
TEST_P(WatermarkEvents, InsertWhereTheDocumentAllows) { EXPECT_EQ(Insertions(GetParam()), GetParam().expected); }

// Pages of the design's shape: the prolog defines the page's save object,
// bp inside the page setup, ep at the end.
const std::vector<int> kThreeEpPages = {kBeginProlog, kDefinesPgsave, kBp, kPageSetupEnd, kEp, kBp, kPageSetupEnd,
                                        kEp,          kBp,            kPageSetupEnd, kEp};
// Sheets that end with endp need pm, which the drawing restores in place of pgsave.
const std::vector<int> kTwoEndpSheets = {kBeginProlog, kDefinesPm,    kBp, kPageSetupEnd,
                                         kEndp,        kBp,           kPageSetupEnd, kEndp};
// Page procedures that keep no save object of the prolog's (bp a gsave).
const std::vector<int> kThreeEpPagesWithoutSave = {kBeginProlog, kBp, kPageSetupEnd, kEp, kBp,
                                                   kPageSetupEnd, kEp, kBp,          kPageSetupEnd, kEp};
// Pages that end with showpage: only the page setup ends are seen.
const std::vector<int> kThreeShowpagePages = {kBeginProlog, kPageSetupEnd, kPageSetupEnd, kPageSetupEnd};

// In these cases onlyFirst -1 behaves like 1. With only-first set, ep and endp each draw once. The
// EndPage form appears at most once per document, at the first page setup end that has no usable
// save object. A bp after the page setup end never gets the page-begin line. Event numbers 25 and
// 26 and the other event kinds write nothing.
INSTANTIATE_TEST_SUITE_P(
    Documents, WatermarkEvents,
    ::testing::Values(
        EventsCase{"ep_pages_every_page", 0, kThreeEpPages,
                   kProlog + kPageBegin + kEpDrawing + kPageBegin + kEpDrawing + kPageBegin + kEpDrawing},
        EventsCase{"ep_pages_only_first", 1, kThreeEpPages, kProlog + kPageBegin + kEpDrawing},
        EventsCase{"ep_pages_only_first_absent_counts_as_set", -1, kThreeEpPages, kProlog + kPageBegin + kEpDrawing},
        EventsCase{"endp_sheets_every_sheet", 0, kTwoEndpSheets,
                   kProlog + kPageBegin + kEndpDrawing + kPageBegin + kEndpDrawing},
        EventsCase{"ep_and_endp_only_first_each_once", 1,
                   {kBeginProlog, kDefinesPgsave, kDefinesPm, kBp, kPageSetupEnd, kEp, kEndp, kEp, kEndp},
                   kProlog + kPageBegin + kEpDrawing + kEndpDrawing},
        EventsCase{"ep_before_any_page_setup_keeps_the_page_procedures", 0,
                   {kBeginProlog, kDefinesPgsave, kEp, kPageSetupEnd, kEp},
                   kProlog + kEpDrawing + kPageBegin + kEpDrawing},
        // The drawing restores pgsave before "ep" and pm before "endp": a
        // document whose prolog does not define the one its pages need gets
        // the EndPage form, or no drawing at that page end.
        EventsCase{"ep_pages_without_pgsave_get_end_page", 0, kThreeEpPagesWithoutSave, kProlog + kEndPageEvery},
        EventsCase{"endp_sheets_without_pm_draw_nothing", 0,
                   {kBeginProlog, kDefinesPgsave, kBp, kPageSetupEnd, kEndp, kBp, kPageSetupEnd, kEndp},
                   kProlog + kPageBegin + kPageBegin},
        EventsCase{"ep_before_any_page_setup_without_pgsave_draws_nothing_there", 0,
                   {kBeginProlog, kEp, kPageSetupEnd, kEp}, kProlog + kEndPageEvery},
        EventsCase{"ep_with_pgsave_and_endp_without_pm", 0,
                   {kBeginProlog, kDefinesPgsave, kBp, kPageSetupEnd, kEp, kBp, kPageSetupEnd, kEndp},
                   kProlog + kPageBegin + kEpDrawing + kPageBegin},
        EventsCase{"showpage_pages_install_end_page_once", 0, kThreeShowpagePages, kProlog + kEndPageEvery},
        EventsCase{"showpage_pages_only_first", 1, kThreeShowpagePages, kProlog + kEndPageOnce},
        EventsCase{"bp_after_the_page_setup_leaves_drawing_to_end_page", 0,
                   {kBeginProlog, kPageSetupEnd, kBp, kEp, kPageSetupEnd, kBp, kEp}, kProlog + kEndPageEvery},
        EventsCase{"no_prolog_still_draws", 0, {kPageSetupEnd, kPageSetupEnd}, kEndPageEvery},
        EventsCase{"other_events_write_nothing", 0,
                   {kPsEventEndProlog, kPsEventEndSetup, kPsEventSetPageDeviceOff, 25, 26}, ""}),
    CaseName);

// The same events that draw on three pages write nothing when the name is empty or when the type
// is anything other than text, here 1 or -1.
TEST(WatermarkEvents, NothingWithoutANameOrForAPicture) {
  const EventsCase c{"", 0, kThreeEpPages, ""};
  EXPECT_EQ(Insertions(c, [](PsOptionWatermark& w) { w.name.clear(); }), "");
  EXPECT_EQ(Insertions(c, [](PsOptionWatermark& w) { w.type = 1; }), "");
  EXPECT_EQ(Insertions(c, [](PsOptionWatermark& w) { w.type = -1; }), "");
}

// Which prolog lines define the save object a drawing restores: the literal
// name as a whole token, outside comment lines.
TEST(WatermarkPrologLines, DefineTheSaveObjectByItsLiteralName) {
  struct Line {
    const char* text;
    bool pgsave;
    bool pm;
  };
  const Line kLines[] = {
      {"/pgsave 0 def", true, false},
      {"/bp{/pgsave save store}bind def", true, false},
      {"/bp { /pm save store } bind def", false, true},
      {"userdict/pm 0 put", false, true},
      {"/pgsave", true, false},
      {"/qzqpgsave 0 def", false, false},
      {"/pgsaved 0 def", false, false},
      {"/pmx 0 def", false, false},
      {"/ep { pgsave restore showpage } bind def", false, false},
      {"% /pgsave 0 def", false, false},
      {"%%BeginResource: procset /pm", false, false},
  };
  // Each line goes to a new job, so one line's flag cannot leak into the next. A name matches only
  // as a whole token after the slash: qzqpgsave, pgsaved and pmx do not count. A name used without
  // a slash, as in the ep line, does not count. Lines starting with % do not count.
  for (const Line& line : kLines) {
    JobUnderTest t;
    SetWatermark(t.job.psOptionWatermark, 0);
    WatermarkNotePrologLine(t.job, line.text);
    EXPECT_EQ(t.job.psOptionWatermark.insertion.prologDefinesPgsave, line.pgsave) << line.text;
    EXPECT_EQ(t.job.psOptionWatermark.insertion.prologDefinesPm, line.pm) << line.text;
  }
}

// A font size that is not a positive number would stop the printer's
// interpreter (in show, or in the EndPage procedure): the watermark is left
// out with a warning and the document passes unchanged.
TEST(WatermarkTickets, FontSizeThatIsNotPositiveLeavesTheWatermarkOut) {
  struct Size {
    const char* value;  // nullptr: the key is absent
    bool drawn;
  };
  // Only values that read as a positive size draw. 0.5, negative, non-numeric and empty values are
  // refused, and so is a missing key.
  const Size kSizes[] = {{"48.000000", true}, {"1", true},  {"99999999999", true}, {"0", false},
                         {"0.5", false},      {"abc", false}, {"-12", false},      {"", false},
                         {nullptr, false}};
  const std::string p = "com.korvane.vq.tqa.printsettings.";
  for (const Size& size : kSizes) {
    JobUnderTest t;
    // open_memstream fills log and logSize only when the stream is flushed or closed, so they are
    // read after the fclose below.
    char* log = nullptr;
    size_t logSize = 0;
    fclose(t.job.output.err);
    // The job's error stream is swapped for an in-memory one so that the warning text can be
    // searched.
    t.job.output.err = open_memstream(&log, &logSize);
    std::string options = p + "WMARKNameTicket=4472616674 " + p + "WMARKTypeTicket=0 " + p +
                          "WMARKTextTicket=(DRAFT) " + p + "WMARKOnlyFirstTicket=0";
    if (size.value != nullptr) options += " " + p + "WMARKFontSizeTicket='" + size.value + "'";
    t.job.options.Parse(options);
    WatermarkGetTicketFromPDE(t.job);
    // Set directly instead of through a prolog line, so the ep-form drawing is possible whenever
    // the font size is accepted.
    t.job.psOptionWatermark.insertion.prologDefinesPgsave = true;
    // Every event is given page 1; the check is only whether anything is written at all.
    for (int event : kThreeEpPages) WatermarkOutputPSCommandFromFilter(t.job, event, 1, t.job.output.out);
    fclose(t.job.output.err);
    t.job.output.err = nullptr;
    const std::string err(log, logSize);
    free(log);
    const std::string label = size.value != nullptr ? size.value : "(absent)";
    // Three views must agree: the drawn flag, a non-empty output, and the warning appearing
    // exactly when nothing is drawn.
    EXPECT_EQ(WatermarkIsDrawn(t.job.psOptionWatermark), size.drawn) << label;
    EXPECT_EQ(t.Out().empty(), !size.drawn) << label;
    EXPECT_EQ(err.find("WARNING: The watermark's font size is not a positive number") != std::string::npos,
              !size.drawn)
        << label;
  }
}

// Keys that are not given read as -1, as colorG and paperHeight show. A font size written as
// 36.000000 becomes the integer 36. Signed decimals such as -12.50 are read into floats.
TEST(WatermarkTickets, ReadTheDialogsValueForms) {
  JobUnderTest t;
  const std::string p = "com.korvane.vq.tqa.printsettings.";
  t.job.options.Parse(p + "WMARKNameTicket=4472616674 " + p + "WMARKTypeTicket=0 " + p + "WMARKOnlyFirstTicket=1 " +
                      p + "WMARKTextTicket=/40/68/44/41 " + p + "WMARKFontTicket=Times-Roman " + p +
                      "WMARKFontSizeTicket=36.000000 " + p + "WMARKColorRTicket=0.250000 " + p +
                      "WMARKAngleTicket=30 " + p + "WMARKDensityTicket=80 " + p + "WMARKhOffsetTicket=-12.50 " + p +
                      "WMARKWidthTicket=210.75 " + p + "WMARKPaperWidthTicket=612");
  WatermarkGetTicketFromPDE(t.job);
  const PsOptionWatermark& w = t.job.psOptionWatermark;
  EXPECT_EQ(w.name.view(), "4472616674");
  EXPECT_EQ(w.type, 0);
  EXPECT_EQ(w.onlyFirst, 1);
  // The text ticket arrives in the dialog's encoded form, and the stored text is its converted
  // value in parentheses.
  EXPECT_EQ(w.text.view(), "(D,)");
  EXPECT_EQ(w.font.view(), "Times-Roman");
  EXPECT_EQ(w.fontSize, 36);
  EXPECT_FLOAT_EQ(w.colorR, 0.25f);
  EXPECT_FLOAT_EQ(w.colorG, -1.0f);
  EXPECT_EQ(w.angle, 30);
  EXPECT_EQ(w.density, 80);
  EXPECT_FLOAT_EQ(w.hOffset, -12.5f);
  EXPECT_FLOAT_EQ(w.width, 210.75f);
  EXPECT_EQ(w.paperWidth, 612);
  EXPECT_EQ(w.paperHeight, -1);
}

}  // namespace
}  // namespace kq::test
