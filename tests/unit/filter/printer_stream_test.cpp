// The printer stream's set-up: a pipe to the reader grows, so a read block
// of the document goes over in one write.
#include "filter/output/printer_stream.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace kq {
namespace {

long PipeMaxSize() {
  std::ifstream in("/proc/sys/fs/pipe-max-size");
  long size = 0;
  in >> size;
  return size;
}

TEST(PrinterStream, APipeGrowsAndStillCarriesEveryByte) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  FILE* out = fdopen(fds[1], "w");
  ASSERT_NE(out, nullptr);
  const int before = fcntl(fds[1], F_GETPIPE_SZ);
  PreparePrinterStream(out);
  const int after = fcntl(fds[1], F_GETPIPE_SZ);
  if (PipeMaxSize() >= 1024 * 1024) {
    EXPECT_GE(after, 1024 * 1024);
  }
  EXPECT_GE(after, before);

  const std::string bytes("a\0b\r\n", 5);
  ASSERT_EQ(fwrite(bytes.data(), 1, bytes.size(), out), bytes.size());
  ASSERT_EQ(fclose(out), 0);
  std::string got(16, '\0');
  const ssize_t n = read(fds[0], got.data(), got.size());
  close(fds[0]);
  ASSERT_EQ(n, 5);
  got.resize(5);
  EXPECT_EQ(got, bytes);
}

}  // namespace
}  // namespace kq
