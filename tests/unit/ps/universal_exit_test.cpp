// Universal exit sequences in the document: the reader drops every one,
// wherever the read blocks and the 8065-byte pieces cut it, also one that
// only forms once another is dropped from its middle; nothing else changes.
#include "filter/ps/universal_exit.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "filter/ps/line_reader.h"
#include "tests/support/plain_exit_rule.h"
#include "tests/unit/ps/ps_test_support.h"

namespace kq::test {
namespace {

const std::string kUel = "\x1b%-12345X";

std::string Xs(size_t n) { return std::string(n, 'x'); }

std::string Times(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Reads `document` through a reader that drops the sequences, in reads of
// `block` bytes; returns what reached the sink and the count. The reader's
// idea of the document's end (any byte, the last byte) must be that of what
// reached the sink.
std::string ReadDropping(const std::string& document, size_t block, uint64_t& dropped) {
  MemStream sink;
  const int fd = DocumentFd(document);
  bool sawInput = false;
  unsigned char lastByte = 0;
  {
    LineReader reader(fd, ByteSink::Direct(sink.fp()), block);
    reader.SetDropUniversalExits(true);
    PsLine line;
    while (reader.Next(line)) {
    }
    reader.FlushThrough();
    dropped = reader.droppedExits();
    sawInput = reader.sawInput();
    lastByte = reader.lastByte();
  }
  close(fd);
  const std::string out = sink.str();
  EXPECT_EQ(sawInput, !out.empty()) << "block " << block;
  if (!out.empty()) {
    EXPECT_EQ(lastByte, static_cast<unsigned char>(out.back())) << "block " << block;
  }
  return out;
}

struct ExitCase {
  const char* name;
  std::string document;
  std::string expected;
  uint64_t dropped;
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

const ExitCase kExitCases[] = {
    {"inside_a_line", "a" + kUel + "b\n", "ab\n", 1},
    {"whole_document", kUel, "", 1},
    {"before_pjl", "%!PS\n" + kUel + "@PJL SET JOBATTR=\"@ACNA=x\"\n", "%!PS\n@PJL SET JOBATTR=\"@ACNA=x\"\n", 1},
    {"two_in_a_row", kUel + kUel + "ep\n", "ep\n", 2},
    {"formed_by_a_drop", "\x1b%-1" + kUel + "2345X@PJL\n", "@PJL\n", 2},
    {"nested_five_deep", Times("\x1b%-1", 5) + kUel + Times("2345X", 5) + "\n", "\n", 6},
    {"esc_before_a_drop", "\x1b" + kUel + "%-12345X\n", "\n", 2},
    {"beginning_at_the_end", "abc\x1b%-1234", "abc\x1b%-1234", 0},
    {"other_final_byte", "\x1b%-12345Y\n", "\x1b%-12345Y\n", 0},
    {"lower_case_x", "\x1b%-12345x\n", "\x1b%-12345x\n", 0},
    {"line_end_inside", "\x1b%-123\n45X", "\x1b%-123\n45X", 0},
    {"other_escapes", "\x1b" "E\x1b%-1X\n", "\x1b" "E\x1b%-1X\n", 0},
    // Across the 8065-byte pieces of a long line.
    {"across_a_piece", Xs(8060) + kUel + "ep\n", Xs(8060) + "ep\n", 1},
    {"formed_across_a_piece", Xs(8061) + "\x1b%-1" + kUel + "2345Xtail\n", Xs(8061) + "tail\n", 2},
};

class UniversalExits : public ::testing::TestWithParam<std::tuple<ExitCase, size_t>> {};

TEST_P(UniversalExits, AreDroppedWhereverTheReadsCutThem) {
  const auto& [c, block] = GetParam();
  uint64_t dropped = 0;
  const std::string out = ReadDropping(c.document, block, dropped);
  EXPECT_TRUE(out == c.expected) << "got " << out.size() << " bytes, want " << c.expected.size();
  EXPECT_EQ(dropped, c.dropped);
}

INSTANTIATE_TEST_SUITE_P(Documents, UniversalExits,
                         ::testing::Combine(::testing::ValuesIn(kExitCases),
                                            ::testing::Values(size_t{1}, size_t{2}, size_t{3}, size_t{5}, size_t{9},
                                                              size_t{10}, size_t{4096}, size_t{8065}, size_t{8066},
                                                              kPsReadBlock)),
                         [](const auto& testCase) {
                           return std::string(std::get<0>(testCase.param).name) + "_block" +
                                  std::to_string(std::get<1>(testCase.param));
                         });

// Random documents made of the sequence's own bytes, line ends and long
// runs: the reader gives what the plain rule gives, and the result holds no
// sequence.
TEST(UniversalExitsRandom, MatchThePlainRule) {
  std::mt19937 rng(1207);
  const char alphabet[] = {'\x1b', '%', '-', '1', '2', '3', '4', '5', 'X', '\n', 'a'};
  for (int round = 0; round < 200; ++round) {
    std::string doc;
    const size_t size = rng() % 30000;
    while (doc.size() < size) {
      const unsigned pick = rng() % 40;
      if (pick == 0) {
        doc.append(rng() % 9000, 'y');
      } else if (pick < 6) {
        doc += kUel.substr(0, 1 + rng() % kUel.size());
      } else {
        doc += alphabet[rng() % sizeof alphabet];
      }
    }
    uint64_t want = 0, got = 0;
    const std::string expected = DropUniversalExitsPlainly(doc, &want);
    const size_t block = 1 + rng() % (round % 2 == 0 ? 16 : 9000);
    const std::string out = ReadDropping(doc, block, got);
    ASSERT_TRUE(out == expected) << "round " << round << " block " << block;
    ASSERT_EQ(got, want) << "round " << round;
    ASSERT_EQ(out.find(kUel), std::string::npos) << "round " << round;
  }
}

}  // namespace
}  // namespace kq::test
