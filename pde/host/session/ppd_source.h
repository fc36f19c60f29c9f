// The PPD of a dialog session: a file named by the user, opened only when
// it is a regular file, or the PPD of a CUPS queue fetched from the
// scheduler through libcups (as any user may; the scheduler's own copies
// are readable by root only).
#pragma once
#include <string>

#include "common/ppd/ppd_file.h"

namespace kq::pde::host {

// Parses the PPD at `path` into `file`; false with the reason in `error`.
bool OpenPpdFile(const std::string& path, PpdFile* file, std::string* error);

// Fetches the PPD of queue `queue` into a temporary file, parses it into
// `file` and removes the temporary file; false with the reason in `error`.
bool FetchQueuePpd(const std::string& queue, PpdFile* file, std::string* error);

}  // namespace kq::pde::host
