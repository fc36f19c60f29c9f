// Line gathering: where lines end, how long lines are cut into pieces, and
// that every byte comes out unchanged whatever the read sizes.
#include "filter/ps/line_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/unit/ps/ps_test_support.h"
#include "tests/support/case_name.h"

namespace kq::test {
namespace {

struct SeenLine {
  std::string text;
  bool terminated;
  bool operator==(const SeenLine&) const = default;
};

void PrintTo(const SeenLine& l, std::ostream* os) {
  *os << (l.terminated ? "line(" : "tail(") << l.text.size() << " bytes: " << l.text.substr(0, 20) << ")";
}

struct ReaderCase {
  const char* name;
  std::string document;
  std::vector<SeenLine> lines;
};
KQ_CASE_PRINTS_AS_NAME(ReaderCase)

std::string Xs(size_t n) { return std::string(n, 'x'); }

const ReaderCase kReaderCases[] = {
    {"empty", "", {}},
    {"one_unterminated", "ab", {{"ab", false}}},
    {"lf", "ep\nbp\n", {{"ep", true}, {"bp", true}}},
    {"cr", "ep\rbp\r", {{"ep", true}, {"bp", true}}},
    {"crlf_gives_empty_line", "ep\r\nbp", {{"ep", true}, {"", true}, {"bp", false}}},
    {"lfcr", "a\n\rb\n", {{"a", true}, {"", true}, {"b", true}}},
    {"blank_lines", "\n\n", {{"", true}, {"", true}}},
    {"nul_and_high_bytes", std::string("a\0b\xff\n\x80", 6), {{std::string("a\0b\xff", 4), true}, {"\x80", false}}},
    // 8064 bytes and a line end make an ordinary line.
    {"just_below_piece", Xs(8064) + "\nep\n", {{Xs(8064), true}, {"ep", true}}},
    // 8065 bytes without an end are a piece; the line end then ends an empty line.
    {"exactly_one_piece", Xs(8065) + "\nep\n", {{"", true}, {"ep", true}}},
    // A 10000-byte line: a piece of 8065, then a line of 1935 bytes.
    {"ten_thousand", Xs(10000) + "\n", {{Xs(1935), true}}},
    {"ten_thousand_unterminated", Xs(10000), {{Xs(1935), false}}},
    // After a piece, gathering starts again: "ep" right after it is a line of its own.
    {"piece_then_ep", Xs(8065) + "ep\n", {{"ep", true}}},
    {"two_pieces_no_tail", Xs(2 * 8065), {}},
    {"two_pieces_and_tail", Xs(2 * 8065 + 5), {{Xs(5), false}}},
};

class LineReaderCases : public ::testing::TestWithParam<std::tuple<ReaderCase, size_t>> {};

// Each document is read whole from the descriptor, and again with its first
// half already taken from it (prefetched, as the pass gets the head of a
// document read before the header): the lines and bytes are the same.
TEST_P(LineReaderCases, SplitsLinesAndPassesEveryByte) {
  const auto& [rc, block] = GetParam();
  for (const size_t prefetched : {size_t{0}, rc.document.size() / 2}) {
    SCOPED_TRACE("prefetched " + std::to_string(prefetched));
    MemStream sink;
    const std::string head = rc.document.substr(0, prefetched);
    const int fd = DocumentFd(rc.document.substr(prefetched));
    std::vector<SeenLine> seen;
    {
      LineReader reader(fd, ByteSink::Direct(sink.fp()), block);
      reader.SetPrefetched(head);
      PsLine line;
      while (reader.Next(line)) seen.push_back({std::string(line.text()), line.terminated});
      reader.FlushThrough();
      EXPECT_EQ(reader.sawInput(), !rc.document.empty());
      if (!rc.document.empty()) {
        EXPECT_EQ(reader.lastByte(), static_cast<unsigned char>(rc.document.back()));
      }
      EXPECT_FALSE(reader.readError());
    }
    close(fd);
    EXPECT_EQ(seen, rc.lines);
    EXPECT_TRUE(sink.str() == rc.document);
  }
}

INSTANTIATE_TEST_SUITE_P(Documents, LineReaderCases,
                         ::testing::Combine(::testing::ValuesIn(kReaderCases),
                                            ::testing::Values(size_t{1}, size_t{3}, size_t{4096}, size_t{8066},
                                                              kPsReadBlock)),
                         [](const auto& testCase) {
                           return std::string(std::get<0>(testCase.param).name) + "_block" +
                                  std::to_string(std::get<1>(testCase.param));
                         });

// The lines a reader hands out with a skip, and without.
std::vector<SeenLine> ReadLines(const std::string& document, size_t block, const LineSkip* skip, std::string& sunk) {
  MemStream sink;
  const int fd = DocumentFd(document);
  std::vector<SeenLine> seen;
  {
    LineReader reader(fd, ByteSink::Direct(sink.fp()), block);
    PsLine line;
    while (reader.Next(line, skip)) seen.push_back({std::string(line.text()), line.terminated});
    reader.FlushThrough();
  }
  close(fd);
  sunk = sink.str();
  return seen;
}

// A skip's limit for the test: the next 'Z' in the buffer.
const char* NextZ(void*, const LineReader& reader, const char* from) {
  const void* z = memchr(from, 'Z', static_cast<size_t>(reader.dataEnd() - from));
  return z != nullptr ? static_cast<const char*>(z) : reader.dataEnd();
}

// Random documents of short and long lines, CRs, kept and other first
// bytes, and 'Z' as the skip's limit: with the skip, every line the plain
// reader hands out that the skip must keep (it begins with a kept byte,
// holds a 'Z' or is the unterminated last one) is handed out the same and
// in order, the other lines handed out are lines the plain reader hands out
// too, and every byte reaches the sink. Both scans: by line feeds, and by
// the nibble tables where the processor has them.
TEST(LineReaderSkip, KeepsWhatThePassLooksAt) {
  std::mt19937 rng(20251213);
  const char alphabet[] = {'e', 'b', 's', 'u', '%', 'x', 'a', ' ', '(', '\n', '\n', '\n', '\n', 'Z', '\r', '\xe5'};
  const LineSkip byNibbles("ebsu%", NextZ);
  LineSkip byFeeds = byNibbles;
  byFeeds.byNibbles = false;
  for (int round = 0; round < 300; ++round) {
    std::string doc;
    const size_t size = rng() % 40000;
    const unsigned crOdds = round % 3 == 0 ? 0 : 200;  // a third of the documents hold no CR
    while (doc.size() < size) {
      const unsigned pick = rng() % 1000;
      if (pick < 3) {
        // A line near a piece's length: where a piece ends, the rest begins
        // a line of its own, with any byte.
        for (size_t n = 8000 + rng() % 300; n > 0; --n) doc += "ebsuxy%"[rng() % 7];
      } else if (pick < 60) {
        doc.append(rng() % 200, 'q');
      } else {
        char c = alphabet[rng() % sizeof alphabet];
        if (c == '\r' && (crOdds == 0 || rng() % crOdds != 0)) c = 'r';
        if (c == 'Z' && rng() % 20 != 0) c = 'z';
        doc += c;
      }
    }
    const size_t block = round % 4 == 0 ? kPsReadBlock : 1 + rng() % 9000;
    std::string plainSunk;
    const std::vector<SeenLine> plain = ReadLines(doc, block, nullptr, plainSunk);
    ASSERT_TRUE(plainSunk == doc);
    for (const LineSkip* skip : {&byNibbles, static_cast<const LineSkip*>(&byFeeds)}) {
      std::string sunk;
      const std::vector<SeenLine> skipped = ReadLines(doc, block, skip, sunk);
      const std::string where = "round " + std::to_string(round) + " block " + std::to_string(block) +
                                (skip == &byFeeds ? " by line feeds" : " by nibbles");
      ASSERT_TRUE(sunk == doc) << where;
      size_t j = 0;
      for (const SeenLine& line : plain) {
        const bool must = !line.terminated || line.text.find('Z') != std::string::npos ||
                          (!line.text.empty() && skip->kept[static_cast<unsigned char>(line.text[0])]);
        if (j < skipped.size() && skipped[j] == line) {
          ++j;
        } else {
          ASSERT_FALSE(must) << where << ": a line the pass looks at was let go by";
        }
      }
      ASSERT_EQ(j, skipped.size()) << where << ": a line the plain reader never handed out";
    }
  }
}

// A stream that collects bytes and sets a flag once `threshold` of them
// have been written: the moment a cancellation could arrive. A threshold of
// 0 never sets it.
struct FlagStream {
  std::string bytes;
  size_t threshold = 0;
  volatile sig_atomic_t flag = 0;
  FILE* file = nullptr;
  explicit FlagStream(size_t t) : threshold(t) {
    cookie_io_functions_t io{};
    io.write = [](void* c, const char* data, size_t size) -> ssize_t {
      auto* self = static_cast<FlagStream*>(c);
      self->bytes.append(data, size);
      if (self->threshold != 0 && self->bytes.size() >= self->threshold) self->flag = 1;
      return static_cast<ssize_t>(size);
    };
    file = fopencookie(this, "w", io);
    setvbuf(file, nullptr, _IONBF, 0);
  }
  ~FlagStream() { fclose(file); }
};

// Once the stop flag is set the reader stops before its next read: what
// came out is the document up to a line start, at most about one block past
// the moment the flag was set, and the line in progress is not written.
TEST(LineReader, StopFlagEndsTheInputAtTheEndOfTheBlock) {
  for (const ReaderCase& rc : kReaderCases) {
    for (size_t block : {size_t{1}, size_t{3}, size_t{4096}, size_t{8066}}) {
      for (size_t threshold : {size_t{1}, size_t{5}, size_t{8065}, size_t{9000}, size_t{12000}}) {
        FlagStream sink(threshold);
        const int fd = DocumentFd(rc.document);
        std::vector<SeenLine> seen;
        bool stopped = false;
        {
          LineReader reader(fd, ByteSink::Direct(sink.file), block);
          reader.SetStopFlag(&sink.flag);
          PsLine line;
          while (reader.Next(line)) seen.push_back({std::string(line.text()), line.terminated});
          stopped = reader.stopped();
          if (!stopped) reader.FlushThrough();
        }
        close(fd);
        fflush(sink.file);
        const std::string where = std::string(rc.name) + " block " + std::to_string(block) + " threshold " +
                                  std::to_string(threshold);
        ASSERT_EQ(rc.document.compare(0, sink.bytes.size(), sink.bytes), 0) << where;
        ASSERT_LE(seen.size(), rc.lines.size()) << where;
        EXPECT_TRUE(std::equal(seen.begin(), seen.end(), rc.lines.begin())) << where;
        if (!stopped) {
          EXPECT_EQ(sink.bytes, rc.document) << where;
          continue;
        }
        EXPECT_GE(sink.bytes.size(), threshold) << where;
        EXPECT_LT(sink.bytes.size(), threshold + block + kPsLinePiece) << where;
      }
    }
  }
}

// A job cancelled while its head was read ahead: the prefetched bytes are
// not handed out either.
TEST(LineReader, StopFlagHoldsBackPrefetchedBytes) {
  MemStream sink;
  const int fd = DocumentFd("rest\n");
  volatile sig_atomic_t flag = 1;
  {
    LineReader reader(fd, ByteSink::Direct(sink.fp()));
    reader.SetPrefetched("%!PS-Adobe-3.0\n%RBINumCopies: 1\n");
    reader.SetStopFlag(&flag);
    PsLine line;
    EXPECT_FALSE(reader.Next(line));
    EXPECT_TRUE(reader.stopped());
  }
  close(fd);
  EXPECT_EQ(sink.str(), "");
}

// Flushing before a line leaves the line pending; flushing through it writes it.
TEST(LineReader, FlushBeforeAndThroughWriteUpToTheLine) {
  MemStream sink;
  const int fd = DocumentFd("one\ntwo\nthree\n");
  LineReader reader(fd, ByteSink::Direct(sink.fp()));
  PsLine line;
  ASSERT_TRUE(reader.Next(line));
  ASSERT_TRUE(reader.Next(line));
  ASSERT_EQ(line.text(), "two");
  reader.FlushBefore();
  EXPECT_EQ(sink.str(), "one\n");
  reader.FlushThrough();
  EXPECT_EQ(sink.str(), "one\ntwo\n");
  ASSERT_TRUE(reader.Next(line));
  reader.FlushBefore();
  EXPECT_EQ(sink.str(), "one\ntwo\n");
  close(fd);
}

// A failed read ends the input and is reported.
TEST(LineReader, ReadErrorEndsTheInput) {
  MemStream sink;
  const int fd = open("/", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  LineReader reader(fd, ByteSink::Direct(sink.fp()));
  PsLine line;
  EXPECT_FALSE(reader.Next(line));
  EXPECT_TRUE(reader.readError());
  close(fd);
}

}  // namespace
}  // namespace kq::test
