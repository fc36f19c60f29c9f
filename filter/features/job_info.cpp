/*
 * Writes the PRINTJOBINFO comment lines of a print job from the option snapshot
 * job.psoptioncomment, each through OutputPrinterLine. OutputJobInfoComment picks the version from
 * PPD attributes with SelectCommentVersion, then writes the version line, the three opening lines,
 * the basic lines, the advanced lines for version 1.5.0 only, and the closing line, in that order.
 * The helpers in the unnamed namespace turn the snapshot's texts into line values through small
 * lookup tables and never change the snapshot. The copies lines read both the snapshot and
 * job.documentCopies, so both must be filled before the block is written.
 */
#include "filter/features/job_info.h"

#include <cstdint>
#include <string>

#include "filter/features/device.h"
#include "filter/record/filter_job.h"
#include "filter/ticket/ticket.h"

namespace kq {

// Codes of the office models, monochrome and colour, that read the block.
constexpr std::array<std::string_view, kModelsWithCommentCount> modelsWithComment = {
    "KQM2050", "KQM2150", "KQM2250", "KQM2350", "KQM2450", "KQM2550", "KQM2650", "KQM2750",
    "KQM2850", "KQM2950", "KQM3050", "KQM3150", "KQM3250", "KQM3350", "KQM3450", "KQM3550",
    "KQM3650", "KQM3750", "KQM3850", "KQM3950", "KQM4050", "KQM4150", "KQM4250", "KQM4350",
    "KQM4450", "KQM4550", "KQM4650", "KQM4750", "KQM4850", "KQM4950", "KQM5050", "KQM5150",
    "KQC2050", "KQC2150", "KQC2250", "KQC2350", "KQC2450", "KQC2550", "KQC2650", "KQC2750",
    "KQC2850", "KQC2950", "KQC3050", "KQC3150", "KQC3250", "KQC3350", "KQC3450", "KQC3550",
    "KQC3650", "KQC3750", "KQC3850", "KQC3950", "KQC4050", "KQC4150", "KQC4250", "KQC4350",
    "KQC4450", "KQC4550", "KQC4650", "KQC4750", "KQC4850", "KQC4950", "KQC5050", "KQC5150",
};

namespace {

// Writes a line of the block that carries a value: the comment prefix and
// `rest`.
void WriteInfo(FilterJob& job, const std::string& rest) {
  // Every value line shares this prefix; `rest` carries its own line end, as each caller appends
  // "\n".
  OutputPrinterLine(job, ("@PJL COMMENT PRINTJOBINFO " + rest).c_str());
}

// Number-up text read as a number; 0 when it is empty.
int32_t NumberUp(const PsOptionComment& r) { return r.numberUp.empty() ? 0 : ParseTicketInteger(r.numberUp.c_str()); }

// The copies for the copies lines: the job's own setting; else the copies
// the document leaves to the printer (a document prepared by CUPS, which
// makes collated copies itself); else the copies of the command line (1
// when that is no number either).
int32_t CopiesForComment(FilterJob& job) {
  const int32_t copies = job.psoptioncomment.copies;
  // -1 marks copies the job's settings leave unset; any other value, 0 included, is used as it
  // stands.
  if (copies != -1) return copies;
  if (job.documentCopies > 0) return job.documentCopies;
  // Example: no job setting, no document copies and copiesArg "3" give 3; a parse result of 0 or
  // less gives 1.
  const int32_t fromCommandLine = ParseTicketInteger(std::string(job.copiesArg()).c_str());
  return fromCommandLine > 0 ? fromCommandLine : 1;
}

// Duplex type by the sides text and the binding edge, or nullptr.
const char* DuplexType(const PsOptionComment& r) {
  const std::string_view sides = r.sides.view();
  // The tests run in this order, so a long edge wins over a short one: sides
  // "two-sided-short-edge" with binding edge kBindingEdgeLong gives "DUPLEX". When no test
  // matches, nullptr makes the caller write no duplex line.
  if (sides == "two-sided-long-edge" || r.duplexBindingEdge == kBindingEdgeLong) return "DUPLEX";
  if (r.duplexBindingEdge == kBindingEdgeShort || sides == "two-sided-short-edge") return "TUMBLE";
  if (r.duplexBindingEdge == kBindingEdgeNone || sides == "one-sided") return "SIMPLEX";
  return nullptr;
}

// The booklet line's type for a signature other than "None".
std::string BookletType(const PsOptionComment& r) {
  const std::string_view volume = r.signatureVolume.view();
  if (volume.empty()) return "TYPE[NOBOOKLET]";
  if (volume == "None") return "TYPE[NONEDIVIDE]";
  // The threshold is the volume's number: its text up to the first "Sheet".
  const std::string_view threshold = volume.substr(0, volume.find("Sheet"));
  // Example: "10Sheets" gives threshold "10" and "TYPE[MANUALDIVIDE]:THRESHOLD[10]". Text without
  // "Sheet" is kept whole, because find returns npos. Text that begins with "Sheet" leaves an
  // empty threshold, and the empty result tells the caller to write no booklet line.
  if (threshold.empty()) return {};
  return "TYPE[MANUALDIVIDE]:THRESHOLD[" + std::string(threshold) + "]";
}

// Orientation lines, by the signature's family, the number-up and the
// orientation code.
enum Orientation : uint8_t { kNoLine, kPortrait, kLandscape, kRotatedPortrait, kRotatedLandscape };
// Indexed by Orientation. The kNoLine slot is nullptr and is not read, because OutputOrientation
// skips kNoLine first.
constexpr const char* kOrientationNames[] = {nullptr, "PORTRAIT", "LANDSCAPE", "ROTATEDPORTRAIT",
                                             "ROTATEDLANDSCAPE"};

enum SignatureFamily : uint8_t { kLeftSig, kRightSig, kNoSignature, kOtherSignature };
enum NumberUpClass : uint8_t { kOnePerSheet, kSquare, kPair, kOtherNumberUp };  // 1 or none; 4 9 16; 2 6
// The enumerator order matches the last index of kOrientationTable, not the numeric order of the
// codes.
enum OrientationCode : uint8_t { kCode1, kCode6, kCode4, kCode5, kOtherCode };

// Indexed [SignatureFamily][NumberUpClass][OrientationCode]. Rows and blocks left as {} are
// value-initialised to kNoLine, so an other number-up or other signature writes no orientation
// line. Example: "LeftSig", number-up "4" and orientation 4 give [kLeftSig][kSquare][kCode4],
// which is kLandscape.
constexpr Orientation kOrientationTable[4][4][4] = {
    // Left bindings: codes 1, 6, 4, 5.
    {{kLandscape, kLandscape, kRotatedPortrait, kRotatedPortrait},
     {kLandscape, kLandscape, kRotatedPortrait, kRotatedPortrait},
     {kRotatedPortrait, kRotatedPortrait, kLandscape, kLandscape},
     {}},
    // Right bindings.
    {{kRotatedLandscape, kRotatedLandscape, kPortrait, kPortrait},
     {kRotatedLandscape, kRotatedLandscape, kPortrait, kPortrait},
     {kPortrait, kPortrait, kRotatedLandscape, kRotatedLandscape},
     {}},
    // No signature, or "None".
    {{kPortrait, kRotatedPortrait, kLandscape, kRotatedLandscape},
     {kPortrait, kPortrait, kLandscape, kLandscape},
     {kLandscape, kLandscape, kPortrait, kPortrait},
     {}},
    // Any other signature.
    {},
};

SignatureFamily FamilyOf(std::string_view signature) {
  // Empty and "None" share the no-signature row. Each family matches only these exact names; any
  // other text falls to kOtherSignature.
  if (signature.empty() || signature == "None") return kNoSignature;
  if (signature == "LeftSig" || signature == "LeftSigCenterStaple" || signature == "LeftSigFold") return kLeftSig;
  if (signature == "RightSig" || signature == "RightSigCenterStaple" || signature == "RightSigFold") return kRightSig;
  return kOtherSignature;
}

NumberUpClass ClassOf(const PsOptionComment& r) {
  // This is tested before NumberUp, which would also give 0 for empty text; that 0 would land in
  // kOtherNumberUp instead of one per sheet.
  if (r.numberUp.empty()) return kOnePerSheet;
  switch (NumberUp(r)) {
    case 1: return kOnePerSheet;
    case 4: case 9: case 16: return kSquare;
    case 2: case 6: return kPair;
    default: return kOtherNumberUp;
  }
}

OrientationCode CodeOf(int32_t orientation) {
  // Only codes 1, 6, 4 and 5 have table columns; kOtherCode makes OutputOrientation return without
  // a line.
  switch (orientation) {
    case 1: return kCode1;
    case 6: return kCode6;
    case 4: return kCode4;
    case 5: return kCode5;
    default: return kOtherCode;
  }
}

// Page order: by the number-up (2, or 3 and more) and the layout direction.
struct PageOrder {
  // Matched against the snapshot's layoutDirection. Only 1, 3, 5 and 6 are listed, so any other
  // direction writes no page order line.
  int32_t direction;
  // Used when the number-up is exactly 2; manyUp serves every larger number.
  const char* twoUp;
  const char* manyUp;
};
constexpr PageOrder kPageOrders[] = {
    {1, "RIGHTTODOWN", "RIGHTTHENDOWN"},
    {3, "LEFTTOUP", "LEFTTHENDOWN"},
    {5, "RIGHTTODOWN", "DOWNTHENRIGHT"},
    {6, "LEFTTOUP", "DOWNTHENLEFT"},
};

// Staple positions: the first substring found in the staple value decides.
struct Position {
  // Searched for anywhere in the value, in table order.
  std::string_view substring;
  const char* name;
};
// When a value contains several substrings, the table order decides which one counts.
constexpr Position kStaplePositions[] = {
    {"LeftDouble", "LEFTDUAL"},         {"UpperLeftSingle", "TOPLEFT"},   {"TopDouble", "TOPDUAL"},
    {"UpperRightSingle", "TOPRIGHT"},   {"RightDouble", "RIGHTDUAL"},     {"LowerRightSingle", "BOTTOMRIGHT"},
    {"BottomDouble", "BOTTOMDUAL"},     {"LowerLeftSingle", "BOTTOMLEFT"},
};
// Matched anywhere in the punch value; "Left" is tried before "Top", "Right" and "Bottom".
constexpr Position kPunchLocations[] = {
    {"Left", "LEFT"}, {"Top", "TOP"}, {"Right", "RIGHT"}, {"Bottom", "BOTTOM"},
};
// Punch holes: the whole value.
constexpr Position kPunchHoles[] = {
    {"2Holes", "TWO"}, {"3Holes", "THREE"}, {"4Holes", "FOUR"}, {"CoilPunch", "COIL"},
};

template <size_t N>
const char* FirstContained(std::string_view value, const Position (&table)[N]) {
  for (const Position& p : table) {
    // Returns the name of the first entry whose substring occurs, or nullptr when none does, as
    // for an empty value.
    if (value.find(p.substring) != std::string_view::npos) return p.name;
  }
  return nullptr;
}

template <size_t N>
const char* Equal(std::string_view value, const Position (&table)[N]) {
  for (const Position& p : table) {
    // Exact match only: "3Holes" gives "THREE", while "3HolesX" gives nullptr.
    if (value == p.substring) return p.name;
  }
  return nullptr;
}

void OutputCopies(FilterJob& job) {
  const PsOptionComment& r = job.psoptioncomment;
  // With no collate text, no copies lines are written at all.
  if (r.collate.empty()) return;
  const std::string copies = std::to_string(CopiesForComment(job));
  // Only the exact text "collate" counts as collated; any other non-empty text writes page copies.
  // Example: 3 copies collated give JOBCOPIES=3 then PAGECOPIES=1, and uncollated give
  // PAGECOPIES=3 then JOBCOPIES=1.
  if (r.collate.view() == "collate") {
    WriteInfo(job, "JOBCOPIES=" + copies + "\n");
    OutputPrinterLine(job, "@PJL COMMENT PRINTJOBINFO PAGECOPIES=1\n");
  } else {
    WriteInfo(job, "PAGECOPIES=" + copies + "\n");
    OutputPrinterLine(job, "@PJL COMMENT PRINTJOBINFO JOBCOPIES=1\n");
  }
}

void OutputOrientation(FilterJob& job) {
  const PsOptionComment& r = job.psoptioncomment;
  const OrientationCode code = CodeOf(r.orientation);
  // Returning here keeps the table lookup within its four code columns.
  if (code == kOtherCode) return;
  const Orientation o = kOrientationTable[FamilyOf(r.signature.view())][ClassOf(r)][code];
  if (o != kNoLine) WriteInfo(job, std::string("ORIENTATION=") + kOrientationNames[o] + "\n");
}

void OutputPageOrder(FilterJob& job) {
  const PsOptionComment& r = job.psoptioncomment;
  if (r.numberUp.empty()) return;
  const int32_t n = NumberUp(r);
  // A number-up of 1, or text that reads as 0 or less, writes no page order.
  if (n < 2) return;
  // The loop does not stop at a match, but the directions in kPageOrders differ, so at most one
  // line is written. Example: number-up 4 with direction 5 gives NUPEX=DOWNTHENRIGHT.
  for (const PageOrder& order : kPageOrders) {
    if (order.direction != r.layoutDirection) continue;
    WriteInfo(job, std::string("NUPEX=") + (n == 2 ? order.twoUp : order.manyUp) + "\n");
  }
}

}  // namespace

CommentVersion SelectCommentVersion(FilterJob& job) {
  // An encoding other than "UTF-8" selects 1.3.0 outright. "UTF-8" skips the model list and goes
  // to the CommentOn test below.
  const char* encoding = job.ppd.AttrValue("QZPrinterLanguageEncoding");
  if (encoding != nullptr) {
    if (std::string_view(encoding) != "UTF-8") return CommentVersion::V130;
  } else {
    const char* pcFileName = job.ppd.AttrValue("PCFileName");
    // With neither attribute present, no block is written.
    if (pcFileName == nullptr) return CommentVersion::None;
    // A model code found anywhere in PCFileName selects 1.3.0; a PCFileName with no code goes on
    // to CommentOn.
    for (std::string_view model : modelsWithComment) {
      if (std::string_view(pcFileName).find(model) != std::string_view::npos) return CommentVersion::V130;
    }
  }
  // CommentOn must equal "True" for 1.5.0; any other value, or its absence, writes no block.
  return job.ppd.AttrIs("CommentOn", "True") ? CommentVersion::V150 : CommentVersion::None;
}

bool JobInfoNeedsDocumentCopies(FilterJob& job) {
  const PsOptionComment& r = job.psoptioncomment;
  // Matches the fallback order in CopiesForComment. The document copies matter only when copies
  // lines will be written and the job's copies are unset (-1).
  return !r.collate.empty() && r.copies == -1 && SelectCommentVersion(job) != CommentVersion::None;
}

void OutputXPJLCommandforCommentBegin(FilterJob& job) {
  OutputPrinterLine(job, "@PJL COMMENT PRINTJOBINFO BEGIN\n");
  OutputPrinterLine(job, "@PJL COMMENT PRINTJOBINFO PDLTYPE=PDL[POSTSCRIPT]:VERSION[3]\n");
  OutputPrinterLine(job, "@PJL COMMENT PRINTJOBINFO JOBTYPE=PRINT\n");
}

void OutputXPJLCommandforCommentBasic(FilterJob& job) {
  const PsOptionComment& r = job.psoptioncomment;
  OutputCopies(job);
  // A non-empty sides text for which DuplexType finds no match writes no duplex line.
  if (!r.sides.empty()) {
    if (const char* type = DuplexType(r)) WriteInfo(job, std::string("DUPLEXTYPE=") + type + "\n");
  }
  // ColorModeLineForJob decides the colour line; None writes nothing.
  switch (ColorModeLineForJob(job)) {
    case ColorModeLine::Color: OutputPrinterLine(job, "@PJL COMMENT PRINTJOBINFO COLORMODE=COLOR\n"); break;
    case ColorModeLine::Grayscale: OutputPrinterLine(job, "@PJL COMMENT PRINTJOBINFO COLORMODE=GRAYSCALE\n"); break;
    case ColorModeLine::None: break;
  }
  // The number-up text is written as given, not parsed.
  if (!r.numberUp.empty()) WriteInfo(job, "NUP=" + std::string(r.numberUp.view()) + "\n");
  if (!r.staple.empty()) {
    // A saddle staple counts as no staple here; the advanced lines report saddle stitching from
    // the signature instead.
    const bool off = r.staple.view() == "None" || r.staple.view() == "SaddleStaple";
    OutputPrinterLine(job, off ? "@PJL COMMENT PRINTJOBINFO STAPLE=OFF\n" : "@PJL COMMENT PRINTJOBINFO STAPLE=ON\n");
  }
  if (!r.punch.empty()) {
    const bool off = r.punch.view() == "None";
    OutputPrinterLine(job, off ? "@PJL COMMENT PRINTJOBINFO PUNCH=OFF\n" : "@PJL COMMENT PRINTJOBINFO PUNCH=ON\n");
  }
  if (!r.signature.empty()) {
    // A signature other than "None" takes its type from the signature volume; an empty result
    // writes no booklet line.
    const std::string type = r.signature.view() == "None" ? "TYPE[NOBOOKLET]" : BookletType(r);
    if (!type.empty()) WriteInfo(job, "BOOKLETTYPE=" + type + "\n");
  }
}

void OutputXPJLCommandforCommentAdvanced(FilterJob& job) {
  const PsOptionComment& r = job.psoptioncomment;
  OutputOrientation(job);
  OutputPageOrder(job);
  if (!r.signature.empty()) {
    // Only the two centre-staple signatures turn saddle stitching on; every other non-empty
    // signature writes OFF.
    const bool saddle = r.signature.view() == "LeftSigCenterStaple" || r.signature.view() == "RightSigCenterStaple";
    OutputPrinterLine(job, saddle ? "@PJL COMMENT PRINTJOBINFO SADDLESTAPLE=ON\n"
                                  : "@PJL COMMENT PRINTJOBINFO SADDLESTAPLE=OFF\n");
  }
  if (!r.staple.empty()) {
    // Example: staple "UpperLeftSingle" gives STAPLEEX=TOPLEFT. A value that contains no listed
    // position, such as "None", writes nothing.
    if (const char* position = FirstContained(r.staple.view(), kStaplePositions)) {
      WriteInfo(job, std::string("STAPLEEX=") + position + "\n");
    }
  }
  // This is read even when punch is empty; an empty value matches nothing, and both results must
  // be found before PUNCHEX is written. Example: punch containing "Left" with punchHoles "2Holes"
  // gives PUNCHEX=HOLES[TWO]:LOCATION[LEFT].
  const char* location = FirstContained(r.punch.view(), kPunchLocations);
  const char* holes = Equal(r.punchHoles.view(), kPunchHoles);
  if (location != nullptr && holes != nullptr) {
    WriteInfo(job, std::string("PUNCHEX=HOLES[") + holes + "]:LOCATION[" + location + "]\n");
  }
  // These two lines carry fixed values in every 1.5.0 block.
  OutputPrinterLine(job, "@PJL COMMENT PRINTJOBINFO MIXEDSIZETYPE=NONE\n");
  OutputPrinterLine(job, "@PJL COMMENT PRINTJOBINFO CUD=OFF\n");
}

void OutputJobInfoComment(FilterJob& job) {
  const CommentVersion version = SelectCommentVersion(job);
  if (version == CommentVersion::None) return;
  // The version line comes before BEGIN.
  OutputPrinterLine(job, version == CommentVersion::V150 ? "@PJL COMMENT PRINTJOBINFO VERSION=1.5.0\n"
                                             : "@PJL COMMENT PRINTJOBINFO VERSION=1.3.0\n");
  OutputXPJLCommandforCommentBegin(job);
  OutputXPJLCommandforCommentBasic(job);
  // A 1.3.0 block stops after the basic lines.
  if (version == CommentVersion::V150) OutputXPJLCommandforCommentAdvanced(job);
  OutputPrinterLine(job, "@PJL COMMENT PRINTJOBINFO END\n");
}

}  // namespace kq
