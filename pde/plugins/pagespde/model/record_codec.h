// The records in the print settings, from which the panel rebuilds its
// list: one plain text per record, its fields joined by commas in the order
// of its kind.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "pde/platform/print_settings.h"
#include "pde/plugins/pagespde/model/special_page_list.h"
#include "pde/plugins/pagespde/model/special_page_record.h"

namespace kq::pde::pagespde {

// The record's text:
// - cover: type, page, printingoptions, pagesize, pagecolor, pagetype,
//   interposer, coversoption, width, length, longmeasure;
// - inserted sheets: type, page, insertoption, insertquantity, pagesize,
//   pagecolor, pagetype, interposer, width, length, longmeasure;
// - exception: type, page, pagesize, pagetype, pagecolor, interposer,
//   twoSidePrint, width, length, longmeasure.
std::string EncodeRecord(const SpecialPageRecord& record);

// The record of a text split at commas and line feeds; none when its type is
// not 0, 1 or 2, or when it is not in the form EncodeRecord writes (field
// count, numbers, pages and values in their ranges).
std::optional<SpecialPageRecord> DecodeRecord(std::string_view text);

// Writes the number of records and each record under its key, in list order.
// 0, or the status of the first write that failed (the rest is not written).
int WriteRecords(const SpecialPageList& list, PrintSettings* settings, bool lock);

// GetValueToPreset: the list of the records in the settings, in their order.
// A missing record ends the reading; a record DecodeRecord refuses is
// skipped.
SpecialPageList ReadRecords(const PrintSettings& settings);

}  // namespace kq::pde::pagespde
