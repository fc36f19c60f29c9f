/*
 * Reads the choice names of the page size, media colour and media type options from the PPD in PPD
 * order, and turns the page format's unadjusted paper rectangle into the integer extents the item
 * values carry.
 */
#include "pde/plugins/pagespde/model/paper_choices.h"

#include <algorithm>
#include <array>

#include "pde/framework/ppd/ppd_lookup.h"

namespace kq::pde::pagespde {
namespace {

std::vector<std::string> ChoiceNames(ppd_file_t* ppd, const char* keyword) {
  std::vector<std::string> names;
  const int count = GetPPDKeyOptionCount(ppd, keyword);
  names.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    // Declared inside the loop and zero-filled, so a choice the lookup leaves unwritten becomes an
    // empty name rather than the previous one.
    std::array<char, kPPDChoiceNameMax + 1> name{};
    GetValueFromPPDByIndex(ppd, keyword, name.data(), name.size(), i);
    names.emplace_back(name.data());
  }
  return names;
}

}  // namespace

std::string MediaColorKeywordOf(ppd_file_t* ppd) { return FixPPDKeywordAccordingToType(ppd, "QZMediaColor"); }

int JobPaperExtent(double points) {
  // A sheet is far below this; the bound keeps the result an int.
  constexpr double kLargestExtent = 1.0e6;
  // The division comes before the truncation: 612 points gives 240.94, then 240, then 21600. A
  // negative extent gives 0, and the bound gives 393700 * 90, which is still well inside an int.
  return static_cast<int>(std::clamp(points, 0.0, kLargestExtent) / 2.54) * 90;
}

PaperChoices ReadPaperChoices(ppd_file_t* ppd, const PageFormat* pageFormat) {
  PaperChoices choices;
  choices.pageSizes = ChoiceNames(ppd, "PageSize");
  choices.mediaColors = ChoiceNames(ppd, MediaColorKeywordOf(ppd).c_str());
  choices.mediaTypes = ChoiceNames(ppd, "MediaType");
  if (pageFormat != nullptr) {
    const PaperRect paper = pageFormat->UnadjustedPaperRect();
    choices.jobPaperWidth = JobPaperExtent(paper.right - paper.left);
    choices.jobPaperLength = JobPaperExtent(paper.bottom - paper.top);
  }
  return choices;
}

}  // namespace kq::pde::pagespde
