// One special page as the panel keeps it: a front or back cover, the sheets
// inserted after one page, or an exception page range, each with the paper
// it is printed on.
#pragma once
#include <cstddef>
#include <string>

namespace kq::pde::pagespde {

// The record type, as its first field writes it.
enum class SpecialPageKind : int { Cover = 0, Insert = 1, Exception = 2 };

// Pages, quantities and list sizes the editors accept.
inline constexpr int kMaxPage = 65000;
inline constexpr int kMinInsertPage = 0;
inline constexpr int kMinExceptionPage = 1;
inline constexpr int kMinInsertQuantity = 1;
inline constexpr int kMaxInsertQuantity = 9999;
inline constexpr size_t kMaxInsertRecords = 250;
inline constexpr size_t kMaxExceptionEntries = 250;

// Cover sides ("page" of a cover).
inline constexpr int kFrontCover = 0;
inline constexpr int kBackCover = 1;
// Insert options.
inline constexpr int kInsertAfterPages = 0;
inline constexpr int kInsertBeforeFirstPage = 1;
// A paper position that stands for the paper selection's no-change item.
inline constexpr int kNoChange = -1;
// Custom size shown until the user enters one, in millimetres.
inline constexpr const char* kDefaultCustomWidth = "210.0";
inline constexpr const char* kDefaultCustomLength = "297.0";
// Units of the custom size.
inline constexpr int kUnitInches = 0;
inline constexpr int kUnitMillimetres = 1;

struct SpecialPageRecord {
  SpecialPageKind type = SpecialPageKind::Cover;
  // Cover: kFrontCover or kBackCover. Inserted sheets: the page after which
  // they go (0 before the first page). Exception: the first page.
  int page = 0;
  // Exception: the last page (equal to `page` for a single page).
  int lastPage = 0;
  // Cover: 0 blank or pre-printed, 1 print on side one, 2 on side two, 3 on
  // both sides.
  int printingoptions = 0;
  // Cover: mode of the covers editor that made it, 1 front only, 2 back
  // only, 3 front and back alike, 4 front and back different.
  int coversoption = 1;
  // Inserted sheets: kInsertAfterPages or kInsertBeforeFirstPage, and how many.
  int insertoption = kInsertAfterPages;
  int insertquantity = 1;
  // Exception: 0 no change, 1 one-sided, 2 two-sided long edge, 3 short edge.
  int twoSidePrint = 1;
  // Positions from 0 of the chosen choices of "PageSize", of the media-colour
  // option and of "MediaType"; kNoChange for none.
  int pagesize = kNoChange;
  int pagecolor = kNoChange;
  int pagetype = kNoChange;
  // The sheet comes from the interposer.
  bool interposer = false;
  // Custom size in millimetres, with one decimal, and the unit it is shown in.
  std::string width = kDefaultCustomWidth;
  std::string length = kDefaultCustomLength;
  int longmeasure = kUnitMillimetres;
  // Selection mark of the summary list; never written to the print settings.
  bool selected = false;

  bool operator==(const SpecialPageRecord&) const = default;
};

// The record's "page" text: the page, or first and last page joined by "-"
// for an exception range.
std::string PageText(const SpecialPageRecord& record);

bool IsFrontCover(const SpecialPageRecord& record);
bool IsBackCover(const SpecialPageRecord& record);
// An inserted sheet placed before the first page.
bool IsBeforeFirstPage(const SpecialPageRecord& record);

}  // namespace kq::pde::pagespde
