// The job's paper facts the item values are made from: the choice names of
// the PPD's page size, media colour and media type options, and the size of
// the dialog's paper.
#pragma once
#include <cups/ppd.h>

#include <string>
#include <vector>

#include "pde/platform/print_session.h"

namespace kq::pde::pagespde {

struct PaperChoices {
  // Choice names in PPD order, so that a record's position finds its name.
  std::vector<std::string> pageSizes;
  std::vector<std::string> mediaColors;
  std::vector<std::string> mediaTypes;
  // The dialog's paper, in the unit the item values give sizes in.
  int jobPaperWidth = 0;
  int jobPaperLength = 0;
};

// The media-colour option's keyword: "QZMediaColor" after the vendor-prefix
// rule of the PPD.
std::string MediaColorKeywordOf(ppd_file_t* ppd);

// One extent of the dialog's paper as the item values give it: the whole
// part of the extent in points divided by 2.54, times 90.
int JobPaperExtent(double points);

// Reads the choices of "PageSize", the media-colour option and "MediaType"
// (none for a missing PPD or option) and the page format's paper (0 x 0
// without one).
PaperChoices ReadPaperChoices(ppd_file_t* ppd, const PageFormat* pageFormat);

}  // namespace kq::pde::pagespde
