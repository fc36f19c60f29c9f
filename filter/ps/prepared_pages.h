// Page accounting of a document prepared by CUPS's PostScript filter
// (pstops, also run by the PDF filter): its header comments name the copies
// left to the printer ("%RBINumCopies: N"), and every page it wrote, after
// number-up, page ranges and collated copies, starts with a "%%Page:"
// comment outside embedded documents. pstops writes no page lines itself
// when the PPD names a filter after it, so these pages are what the filter
// logs; the "ep" rule would count the pages of the original document
// (several per sheet with number-up, none for a PDF job).
#pragma once
#include <string_view>

#include "common/text/fixed_text.h"
#include "filter/ps/line_reader.h"
#include "filter/ps/page_log.h"

namespace kq {

class PreparedPages {
 public:
  // True while the header comments are read: every line must be shown.
  bool WantsEveryLine() const { return state_ == State::Header; }
  // Whether the pass must show this line to Note: every line of the header
  // comments, then only comment lines of a prepared document.
  bool Wants(const PsLine& line) const {
    if (state_ == State::Header) return true;
    return state_ == State::Prepared && line.length > 1 && line.data[0] == '%' && line.data[1] == '%';
  }
  // Takes one whole line (terminator excluded); `embedded`: the line is
  // inside an embedded document (the pass follows their frames). Logs the
  // page before a "%%Page:" or "%%Trailer" comment of the document's top
  // level.
  void Note(std::string_view line, PageLog& log, bool embedded);
  // At the end of a document that was not cancelled: logs the last page.
  void End(PageLog& log);
  // True when the document is a prepared one; the "ep" rule is then off.
  bool prepared() const { return state_ == State::Prepared; }
  // The copies of the page lines ("%RBINumCopies:").
  std::string_view copies() const { return copiesText_.view(); }
  // The same as a number: the copies a prepared document leaves to the
  // printer; 0 when the document is not a prepared one.
  int copyCount() const { return prepared() ? copies_ : 0; }
  // True once the header comments have ended.
  bool headerRead() const { return state_ != State::Header; }
  // Decomposition mode: each finished page is handed to `sink` instead of
  // being logged, so it can be logged once it reaches the printer.
  void SetPageEndSink(void (*sink)(void*), void* context) {
    sink_ = sink;
    sinkContext_ = context;
  }

 private:
  enum class State : unsigned char { Header, Prepared, Plain };
  // Decides the kind of document when its header comments end.
  void EndHeader();
  // Logs the page in progress, if any.
  void ClosePage(PageLog& log);

  State state_ = State::Header;
  int copies_ = 0;  // the last valid "%RBINumCopies:" value of the header
  FixedText<12> copiesText_;
  int pages_ = 0;
  bool pageOpen_ = false;
  void (*sink_)(void*) = nullptr;
  void* sinkContext_ = nullptr;
};

}  // namespace kq
