#include "filter/features/watermark.h"

#include <array>
#include <string>
#include <string_view>

#include "filter/features/hooks.h"
#include "filter/output/write_helpers.h"
#include "filter/record/filter_job.h"
#include "filter/ticket/ticket.h"

namespace kq {
namespace {

// The prolog's dictionary and page-begin procedure. The dictionary stays on
// the dictionary stack, where the document's prolog and pages find qzqbp;
// "put" completes the store into userdict, so the operand stack is left as
// it was. qzqbp leaves nothing on it either: a long document would
// otherwise fill it, one object a page, and stop the printer's interpreter.
constexpr const char* kPrologLines[] = {
    "userdict/qzqInfo 2 dict dup begin\n",
    "/qzqpgsave 0 def\n",
    "/qzqbp{/qzqpgsave save restore pop} bind def\n",
    "put\n",
};
constexpr const char* kPageBegin = "qzqbp\n";
// Opening lines of the drawing before "ep" and before "endp".
constexpr const char* kEpOpening = "pgsave restore /pgsave save store gsave\n";
constexpr const char* kEndpOpening = "pm restore /pm save store gsave\n";
constexpr const char* kClosing = "grestore\n";

// EndPage form, for documents without the page procedures. The procedure
// is an array of five: a flag dictionary in global memory (which no restore
// undoes), the drawing procedure and exec, the EndPage procedure that was
// there before and exec. It draws in the default coordinates at every
// showpage and copypage unless the flag is set (only-first sets it after the
// first drawing), then runs the earlier procedure. Installing it resets the
// graphics state, so the transformation and clip that the page setup made
// (rotation, scaling, page box) are kept around it. The installation runs
// in a stopped context without marks of its own, so a printer that cannot
// do it prints without the watermark and with a clean operand stack.
constexpr const char* kEndPageOpening =
    "[{\n"
    "matrix currentmatrix clippath false upath newpath\n"
    "currentglobal true setglobal 1 dict dup/qzqdone false put exch setglobal\n"
    "{exch dup 2 ne 2 index/qzqdone get not and{gsave initgraphics\n";
constexpr const char* kEndPageClosingEvery = "grestore}if exch pop}/exec load\n";
constexpr const char* kEndPageClosingOnce = "grestore 1 index/qzqdone true put}if exch pop}/exec load\n";
constexpr const char* kEndPageInstall =
    "currentpagedevice/EndPage get/exec load 5 array astore cvx\n"
    "<</EndPage 3 -1 roll>>systemdict/setpagedevice get exec\n"
    "exch setmatrix uappend clip newpath\n"
    "} stopped cleartomark\n";

// PsOptionWatermarkticketData: the watermark options in record order.
std::array<TicketDataEntry, 19> WatermarkticketData(FilterJob& job) {
  PsOptionWatermark& w = job.psOptionWatermark;
  return {{
      TicketText(keys::kWMARKNameTicket, w.name, GetTicketString),
      TicketInt(keys::kWMARKOptionsTicket, w.options, GetTicketInteger),
      TicketInt(keys::kWMARKOnlyFirstTicket, w.onlyFirst, GetTicketInteger),
      TicketText(keys::kWMARKTextTicket, w.text, GetTicketStringConvertedToPrtLang),
      TicketInt(keys::kWMARKOrientationTicket, w.orientation, GetTicketInteger),
      TicketInt(keys::kWMARKPaperHeightTicket, w.paperHeight, GetTicketInteger),
      TicketInt(keys::kWMARKPaperWidthTicket, w.paperWidth, GetTicketInteger),
      TicketInt(keys::kWMARKTypeTicket, w.type, GetTicketInteger),
      TicketText(keys::kWMARKFontTicket, w.font, GetTicketString),
      TicketInt(keys::kWMARKFontSizeTicket, w.fontSize, GetTicketInteger),
      {keys::kWMARKColorRTicket, &w.colorR, 4, GetTicketFloat},
      {keys::kWMARKColorGTicket, &w.colorG, 4, GetTicketFloat},
      {keys::kWMARKColorBTicket, &w.colorB, 4, GetTicketFloat},
      TicketInt(keys::kWMARKAngleTicket, w.angle, GetTicketInteger),
      TicketInt(keys::kWMARKDensityTicket, w.density, GetTicketInteger),
      {keys::kWMARKhOffsetTicket, &w.hOffset, 4, GetTicketFloat},
      {keys::kWMARKvOffsetTicket, &w.vOffset, 4, GetTicketFloat},
      {keys::kWMARKWidthTicket, &w.width, 4, GetTicketFloat},
      {keys::kWMARKHeightTicket, &w.height, 4, GetTicketFloat},
  }};
}

// Runs one insertion when its flag allows, then sets the flag to the
// negation of only-first.
template <typename Write>
void Insert(const PsOptionWatermark& w, bool& flag, Write write) {
  if (!flag) return;
  write();
  flag = w.onlyFirst == 0;
}

void Put(FilterJob& job, FILE* stream, const char* text) { KQfputs(job.output, text, stream); }

// The job's drawing lines, made once.
const std::string& Drawing(PsOptionWatermark& w) {
  if (w.insertion.drawing.empty()) w.insertion.drawing = WatermarkDrawingLines(w);
  return w.insertion.drawing;
}

// The drawing before a page end, after its opening line.
void WriteDrawing(FilterJob& job, FILE* stream, const char* opening) {
  Put(job, stream, opening);
  Put(job, stream, Drawing(job.psOptionWatermark).c_str());
  Put(job, stream, kClosing);
}

// The EndPage procedure that draws the watermark, installed once.
void WriteEndPageInstall(FilterJob& job, FILE* stream) {
  PsOptionWatermark& w = job.psOptionWatermark;
  Put(job, stream, kEndPageOpening);
  Put(job, stream, Drawing(w).c_str());
  Put(job, stream, w.onlyFirst == 0 ? kEndPageClosingEvery : kEndPageClosingOnce);
  Put(job, stream, kEndPageInstall);
}

// The page begin: in a document still undecided, "%%EndPageSetup" before
// any page procedure line switches to the EndPage form.
void PageBegin(FilterJob& job, FILE* stream) {
  PsOptionWatermark& w = job.psOptionWatermark;
  WatermarkInsertion& state = w.insertion;
  if (state.mode == WatermarkPageMode::Undecided) {
    state.mode = WatermarkPageMode::EndPage;
    WriteEndPageInstall(job, stream);
    return;
  }
  if (state.mode == WatermarkPageMode::EndPage) return;
  Insert(w, state.pageBegin, [&] { KQfputs(job.output, kPageBegin, stream); });
}

// A page end line ("ep" or "endp"): the drawing, unless EndPage draws. The
// drawing's opening line restores the save object that the document's page
// procedures keep (`saveDefined`: its prolog defines it); without it the
// restore would stop the job, so nothing is drawn here.
void PageEnd(FilterJob& job, FILE* stream, bool& flag, bool saveDefined, const char* opening) {
  PsOptionWatermark& w = job.psOptionWatermark;
  if (w.insertion.mode == WatermarkPageMode::EndPage || !saveDefined) return;
  w.insertion.mode = WatermarkPageMode::PageProcedures;
  Insert(w, flag, [&] { WriteDrawing(job, stream, opening); });
}

// True when `line` holds the literal name `/name` as a whole token (the
// definition "/pgsave 0 def", or the store in "/bp{/pgsave save store}").
bool HasLiteralName(std::string_view line, std::string_view name) {
  for (size_t at = line.find('/'); at != std::string_view::npos; at = line.find('/', at + 1)) {
    if (line.substr(at + 1, name.size()) != name) continue;
    const size_t after = at + 1 + name.size();
    if (after == line.size()) return true;
    const char c = line[after];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\0' ||
        std::string_view("()<>[]{}/%").find(c) != std::string_view::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool WatermarkIsDrawn(const PsOptionWatermark& w) {
  return !w.name.empty() && w.type == kWatermarkTypeText && w.fontSize > 0;
}

bool WatermarkMayInsertAt(const FilterJob& job, int event) {
  if (!WatermarkIsDrawn(job.psOptionWatermark)) return false;
  return event == kPsEventBeginProlog || event == kPsEventEndPageSetup || event == kPsEventEp ||
         event == kPsEventEndp;
}

void WatermarkGetTicketFromPDE(FilterJob& job) {
  const auto table = WatermarkticketData(job);
  GetTicketFromArray(job.options, table.data(), static_cast<int>(table.size()));
  const PsOptionWatermark& w = job.psOptionWatermark;
  // A font of size 0 or less stops the printer's interpreter in show (or in
  // the EndPage procedure), and the job with it.
  if (!w.name.empty() && w.type == kWatermarkTypeText && w.fontSize <= 0) {
    fputs("WARNING: The watermark's font size is not a positive number; the job prints without the watermark\n",
          job.output.err);
  }
}

void WatermarkNotePrologLine(FilterJob& job, std::string_view line) {
  PsOptionWatermark& w = job.psOptionWatermark;
  // Comment lines define nothing.
  if (!WatermarkIsDrawn(w) || line.starts_with('%')) return;
  WatermarkInsertion& state = w.insertion;
  if (!state.prologDefinesPgsave && HasLiteralName(line, "pgsave")) state.prologDefinesPgsave = true;
  if (!state.prologDefinesPm && HasLiteralName(line, "pm")) state.prologDefinesPm = true;
}

void WatermarkOutputPSCommandFromFilter(FilterJob& job, int event, int, FILE* stream) {
  PsOptionWatermark& w = job.psOptionWatermark;
  if (!WatermarkIsDrawn(w)) return;
  WatermarkInsertion& state = w.insertion;
  switch (event) {
    case kPsEventBeginProlog:
      Insert(w, state.prolog, [&] {
        for (const char* line : kPrologLines) KQfputs(job.output, line, stream);
      });
      break;
    case kPsEventBp:
      // Page procedures without a save object of the prolog's to restore
      // leave the page to the EndPage form.
      if (state.mode == WatermarkPageMode::Undecided && (state.prologDefinesPgsave || state.prologDefinesPm)) {
        state.mode = WatermarkPageMode::PageProcedures;
      }
      break;
    case kPsEventEndPageSetup:
      PageBegin(job, stream);
      break;
    case kPsEventEp:
      PageEnd(job, stream, state.epPageEnd, state.prologDefinesPgsave, kEpOpening);
      break;
    case kPsEventEndp:
      PageEnd(job, stream, state.endpPageEnd, state.prologDefinesPm, kEndpOpening);
      break;
    default:
      break;
  }
}

}  // namespace kq
