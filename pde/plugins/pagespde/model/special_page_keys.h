// Print-settings keys of the special pages: the records the panel rebuilds
// its list from, the per-kind item values the filter reads, and the facts
// the printing features panel reads. Kept together so that they can join
// one table of ticket key names shared with the filter.
#pragma once

namespace kq::pde::pagespde {

// Records: their number, and one key per record (the prefix followed by the
// decimal record number from 0).
inline constexpr const char* kCommandTicketCountKey = "com.korvane.vq.tqa.printsettings.XPIFCommandTicketCount";
inline constexpr const char* kCommandTicketKey = "com.korvane.vq.tqa.printsettings.XPIFCommandTicket_";

// Number of records, read by the printing features panel.
inline constexpr const char* kSpecialPageRecordCountKey =
    "com.korvane.vq.tqa.printsettings.SpecialPageRecordCountTicket";

// Item counts and item values per kind (value keys: prefix and the decimal
// item number from 0).
inline constexpr const char* kCoverCountKey = "com.korvane.vq.tqa.printsettings.XPIFCoverCountTicket";
inline constexpr const char* kInsertionCountKey = "com.korvane.vq.tqa.printsettings.XPIFInsertionCountTicket";
inline constexpr const char* kExceptionCountKey = "com.korvane.vq.tqa.printsettings.XPIFExceptionCountTicket";
inline constexpr const char* kCoverValueKey = "com.korvane.vq.tqa.printsettings.XPIFCoverValueTicket_";
inline constexpr const char* kInsertionValueKey = "com.korvane.vq.tqa.printsettings.XPIFInsertionValueTicket_";
inline constexpr const char* kExceptionValueKey = "com.korvane.vq.tqa.printsettings.XPIFExceptionValueTicket_";

// The PPD choice names the items use, as lists.
inline constexpr const char* kPageSizeArrayKey = "com.korvane.vq.tqa.printsettings.pageSizeArrayTicket";
inline constexpr const char* kMediaTypeArrayKey = "com.korvane.vq.tqa.printsettings.mediaTypeArrayTicket";
inline constexpr const char* kMediaColorArrayKey = "com.korvane.vq.tqa.printsettings.mediaColorArrayTicket";

// Flags: some item is on tab stock, comes from the interposer, is A5.
inline constexpr const char* kMediaTypeTabKey = "com.korvane.vq.tqa.printsettings.whetherMediaTypeTabTicket";
inline constexpr const char* kInterposerKey = "com.korvane.vq.tqa.printsettings.whetherInterposerTicket";
inline constexpr const char* kMediaSizeA5Key = "com.korvane.vq.tqa.printsettings.whetherMediaSizeA5Ticket";

}  // namespace kq::pde::pagespde
