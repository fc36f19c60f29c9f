/*
 * Runs every feature's steps in a fixed order, through tables of function pointers: binding
 * description tables, reading ticket settings, writing header commands and passing PostScript
 * events. Each public entry point walks one table from first row to last. The header table's order
 * is the order of the commands in the job header. The event table pairs each handler with a
 * predicate that tells whether the handler may write at an event.
 */
#include "filter/features/hooks.h"

#include "filter/features/accounting.h"
#include "filter/features/device.h"
#include "filter/features/finishing.h"
#include "filter/features/job_info.h"
#include "filter/features/perfect_binding.h"
#include "filter/features/print_type.h"
#include "filter/features/covers_inserts.h"
#include "filter/features/watermark.h"
#include "filter/record/filter_job.h"

namespace kq {
namespace {

constexpr JobStep kBindOrder[] = {
    PrintTypeInializeDescriptionTableFromFilter,
    JBAInializeDescriptionTableFromFilter,
    FeaturesInializeDescriptionTableFromFilter,
    SpecialPageInializeDescriptionTable,
};

constexpr JobStep kReadOrder[] = {
    PrintTypeGetTicketFromPDE,
    JBAGetTicketFromPDE,
    FeaturesGetTicketFromPDE,
    WatermarkGetTicketFromPDE,
    PBindGetTicketFromPDE,
    CommentGetTicketFromPDE,
    SpecialPageGetTicketFromPDE,
};

constexpr JobStep kHeaderOrder[] = {
    PrintTypeOutputXPJLCommandFromFilter,
    JBAOutputXPJLCommandFromFilter,
    FeaturesOutputXPJLCommandFromFilter,
    OutputXPJLCommandforPerfectBind,
    OutputXPJLCommandforBooklet,
    OutputXPJLCommandForTonerSaver,
    OutputXPJLCommandOthers,
    OutputXPJLCommandForSpecialPage,
    OutputJobInfoComment,
};

// Each handler with the events at which it may write.
struct PsEventRow {
  PsEventHandler handler;
  PsEventInterest mayInsert;
};

// Every handler is called for every event, but the pass stops to insert only where some row's
// predicate says yes, so a handler and its predicate must agree on events.
constexpr PsEventRow kPsEventOrder[] = {
    {WatermarkOutputPSCommandFromFilter, WatermarkMayInsertAt},
    {FeaturesOutputPSCommandFromFilter, FeaturesMayInsertAt},
};

}  // namespace

void InializeDescriptionTableFromFilter(FilterJob& job) {
  for (JobStep step : kBindOrder) step(job);
}

int GetTicketFromPDE(FilterJob& job) {
  for (JobStep step : kReadOrder) step(job);
  // The steps return nothing, so no failure can be reported and the result is always 1.
  return 1;
}

void OutputXPJLCommandFromFilter(FilterJob& job) {
  for (JobStep step : kHeaderOrder) step(job);
}

void OutputPSCommandFromFilter(FilterJob& job, int event, int page, FILE* stream) {
  for (const PsEventRow& row : kPsEventOrder) row.handler(job, event, page, stream);
}

bool PsEventMayInsert(const FilterJob& job, int event) {
  for (const PsEventRow& row : kPsEventOrder) {
    // Stops at the first yes: at kPsEventEndSetup, FeaturesMayInsertAt answers true even when the
    // watermark's predicate does not.
    if (row.mayInsert(job, event)) return true;
  }
  return false;
}

// Only the watermark is shown prolog lines.
void NotePrologLineFromFilter(FilterJob& job, std::string_view line) { WatermarkNotePrologLine(job, line); }

}  // namespace kq
