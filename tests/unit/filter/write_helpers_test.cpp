// The write helpers under failing streams: a failed printer stream is
// remembered and takes nothing more; a job copy cut short is closed with one
// WARNING line and the printer stream goes on.
#include "filter/output/write_helpers.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "tests/support/mem_stream.h"

namespace kq {
namespace {

// An unbuffered stream on /dev/full: every write fails with ENOSPC.
FILE* FullDevice() {
  FILE* fp = fopen("/dev/full", "w");
  if (fp != nullptr) setvbuf(fp, nullptr, _IONBF, 0);
  return fp;
}

TEST(WriteHelpers, AFailedPrinterStreamTakesNothingMore) {
  signal(SIGPIPE, SIG_IGN);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  FILE* printer = fdopen(fds[1], "w");
  ASSERT_NE(printer, nullptr);
  setvbuf(printer, nullptr, _IONBF, 0);
  test::MemStream log;
  Output output;
  output.out = printer;
  output.err = log.fp();
  EXPECT_TRUE(KQfputs(output, "abc", output.out));
  EXPECT_FALSE(PrinterStreamFailed(output));
  char got[8] = {};
  ASSERT_EQ(read(fds[0], got, sizeof got), 3);
  close(fds[0]);  // the printer side goes away
  EXPECT_FALSE(KQfputs(output, "def", output.out));
  EXPECT_TRUE(PrinterStreamFailed(output));
  EXPECT_EQ(output.printerError, EPIPE);
  clearerr(printer);
  EXPECT_FALSE(KQfputc(output, 'x', output.out));
  EXPECT_FALSE(FlushStream(output, output.out));
  EXPECT_FALSE(ferror(printer)) << "no write is tried once the printer stream failed";
  ReportPrinterStreamFailure(output);
  EXPECT_EQ(log.str(), "ERROR: Unable to write the print data: Broken pipe\n");
  fclose(printer);
}

// Another stream (the decomposition pass's temporary file) fails on its own:
// the printer stream is not marked.
TEST(WriteHelpers, OtherStreamsReportThroughTheResultOnly) {
  FILE* temp = FullDevice();
  ASSERT_NE(temp, nullptr);
  test::MemStream printer, log;
  Output output;
  output.out = printer.fp();
  output.err = log.fp();
  EXPECT_FALSE(KQfputs(output, "abc", temp));
  EXPECT_FALSE(PrinterStreamFailed(output));
  EXPECT_TRUE(KQfputs(output, "abc", output.out));
  EXPECT_EQ(printer.str(), "abc");
  fclose(temp);
}

TEST(WriteHelpers, AJobCopyCutShortIsReportedOnceAndThePrinterGoesOn) {
  FILE* copy = FullDevice();
  ASSERT_NE(copy, nullptr);
  test::MemStream printer, log;
  Output output;
  output.out = printer.fp();
  output.err = log.fp();
  output.jobCopy.Adopt(copy);  // closed by the job copy when cut
  EXPECT_TRUE(KQfputs(output, "abc", output.out));
  EXPECT_TRUE(KQfputs(output, "def", output.out));
  EXPECT_EQ(printer.str(), "abcdef");
  EXPECT_EQ(output.jobCopy.get(), nullptr);
  EXPECT_EQ(log.str(), "WARNING: The job copy  is incomplete: No space left on device\n");
  EXPECT_TRUE(output.jobCopy.Close());
}

}  // namespace
}  // namespace kq
