#include "filter/ps/prepared_pages.h"

#include <cstdio>

namespace kq {
namespace {

constexpr std::string_view kCopiesComment = "%RBINumCopies:";
constexpr std::string_view kPageComment = "%%Page:";
constexpr std::string_view kTrailerComment = "%%Trailer";
constexpr std::string_view kEndComments = "%%EndComments";
constexpr int kMaxCopies = 999999;

// The copies of a "%RBINumCopies:" comment: blanks, then 1 to 999999 in
// decimal digits and nothing else; 0 for anything else.
int ParseCopies(std::string_view value) {
  size_t i = 0;
  while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) ++i;
  if (i == value.size()) return 0;
  int copies = 0;
  for (; i < value.size(); ++i) {
    if (value[i] < '0' || value[i] > '9') return 0;
    copies = copies * 10 + (value[i] - '0');
    if (copies > kMaxCopies) return 0;
  }
  return copies;
}

}  // namespace

void PreparedPages::EndHeader() {
  if (copies_ <= 0) {
    state_ = State::Plain;
    return;
  }
  state_ = State::Prepared;
  char text[12];
  snprintf(text, sizeof text, "%d", copies_);
  copiesText_.set(text);
}

void PreparedPages::ClosePage(PageLog& log) {
  if (!pageOpen_) return;
  pageOpen_ = false;
  if (sink_ != nullptr) {
    sink_(sinkContext_);
  } else {
    log.OutputPageLogCommand(pages_, copiesText_.view());
  }
}

void PreparedPages::Note(std::string_view line, PageLog& log, bool embedded) {
  if (state_ == State::Header) {
    // The header comments end at "%%EndComments" or at the first line that
    // is not a comment; the empty line between a CR and its LF is skipped.
    if (line.empty()) return;
    if (line.starts_with(kCopiesComment)) {
      const int copies = ParseCopies(line.substr(kCopiesComment.size()));
      if (copies > 0) copies_ = copies;
    } else if (line == kEndComments || !line.starts_with("%")) {
      EndHeader();
    }
    return;
  }
  if (state_ != State::Prepared || embedded) return;
  if (line.starts_with(kPageComment)) {
    ClosePage(log);
    ++pages_;
    pageOpen_ = true;
  } else if (line == kTrailerComment) {
    ClosePage(log);
  }
}

void PreparedPages::End(PageLog& log) {
  if (state_ == State::Prepared) ClosePage(log);
}

}  // namespace kq
