/*
 * Turns the finishing options of a job into PJL attribute lines. FeaturesGetTicketFromPDE reads
 * the options into job.xpjlOptionFeatures through a list of ticket entries.
 * FeaturesInializeDescriptionTableFromFilter binds a fixed table of format rows to that record,
 * and ResolveFeatures turns each row's field names into references into the record.
 * FeaturesOutputXPJLCommandFromFilter writes the bound table to the job's output, so it relies on
 * both the bound rows and the record the ticket read fills. Each row pairs a format whose %c and
 * %s slots are filled in parameter order with conditions on the record's fields.
 */
#include "filter/features/finishing.h"

#include "filter/record/filter_job.h"
#include "filter/ticket/ticket.h"

namespace kq {
namespace {

// Fields the finishing rows refer to.
enum class FtField : uint8_t {
  // None marks a row that takes no value from the record and a condition slot that tests nothing;
  // it resolves to an empty FieldRef.
  None = 0,
  tabMarginSwitch, trimmerSwitch, trimmerSelect, tabMarginShift, trimmerCuttingSize, trimmerWidth,
  trimmerHeight, trimmerAdjust, numInSequenceSwitch, numInSequence, offsetStacking, offsetPages, offsetUnits,
  ejectOptions, media, specialPagesA5, punchHoles, featuresMediaTab, coilPunchFace, specialPagesMediaTab,
};

// Maps a field name of the rows to its address in this job.
FieldRef ResolveFeatures(FilterJob& job, FtField f) {
  // Only this job's record is reachable, so bound rows refer to the fields of the job they were
  // bound for.
  const XpjlOptionFeatures& r = job.xpjlOptionFeatures;
  using F = FtField;
  // Every enumerator has a case, so adding a field means adding an enumerator, a case here and a
  // ticket entry.
  switch (f) {
    // The switch fields hold integer choices that are compared with Eq.
    case F::tabMarginSwitch: return IntField(r.tabMarginSwitch);
    case F::trimmerSwitch: return IntField(r.trimmerSwitch);
    case F::trimmerSelect: return IntField(r.trimmerSelect);
    // Text fields are either placed in a line as the %s value or tested with TextEq, Contains or
    // NotContains.
    case F::tabMarginShift: return TextField(r.tabMarginShift);
    case F::trimmerCuttingSize: return TextField(r.trimmerCuttingSize);
    case F::trimmerWidth: return TextField(r.trimmerWidth);
    case F::trimmerHeight: return TextField(r.trimmerHeight);
    case F::trimmerAdjust: return TextField(r.trimmerAdjust);
    case F::numInSequenceSwitch: return IntField(r.numInSequenceSwitch);
    case F::numInSequence: return TextField(r.numInSequence);
    case F::offsetStacking: return IntField(r.offsetStacking);
    case F::offsetPages: return TextField(r.offsetPages);
    case F::offsetUnits: return TextField(r.offsetUnits);
    case F::ejectOptions: return IntField(r.ejectOptions);
    // The media name is tested only for whether it contains "A5".
    case F::media: return TextField(r.media);
    case F::specialPagesA5: return IntField(r.specialPagesA5);
    case F::punchHoles: return TextField(r.punchHoles);
    case F::featuresMediaTab: return TextField(r.featuresMediaTab);
    case F::coilPunchFace: return TextField(r.coilPunchFace);
    case F::specialPagesMediaTab: return IntField(r.specialPagesMediaTab);
    // None breaks out to the empty reference below instead of returning inside the switch.
    case F::None: break;
  }
  // An empty FieldRef is what a row with F::None as its value field is bound to.
  return {};
}

using F = FtField;
// Matches formats with three %c slots and fixed text. For example, row 0 becomes `@PJL SET
// JOBATTR="@TABS=OFF"` followed by a newline.
constexpr std::array<Para, kMaxRowParams> kQuotes{Para::DQ, Para::DQ, Para::LF};
// Matches the %c %s %c %c formats. For example, row 1 with a tab shift of "5" gives `@PJL SET
// JOBATTR="@TABS=5"` and a newline.
constexpr std::array<Para, kMaxRowParams> kQuotedValue{Para::DQ, Para::Value, Para::DQ, Para::LF};
// Used only by the two JOBOFFSET rows, whose single %c ends the line.
constexpr std::array<Para, kMaxRowParams> kLf{Para::LF};

// The output-face tests shared by the coil punch rows.
constexpr ConditionDefinition<F> kFaceOff = Eq(F::ejectOptions, EjectOptionsOff);
// A substring test on the punch holes text, so any value containing "Coil" passes.
constexpr ConditionDefinition<F> kCoil = Contains(F::punchHoles, "Coil");
// An exact text match. Rows 16 and 23 to 28 all need face off, coil punch and this value, and they
// differ only in the media tab, the A5 tests and the flags. For example, media tab "false", tab
// flag 0 and A5 flag 0 give row 16 (FACE=OFF) for media without "A5" and row 23 (FACE=UP) for
// media with it.
constexpr ConditionDefinition<F> kCoilFaceTrue = TextEq(F::coilPunchFace, "true");

// FeaturesFmtTable, in order (rows numbered from 0).
constexpr RowDefinition<F> kFeaturesFmtRowsData[kFeaturesFmtRows] = {
    /* 0 */ {"@PJL SET JOBATTR=%c@TABS=OFF%c%c", F::None, kQuotes, {Eq(F::tabMarginSwitch, OptionTabMarginNone)}},
    /* 1 */ {"@PJL SET JOBATTR=%c@TABS=%s%c%c", F::tabMarginShift, kQuotedValue,
             {Eq(F::tabMarginSwitch, OptionTabMargin)}},
    /* 2 */ {"@PJL SET JOBATTR=%c@TRMR=0%c%c", F::None, kQuotes, {Eq(F::trimmerSwitch, OptionTrimmerNone)}},
    /* 3 */ {"@PJL SET JOBATTR=%c@TRMR=%s%c%c", F::trimmerCuttingSize, kQuotedValue,
             {Eq(F::trimmerSwitch, OptionTrimmer)}},
    /* 4 */ {"@PJL SET JOBATTR=%c@TRMR=%s%c%c", F::trimmerCuttingSize, kQuotedValue,
             {Eq(F::trimmerSelect, SelectTrimmer)}},
    /* 5 */ {"@PJL SET JOBATTR=%c@TRMR=%s%c%c", F::trimmerWidth, kQuotedValue,
             {Eq(F::trimmerSelect, SelectTrimmerTopLower)}},
    /* 6 */ {"@PJL SET JOBATTR=%c@TRFW=%s%c%c", F::trimmerHeight, kQuotedValue,
             {Eq(F::trimmerSelect, SelectTrimmerTopLower)}},
    /* 7 */ {"@PJL SET JOBATTR=%c@TRFW=0%c%c", F::None, kQuotes, {Eq(F::trimmerSelect, SelectTrimmer)}},
    /* 8 */ {"@PJL SET JOBATTR=%c@TROP=%s%c%c", F::trimmerAdjust, kQuotedValue,
             {Eq(F::trimmerSelect, SelectTrimmerTopLower)}},
    /* 9 */ {"@PJL SET JOBATTR=%c@TROP=0%c%c", F::None, kQuotes, {Eq(F::trimmerSelect, SelectTrimmer)}},
    /* 10 */ {"@PJL SET JOBATTR=%c@MDOC=0%c%c", F::None, kQuotes,
              {Eq(F::numInSequenceSwitch, OptionNumInSequenceNone)}},
    /* 11 */ {"@PJL SET JOBATTR=%c@MDOC=%s%c%c", F::numInSequence, kQuotedValue,
              {Eq(F::numInSequenceSwitch, OptionNumInSequence)}},
    /* 12 */ {"@PJL SET JOBOFFSET=PAGES%c", F::None, kLf, {Eq(F::offsetStacking, OptionOffsetStackingEndOfSetPage)}},
    /* 13 */ {"@PJL SET JOBOFFSET=COPIES%c", F::None, kLf, {Eq(F::offsetStacking, OptionOffsetStackingEndOfSetCopy)}},
    /* 14 */ {"@PJL SET JOBATTR=%c@OCSN=%s%c%c", F::offsetPages, kQuotedValue,
              {Eq(F::offsetStacking, OptionOffsetStackingEndOfSetPage)}},
    /* 15 */ {"@PJL SET JOBATTR=%c@OCSN=%s%c%c", F::offsetUnits, kQuotedValue,
              {Eq(F::offsetStacking, OptionOffsetStackingEndOfSetCopy)}},
    /* 16 */ {"@PJL SET JOBATTR=%c@FACE=OFF%c%c", F::None, kQuotes,
              {kFaceOff, kCoil, TextEq(F::featuresMediaTab, "false"), Eq(F::specialPagesMediaTab, 0), kCoilFaceTrue,
               NotContains(F::media, "A5"), Eq(F::specialPagesA5, 0)}},
    /* 17 */ {"@PJL SET JOBATTR=%c@FACE=OFF%c%c", F::None, kQuotes,
              {kFaceOff, NotContains(F::punchHoles, "Coil"), kCoilFaceTrue}},
    /* 18 */ {"@PJL SET JOBATTR=%c@FACE=OFF%c%c", F::None, kQuotes, {kFaceOff, TextEq(F::coilPunchFace, "false")}},
    /* 19 */ {"@PJL SET JOBATTR=%c@FACE=DOWN%c%c", F::None, kQuotes, {Eq(F::ejectOptions, EjectOptionsDown)}},
    /* 20 */ {"@PJL SET JOBATTR=%c@FACE=UP%c%c", F::None, kQuotes, {Eq(F::ejectOptions, EjectOptionsUp)}},
    /* 21 */ {"@PJL SET JOBATTR=%c@FACE=DOWN_REVERSE%c%c", F::None, kQuotes,
              {Eq(F::ejectOptions, EjectOptionsDownReverse)}},
    /* 22 */ {"@PJL SET JOBATTR=%c@FACE=UP_REVERSE%c%c", F::None, kQuotes,
              {Eq(F::ejectOptions, EjectOptionsUpReverse)}},
    /* 23 */ {"@PJL SET JOBATTR=%c@FACE=UP%c%c", F::None, kQuotes,
              {kFaceOff, kCoil, TextEq(F::featuresMediaTab, "false"), Eq(F::specialPagesMediaTab, 0),
               Contains(F::media, "A5"), Eq(F::specialPagesA5, 0), kCoilFaceTrue}},
    /* 24 */ {"@PJL SET JOBATTR=%c@FACE=UP%c%c", F::None, kQuotes,
              {kFaceOff, kCoil, TextEq(F::featuresMediaTab, "false"), Eq(F::specialPagesMediaTab, 0),
               NotContains(F::media, "A5"), Eq(F::specialPagesA5, specialPagesMediasizeA5), kCoilFaceTrue}},
    /* 25 */ {"@PJL SET JOBATTR=%c@FACE=UP%c%c", F::None, kQuotes,
              {kFaceOff, kCoil, TextEq(F::featuresMediaTab, "false"), Eq(F::specialPagesMediaTab, 0),
               Contains(F::media, "A5"), Eq(F::specialPagesA5, specialPagesMediasizeA5), kCoilFaceTrue}},
    /* 26 */ {"@PJL SET JOBATTR=%c@FACE=UP%c%c", F::None, kQuotes,
              {kFaceOff, kCoil, TextEq(F::featuresMediaTab, "true"), Eq(F::specialPagesMediaTab, 0), kCoilFaceTrue}},
    /* 27 */ {"@PJL SET JOBATTR=%c@FACE=UP%c%c", F::None, kQuotes,
              {kFaceOff, kCoil, TextEq(F::featuresMediaTab, "false"), Eq(F::specialPagesMediaTab, specialPagesMediaTab),
               kCoilFaceTrue}},
    /* 28 */ {"@PJL SET JOBATTR=%c@FACE=UP%c%c", F::None, kQuotes,
              {kFaceOff, kCoil, TextEq(F::featuresMediaTab, "true"), Eq(F::specialPagesMediaTab, specialPagesMediaTab),
               kCoilFaceTrue}},
};

// FeaturesticketData: the finishing options in record order. Every text
// sent in a PJL attribute follows the quoted-value rule.
std::array<TicketDataEntry, 25> FeaturesticketData(FilterJob& job) {
  // The entries hold references into this record, so the returned array must be used while the job
  // is alive, as FeaturesGetTicketFromPDE does at once.
  XpjlOptionFeatures& r = job.xpjlOptionFeatures;
  // The same reader serves every text entry, and only the quoting rule differs between them.
  const TicketReader text = GetTicketStringConvertedToPrtLang;
  // Quoted are exactly the texts the rows place inside a quoted JOBATTR value. The other texts are
  // only tested in conditions or are not used by the rows here.
  constexpr PjlValueRule quoted = PjlValueRule::Quoted;
  // The entries follow the record's field order. The booklet, separator and auto-fit entries are
  // read but not referenced by the rows in this file.
  return {{
      TicketInt(keys::kTabMarginSwitchTicket, r.tabMarginSwitch, GetTicketInteger),
      TicketInt(keys::kTrimmerSwitchTicket, r.trimmerSwitch, GetTicketInteger),
      TicketInt(keys::kTrimmerSelectTicket, r.trimmerSelect, GetTicketInteger),
      TicketInt(keys::kBookletMarginSwitchTicket, r.bookletMarginSwitch, GetTicketInteger),
      TicketText(keys::kTabMarginMMShiftTicket, r.tabMarginShift, text, quoted),
      TicketText(keys::kTrimmerMMCuttingSizeTicket, r.trimmerCuttingSize, text, quoted),
      TicketText(keys::kTrimmerWidthMMSizeTicket, r.trimmerWidth, text, quoted),
      TicketText(keys::kTrimmerHeightMMSizeTicket, r.trimmerHeight, text, quoted),
      TicketText(keys::kTrimmerAdjustMMSizeTicket, r.trimmerAdjust, text, quoted),
      TicketInt(keys::kSeparatorPageListTicket, r.separatorList, GetTicketInteger),
      TicketText(keys::kSeparatorPageTicket, r.separatorPages, text),
      TicketInt(keys::kAutoFitSwitchTicket, r.autoFitSwitch, GetTicketInteger),
      TicketText(keys::kBookletMarginMMShiftTicket, r.bookletMarginShift, text),
      TicketInt(keys::kNumInSequenceSwitchTicket, r.numInSequenceSwitch, GetTicketInteger),
      TicketText(keys::kNumInSequenceLArrowTicket, r.numInSequence, text, quoted),
      TicketInt(keys::kOffsetStackingListTicket, r.offsetStacking, GetTicketInteger),
      TicketText(keys::kOffsetStackingPagesLArrowTicket, r.offsetPages, text, quoted),
      TicketText(keys::kOffsetStackingUnitsLArrowTicket, r.offsetUnits, text, quoted),
      TicketInt(keys::kEjectOptionsListTicket, r.ejectOptions, GetTicketInteger),
      TicketText("media", r.media, text),
      TicketInt(keys::kwhetherMediaSizeA5Ticket, r.specialPagesA5, GetTicketInteger),
      TicketText("QZNumPunchHoles", r.punchHoles, text),
      TicketText(keys::kfeaturesMediaTypeTabTicket, r.featuresMediaTab, text),
      TicketText(keys::kCoilPunchFaceTicket, r.coilPunchFace, text),
      TicketInt(keys::kwhetherMediaTypeTabTicket, r.specialPagesMediaTab, GetTicketInteger),
  }};
}

}  // namespace

// Binding resolves field names to references in this job's record.
void FeaturesInializeDescriptionTableFromFilter(FilterJob& job) {
  FeaturesTables& t = job.featuresTables;
  // Binding stores the resolved rows in t.rows and the printable form in FeaturesFmtTable, and
  // t.bound keeps what BindRows returns.
  t.bound = BindRows(job, kFeaturesFmtRowsData, ResolveFeatures, t.rows, t.FeaturesFmtTable);
}

// The entry list is rebuilt on each call, so its references always point at this job's current
// record.
void FeaturesGetTicketFromPDE(FilterJob& job) {
  const auto table = FeaturesticketData(job);
  // The count is passed as an int, which the 25 entries fit easily.
  GetTicketFromArray(job.options, table.data(), static_cast<int>(table.size()));
}

// The lines are written from the table bound by FeaturesInializeDescriptionTableFromFilter, using
// the values the ticket read put in the record.
void FeaturesOutputXPJLCommandFromFilter(FilterJob& job) {
  // The row count passed is the table's declared size, so rows appear in table order.
  OutputXPJLCommandFromArray(job.output, job.featuresTables.FeaturesFmtTable, kFeaturesFmtRows);
}

}  // namespace kq
