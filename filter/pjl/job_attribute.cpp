/*
 * Writes one PJL job attribute line to the printer stream, or nothing when the code or value fails
 * the PJL text check for the output's encoding. The integer form reuses the text form.
 */
#include "filter/pjl/job_attribute.h"

#include <string>

#include "common/text/pjl_value.h"
#include "filter/output/write_helpers.h"

namespace kq {

void OutputJobAttribute(Output& output, std::string_view code, std::string_view value) {
  const text::TextEncoding encoding = text::EncodingOf(output.utf8Mode);
  if (!text::IsPjlSafeText(code, encoding) || !text::IsPjlSafeText(value, encoding)) return;
  std::string line = "@PJL SET JOBATTR=\"@";
  line.append(code).append("=").append(value).append("\"\n");
  KQfputs(output, line.c_str(), output.out);
}

void OutputJobAttribute(Output& output, std::string_view code, int64_t value) {
  // The temporary string lives until the full call ends, so the view stays valid while the line is
  // built.
  OutputJobAttribute(output, code, std::string_view(std::to_string(value)));
}

}  // namespace kq
