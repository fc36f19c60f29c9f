#include "filter/ps/page_log.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>

#include "filter/record/filter_job.h"
#include "common/system/os_version.h"

namespace kq {
namespace {

// The copies argument as far as it can stand in one log line: the print
// system reads each line of the log as a message, so a control byte would
// start a message of its own.
std::string_view LogSafe(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x20 || b == 0x7F) return text.substr(0, i);
  }
  return text;
}

}  // namespace

void PageLog::OutputPageLogCommand(int page) { OutputPageLogCommand(page, LogSafe(job_.copiesArg())); }

void PageLog::OutputPageLogCommand(int page, std::string_view copies) {
  if (!enabled_ || job_.SystemVersion() < kOsVersionPageAccounting) return;
  // "PAGE:%d ", formatted without the cost of printf once per page.
  char head[32] = "PAGE:";
  const std::to_chars_result number = std::to_chars(head + 5, head + sizeof head - 1, page);
  if (number.ec != std::errc()) return;
  *number.ptr = ' ';
  const size_t headLength = static_cast<size_t>(number.ptr + 1 - head);
  const size_t length = headLength + copies.size() + 1;
  if (used_ + length > sizeof text_) Flush();
  if (length > sizeof text_) {
    // A copies argument too long for the buffer goes out on its own.
    fwrite(head, 1, headLength, job_.output.err);
    fwrite(copies.data(), 1, copies.size(), job_.output.err);
    fputc('\n', job_.output.err);
    return;
  }
  char* p = std::copy(head, head + headLength, text_ + used_);
  p = std::copy(copies.begin(), copies.end(), p);
  *p = '\n';
  used_ += length;
}

void PageLog::Flush() {
  if (used_ == 0) return;
  fwrite(text_, 1, used_, job_.output.err);
  fflush(job_.output.err);
  used_ = 0;
}

}  // namespace kq
