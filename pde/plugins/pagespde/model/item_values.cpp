/*
 * Turns each record of the special-page list into one comma-joined value for its kind (cover,
 * inserted sheets or exception) and collects the PPD choice names and flags that tray items use.
 * BuildItemValues walks the records in list order. Each kind's builder returns a short interposer
 * form, or calls PaperOf, which looks up the colour, type and size names at the record's positions
 * in PaperChoices and maps them to keywords and sizes. PaperOf appends to the shared
 * SpecialPageItems as it goes.
 */
#include "pde/plugins/pagespde/model/item_values.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "pde/framework/util/units.h"
#include "pde/plugins/pagespde/model/media_keywords.h"

namespace kq::pde::pagespde {
namespace {

constexpr std::string_view kInterposerWord = "interposer";
constexpr std::string_view kCustomSizeChoice = "Custom";

// Cover printing by "printingoptions", sides by "twoSidePrint" ("no change"
// gives a word the filter does not map).
constexpr std::array<std::string_view, 4> kPrintingKeywords = {"print-none", "print-front", "print-back",
                                                                "print-both"};
// Indexed by twoSidePrint; any position outside 0 to 3 gives an empty word.
constexpr std::array<std::string_view, 4> kSidesKeywords = {"print-both", "one-sided", "two-sided-long-edge",
                                                            "two-sided-short-edge"};

template <size_t N>
std::string_view KeywordAt(const std::array<std::string_view, N>& words, int index) {
  // A negative index or one past the end gives an empty view instead of reading outside the array.
  return index >= 0 && static_cast<size_t>(index) < N ? words[static_cast<size_t>(index)] : std::string_view();
}

// The choice name at a position; empty when out of range.
std::string NameAt(const std::vector<std::string>& names, int position) {
  return position >= 0 && static_cast<size_t>(position) < names.size() ? names[static_cast<size_t>(position)]
                                                                        : std::string();
}

// Joins fields with commas.
std::string Join(std::initializer_list<std::string_view> fields) {
  std::string out;
  for (const std::string_view f : fields) {
    // Empty fields still get their commas, so field positions stay fixed: Join({"1", "", "2"})
    // gives "1,,2".
    if (!out.empty()) out += ',';
    out += f;
  }
  return out;
}

struct ItemPaper {
  std::string mediaType;
  std::string colour;
  std::string width;
  std::string height;
};

// A custom-size extent in hundredths of a millimetre.
std::string CustomExtent(std::string_view millimetres) {
  // Widening to int64_t keeps the multiplication by 10 from overflowing int.
  return std::to_string(int64_t{GetMillimetreFromStr(millimetres)} * 10);
}

// The paper of a tray item; notes the names it uses and the flags they set.
ItemPaper PaperOf(const SpecialPageRecord& r, const PaperChoices& choices, SpecialPageItems* items) {
  ItemPaper paper;
  const std::string colourName = NameAt(choices.mediaColors, r.pagecolor);
  // A name that is not in the table gives an empty keyword, but the name is still recorded.
  paper.colour = MediaColorKeyword(colourName).value_or("");
  items->mediaColors.push_back(colourName);

  const std::string typeName = NameAt(choices.mediaTypes, r.pagetype);
  paper.mediaType = MediaTypeKeyword(typeName).value_or("");
  items->mediaTypes.push_back(typeName);
  // Any type keyword containing "TAB" sets the tab-stock flag.
  if (paper.mediaType.find("TAB") != std::string::npos) items->mediaTypeTab = true;

  // A position past the end of the size choices means the job's own paper. A negative position
  // passes this test; NameAt then gives an empty name, no table row matches it, and width and
  // height stay empty.
  if (r.pagesize < static_cast<int64_t>(choices.pageSizes.size())) {
    const std::string sizeName = NameAt(choices.pageSizes, r.pagesize);
    if (sizeName == kCustomSizeChoice) {
      paper.width = CustomExtent(r.width);
      paper.height = CustomExtent(r.length);
    } else if (const std::optional<MediaSize> size = MediaSizeOf(sizeName)) {
      paper.width = std::to_string(size->width);
      paper.height = std::to_string(size->height);
    }
    // Any size name containing "A5" sets the flag.
    if (sizeName.find("A5") != std::string::npos) items->mediaSizeA5 = true;
    items->pageSizes.push_back(sizeName);
  } else {
    // The job's paper adds no size name to the list.
    paper.width = std::to_string(choices.jobPaperWidth);
    paper.height = std::to_string(choices.jobPaperLength);
  }
  return paper;
}

std::string CoverValue(const SpecialPageRecord& r, const PaperChoices& choices, SpecialPageItems* items) {
  const std::string kind = std::to_string(r.page);
  const std::string_view printing = KeywordAt(kPrintingKeywords, r.printingoptions);
  // Interposer records skip PaperOf, so they add no names or tab and A5 flags.
  if (r.interposer) return Join({kind, "0", printing, kInterposerWord});
  const ItemPaper p = PaperOf(r, choices, items);
  return Join({kind, "1", printing, p.mediaType, p.colour, p.width, p.height});
}

std::string InsertionValue(const SpecialPageRecord& r, const PaperChoices& choices, SpecialPageItems* items) {
  const std::string page = std::to_string(r.page);
  const std::string quantity = std::to_string(r.insertquantity);
  if (r.interposer) return Join({"0", page, quantity, kInterposerWord});
  const ItemPaper p = PaperOf(r, choices, items);
  // In this form colour comes before media type, unlike the cover and exception forms.
  return Join({"1", page, quantity, p.colour, p.width, p.height, p.mediaType});
}

std::string ExceptionValue(const SpecialPageRecord& r, const PaperChoices& choices, SpecialPageItems* items) {
  const std::string first = std::to_string(r.page);
  const std::string last = std::to_string(r.lastPage);
  const std::string_view sides = KeywordAt(kSidesKeywords, r.twoSidePrint);
  if (r.interposer) return Join({"0", "1", "1", first, last, sides, kInterposerWord});
  const ItemPaper p = PaperOf(r, choices, items);
  return Join({"1", "1", "1", first, last, sides, p.mediaType, p.colour, p.width, p.height});
}

}  // namespace

SpecialPageItems BuildItemValues(const SpecialPageList& list, const PaperChoices& paper) {
  SpecialPageItems items;
  for (const SpecialPageRecord& r : list.records()) {
    // The interposer flag is set when any record of any kind uses the interposer.
    if (r.interposer) items.interposer = true;
    switch (r.type) {
      case SpecialPageKind::Cover: items.covers.push_back(CoverValue(r, paper, &items)); break;
      case SpecialPageKind::Insert: items.insertions.push_back(InsertionValue(r, paper, &items)); break;
      case SpecialPageKind::Exception: items.exceptions.push_back(ExceptionValue(r, paper, &items)); break;
    }
  }
  return items;
}

}  // namespace kq::pde::pagespde
