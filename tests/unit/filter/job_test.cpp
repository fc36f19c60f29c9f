// Start-up of a job in-process: encoding mode, names, the PPD read once,
// the version value and the job-copy location.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "filter/flow/job_flow.h"
#include "filter/output/job_copy.h"
#include "common/system/os_version.h"
#include "tests/support/mem_stream.h"

namespace kq {
namespace {

// Paths are built from the source tree, so the sample PPDs are found whatever the working
// directory is.
std::string Ppd(const char* name) { return std::string(KQ_SOURCE_DIR) + "/examples/ppd/" + name; }

// Runs one job in-process with the given PPD, user and title on a tiny document.
struct InProcessJob {
  // out and err keep the printer stream and the diagnostics in memory, and status holds the result
  // RunJob returns.
  FilterJob job;
  test::MemStream out, err;
  int status = -1;

  InProcessJob(const std::string& ppd, const std::string& user, const std::string& title) {
    // The process id keeps test binaries that run at the same time from sharing one document file.
    const std::string doc = "/tmp/kq-job-test-" + std::to_string(getpid()) + ".ps";
    std::ofstream(doc) << "%!PS\nshowpage\n";
    // The job finds its PPD through this variable, as CUPS hands it to a filter.
    setenv("PPD", ppd.c_str(), 1);
    // Unsetting the copy flag keeps a value left in the test's environment from changing the run.
    unsetenv("KQ_JOBCOPY_FLAG");
    // Arguments follow the CUPS filter order: program name, job id, user, title, copies, options
    // (empty here) and the document file.
    const char* argv[] = {"q", "1", user.c_str(), title.c_str(), "1", "", doc.c_str()};
    EXPECT_TRUE(job.Init(7, argv));
    // The streams are swapped in after Init and before RunJob, so everything the job writes lands
    // in memory.
    job.output.out = out.fp();
    job.output.err = err.fp();
    status = RunJob(job);
    // The variable and the document are removed so the next case does not inherit them.
    unsetenv("PPD");
    std::remove(doc.c_str());
  }
};

// parseCount counts parses of the PPD file, so one means every lookup during the run reused the
// first parse.
TEST(Job, ParsesThePpdOncePerRun) {
  InProcessJob j(Ppd("kq-c4500-utf8.ppd"), "alice", "t");
  EXPECT_EQ(j.status, 0);
  EXPECT_TRUE(j.job.utf8Mode);
  EXPECT_EQ(j.job.ppd.parseCount(), 1);
}

TEST(Job, EncodingModeFollowsThePpd) {
  EXPECT_FALSE(InProcessJob(Ppd("kq-m3000-legacy.ppd"), "a", "t").job.utf8Mode);
  // A PPD that cannot be opened gives legacy mode rather than a failed start.
  EXPECT_FALSE(InProcessJob("/nonexistent.ppd", "a", "t").job.utf8Mode);
  EXPECT_TRUE(InProcessJob(Ppd("kq-p9100-production.ppd"), "a", "t").job.utf8Mode);
}

// A CR or LF in the title leaves both document names empty rather than cut or escaped. In legacy
// mode the UTF-8 e with diaeresis, C3 AB, becomes the single Latin-1 byte EB.
TEST(Job, ATitleWithALineBreakLeavesTheDocumentNamesEmpty) {
  for (const char* title : {"Quarterly\nreport", "Quarterly\rreport"}) {
    InProcessJob j(Ppd("kq-c4500-utf8.ppd"), "alice", title);
    EXPECT_TRUE(j.job.StdDocumentName.empty()) << title;
    EXPECT_TRUE(j.job.PTStdDocumentName.empty()) << title;
  }
  InProcessJob legacy(Ppd("kq-m3000-legacy.ppd"), "alice", "Zo\xc3\xab's report");
  EXPECT_STREQ(legacy.job.StdDocumentName.c_str(), "Zo\xeb's report");
}

// The 40-character name stays whole in StdUserName but is cut to 32 characters in StdJBAUserName.
TEST(Job, UserNamesAreConvertedAndCut) {
  const std::string longName(40, 'u');
  InProcessJob legacy(Ppd("kq-m3000-legacy.ppd"), longName, "t");
  EXPECT_EQ(legacy.job.StdUserName.view(), longName);
  EXPECT_EQ(legacy.job.StdJBAUserName.view(), std::string(32, 'u'));

  // In UTF-8 mode the name keeps characters outside Latin-1.
  std::string wide;
  // Fifty repetitions of a two-byte and a three-byte character give 250 bytes, and the three-byte
  // one has no Latin-1 form; UTF-8 mode keeps every byte.
  for (int i = 0; i < 50; ++i) wide += "\xc3\xab\xe6\xbc\xa2";
  InProcessJob utf8(Ppd("kq-c4500-utf8.ppd"), wide, "t");
  EXPECT_EQ(utf8.job.StdUserName.view(), wide);
}

// AttrValue matches the name as a prefix and takes the first match in file order, so QZXAlpha
// returns the value of QZXAlphaLong, which is written before it. AttrIs compares the whole value,
// so lon does not match long.
TEST(PpdAccess, FindsTheFirstAttributeByPrefixInFileOrder) {
  const std::string path = "/tmp/kq-ppd-access-" + std::to_string(getpid()) + ".ppd";
  std::ofstream(path) << "*PPD-Adobe: \"4.3\"\n*QZXZeta: \"z\"\n*QZXAlphaLong: \"long\"\n*QZXAlpha: \"short\"\n";
  PpdFile ppd(path);
  EXPECT_STREQ(ppd.AttrValue("QZXAlpha"), "long") << "a prefix match, the first in the file";
  EXPECT_STREQ(ppd.AttrValue("QZXZ"), "z");
  EXPECT_STREQ(ppd.AttrValue("QZX"), "z");
  EXPECT_EQ(ppd.AttrValue("QZXB"), nullptr);
  EXPECT_TRUE(ppd.AttrIs("QZXAlphaLong", "long"));
  EXPECT_FALSE(ppd.AttrIs("QZXAlphaLong", "lon"));
  EXPECT_EQ(ppd.parseCount(), 1);
  std::remove(path.c_str());

  // A missing file yields null for each lookup, and parseCount stays at 1 after two lookups, so
  // the failed open is remembered.
  PpdFile missing("/nonexistent.ppd");
  EXPECT_EQ(missing.AttrValue("QZX"), nullptr);
  EXPECT_EQ(missing.AttrValue("QZX"), nullptr);
  EXPECT_EQ(missing.parseCount(), 1) << "a PPD that cannot be opened is not tried again";
}

// Releases 20.1.0 and 23.0.0 both give kOsVersionNewest, while an empty, unparsable or null
// release falls back to 0x1000.
TEST(OsVersion, KernelReleaseFormula) {
  struct Case {
    const char* release;
    int32_t value;
  } cases[] = {
      {"19.6.0", 0x10F6}, {"14.0.0", 0x10A0}, {"13.4.0", 0x1094}, {"5.0", 0x1010},
      {"11.17", 0x1071},  {"20.1.0", kOsVersionNewest}, {"23.0.0", kOsVersionNewest},
      {"", 0x1000},       {"garbage", 0x1000}, {nullptr, 0x1000},
  };
  for (const Case& c : cases) EXPECT_EQ(OsVersionFromKernelRelease(c.release), c.value) << (c.release ? c.release : "null");
#ifndef __APPLE__
  // Off Apple platforms HostOsVersion reports kOsVersionNewest.
  EXPECT_EQ(HostOsVersion(), kOsVersionNewest);
#endif
}

// sysv returns the cached value itself, and sys1 to sys3 each return a smaller number derived from
// it, all with result 0. An unknown selector returns -1.
TEST(OsVersion, Selectors) {
  int32_t cached = 0x10F6, v = 0;
  EXPECT_EQ(Gestalt_ALT(FourCC("sysv"), &v, cached), 0);
  EXPECT_EQ(v, 0x10F6);
  EXPECT_EQ(Gestalt_ALT(FourCC("sys1"), &v, cached), 0);
  EXPECT_EQ(v, 10);
  EXPECT_EQ(Gestalt_ALT(FourCC("sys2"), &v, cached), 0);
  EXPECT_EQ(v, 15);
  EXPECT_EQ(Gestalt_ALT(FourCC("sys3"), &v, cached), 0);
  EXPECT_EQ(v, 6);
  EXPECT_EQ(Gestalt_ALT(FourCC("abcd"), &v, cached), -1);
}

// tm_year counts from 1900 and tm_mon from zero, and tm_isdst -1 lets mktime choose daylight
// saving, so the timestamp in the name matches the local time set here. With 0x10A0 the copy goes
// under the given directory, with 0x1094 under /private/tmp. A null directory or one of 1020
// characters gives an empty path.
TEST(JobCopy, LocationFollowsTheVersionValue) {
  struct tm t = {};
  t.tm_year = 126, t.tm_mon = 11, t.tm_mday = 13, t.tm_hour = 9, t.tm_min = 5, t.tm_sec = 7;
  t.tm_isdst = -1;
  const time_t when = mktime(&t);
  EXPECT_EQ(JobCopyPath(0x10A0, "/var/spool/tmp", when), "/var/spool/tmp/qz20261213090507.job");
  EXPECT_EQ(JobCopyPath(0x1094, "/var/spool/tmp", when), "/private/tmp/qz20261213090507.job");
  EXPECT_EQ(JobCopyPath(0x10A0, nullptr, when), "") << "no TMPDIR, no copy";
  EXPECT_EQ(JobCopyPath(0x10A0, std::string(1020, 'd').c_str(), when), "") << "too long";
}

}  // namespace
}  // namespace kq
