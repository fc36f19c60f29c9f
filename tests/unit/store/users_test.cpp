// The administrator test and its log lines.
#include "pde/framework/util/users.h"

#include <gtest/gtest.h>

namespace kq::pde {
namespace {

// An identity whose group lookup answers a fixed result.
class FixedAnswerIdentity : public HeadlessIdentity {
 public:
  // answer is what every group lookup returns. askedGroup records which group name the code under
  // test asked about.
  GroupMembership answer = GroupMembership::kMember;
  std::string askedGroup;
  GroupMembership IsGroupMember(std::string_view, std::string_view group) const override {
    // const_cast lets the const lookup record its argument.
    const_cast<FixedAnswerIdentity*>(this)->askedGroup = group;
    return answer;
  }
};

// Only the three failure answers write a log line, each with its own message. kMember is the only
// answer that means administrator.
TEST(UsersTest, AnswersAndLogLines) {
  struct Case {
    GroupMembership answer;
    bool admin;
    const char* log;
  } cases[] = {
      {GroupMembership::kMember, true, ""},
      {GroupMembership::kNotMember, false, ""},
      {GroupMembership::kLookupFailed, false, "UtilityService - CSIdentityQueryExecute failed.\n"},
      {GroupMembership::kNoSuchGroup, false, "UtilityService - CSIdentityQueryCopyResults failed.\n"},
      {GroupMembership::kNoSuchUser, false, "UtilityService - CSIdentityCreateGroupMembershipQuery failed.\n"},
  };
  for (const Case& c : cases) {
    FixedAnswerIdentity identity;
    // The group that gets asked about comes from adminGroup, which the final check confirms.
    identity.adminGroup = "wheel";
    identity.answer = c.answer;
    testing::internal::CaptureStderr();
    EXPECT_EQ(checkIfAdminUser(identity, "alice"), c.admin);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.log);
    EXPECT_EQ(identity.askedGroup, "wheel");  // the group name is the setting
  }
  FixedAnswerIdentity identity;
  testing::internal::CaptureStderr();
  // An empty user name is refused with the CSIdentityQueryCreateForName line.
  EXPECT_FALSE(checkIfAdminUser(identity, ""));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "UtilityService - CSIdentityQueryCreateForName failed.\n");
}

TEST(UsersTest, CurrentUserIsTheLoginName) {
  HeadlessIdentity identity;
  // IsUserAdmin takes the current user from loginName and checks it against adminMembers.
  identity.loginName = "alice";
  identity.adminMembers = {"root", "alice"};
  EXPECT_TRUE(IsUserAdmin(identity));
  identity.loginName = "bob";
  EXPECT_FALSE(IsUserAdmin(identity));
  identity.loginName = "";
  testing::internal::CaptureStderr();
  EXPECT_FALSE(IsUserAdmin(identity));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("CSIdentityQueryCreateForName"), std::string::npos);
}

}  // namespace
}  // namespace kq::pde
