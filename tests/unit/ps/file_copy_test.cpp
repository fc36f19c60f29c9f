// The copy back of the parked document, by each way the printer stream may
// take: copy_file_range into a regular file, splice into a pipe, sendfile
// into a socket, and the plain block copy into a stream without a
// descriptor. Every byte arrives, in order, in moves of any size.
#include "filter/ps/file_copy.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "tests/unit/ps/ps_test_support.h"

namespace kq::test {
namespace {

std::string RandomBytes(size_t size) {
  std::mt19937 rng(77);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  return bytes;
}

// A private regular file holding `bytes`, positioned at its start.
int ParkedFile(const std::string& bytes) {
  char path[] = "/tmp/kq-parked.XXXXXX";
  const int fd = mkstemp(path);
  unlink(path);
  EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  lseek(fd, 0, SEEK_SET);
  return fd;
}

// Moves the whole file in steps of `step` bytes; the last move is short.
void MoveAll(FileCopy& copy, size_t total, size_t step) {
  size_t moved = 0;
  for (;;) {
    const ssize_t n = copy.Move(step);
    ASSERT_GE(n, 0);
    moved += static_cast<size_t>(n);
    if (static_cast<size_t>(n) < step) break;
  }
  EXPECT_EQ(moved, total);
}

// Reads a descriptor to its end on a thread of its own (a pipe or socket
// must be drained while the copy writes).
struct Drain {
  std::string bytes;
  std::thread thread;
  explicit Drain(int fd) : thread([this, fd] {
    char buffer[65536];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(n));
    close(fd);
  }) {}
};

const std::string kDocument = RandomBytes(1024 * 1024 + 123);
constexpr size_t kSteps[] = {4093, 262144, 10 * 1024 * 1024};

TEST(FileCopy, IntoARegularFile) {
  for (size_t step : kSteps) {
    const int from = ParkedFile(kDocument);
    char path[] = "/tmp/kq-printer.XXXXXX";
    const int to = mkstemp(path);
    unlink(path);
    FILE* stream = fdopen(to, "wb");
    FileCopy copy(from, stream, 262144);
    MoveAll(copy, kDocument.size(), step);
    fflush(stream);
    std::string out(kDocument.size() + 1, '\0');
    EXPECT_EQ(pread(to, out.data(), out.size(), 0), static_cast<ssize_t>(kDocument.size()));
    out.resize(kDocument.size());
    EXPECT_TRUE(out == kDocument) << "step " << step;
    fclose(stream);
    close(from);
  }
}

TEST(FileCopy, IntoAPipeAndASocket) {
  for (bool socket : {false, true}) {
    for (size_t step : {size_t{4096}, size_t{262144}}) {
      int ends[2];
      ASSERT_EQ(socket ? socketpair(AF_UNIX, SOCK_STREAM, 0, ends) : pipe(ends), 0);
      Drain drain(ends[0]);
      const int from = ParkedFile(kDocument);
      FILE* stream = fdopen(ends[1], "wb");
      {
        FileCopy copy(from, stream, 262144);
        MoveAll(copy, kDocument.size(), step);
      }
      fclose(stream);
      drain.thread.join();
      EXPECT_TRUE(drain.bytes == kDocument) << (socket ? "socket" : "pipe") << " step " << step;
      close(from);
    }
  }
}

TEST(FileCopy, IntoAStreamWithoutADescriptor) {
  for (size_t step : kSteps) {
    const int from = ParkedFile(kDocument);
    MemStream out;
    FileCopy copy(from, out.fp(), 65536);
    MoveAll(copy, kDocument.size(), step);
    EXPECT_TRUE(out.str() == kDocument) << "step " << step;
    close(from);
  }
}

}  // namespace
}  // namespace kq::test
