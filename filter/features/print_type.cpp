/*
 * Builds the PJL job-holding commands for the print type feature from a table of twelve rows, each
 * holding a format string, the field that fills it, the parameter bytes around that value and the
 * conditions for writing the row. ResolvePrintType turns each row's field tag into a reference to
 * the job's print type record or its standard document name.
 * PrintTypeInializeDescriptionTableFromFilter binds the rows through it and copies seven bound
 * rows into the reduced table, so it must run before output. PrintTypeGetTicketFromPDE fills the
 * record from the job options, and PrintTypeOutputXPJLCommandFromFilter writes one table or the
 * other as PrintTypeUsesPartTable decides.
 */
#include "filter/features/print_type.h"

#include <cstring>

#include "filter/record/filter_job.h"
#include "filter/ticket/ticket.h"

namespace kq {
namespace {

// Fields the print type rows refer to.
enum class PtField : uint8_t {
  // Marks a row that writes its format text with no value, such as rows 1 to 5; it resolves to an
  // empty field reference.
  None = 0,
  printType,
  userName,
  password,
  documentNameType,
  documentName,
  delayTime,
  mailboxNumber,
  mailboxPassword,
  PTStdDocumentName,
};

// Maps a field name of the rows to its address in this job.
FieldRef ResolvePrintType(FilterJob& job, PtField f) {
  XpjlOptionPrintType& r = job.xpjlOptionPrintType;
  switch (f) {
    case PtField::printType: return IntField(r.printType);
    case PtField::userName: return TextField(r.userName);
    case PtField::password: return TextField(r.password);
    case PtField::documentNameType: return IntField(r.documentNameType);
    case PtField::documentName: return TextField(r.documentName);
    case PtField::delayTime: return TextField(r.delayTime);
    case PtField::mailboxNumber: return TextField(r.mailboxNumber);
    case PtField::mailboxPassword: return TextField(r.mailboxPassword);
    // The standard document name is a field of the job itself rather than of the print type
    // record, so row 10 reads it from there.
    case PtField::PTStdDocumentName: return TextField(job.PTStdDocumentName);
    case PtField::None: break;
  }
  // None, and any tag outside the listed cases, falls through to an empty reference.
  return {};
}

using P = PtField;
// Parameter sequences matched to each format string's conversions: kValueCrLf fills %s%c%c with
// the value, CR and LF, and the quoted forms put DQ on both sides of the value. The array entries
// after the listed ones are value-initialized.
constexpr std::array<Para, kMaxRowParams> kNoParams{};
constexpr std::array<Para, kMaxRowParams> kValueCrLf{Para::Value, Para::CR, Para::LF};
constexpr std::array<Para, kMaxRowParams> kQuotedValueCrLf{Para::DQ, Para::Value, Para::DQ, Para::CR, Para::LF};
constexpr std::array<Para, kMaxRowParams> kQuotedValue{Para::DQ, Para::Value, Para::DQ};

// PrintTypeFmtTable, in order.
constexpr RowDefinition<PtField> kPrintTypeFmtRowsData[kPrintTypeFmtRows] = {
    /* 1 */ {"@PJL SET HOLD=STORE\n", P::None, kNoParams,
             {Eq(P::printType, OptionSecurePrint), NonEmpty(P::userName),
              ShorterThan(P::userName, PRINTTYPEUSERNAMEDMAXLEN)}},
    /* 2 */ {"@PJL SET HOLDTYPE=PRIVATE\n", P::None, kNoParams,
             {Eq(P::printType, OptionSecurePrint), NonEmpty(P::userName), NonEmpty(P::password)}},
    /* 3 */ {"@PJL SET HOLD=PROOF\n", P::None, kNoParams,
             {Eq(P::printType, OptionSamplePrint), NonEmpty(P::userName)}},
    /* 4 */ {"@PJL SET HOLD=BOXSTORE\n", P::None, kNoParams, {Eq(P::printType, OptionMBN)}},
    /* 5 */ {"@PJL SET HOLDTYPE=PRIVATE\n", P::None, kNoParams,
             {Eq(P::printType, OptionMBN), NonEmpty(P::mailboxPassword)}},
    /* 6 */ {"@PJL SET BOXNUMBER=%s%c%c", P::mailboxNumber, kValueCrLf, {Eq(P::printType, OptionMBN)}},
    /* 7 */ {"@PJL SET BOXENCRYPTKEY=%c%s%c%c%c", P::mailboxPassword, kQuotedValueCrLf,
             {Eq(P::printType, OptionMBN), NonEmpty(P::mailboxPassword)}},
    /* 8 */ {"@PJL SET USERNAME=%c%s%c%c%c", P::userName, kQuotedValueCrLf,
             {Ne(P::printType, OptionSecurePrintNone), Ne(P::printType, OptionDelayPrint),
              Ne(P::printType, OptionMBN), NonEmpty(P::userName)}},
    /* 9 */ {"@PJL SET HOLDENCRYPTKEY=%c%s%c%c%c", P::password, kQuotedValueCrLf,
             {Eq(P::printType, OptionSecurePrint), NonEmpty(P::userName), NonEmpty(P::password)}},
    /* 10 */ {"@PJL SET JOBNAME=%c%s%c\r\n", P::PTStdDocumentName, kQuotedValue,
              {Ne(P::printType, OptionSecurePrintNone), Eq(P::documentNameType, OptionDocumentNameAutoRetrieve),
               NonEmpty(P::PTStdDocumentName)}},
    /* 11 */ {"@PJL SET JOBNAME=%c%s%c\r\n", P::documentName, kQuotedValue,
              {Ne(P::printType, OptionSecurePrintNone), Eq(P::documentNameType, OptionDocumentNameEnterName),
               NonEmpty(P::documentName)}},
    /* 12 */ {"@PJL SET JOBATTR=%c@PRTM=%s%c\r\n", P::delayTime, kQuotedValue,
              {Eq(P::printType, OptionDelayPrint), NonEmpty(P::delayTime)}},
};

// PrintTypeFmtPartTable: the full table without its mailbox and delayed-print
// rows (row numbers of the full table).
constexpr int kPrintTypeFmtPartRowNumbers[kPrintTypeFmtPartRows] = {1, 2, 3, 8, 9, 10, 11};

// PrintTypeticketData (legacy mode) or PrintTypeticketDataForUTF8: the same
// rows, but the UTF-8 table reads the user name and the document name with
// the UTF-8 reader.
std::array<TicketDataEntry, 8> PrintTypeticketData(FilterJob& job, bool utf8) {
  XpjlOptionPrintType& r = job.xpjlOptionPrintType;
  // Only the user name and the document name switch readers in UTF-8 mode. The delay time and the
  // mailbox number use the legacy reader in both modes, and both passwords go through the
  // encryption reader.
  const TicketReader text = GetTicketStringConvertedToPrtLang;
  const TicketReader textUtf8 = utf8 ? GetTicketStringConvertedToPrtLangForUTF8 : GetTicketStringConvertedToPrtLang;
  const TicketReader password = GetTicketPasswordStringConvertedToEncryption;
  return {{
      TicketInt(keys::kPrintTypeTicketKey, r.printType, GetTicketInteger),
      TicketText(keys::kPrintTypeUserNameTicketKey, r.userName, textUtf8, PjlValueRule::Quoted),
      TicketText(keys::kPrintTypePasswordTicketKey, r.password, password),
      TicketInt(keys::kDocumentNameTypeTicketKey, r.documentNameType, GetTicketInteger),
      TicketText(keys::kDocumentNameTicketKey, r.documentName, textUtf8, PjlValueRule::Quoted),
      TicketText(keys::kDelayPrintTicketKey, r.delayTime, text, PjlValueRule::Quoted),
      TicketText(keys::kPrintTypeMBNTicketKey, r.mailboxNumber, text, PjlValueRule::Digits),
      TicketText(keys::kPrintTypeMBNPasswordTicketKey, r.mailboxPassword, password),
  }};
}

}  // namespace

void PrintTypeInializeDescriptionTableFromFilter(FilterJob& job) {
  PrintTypeTables& t = job.printTypeTables;
  t.bound = BindRows(job, kPrintTypeFmtRowsData, ResolvePrintType, t.rows, t.PrintTypeFmtTable);
  for (int i = 0; i < kPrintTypeFmtPartRows; ++i) {
    // Row numbers are one-based, hence the minus one: the fourth part entry, row 8, copies the
    // bound USERNAME row at index 7. The copies come from the already bound full table, so this
    // loop must follow BindRows.
    t.PrintTypeFmtPartTable[i] = t.PrintTypeFmtTable[kPrintTypeFmtPartRowNumbers[i] - 1];
  }
}

void PrintTypeGetTicketFromPDE(FilterJob& job) {
  // utf8Mode is read here, so it must be set before this call; otherwise the legacy reader is used
  // for the user and document names.
  const auto table = PrintTypeticketData(job, job.utf8Mode);
  GetTicketFromArray(job.options, table.data(), static_cast<int>(table.size()));
}

bool PrintTypeUsesPartTable(FilterJob& job) {
  // Outside UTF-8 mode the full table is written whatever the PPD says.
  if (!job.utf8Mode) return false;
  // The filter's own attribute name and the one the print type panel reads
  // its variant from: either selects the reduced table.
  for (const char* attribute : {"KQXPrintTypeSettings", "QZXPrintTypeSettings"}) {
    const char* value = job.ppd.AttrValue(attribute);
    // A missing attribute gives null and is skipped. The match is a substring search, so
    // kPPDPrintTypeNibName anywhere in either value selects the reduced table.
    if (value != nullptr && strstr(value, kPPDPrintTypeNibName) != nullptr) return true;
  }
  return false;
}

void PrintTypeOutputXPJLCommandFromFilter(FilterJob& job) {
  PrintTypeTables& t = job.printTypeTables;
  // The choice is made again at every output, while both tables were filled once by the
  // initializer.
  if (PrintTypeUsesPartTable(job)) {
    OutputXPJLCommandFromArray(job.output, t.PrintTypeFmtPartTable, kPrintTypeFmtPartRows);
  } else {
    OutputXPJLCommandFromArray(job.output, t.PrintTypeFmtTable, kPrintTypeFmtRows);
  }
}

}  // namespace kq
