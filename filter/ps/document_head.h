// The header comments of the job's document, read before the PJL header is
// written: a document prepared by CUPS names there the copies it leaves to
// the printer ("%RBINumCopies:"), which the job information block states.
// CUPS's PostScript filter makes collated copies itself, page after page of
// the document, and then leaves one copy to the printer.
#pragma once

namespace kq {

struct FilterJob;

// Reads the document's header comments (at most kDocumentHeadLimit bytes)
// and stores the copies they name in job.documentCopies (0: none or not a
// prepared document). Bytes taken from standard input are kept in
// job.documentHead for the pass; a document file is read again by the pass.
// Waiting for input ends at the termination signal; a document that cannot
// be opened is left to the pass to report.
void ReadDocumentHead(FilterJob& job);

}  // namespace kq
