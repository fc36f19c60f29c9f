// The per-kind item values the filter turns into printer attributes, made
// from the list and the job's paper facts, with the PPD choice names they
// use and the flags the printing features read.
#pragma once
#include <string>
#include <vector>

#include "pde/plugins/pagespde/model/paper_choices.h"
#include "pde/plugins/pagespde/model/special_page_list.h"

namespace kq::pde::pagespde {

struct SpecialPageItems {
  // One value per item of each kind, in list order, before the byte-code form:
  // - cover from a tray: kind, 1, printing, media type, colour, width, height;
  //   from the interposer: kind, 0, printing, "interposer";
  // - inserted sheets from a tray: 1, page, quantity, colour, width, height,
  //   media type; from the interposer: 0, page, quantity, "interposer";
  // - exception from a tray: 1, 1, 1, first page, last page, sides, media
  //   type, colour, width, height; from the interposer: 0, 1, 1, first page,
  //   last page, sides, "interposer".
  std::vector<std::string> covers;
  std::vector<std::string> insertions;
  std::vector<std::string> exceptions;
  // The PPD choice names the tray items use, in item order.
  std::vector<std::string> pageSizes;
  std::vector<std::string> mediaTypes;
  std::vector<std::string> mediaColors;
  // Some item is on tab stock, is A5, comes from the interposer.
  bool mediaTypeTab = false;
  bool mediaSizeA5 = false;
  bool interposer = false;
};

// The paper fields of a tray item: the media type and colour keywords of
// the record's positions (empty when out of range or not in the tables);
// width and height in hundredths of a millimetre from the page-size choice at
// its position (the record's own size for "Custom", the size table for
// others, empty for none), or the dialog's paper when the position is beyond
// the choices.
SpecialPageItems BuildItemValues(const SpecialPageList& list, const PaperChoices& paper);

}  // namespace kq::pde::pagespde
