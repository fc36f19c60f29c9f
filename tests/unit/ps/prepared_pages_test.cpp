// Page accounting of documents that CUPS's PostScript filter prepared: one
// page line per top-level "%%Page:" with the copies the header leaves to the
// printer, in both passes; other documents keep the "ep" rule.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "filter/ps/ps_engine.h"
#include "filter/ps/ps_pass.h"
#include "tests/support/case_name.h"
#include "tests/unit/ps/ps_recorder.h"
#include "tests/unit/ps/ps_test_support.h"

namespace kq::test {
namespace {

// The header pstops writes, with the copies it leaves to the printer.
std::string Header(const std::string& copies) {
  return "%!PS-Adobe-3.0\n%%Title: report\n%%For: (alice)\n%RBINumCopies: " + copies +
         "\n%%Pages: (atend)\n%%EndComments\n%%BeginProlog\n/ep { showpage } bind def\n%%EndProlog\n";
}

struct PreparedCase {
  const char* name;
  const char* copiesArg;
  std::string document;
  std::string pageLines;
};

KQ_CASE_PRINTS_AS_NAME(PreparedCase)

const PreparedCase kCases[] = {
    // number-up=2 on three pages: two sheets, three "ep" lines.
    {"number_up_counts_sheets", "1",
     Header("1") + "%%Page: (1) 1\nbp\nep\nbp\nep\nESPshowpage\n%%Page: (2) 2\nbp\nep\nESPshowpage\n%%Trailer\n%%Pages: 2\n",
     "PAGE:1 1\nPAGE:2 1\n"},
    // Copies made by the printer: each page counts the header's copies.
    {"copies_left_to_the_printer", "2", Header("2") + "%%Page: 1 1\nep\n%%Page: 2 2\nep\n%%Trailer\n",
     "PAGE:1 2\nPAGE:2 2\n"},
    // Collated copies written out by pstops: every written page once.
    {"collated_copies_written_out", "2",
     Header("1") + "%%Page: 1 1\nep\n%%Page: 2 2\nep\n%%Page: 1 3\nep\n%%Page: 2 4\nep\n%%Trailer\n",
     "PAGE:1 1\nPAGE:2 1\nPAGE:3 1\nPAGE:4 1\n"},
    // A PDF job's pages end without "ep"; the last page closes at the end.
    {"pages_without_ep", "1", Header("1") + "%%Page: 1 1\npdfEndPage\n%%Page: 2 2\npdfEndPage\n", "PAGE:1 1\nPAGE:2 1\n"},
    // Pages of an embedded document are not sheets of the job.
    {"embedded_document_pages_skipped", "1",
     Header("1") +
         "%%Page: 1 1\n%%BeginDocument: a.eps\n%%Page: 1 1\n%%BeginDocument: b.eps\n%%Page: 1 1\n"
         "%%EndDocument\n%%Page: 2 2\n%%EndDocument\nep\n%%Page: 2 2\nep\n%%Trailer\n",
     "PAGE:1 1\nPAGE:2 1\n"},
    // A document's own copies comment comes before the one pstops adds.
    {"last_copies_comment_wins", "1",
     "%!PS-Adobe-3.0\n%RBINumCopies: 90\n%RBINumCopies: 1\n%%EndComments\n%%Page: 1 1\nep\n", "PAGE:1 1\n"},
    {"crlf_header", "1", "%!PS-Adobe-3.0\r\n%RBINumCopies: 1\r\n%%EndComments\r\n%%Page: 1 1\r\nep\r\n", "PAGE:1 1\n"},
    // Not prepared by CUPS: the "ep" rule with the copies argument.
    {"no_copies_comment", "3", "%!PS-Adobe-3.0\n%%EndComments\n%%Page: 1 1\nbp\nep\nbp\nep\n", "PAGE:1 3\nPAGE:2 3\n"},
    {"unusable_copies_value", "3", "%!PS-Adobe-3.0\n%RBINumCopies: 2x\n%%EndComments\n%%Page: 1 1\nep\n", "PAGE:1 3\n"},
    {"zero_copies_value", "3", "%!PS-Adobe-3.0\n%RBINumCopies: 0\n%%Page: 1 1\nep\n", "PAGE:1 3\n"},
    {"comment_after_the_header", "3", "%!PS-Adobe-3.0\n%%EndComments\n%RBINumCopies: 1\n%%Page: 1 1\nep\n",
     "PAGE:1 3\n"},
};

std::string RunPass(PassJob& pj, const std::string& document, bool decomposition,
                    const PsPassConfig& hooks = QuietHooks()) {
  const int fd = DocumentFd(document);
  if (decomposition) {
    RunDecompositionPass(pj.job, fd, hooks);
  } else {
    RunNormalPass(pj.job, fd, hooks);
  }
  close(fd);
  // Only the page lines: the decomposition pass also logs its language switch.
  std::string pages;
  const std::string log = pj.err.str();
  for (size_t start = 0, end; start < log.size(); start = end + 1) {
    end = log.find('\n', start);
    if (end == std::string::npos) end = log.size();
    if (log.compare(start, 5, "PAGE:") == 0) pages += log.substr(start, end - start) + "\n";
  }
  return pages;
}

class PreparedPagesTest : public ::testing::TestWithParam<PreparedCase> {
 protected:
  void TearDown() override { Recorder::Reset(); }
};

TEST_P(PreparedPagesTest, NormalPassLogsTheWrittenPages) {
  PassJob pj(GetParam().copiesArg);
  EXPECT_EQ(RunPass(pj, GetParam().document, false), GetParam().pageLines);
}

TEST_P(PreparedPagesTest, DecompositionPassLogsTheSame) {
  PassJob pj(GetParam().copiesArg);
  EXPECT_EQ(RunPass(pj, GetParam().document, true), GetParam().pageLines);
}

INSTANTIATE_TEST_SUITE_P(Documents, PreparedPagesTest, ::testing::ValuesIn(kCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Cancelled during the second sheet: only the finished sheet is logged.
TEST_F(PreparedPagesTest, CancelledSheetIsNotLogged) {
  Recorder::cancelEvent = 27;
  Recorder::cancelPage = 2;
  PassJob pj;
  EXPECT_EQ(RunPass(pj, Header("1") + "%%Page: 1 1\nep\n%%Page: 2 2\nep\n%%Page: 3 3\nep\n", false, Recorder::Hooks()),
            "PAGE:1 1\n");
}

}  // namespace
}  // namespace kq::test
