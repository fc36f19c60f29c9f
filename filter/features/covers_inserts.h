// Special pages job attributes: covers, inserted sheets and exception page
// ranges, each with the media it is printed on, written as job attributes
// after the device attributes.
#pragma once
#include <optional>
#include <string_view>

#include "filter/record/covers_inserts_record.h"

namespace kq {

struct FilterJob;

// Clears the three counts (start-up).
void SpecialPageInializeDescriptionTable(FilterJob& job);
// Reads the cover, insertion and exception counts.
void SpecialPageGetTicketFromPDE(FilterJob& job);
// Writes every cover, then every inserted sheet, then every exception range,
// reading their values from the job options. Nothing when there are none.
void OutputXPJLCommandForSpecialPage(FilterJob& job);
// The media lines of one item: the interposer line for source "0"; page size
// kind, width, height, media type and colour for source "1"; nothing for
// any other source. An absent field leaves its line out.
void OutputSPMediaSizeAndColor(FilterJob& job, std::optional<std::string_view> source, std::string_view pageSize,
                               std::optional<std::string_view> mediaType, std::optional<std::string_view> colour,
                               std::optional<std::string_view> width, std::optional<std::string_view> height);

}  // namespace kq
