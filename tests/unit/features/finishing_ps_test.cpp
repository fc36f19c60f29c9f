// The finishing PostScript: which fragment each event writes for one and
// for several pages per sheet, and the values that may go into it.
#include <gtest/gtest.h>

#include <string>

#include "filter/features/finishing.h"
#include "filter/features/hooks.h"
#include "tests/unit/features/job_under_test.h"
#include "tests/support/case_name.h"

namespace kq::test {
namespace {

// Every fragment is wrapped so that the PostScript interpreter drops errors from it: stopped
// catches a fragment that fails, and cleartomark removes whatever it left on the stack.
std::string Framed(const std::string& line) {
  return "[{\n%%BeginNonPPDFeatures\n" + line + "%%EndNonPPDFeatures\n} stopped cleartomark\n";
}
// Separator fragment for a page list, which is written between the brackets exactly as given.
std::string Separator(const std::string& pages) {
  return Framed("1 dict dup/SeparatorPages[" + pages +
                "]put/Custom/ProcSet findresource/setcoverseparator get exec\n");
}
// Image shift fragment; the shift is written with .000 after it, so 3 appears as 3.000.
std::string Shift(const std::string& shift) {
  return Framed(shift + ".000/Custom/ProcSet findresource/setsignatureimageshift get exec\n");
}
// Auto scale fragments call setsignatureautoscale with true or false only when the ProcSet defines
// it; otherwise they pop both operands.
const std::string kAutoScaleOn = Framed(
    "/Custom/ProcSet findresource/setsignatureautoscale 2 copy known {get true exch exec} {pop pop} ifelse\n");
const std::string kAutoScaleOff = Framed(
    "/Custom/ProcSet findresource/setsignatureautoscale 2 copy known {get false exch exec} {pop pop} ifelse\n");

// A job with separator pages 2 and 5, booklet margin 3 with auto fit on,
// and the given layout.
void SetUp(FilterJob& job, const char* rows, const char* columns) {
  XpjlOptionFeatures& r = job.xpjlOptionFeatures;
  // A separatorList of 2 writes the list; 1 and -1 write none, as the fragment cases below show.
  r.separatorList = 2;
  r.separatorPages.set("2 5");
  r.bookletMarginSwitch = OptionBookletMargin;
  r.bookletMarginShift.set("3");
  r.autoFitSwitch = OptionAutoFit;
  // Rows and columns both empty, or both 1, count as one page per sheet; 1 by 2 counts as several.
  job.StdLayoutRowInfo.set(rows);
  job.StdLayoutColumnInfo.set(columns);
}

// What one event writes.
std::string EventOutput(const char* rows, const char* columns, int event) {
  JobUnderTest t;
  SetUp(t.job, rows, columns);
  FeaturesOutputPSCommandFromFilter(t.job, event, 0, t.job.output.out);
  return t.Out();
}

struct EventCase {
  const char* name;
  const char* rows;
  const char* columns;
  int event;
  std::string expected;
};
KQ_CASE_PRINTS_AS_NAME(EventCase)
std::string CaseName(const ::testing::TestParamInfo<EventCase>& info) { return info.param.name; }

class FinishingEvents : public ::testing::TestWithParam<EventCase> {};
TEST_P(FinishingEvents, WriteTheirFragmentForThePagesPerSheet) {
  const EventCase& c = GetParam();
  EXPECT_EQ(EventOutput(c.rows, c.columns, c.event), c.expected);
}

// The setup fragment for this job: a shift of 3, then auto scale on, because SetUp turns auto fit
// on.
const std::string kBoth = Shift("3") + kAutoScaleOn;
// With one page per sheet the separators go out at the end of the prolog and the image shift at
// the end of setup; with several pages per sheet both go out together at the setpagedevice event,
// separators first. Page and begin-prolog events write nothing.
INSTANTIATE_TEST_SUITE_P(
    Layouts, FinishingEvents,
    ::testing::Values(
        EventCase{"no_layout_prolog_end_separators", "", "", kPsEventEndProlog, Separator("2 5")},
        EventCase{"no_layout_setup_end_image_shift", "", "", kPsEventEndSetup, kBoth},
        EventCase{"no_layout_setpagedevice_nothing", "", "", kPsEventSetPageDeviceOff, ""},
        EventCase{"one_up_prolog_end_separators", "1", "1", kPsEventEndProlog, Separator("2 5")},
        EventCase{"one_up_setup_end_image_shift", "1", "1", kPsEventEndSetup, kBoth},
        EventCase{"two_up_setpagedevice_separators_then_image_shift", "1", "2", kPsEventSetPageDeviceOff,
                  Separator("2 5") + kBoth},
        EventCase{"two_up_prolog_end_nothing", "1", "2", kPsEventEndProlog, ""},
        EventCase{"two_up_setup_end_nothing", "1", "2", kPsEventEndSetup, ""},
        EventCase{"page_events_nothing", "", "", kPsEventEp, ""},
        EventCase{"begin_prolog_nothing", "", "", kPsEventBeginProlog, ""}),
    CaseName);

// Switches and texts set straight on xpjlOptionFeatures, then the separator and auto fit output
// written one after the other.
struct FragmentCase {
  const char* name;
  int32_t separatorList;
  std::string separatorPages;
  int32_t bookletSwitch;
  std::string shift;
  int32_t autoFit;
  std::string expected;
};
KQ_CASE_PRINTS_AS_NAME(FragmentCase)
std::string FragmentName(const ::testing::TestParamInfo<FragmentCase>& info) { return info.param.name; }

class FinishingFragments : public ::testing::TestWithParam<FragmentCase> {};
TEST_P(FinishingFragments, WriteOnlyValuesThatCannotRunAsCode) {
  const FragmentCase& c = GetParam();
  JobUnderTest t;
  XpjlOptionFeatures& r = t.job.xpjlOptionFeatures;
  r.separatorList = c.separatorList;
  r.separatorPages.set(c.separatorPages);
  r.bookletMarginSwitch = c.bookletSwitch;
  r.bookletMarginShift.set(c.shift);
  r.autoFitSwitch = c.autoFit;
  // Separator output is written first, so a case that writes both shows the separator fragment
  // before the shift.
  FeaturesOutputSeparatorPages(t.job, t.job.output.out);
  FeaturesOutputAutoFit(t.job, t.job.output.out);
  EXPECT_EQ(t.Out(), c.expected);
}

// The longest list the field holds, 99 bytes: its line is far longer than
// 99 bytes and is written whole.
const std::string kLongestList =
    "10001 10002 10003 10004 10005 10006 10007 10008 10009 10010 10011 10012 10013 10014 10015 10016 999";
// sizeof counts the terminating zero, so 100 here proves the list is 99 characters long.
static_assert(sizeof "10001 10002 10003 10004 10005 10006 10007 10008 10009 10010 10011 10012 10013 10014 10015 10016 999" == 100);

// A separatorList of -1 or 1 writes no list, and a booklet switch of -1 or 0 writes neither shift
// nor auto scale. Any other booklet value turns the shift on. With the shift on, autoFit -1 writes
// no auto scale, 0 writes it off and any other value on. A list or shift holding PostScript
// syntax, such as 1]put quit [, 1 %d or 1 pop, and an empty shift are left out, yet the auto scale
// fragment is still written.
INSTANTIATE_TEST_SUITE_P(
    Values, FinishingFragments,
    ::testing::Values(
        FragmentCase{"nothing_chosen", -1, "2", -1, "3", 1, ""},
        FragmentCase{"separator_none", 1, "2", 0, "3", 1, ""},
        FragmentCase{"image_shift_without_auto_fit", -1, "", 1, "3", -1, Shift("3")},
        FragmentCase{"image_shift_auto_fit_off", -1, "", 1, "50", 0, Shift("50") + kAutoScaleOff},
        FragmentCase{"image_shift_any_switch_value_on", -1, "", 2, "5", 7, Shift("5") + kAutoScaleOn},
        FragmentCase{"separator_list_written_whole", 2, kLongestList, 0, "", -1, Separator(kLongestList)},
        FragmentCase{"separator_text_with_code_left_out", 2, "1]put quit [", -1, "", -1, ""},
        FragmentCase{"separator_text_with_percent_left_out", 2, "1 %d", -1, "", -1, ""},
        FragmentCase{"shift_with_code_left_out_auto_fit_kept", -1, "", 1, "1 pop", 1, kAutoScaleOn},
        FragmentCase{"empty_shift_left_out", -1, "", 1, "", -1, ""}),
    FragmentName);

}  // namespace
}  // namespace kq::test
