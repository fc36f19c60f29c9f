/*
 * Turns special-page records into comma-joined texts and back, and stores them in the print
 * settings as a count plus one numbered key per record. A per-kind field order drives both
 * directions: EncodeRecord writes each field of the order through FieldText, and DecodeRecord
 * reads the type first to pick the order, then checks each piece with ReadField. Number fields
 * share one table of member pointers and accepted ranges, while the page, flag and custom-size
 * fields have their own readers. ReadRecords rebuilds the list in stored order without merging it
 * again.
 */
#include "pde/plugins/pagespde/model/record_codec.h"

#include <array>
#include <climits>
#include <span>
#include <vector>

#include "pde/framework/store/settings_store.h"
#include "pde/framework/util/text_utils.h"
#include "pde/platform/status.h"
#include "pde/plugins/pagespde/model/decimal.h"
#include "common/ticket/ticket_keys.h"

namespace kq::pde::pagespde {
namespace {

enum class Field {
  type, page, printingoptions, coversoption, insertoption, insertquantity, twoSidePrint,
  pagesize, pagecolor, pagetype, interposer, width, length, longmeasure,
};

using F = Field;
// These orders fix both the stored texts and the positions the filter reads, so reordering them
// makes stored texts decode wrongly or not at all. Covers and exceptions place colour and type
// differently.
constexpr std::array kCoverFields = {F::type,     F::page,       F::printingoptions, F::pagesize,
                                     F::pagecolor, F::pagetype,  F::interposer,      F::coversoption,
                                     F::width,    F::length,     F::longmeasure};
constexpr std::array kInsertFields = {F::type,     F::page,     F::insertoption, F::insertquantity,
                                      F::pagesize, F::pagecolor, F::pagetype,    F::interposer,
                                      F::width,    F::length,   F::longmeasure};
constexpr std::array kExceptionFields = {F::type,       F::page,         F::pagesize, F::pagetype,
                                         F::pagecolor,  F::interposer,   F::twoSidePrint,
                                         F::width,      F::length,       F::longmeasure};

// Gives fields.size() for a field the order lacks, so a missing page size fails the asserts below
// instead of matching a position.
constexpr size_t FieldPosition(std::span<const Field> fields, Field field) {
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i] == field) return i;
  }
  return fields.size();
}

// The filter takes a record's page size from these positions.
static_assert(FieldPosition(kCoverFields, F::pagesize) == 3);
static_assert(FieldPosition(kInsertFields, F::pagesize) == 4);
static_assert(FieldPosition(kExceptionFields, F::pagesize) == 2);

std::span<const Field> FieldsOf(SpecialPageKind kind) {
  switch (kind) {
    case SpecialPageKind::Cover: return kCoverFields;
    case SpecialPageKind::Insert: return kInsertFields;
    case SpecialPageKind::Exception: return kExceptionFields;
  }
  // An unknown kind has no fields, so its record encodes as an empty text.
  return {};
}

// A number field with the values the panel writes.
struct NumberField {
  Field field;
  // The record member this field is read into and written from. min and max bound, inclusively,
  // only what ReadField accepts; FieldText writes whatever the member holds.
  int SpecialPageRecord::*member;
  int min;
  int max;
};

constexpr NumberField kNumberFields[] = {
    {F::printingoptions, &SpecialPageRecord::printingoptions, 0, 3},
    {F::coversoption, &SpecialPageRecord::coversoption, 1, 4},
    {F::insertoption, &SpecialPageRecord::insertoption, kInsertAfterPages, kInsertBeforeFirstPage},
    {F::insertquantity, &SpecialPageRecord::insertquantity, kMinInsertQuantity, kMaxInsertQuantity},
    {F::twoSidePrint, &SpecialPageRecord::twoSidePrint, 0, 3},
    {F::pagesize, &SpecialPageRecord::pagesize, kNoChange, INT_MAX},
    {F::pagecolor, &SpecialPageRecord::pagecolor, kNoChange, INT_MAX},
    {F::pagetype, &SpecialPageRecord::pagetype, kNoChange, INT_MAX},
    {F::longmeasure, &SpecialPageRecord::longmeasure, kUnitInches, kUnitMillimetres},
};

const NumberField* FindNumberField(Field field) {
  for (const NumberField& n : kNumberFields) {
    if (n.field == field) return &n;
  }
  return nullptr;
}

constexpr std::string_view kTrue = "true";
constexpr std::string_view kFalse = "false";

std::string FieldText(const SpecialPageRecord& r, Field field) {
  if (const NumberField* n = FindNumberField(field)) return std::to_string(r.*(n->member));
  switch (field) {
    case F::type: return std::to_string(static_cast<int>(r.type));
    case F::page: return PageText(r);
    case F::interposer: return std::string(r.interposer ? kTrue : kFalse);
    case F::width: return r.width;
    case F::length: return r.length;
    default: return {};
  }
}

// Both bounds are inclusive: NumberIn("4", 1, 4) gives 4, NumberIn("5", 1, 4) gives none.
std::optional<int> NumberIn(std::string_view text, int min, int max) {
  const std::optional<int> value = ParseDecimal(text);
  if (!value || *value < min || *value > max) return std::nullopt;
  return value;
}

// A millimetre text as the custom-size window writes it: digits with at
// most one decimal.
bool IsMillimetreText(std::string_view text) {
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view decimal = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const auto digits = [](std::string_view s) { return s.find_first_not_of("0123456789") == std::string_view::npos; };
  // The whole part has one to six digits, then optionally a point and exactly one digit: "210" and
  // "210.5" pass, while "210.", ".5", "2.55" and "1234567" fail. digits("") is true, which lets a
  // text without a point pass.
  return !whole.empty() && whole.size() <= 6 && digits(whole) && digits(decimal) &&
         (point == std::string_view::npos || decimal.size() == 1);
}

// The page field of each kind: a side, a page, or a page range.
bool ReadPage(std::string_view text, SpecialPageRecord* r) {
  switch (r->type) {
    case SpecialPageKind::Cover: {
      const std::optional<int> side = NumberIn(text, kFrontCover, kBackCover);
      if (side) r->page = *side;
      return side.has_value();
    }
    case SpecialPageKind::Insert: {
      const std::optional<int> page = NumberIn(text, kMinInsertPage, kMaxPage);
      if (page) r->page = *page;
      return page.has_value();
    }
    case SpecialPageKind::Exception: {
      // An exception page is "first" or "first-last". Without a hyphen the last page is the first,
      // so "7" gives 7 to 7, "5-9" gives 5 to 9, and "9-5" is refused.
      const size_t hyphen = text.find('-');
      const std::optional<int> first = NumberIn(text.substr(0, hyphen), kMinExceptionPage, kMaxPage);
      const std::optional<int> last =
          hyphen == std::string_view::npos ? first : NumberIn(text.substr(hyphen + 1), kMinExceptionPage, kMaxPage);
      if (!first || !last || *last < *first) return false;
      r->page = *first;
      r->lastPage = *last;
      return true;
    }
  }
  return false;
}

bool ReadField(std::string_view text, Field field, SpecialPageRecord* r) {
  if (const NumberField* n = FindNumberField(field)) {
    const std::optional<int> value = NumberIn(text, n->min, n->max);
    if (value) r->*(n->member) = *value;
    return value.has_value();
  }
  switch (field) {
    case F::page: return ReadPage(text, r);
    case F::interposer:
      // This is set before the check, but a refused text makes DecodeRecord drop the whole record,
      // so the value is never used.
      r->interposer = text == kTrue;
      return text == kTrue || text == kFalse;
    case F::width:
    case F::length:
      if (!IsMillimetreText(text)) return false;
      (field == F::width ? r->width : r->length) = std::string(text);
      return true;
    default: return true;  // the type, read first
  }
}

// For example, the prefix followed by "3" for the fourth record. There is no padding, so the keys
// run 0, 1, …, 10.
std::string IndexedKey(const char* prefix, size_t index) { return prefix + std::to_string(index); }

}  // namespace

std::string EncodeRecord(const SpecialPageRecord& record) {
  std::string text;
  for (const Field field : FieldsOf(record.type)) {
    // A comma goes only between fields, so the text has exactly one piece per field of its kind.
    if (!text.empty()) text += ',';
    text += FieldText(record, field);
  }
  return text;
}

std::optional<SpecialPageRecord> DecodeRecord(std::string_view text) {
  std::vector<std::string> pieces;
  getStringBySeparator(&pieces, text, ',');
  if (pieces.empty()) return std::nullopt;
  // The type is read first because it decides which order, and so which piece count, the rest must
  // match: 11 pieces for a cover or inserted sheet, 10 for an exception. Any other count is
  // refused before any field is read.
  const std::optional<int> type = NumberIn(pieces[0], 0, 2);
  if (!type) return std::nullopt;
  SpecialPageRecord record;
  record.type = static_cast<SpecialPageKind>(*type);
  const std::span<const Field> fields = FieldsOf(record.type);
  if (pieces.size() != fields.size()) return std::nullopt;
  // The loop starts at 1 because piece 0 is the type. Members the kind has no field for keep their
  // SpecialPageRecord defaults.
  for (size_t i = 1; i < fields.size(); ++i) {
    if (!ReadField(pieces[i], fields[i], &record)) return std::nullopt;
  }
  // Covers and inserted sheets hold one page, so their range becomes that single page.
  if (record.type != SpecialPageKind::Exception) record.lastPage = record.page;
  return record;
}

int WriteRecords(const SpecialPageList& list, PrintSettings* settings, bool lock) {
  const std::vector<SpecialPageRecord>& records = list.records();
  // The count is written first; if that write fails, no record is written. Keys beyond a smaller
  // new count are not removed here, and ReadRecords never reads past the count.
  int status = SetIntegerValueToSettings(static_cast<int>(records.size()), settings, keys::kXPIFCommandTicketCount, lock);
  for (size_t n = 0; n < records.size() && status == kNoErr; ++n) {
    const std::string key = IndexedKey(keys::kXPIFCommandTicket_, n);
    status = SetValueToSettingsWithTicketKeyAndLock(EncodeRecord(records[n]).c_str(), settings, key.c_str(), lock);
  }
  return status;
}

SpecialPageList ReadRecords(const PrintSettings& settings) {
  const std::optional<std::string> countText = settings.GetValue(keys::kXPIFCommandTicketCount);
  const std::optional<int> count = countText ? ParseDecimal(*countText) : std::nullopt;
  std::vector<SpecialPageRecord> records;
  // A missing or unparsable count, or one of zero or less, reads no records and gives an empty
  // list.
  for (int n = 0; count && n < *count; ++n) {
    const std::optional<std::string> text = settings.GetValue(IndexedKey(keys::kXPIFCommandTicket_, static_cast<size_t>(n)));
    // A gap ends the reading, while a refused text is only skipped, so the records after it move
    // up one place.
    if (!text) break;
    if (std::optional<SpecialPageRecord> record = DecodeRecord(*text)) records.push_back(std::move(*record));
  }
  return SpecialPageList(std::move(records));
}

}  // namespace kq::pde::pagespde
