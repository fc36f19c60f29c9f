// The PRINTJOBINFO comment block: a summary of the job's copies, duplex,
// colour, layout and finishing for printers that read it, written from the
// job option snapshot when the PPD asks for one.
#pragma once
#include <array>
#include <string_view>

namespace kq {

struct FilterJob;

// Models that take the block in its older version without saying so in
// their PPD; a code matches anywhere in the PPD attribute PCFileName.
inline constexpr size_t kModelsWithCommentCount = 64;
extern const std::array<std::string_view, kModelsWithCommentCount> modelsWithComment;

enum class CommentVersion { None, V130, V150 };

// The block version the PPD asks for: from QZPrinterLanguageEncoding,
// PCFileName and CommentOn.
CommentVersion SelectCommentVersion(FilterJob& job);

// True when the block will state copies that only the document can tell:
// it has copies lines and the job's settings give no copies of their own.
// The copies a document prepared by CUPS leaves to the printer are then
// read from it first (job.documentCopies).
bool JobInfoNeedsDocumentCopies(FilterJob& job);

// The three opening lines.
void OutputXPJLCommandforCommentBegin(FilterJob& job);
// Copies, duplex, colour, pages per sheet, staple, punch and booklet.
void OutputXPJLCommandforCommentBasic(FilterJob& job);
// Orientation, page order, saddle stitch, staple and punch positions (the
// newer version only).
void OutputXPJLCommandforCommentAdvanced(FilterJob& job);

// Writes the whole block in the version selected, or nothing.
void OutputJobInfoComment(FilterJob& job);

}  // namespace kq
