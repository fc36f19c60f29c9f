// Job identity values: user, document and host names, number-up text.
#pragma once

namespace kq {

struct FilterJob;

// Checks and corrects StdUserName and StdJBAUserName.
void InvalidateStdUserName(FilterJob& job);
// Document-name rules (by product type and encoding mode).
void ApplyDocumentNameRules(FilterJob& job);
// Print-type document-name rules (UTF-8 mode).
void ApplyPrintTypeDocumentNameRules(FilterJob& job);
// Fills HostNameStr with the local host name.
void getHostName(FilterJob& job);

}  // namespace kq
