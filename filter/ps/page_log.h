// Page accounting for the print system: one "PAGE:<page> <copies>" line on
// the log per page that ends with "ep", or per page of a document prepared
// by CUPS (prepared_pages.h).
#pragma once
#include <cstddef>
#include <string_view>

namespace kq {

struct FilterJob;

// Gathers the page lines of a pass and writes them together, so a document
// of many pages does not cost one log write per page. The lines are written
// whenever the pass is about to wait for more input, when the buffer is
// full, and at the end of the pass (the destructor), so none is held back
// while the filter waits or after it stops.
class PageLog {
 public:
  // A log made with `enabled` false takes no lines (the first pass of the
  // decomposition mode, whose pages are logged as they are copied back).
  explicit PageLog(FilterJob& job, bool enabled = true) : job_(job), enabled_(enabled) {}
  ~PageLog() { Flush(); }
  PageLog(const PageLog&) = delete;
  PageLog& operator=(const PageLog&) = delete;

  // Adds "PAGE:%d %s\n" with the page number and the copies argument, when
  // the system version value is at least 10.7; otherwise nothing.
  void OutputPageLogCommand(int page);
  // The same line with `copies` in place of the copies argument.
  void OutputPageLogCommand(int page, std::string_view copies);
  // Writes the gathered lines to the log.
  void Flush();
  // For the reader's before-read hook: `context` is a PageLog.
  static void FlushHook(void* context) { static_cast<PageLog*>(context)->Flush(); }

 private:
  FilterJob& job_;
  bool enabled_;
  char text_[4096];
  size_t used_ = 0;
};

}  // namespace kq
