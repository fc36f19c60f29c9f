// Writes the special pages into the job's print settings: the records the
// panel rebuilds its list from and, beside them, the item values, counts,
// choice-name lists and flags that the filter and the printing features
// panel read.
#pragma once
#include <cups/ppd.h>

#include "pde/platform/print_session.h"
#include "pde/platform/print_settings.h"
#include "pde/plugins/pagespde/model/paper_choices.h"
#include "pde/plugins/pagespde/model/special_page_list.h"

namespace kq::pde::pagespde {

// SetValueToTicket, in this order:
// 1. the records (WriteRecords);
// 2. unless the job goes to a mailbox: the number of records, then per kind
//    the item count (empty text for none) and each item value of
//    BuildItemValues in its byte-code form. For a mailbox job the three item
//    counts are written empty, so that no count written earlier reaches the
//    filter;
// 3. the choice-name lists of the items, names joined by ",";
// 4. the flags tab stock, interposer and A5 as "1" or "0".
// 0, or the status of the first write that failed; a failed record ends the
// records, the rest is written regardless.
int SetValueToTicket(const SpecialPageList& list, const PaperChoices& paper, bool mailbox, PrintSettings* settings,
                     bool lock);

// The same with the paper facts read from the PPD and the page format, when
// the list holds a record and the job does not go to a mailbox.
int SetValueToTicket(const SpecialPageList& list, ppd_file_t* ppd, const PageFormat* pageFormat, bool mailbox,
                     PrintSettings* settings, bool lock);

}  // namespace kq::pde::pagespde
