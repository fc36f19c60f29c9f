// Single job attribute lines: the exact line, and nothing for a code or a
// value that would end the quoted text or start a new command.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "filter/pjl/job_attribute.h"

namespace kq {
namespace {

// Everything OutputJobAttribute writes for one call.
template <typename Value>
std::string Written(std::string_view code, Value value) {
  char* buffer = nullptr;
  size_t size = 0;
  Output output;
  output.out = open_memstream(&buffer, &size);
  OutputJobAttribute(output, code, value);
  fclose(output.out);
  std::string text(buffer, size);
  free(buffer);
  return text;
}

TEST(JobAttribute, WritesOneQuotedAttributeLine) {
  EXPECT_EQ(Written("PBRE", std::string_view("LEFT")), "@PJL SET JOBATTR=\"@PBRE=LEFT\"\n");
  EXPECT_EQ(Written("MSDA", std::string_view("")), "@PJL SET JOBATTR=\"@MSDA=\"\n");
  EXPECT_EQ(Written("ISXT", int64_t{-310}), "@PJL SET JOBATTR=\"@ISXT=-310\"\n");
  EXPECT_EQ(Written("PBTW", int64_t{-21474834370}), "@PJL SET JOBATTR=\"@PBTW=-21474834370\"\n");
}

TEST(JobAttribute, RefusesTextThatWouldBreakTheLine) {
  for (std::string_view value : {"x\"", "a\r\n@PJL SET HOLD=STORE", "tab\there", "del\x7f"}) {
    EXPECT_EQ(Written("EMCQ", value), "") << value;
  }
  EXPECT_EQ(Written("EM\"Q", std::string_view("NORMAL")), "");
}

}  // namespace
}  // namespace kq
