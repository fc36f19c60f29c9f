// The fixed order in which the features bind their tables, read their
// settings, write their header commands and handle PostScript events.
#pragma once
#include <cstdio>
#include <string_view>

namespace kq {

struct FilterJob;

// Event numbers the PostScript pass raises and the handlers react to.
inline constexpr int kPsEventBeginProlog = 13;
inline constexpr int kPsEventEndProlog = 14;
inline constexpr int kPsEventEndSetup = 16;
inline constexpr int kPsEventSetPageDeviceOff = 21;
inline constexpr int kPsEventBp = 23;
inline constexpr int kPsEventEndPageSetup = 24;
inline constexpr int kPsEventEp = 27;
inline constexpr int kPsEventEndp = 28;

using JobStep = void (*)(FilterJob&);
using PsEventHandler = void (*)(FilterJob&, int event, int page, FILE* stream);
using PsPrologLineHandler = void (*)(FilterJob&, std::string_view line);
using PsEventInterest = bool (*)(const FilterJob&, int event);

// InializeDescriptionTableFromFilter: print type, accounting, finishing,
// then the special-page counts are cleared.
void InializeDescriptionTableFromFilter(FilterJob& job);
// GetTicketFromPDE: print type, accounting, finishing, watermark, perfect
// binding, job option snapshot, special pages. Returns 1.
int GetTicketFromPDE(FilterJob& job);
// The feature part of the header, from print type to the job info block.
void OutputXPJLCommandFromFilter(FilterJob& job);
// Passes one PostScript event to the watermark and then the finishing handler.
void OutputPSCommandFromFilter(FilterJob& job, int event, int page, FILE* stream);
// True when some handler may write at this event in this job. The pass
// writes the document up to the event's place first only then: at the
// other events nothing is inserted, and the document flows on in large
// spans.
bool PsEventMayInsert(const FilterJob& job, int event);
// Shows one line of the document's own prolog (between "%%BeginProlog" and
// "%%EndProlog", outside embedded documents) to the features that need to
// know what it defines: the watermark.
void NotePrologLineFromFilter(FilterJob& job, std::string_view line);

}  // namespace kq
