// Print-settings keys only this plug-in uses: its remembered values and the
// keys the filter does not read. The keys the filter reads come from
// common/ticket/ticket_keys.h.
#pragma once
#include "common/ticket/ticket_keys.h"

namespace kq::pde::accountpde::keys {

using namespace kq::keys;

// Print type panel.
inline constexpr const char kPrintTypeMBNReference[] = KQ_PRINT_SETTINGS_KEY("PrintTypeMBNReference");
inline constexpr const char kDelayPrintReference[] = KQ_PRINT_SETTINGS_KEY("DelayPrintReference");
inline constexpr const char kDocumentNameTypeReference[] = KQ_PRINT_SETTINGS_KEY("DocumentNameTypeReference");
inline constexpr const char kDocumentNameReference[] = KQ_PRINT_SETTINGS_KEY("DocumentNameReference");
inline constexpr const char kPrintTypeUserNameReference[] = KQ_PRINT_SETTINGS_KEY("PrintTypeUserNameReference");

// Accounting panel.
inline constexpr const char kJBAManageTypeListReference[] = KQ_PRINT_SETTINGS_KEY("JBAManageTypeListReference");
inline constexpr const char kJBAInfoListReference[] = KQ_PRINT_SETTINGS_KEY("JBAInfoListReference");
inline constexpr const char kJBAMacHostNameStringTicket[] = KQ_PRINT_SETTINGS_KEY("JBAMacHostNameStringTicket");
inline constexpr const char kJBAHostNameStringTicket[] = KQ_PRINT_SETTINGS_KEY("JBAHostNameStringTicket");

}  // namespace kq::pde::accountpde::keys
