/*
 * The mode is passed in with the Output record, so no job record is needed.
 */
#include "filter/pjl/frame_tables.h"

namespace kq {

void OutputXPJLCommandLanguageEncodingForQRN7T2A(Output& output, bool utf8Mode) {
  if (!utf8Mode) return;
  OutputXPJLCommandFromArray(output, prtFmtTableStringCodeSet, 1);
}

}  // namespace kq
