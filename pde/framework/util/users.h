// The administrator test that guards the all-users preferences.
#pragma once
#include <string_view>

#include "pde/platform/identity.h"

namespace kq::pde {

// True when the administrators group (its name is the identity's setting,
// "admin" by default) has `name` as a member. False on any failure, which
// is logged on stderr.
bool checkIfAdminUser(const Identity& identity, std::string_view name);

// checkIfAdminUser for the user running the dialog.
bool IsUserAdmin(const Identity& identity);

}  // namespace kq::pde
