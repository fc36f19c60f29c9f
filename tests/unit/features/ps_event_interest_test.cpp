// The events at which the handlers say they may insert: the pass writes the
// document up to an event's place only at those, so a handler that wrote at
// any other would put its PostScript in the wrong place. Every handler,
// through document-shaped runs of events, writes only where it said it
// might.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filter/features/hooks.h"
#include "filter/features/watermark.h"
#include "tests/unit/features/job_under_test.h"

namespace kq::test {
namespace {

// A drawn watermark on every page, or only the first, whose document's
// prolog defines the save objects of its page procedures.
void SetWatermark(FilterJob& job, int32_t onlyFirst) {
  PsOptionWatermark& w = job.psOptionWatermark;
  w.name.set("4472616674");
  w.type = kWatermarkTypeText;
  w.onlyFirst = onlyFirst;
  w.text.set("(DRAFT)");
  w.font.set("Helvetica");
  w.fontSize = 48;
  WatermarkNotePrologLine(job, "/pgsave 0 def");
  WatermarkNotePrologLine(job, "/pm 0 def");
}

// Separator pages, booklet margin and auto fit, on one or two pages a sheet.
void SetFinishing(FilterJob& job, const char* columns) {
  XpjlOptionFeatures& r = job.xpjlOptionFeatures;
  r.separatorList = 2;
  r.separatorPages.set("2 5");
  r.bookletMarginSwitch = OptionBookletMargin;
  r.bookletMarginShift.set("3");
  r.autoFitSwitch = OptionAutoFit;
  job.StdLayoutRowInfo.set("1");
  job.StdLayoutColumnInfo.set(columns);
}

TEST(PsEventInterest, HandlersWriteOnlyWhereTheySaidTheyMight) {
  const std::vector<int> pageProcedures = {kPsEventBeginProlog, kPsEventEndProlog, kPsEventSetPageDeviceOff,
                                           kPsEventEndSetup,    kPsEventBp,        kPsEventEndPageSetup,
                                           kPsEventEp,          kPsEventBp,        kPsEventEndPageSetup,
                                           kPsEventEndp};
  const std::vector<int> showpagePages = {kPsEventBeginProlog, kPsEventEndProlog, kPsEventEndSetup,
                                          kPsEventEndPageSetup, kPsEventEndPageSetup};
  for (int onlyFirst : {-2, 0, 1}) {  // -2: no watermark
    for (const char* columns : {"1", "2"}) {
      for (const auto* events : {&pageProcedures, &showpagePages}) {
        JobUnderTest t;
        if (onlyFirst != -2) SetWatermark(t.job, onlyFirst);
        SetFinishing(t.job, columns);
        size_t before = 0;
        int page = 0;
        for (int event : *events) {
          if (event == kPsEventEp || event == kPsEventEndp) ++page;
          const bool mayInsert = PsEventMayInsert(t.job, event);
          OutputPSCommandFromFilter(t.job, event, page, t.job.output.out);
          const size_t after = t.Out().size();
          EXPECT_TRUE(after == before || mayInsert) << "event " << event << " wrote without saying so";
          before = after;
        }
      }
    }
  }
}

// Where nothing can be inserted, the pass is told so: a job without a
// watermark inserts only at the prolog end, the setup end and the line that
// turns setpagedevice off.
TEST(PsEventInterest, PageEventsOfAJobWithoutWatermarkInsertNothing) {
  JobUnderTest t;
  for (int event : {kPsEventBeginProlog, kPsEventBp, kPsEventEndPageSetup, kPsEventEp, kPsEventEndp}) {
    EXPECT_FALSE(PsEventMayInsert(t.job, event)) << event;
  }
  for (int event : {kPsEventEndProlog, kPsEventEndSetup, kPsEventSetPageDeviceOff}) {
    EXPECT_TRUE(PsEventMayInsert(t.job, event)) << event;
  }
}

}  // namespace
}  // namespace kq::test
