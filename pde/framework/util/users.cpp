/*
 * Decides whether a user is an administrator. It asks the identity service whether the name
 * belongs to the group the identity names as the admin group. Each failure outcome writes its own
 * message to stderr and reads as not an administrator.
 */
#include "pde/framework/util/users.h"

#include <cstdio>
#include <string>

namespace kq::pde {

bool checkIfAdminUser(const Identity& identity, std::string_view name) {
  // An empty name is refused before any group lookup is made.
  if (name.empty()) {
    fprintf(stderr, "UtilityService - CSIdentityQueryCreateForName failed.\n");
    return false;
  }
  const std::string group = identity.AdminGroupName();
  switch (identity.IsGroupMember(name, group)) {
    case GroupMembership::kMember: return true;
    case GroupMembership::kNotMember: return false;
    case GroupMembership::kLookupFailed:
      fprintf(stderr, "UtilityService - CSIdentityQueryExecute failed.\n");
      return false;
    case GroupMembership::kNoSuchGroup:
      fprintf(stderr, "UtilityService - CSIdentityQueryCopyResults failed.\n");
      return false;
    case GroupMembership::kNoSuchUser:
      fprintf(stderr, "UtilityService - CSIdentityCreateGroupMembershipQuery failed.\n");
      return false;
  }
  // Reached only when the membership result is none of the listed values.
  return false;
}

bool IsUserAdmin(const Identity& identity) { return checkIfAdminUser(identity, identity.LoginName()); }

}  // namespace kq::pde
