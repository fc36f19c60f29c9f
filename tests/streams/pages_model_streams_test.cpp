// The special pages model end to end: the list is written into print
// settings as the panel writes them, flattened into job options, and the
// filter turns them into the printer's special-page attributes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/ppd/ppd_file.h"
#include "pde/platform/print_session.h"
#include "pde/platform/print_settings.h"
#include "pde/plugins/pagespde/model/page_list_parser.h"
#include "pde/plugins/pagespde/model/ticket_writer.h"
#include "tests/streams/harness.h"
#include "tests/support/case_name.h"

namespace kq::test {
namespace {

using namespace kq::pde::pagespde;
using K = SpecialPageKind;

// Positions in the fixture PPD: page sizes A4 2, A5 4, Letter 11, custom 33;
// types Stationary 0, ThickPaper 1, TabbedPaper1 2; colours White 0,
// Yellow 1, Clear 2.
const std::string kPpd = "tests/fixtures/ppd/special_pages.ppd";
constexpr int kA4 = 2, kLetter = 11, kCustom = 33;
constexpr int kStationary = 0, kThick = 1, kTab = 2;
constexpr int kWhite = 0, kYellow = 1, kClear = 2;

// Sheets after each page of a typed list, as the inserted-sheets editor
// makes them.
std::vector<SpecialPageRecord> Sheets(const std::string& typed, SpecialPageRecord sheet) {
  const PageListResult read = ValidateInsertPageList(typed, {});
  EXPECT_EQ(read.error, PageListError::None) << typed;
  std::vector<SpecialPageRecord> out;
  for (const int page : read.pages) {
    sheet.page = sheet.lastPage = page;
    out.push_back(sheet);
  }
  return out;
}

std::vector<SpecialPageRecord> Plus(std::vector<SpecialPageRecord> records, const SpecialPageRecord& more) {
  records.push_back(more);
  return records;
}

// An exception over the whole typed range.
SpecialPageRecord Range(const std::string& typed, SpecialPageRecord exception) {
  const PageListResult read = ValidateExceptionPageList(typed);
  EXPECT_EQ(read.error, PageListError::None) << typed;
  exception.page = read.pages.front();
  exception.lastPage = read.pages.back();
  return exception;
}

// Writes the list as the panel does and runs the filter on the options the
// print system makes of the settings; answers the special-page attribute
// lines of the stream.
std::string SpecialPageLines(const SpecialPageList& list, bool mailbox, pde::PrintSettings* settings) {
  PpdFile ppd(SourcePath(kPpd));
  const pde::HeadlessPageFormat format = pde::HeadlessPageFormat::FromPpd(ppd.Get());
  EXPECT_EQ(SetValueToTicket(list, ppd.Get(), &format, mailbox, settings, false), 0);
  StreamCase c;
  c.ppd = SourcePath(kPpd);
  c.options = pde::FlattenToCupsOptions(*settings);
  c.document = "%!PS-Adobe-3.0\nshowpage\n";
  const StreamRun run = RunFilter(c);
  EXPECT_EQ(run.status, 0) << run.err;
  std::string lines;
  std::istringstream in(run.out);
  for (std::string line; std::getline(in, line);) {
    for (const char* code : {"EFCV", "EBCV", "EIST", "EISC", "EOVS", "EOVE", "EMDP", "EMCT", "EMCP", "EMCW", "EMCH",
                             "EMCQ", "EMCC"}) {
      if (line.starts_with(std::string("@PJL SET JOBATTR=\"@") + code + "=")) lines += line.substr(19) + "\n";
    }
  }
  return lines;
}

struct RoundTrip {
  const char* name;
  SpecialPageList list;
  const char* lines;  // the attributes, without "@PJL SET JOBATTR=\"@"
};
KQ_CASE_PRINTS_AS_NAME(RoundTrip)

SpecialPageList Make(std::initializer_list<std::pair<K, std::vector<SpecialPageRecord>>> batches) {
  SpecialPageList list;
  for (const auto& [kind, batch] : batches) list.addItemByType(kind, batch);
  return list;
}

const SpecialPageRecord kFrontOnA4{.type = K::Cover, .printingoptions = 1, .pagesize = kA4, .pagecolor = kWhite,
                                   .pagetype = kStationary};
const SpecialPageRecord kBackFromInterposer{.type = K::Cover, .page = kBackCover, .lastPage = kBackCover,
                                            .coversoption = 4, .interposer = true};

class ModelToPrinter : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(ModelToPrinter, FilterSendsTheSpecialPages) {
  pde::HeadlessPrintSettings settings;
  EXPECT_EQ(SpecialPageLines(GetParam().list, false, &settings), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Model, ModelToPrinter,
    ::testing::Values(
        RoundTrip{"front_cover_on_tray_paper", Make({{K::Cover, {kFrontOnA4}}}),
                  "EFCV=PRINTFRONT\"\nEMCP=FORMALSIZE\"\nEMCW=21000\"\nEMCH=29700\"\nEMCQ=NORMAL\"\nEMCC=WHITE\"\n"
                  "EBCV=NONE\"\n"},
        RoundTrip{"front_cover_and_back_cover_from_interposer",
                  Make({{K::Cover, {kBackFromInterposer, kFrontOnA4}}}),
                  "EFCV=PRINTFRONT\"\nEMCP=FORMALSIZE\"\nEMCW=21000\"\nEMCH=29700\"\nEMCQ=NORMAL\"\nEMCC=WHITE\"\n"
                  "EBCV=PRINTNONE\"\nEMCT=TRAYT1\"\n"},
        // One batch, as the editor hands it over: typed "5,3", committed in
        // page order, and a sheet before page 1, which goes first.
        RoundTrip{"inserted_sheets_typed_out_of_order",
                  Make({{K::Insert, Plus(Sheets("5,3", {.type = K::Insert, .insertquantity = 2, .pagesize = kLetter,
                                                        .pagecolor = kYellow, .pagetype = kTab}),
                                         {.type = K::Insert, .insertoption = kInsertBeforeFirstPage,
                                          .interposer = true})}}),
                  "EIST=0\"\nEMCT=TRAYT1\"\nEISC=1\"\n"
                  "EIST=3\"\nEMCP=FORMALSIZE\"\nEMCW=21590\"\nEMCH=27940\"\nEMCQ=TABTHICK1\"\nEMCC=YELLOW\"\nEISC=2\"\n"
                  "EIST=5\"\nEMCP=FORMALSIZE\"\nEMCW=21590\"\nEMCH=27940\"\nEMCQ=TABTHICK1\"\nEMCC=YELLOW\"\nEISC=2\"\n"},
        RoundTrip{"exception_range_on_custom_size",
                  Make({{K::Exception, {Range("10-12", {.type = K::Exception, .twoSidePrint = 2, .pagesize = kCustom,
                                                        .pagecolor = kClear, .pagetype = kThick, .width = "100.5",
                                                        .length = "148.0"})}}}),
                  "EOVS=10\"\nEMCP=CUSTOM\"\nEMCW=10050\"\nEMCH=14800\"\nEMCQ=THICK\"\nEMCC=CLEAR\"\nEMDP=DUPLEX\"\n"
                  "EOVE=12\"\n"},
        // Each item takes the page size of its own record: the front cover
        // is custom, the exception after it is not.
        RoundTrip{"whole_list",
                  Make({{K::Cover, {kBackFromInterposer, {.type = K::Cover, .printingoptions = 3, .pagesize = kCustom,
                                                          .pagecolor = kWhite, .pagetype = kThick}}},
                        {K::Exception, {Range("4", {.type = K::Exception, .twoSidePrint = 1, .pagesize = kA4,
                                                    .pagecolor = kWhite, .pagetype = kStationary}),
                                        Range("7-8", {.type = K::Exception, .twoSidePrint = 3,
                                                      .interposer = true})}},
                        {K::Insert, Sheets("6", {.type = K::Insert, .insertquantity = 9999, .interposer = true})}}),
                  "EFCV=PRINTBOTH\"\nEMCP=CUSTOM\"\nEMCW=21000\"\nEMCH=29700\"\nEMCQ=THICK\"\nEMCC=WHITE\"\n"
                  "EBCV=PRINTNONE\"\nEMCT=TRAYT1\"\n"
                  "EIST=6\"\nEMCT=TRAYT1\"\nEISC=9999\"\n"
                  "EOVS=4\"\nEMCP=FORMALSIZE\"\nEMCW=21000\"\nEMCH=29700\"\nEMCQ=NORMAL\"\nEMCC=WHITE\"\n"
                  "EMDP=SIMPLEX\"\nEOVE=4\"\n"
                  "EOVS=7\"\nEMCT=TRAYT1\"\nEMDP=TUMBLE\"\nEOVE=8\"\n"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A mailbox job sends no special pages, also over settings an earlier
// write filled.
TEST(ModelToPrinter, MailboxJobSendsNone) {
  pde::HeadlessPrintSettings settings;
  const SpecialPageList list = Make({{K::Cover, {kFrontOnA4}}});
  EXPECT_NE(SpecialPageLines(list, false, &settings), "");
  EXPECT_EQ(SpecialPageLines(list, true, &settings), "");
}

}  // namespace
}  // namespace kq::test
