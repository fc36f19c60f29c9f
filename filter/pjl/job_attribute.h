// One printer job attribute line: @PJL SET JOBATTR="@CODE=value" and a line
// feed, written straight to the printer stream (no format row).
#pragma once
#include <cstdint>
#include <string_view>

#include "filter/output/output.h"

namespace kq {

// Writes "@PJL SET JOBATTR=\"@%s=%s\"\n" with code and value. Writes nothing
// when either would break the quoted attribute (PJL value rule).
void OutputJobAttribute(Output& output, std::string_view code, std::string_view value);
// The same line with a decimal value ("@%s=%d").
void OutputJobAttribute(Output& output, std::string_view code, int64_t value);

}  // namespace kq
