/*
 * Turns a PPD's page size into a headless page format, keeping the default paper when the PPD or a
 * usable size is missing.
 */
#include "pde/platform/print_session.h"

namespace kq::pde {

HeadlessPageFormat HeadlessPageFormat::FromPpd(ppd_file_t* ppd) {
  HeadlessPageFormat format;
  if (ppd == nullptr) return format;
  ppd_size_t* size = ppdPageSize(ppd, nullptr);  // the marked size
  if (size == nullptr) {
    ppd_option_t* option = ppdFindOption(ppd, "PageSize");
    if (option != nullptr && option->defchoice[0] != '\0') size = ppdPageSize(ppd, option->defchoice);
  }
  if (size != nullptr && size->width > 0 && size->length > 0) {
    // Length becomes bottom and width right, so the sheet is portrait.
    format.SetPaper({0, 0, size->length, size->width});
  }
  return format;
}

}  // namespace kq::pde
