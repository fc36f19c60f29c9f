#include "filter/ps/document_head.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>

#include "common/system/regular_file.h"
#include "filter/output/signals.h"
#include "filter/ps/line_reader.h"
#include "filter/ps/page_log.h"
#include "filter/ps/prepared_pages.h"
#include "filter/record/filter_job.h"

namespace kq {
namespace {

// The header comments of a prepared document are a few lines; a document
// whose header goes on longer than this is taken as not prepared.
constexpr size_t kDocumentHeadLimit = 64 * 1024;

// Shows the complete lines of `head` from `from` on to the page accounting's
// header reading, as the pass splits them (CR and LF each end a line).
// Returns the start of the first line not shown, or npos once the reading
// is over (the header ended, or a line too long for the pass to recognise).
size_t ShowLines(std::string_view head, size_t from, PreparedPages& pages, PageLog& log) {
  while (!pages.headerRead()) {
    const size_t end = head.find_first_of("\r\n", from);
    if (end == std::string_view::npos) {
      return head.size() - from >= kPsLinePiece ? std::string_view::npos : from;
    }
    if (end - from >= kPsLinePiece) return std::string_view::npos;
    pages.Note(head.substr(from, end - from), log, false);
    from = end + 1;
  }
  return std::string_view::npos;
}

}  // namespace

void ReadDocumentHead(FilterJob& job) {
  const char* path = job.documentPath();
  const int fd = path != nullptr ? OpenRegularFile(path) : STDIN_FILENO;
  if (fd < 0) return;
  std::string head;
  PreparedPages pages;
  PageLog log(job, false);
  size_t shown = 0;
  char buffer[16 * 1024];
  while (shown != std::string_view::npos && head.size() < kDocumentHeadLimit) {
    if (!WaitForInputUnless(fd, CancelJob)) break;
    const size_t want = std::min(sizeof buffer, kDocumentHeadLimit - head.size());
    const ssize_t n = read(fd, buffer, want);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the pass meets the end (or the error) again
    head.append(buffer, static_cast<size_t>(n));
    shown = ShowLines(head, shown, pages, log);
  }
  if (pages.headerRead()) job.documentCopies = pages.copyCount();
  if (path != nullptr) {
    close(fd);
  } else {
    job.documentHead = std::move(head);
  }
}

}  // namespace kq
