#include "filter/features/covers_inserts.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "common/ppd/custom_page_size.h"
#include "filter/features/covers_inserts_values.h"
#include "filter/pjl/job_attribute.h"
#include "filter/record/filter_job.h"
#include "filter/ticket/ticket.h"

namespace kq {
namespace {

// The three kinds of special page, as the record type field names them.
enum SpecialPageKind : size_t { kCover = 0, kInsertion = 1, kException = 2, kKindCount = 3 };

constexpr std::string_view kRecordTypes[kKindCount] = {"0", "1", "2"};
// Position (from 1) of the page-size field in a record of each kind.
constexpr int kRecordPageSizeField[kKindCount] = {4, 5, 3};

constexpr const char* kCommandKey = keys::kXPIFCommandTicket_;
constexpr const char* kCoverValueKey = keys::kXPIFCoverValueTicket_;
constexpr const char* kInsertionValueKey = keys::kXPIFInsertionValueTicket_;
constexpr const char* kExceptionValueKey = keys::kXPIFExceptionValueTicket_;

constexpr std::string_view kSourceInterposer = "0";
constexpr std::string_view kSourceTray = "1";
constexpr std::string_view kFrontCover = "0";
constexpr std::string_view kBackCover = "1";

using Field = std::optional<std::string_view>;

// A count as the loops use it: negative (absent) is 0.
int64_t Clamped(int32_t count) { return count < 0 ? 0 : count; }

// How many items of a count are looked up: never more than the job options
// hold, since each item is one option.
int64_t LookupBound(int64_t count, const FilterJob& job) {
  return std::min<int64_t>(count, job.options.count());
}

// Limits of one item value or record: as received (the reader decodes at
// most this much) and after decoding (the field the reader fills).
constexpr size_t kSpecialPageRawLimit = 1023;
constexpr size_t kSpecialPageValueLimit = 255;

// One item value or record, read with the text reader: empty when absent,
// unusable in a PJL line, or too long to be read whole (a cut value would
// send a cut field).
std::string ReadSpecialPageValue(FilterJob& job, const char* prefix, int64_t index) {
  const std::string key = prefix + std::to_string(index);
  const char* raw = job.options.Get(key.c_str());
  if (raw == nullptr || strnlen(raw, kSpecialPageRawLimit + 1) > kSpecialPageRawLimit) return {};
  FixedText<kSpecialPageRawLimit + 1> value;
  const TicketDataEntry row =
      TicketText(key.c_str(), value, GetTicketStringConvertedToPrtLang, PjlValueRule::Quoted);
  GetTicketFromArray(job.options, &row, 1);
  if (value.size() > kSpecialPageValueLimit) return {};
  return std::string(value.view());
}

// The page-size fields of the records, per kind in record order, and the one
// an item took last.
struct SpecialPageSizes {
  std::array<std::vector<std::string>, kKindCount> byKind;
  std::string lastTaken;

  // The page-size field of the k-th item of a kind: that of the k-th record
  // of its kind, or the one taken last when there is no such record.
  std::string_view Take(SpecialPageKind kind, int64_t k) {
    const auto& fields = byKind[kind];
    if (k < static_cast<int64_t>(fields.size())) lastTaken = fields[static_cast<size_t>(k)];
    return lastTaken;
  }
};

// Reads the records below `count` once and keeps their page-size fields.
SpecialPageSizes ReadRecordPageSizes(FilterJob& job, int64_t count) {
  SpecialPageSizes sizes;
  for (int64_t n = 0; n < count; ++n) {
    const std::string record = ReadSpecialPageValue(job, kCommandKey, n);
    if (record.empty()) continue;
    SpecialPageFields fields(record);
    const Field type = fields.getOneValue();
    for (size_t kind = 0; kind < kKindCount; ++kind) {
      if (type != kRecordTypes[kind]) continue;
      fields.Skip(kRecordPageSizeField[kind] - 2);
      sizes.byKind[kind].emplace_back(fields.getOneValue().value_or(std::string_view()));
      break;
    }
  }
  return sizes;
}

// Writes one attribute when its value is present.
void OutputSPAttribute(FilterJob& job, std::string_view code, Field value) {
  if (value) OutputJobAttribute(job.output, code, *value);
}

// One cover: kind, source, printing, then media type, colour, width, height.
void OutputSPCover(FilterJob& job, std::string_view value, std::string_view pageSize, bool onlyCover) {
  SpecialPageFields fields(value);
  const Field kind = fields.getOneValue();
  const Field source = fields.getOneValue();
  const Field printed = getSpecialPageXPJLValue(CoverTypeXPJLComm, fields.getOneValue());
  const Field mediaType = fields.getOneValue();
  const Field colour = fields.getOneValue();
  const Field width = fields.getOneValue();
  const Field height = fields.getOneValue();
  if (kind == kFrontCover) {
    OutputSPAttribute(job, "EFCV", printed);
    OutputSPMediaSizeAndColor(job, source, pageSize, mediaType, colour, width, height);
    if (onlyCover) OutputJobAttribute(job.output, "EBCV", std::string_view("NONE"));
  } else if (kind == kBackCover) {
    if (onlyCover) OutputJobAttribute(job.output, "EFCV", std::string_view("NONE"));
    OutputSPAttribute(job, "EBCV", printed);
    OutputSPMediaSizeAndColor(job, source, pageSize, mediaType, colour, width, height);
  }
}

// One inserted sheet: source, page, quantity, then colour, width, height,
// media type.
void OutputSPInsertion(FilterJob& job, std::string_view value, std::string_view pageSize) {
  SpecialPageFields fields(value);
  const Field source = fields.getOneValue();
  const Field page = fields.getOneValue();
  const Field quantity = fields.getOneValue();
  const Field colour = fields.getOneValue();
  const Field width = fields.getOneValue();
  const Field height = fields.getOneValue();
  const Field mediaType = fields.getOneValue();
  OutputSPAttribute(job, "EIST", page);
  OutputSPMediaSizeAndColor(job, source, pageSize, mediaType, colour, width, height);
  OutputSPAttribute(job, "EISC", quantity);
}

// One exception range: source, two unused fields, first page, last page,
// sides, then media type, colour, width, height.
void OutputSPException(FilterJob& job, std::string_view value, std::string_view pageSize) {
  SpecialPageFields fields(value);
  const Field source = fields.getOneValue();
  fields.Skip(2);
  const Field first = fields.getOneValue();
  const Field last = fields.getOneValue();
  const Field sides = getSpecialPageXPJLValue(SidesXPJLComm, fields.getOneValue());
  const Field mediaType = fields.getOneValue();
  const Field colour = fields.getOneValue();
  const Field width = fields.getOneValue();
  const Field height = fields.getOneValue();
  OutputSPAttribute(job, "EOVS", first);
  OutputSPMediaSizeAndColor(job, source, pageSize, mediaType, colour, width, height);
  OutputSPAttribute(job, "EMDP", sides);
  OutputSPAttribute(job, "EOVE", last);
}

}  // namespace

void SpecialPageInializeDescriptionTable(FilterJob& job) { job.psOptionSpecialPage = PsOptionSpecialPage{}; }

void SpecialPageGetTicketFromPDE(FilterJob& job) {
  PsOptionSpecialPage& r = job.psOptionSpecialPage;
  const TicketDataEntry table[] = {
      TicketInt(keys::kXPIFCoverCountTicket, r.coverCount, GetTicketInteger),
      TicketInt(keys::kXPIFInsertionCountTicket, r.insertionCount, GetTicketInteger),
      TicketInt(keys::kXPIFExceptionCountTicket, r.exceptionCount, GetTicketInteger),
  };
  GetTicketFromArray(job.options, table, static_cast<int>(std::size(table)));
}

void OutputSPMediaSizeAndColor(FilterJob& job, Field source, std::string_view pageSize, Field mediaType,
                               Field colour, Field width, Field height) {
  if (source == kSourceInterposer) {
    OutputJobAttribute(job.output, "EMCT", std::string_view("TRAYT1"));
    return;
  }
  if (source != kSourceTray) return;
  // The custom sheet is recognised by its position among the PPD's page
  // sizes, as the panel wrote it.
  const std::optional<std::string> customField = CustomPageSizeField(job.ppd.Get());
  const bool custom = customField && pageSize == *customField;
  OutputJobAttribute(job.output, "EMCP", std::string_view(custom ? "CUSTOM" : "FORMALSIZE"));
  OutputSPAttribute(job, "EMCW", width);
  OutputSPAttribute(job, "EMCH", height);
  OutputSPAttribute(job, "EMCQ", mediaType);
  OutputSPAttribute(job, "EMCC", getSpecialPageXPJLValue(MediaColorXPJLComm, colour));
}

void OutputXPJLCommandForSpecialPage(FilterJob& job) {
  const PsOptionSpecialPage& r = job.psOptionSpecialPage;
  const int64_t covers = Clamped(r.coverCount);
  const int64_t insertions = Clamped(r.insertionCount);
  const int64_t exceptions = Clamped(r.exceptionCount);
  const int64_t total = covers + insertions + exceptions;
  if (total == 0) return;

  SpecialPageSizes sizes = ReadRecordPageSizes(job, LookupBound(total, job));
  for (int64_t k = 0, n = LookupBound(covers, job); k < n; ++k) {
    const std::string value = ReadSpecialPageValue(job, kCoverValueKey, k);
    if (!value.empty()) OutputSPCover(job, value, sizes.Take(kCover, k), covers == 1);
  }
  for (int64_t k = 0, n = LookupBound(insertions, job); k < n; ++k) {
    const std::string value = ReadSpecialPageValue(job, kInsertionValueKey, k);
    if (!value.empty()) OutputSPInsertion(job, value, sizes.Take(kInsertion, k));
  }
  for (int64_t k = 0, n = LookupBound(exceptions, job); k < n; ++k) {
    const std::string value = ReadSpecialPageValue(job, kExceptionValueKey, k);
    if (!value.empty()) OutputSPException(job, value, sizes.Take(kException, k));
  }
}

}  // namespace kq
