// Identity and network facts: the parsers of the Linux sources on fixed
// texts, and the live Linux implementation on facts every system has.
#include "pde/platform/identity.h"

#include <arpa/inet.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace kq::pde {
namespace {

// PrettyHostNameFromMachineInfo finds the key on any line. It strips double or single quotes and
// undoes backslash escapes, so \" becomes ". An unterminated quote, a missing key or empty text
// give an empty name.
TEST(IdentityParsersTest, PrettyHostName) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"PRETTY_HOSTNAME=\"Alice's Laptop\"\nCHASSIS=laptop\n", "Alice's Laptop"},
      {"CHASSIS=vm\nPRETTY_HOSTNAME='Office PC'\n", "Office PC"},
      {"PRETTY_HOSTNAME=plain\\ name\n", "plain name"},
      {"PRETTY_HOSTNAME=\"say \\\"hi\\\"\"\n", "say \"hi\""},
      {"PRETTY_HOSTNAME=\"unterminated\n", ""},
      {"ICON_NAME=computer\n", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PrettyHostNameFromMachineInfo(c.text), c.expected) << c.text;
}

// wlan0 (metric 600) and the first eth0 row (metric 100) are default routes with destination 0 and
// flags 0003, which include the up bit. The second eth0 row has a non-zero destination. down0 has
// the lowest metric, 1, but its flags 0002 lack the up bit. The garbage line is skipped, so eth0
// wins.
TEST(IdentityParsersTest, DefaultRouteInterfaceTakesTheLowestMetricUpRoute) {
  const char* routes =
      "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
      "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n"
      "eth0\t00000000\t0100000A\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
      "eth0\t0000000A\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n"
      "down0\t00000000\t0100000A\t0002\t0\t0\t1\t00000000\t0\t0\t0\n"
      "garbage line\n";
  EXPECT_EQ(DefaultRouteInterface(routes), "eth0");
  // A header with no rows, or no text at all, gives no interface.
  EXPECT_EQ(DefaultRouteInterface("Iface\tDestination\n"), "");
  EXPECT_EQ(DefaultRouteInterface(""), "");
}

// The fields are destination, prefix, source, source prefix, next hop, metric, then counts, flags
// and name. The eth0 row is a /64 link route, not a default. lo carries the reject flag. wlan0 has
// metric 0x400 (1024) and eth1 has 0x64 (100), so eth1 is chosen.
TEST(IdentityParsersTest, DefaultRouteInterface6SkipsRejectAndLoopbackRoutes) {
  const char* routes =
      "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 "
      "00000000000000000000000000000000 00000100 00000001 00000000 00000001     eth0\n"
      "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
      "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n"
      "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
      "fe800000000000000000000000000001 00000400 00000001 00000000 00000003   wlan0\n"
      "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
      "fe800000000000000000000000000001 00000064 00000001 00000000 00000003    eth1\n";
  EXPECT_EQ(DefaultRouteInterface6(routes), "eth1");
  EXPECT_EQ(DefaultRouteInterface6(""), "");
}

// Only the named interface's entries are kept, in input order. A down interface loses its IPv4
// addresses but keeps its IPv6 ones, and an empty name yields no IPv4 addresses.
TEST(IdentityParsersTest, AddressesOfInterfaceKeepIpv4OnlyWhenUp) {
  const std::vector<InterfaceAddress> all = {
      {"eth0", true, AF_INET, "192.168.1.10"},
      {"eth0", true, AF_INET6, "fe80::1"},
      {"eth0", true, AF_INET6, "2001:db8::5"},
      {"wlan0", true, AF_INET, "10.0.0.2"},
      {"eth1", false, AF_INET, "172.16.0.1"},
      {"eth1", false, AF_INET6, "2001:db8::9"},
  };
  PrimaryAddresses eth0 = AddressesOfInterface(all, "eth0");
  EXPECT_EQ(eth0.ipv4, (std::vector<std::string>{"192.168.1.10"}));
  EXPECT_EQ(eth0.ipv6, (std::vector<std::string>{"fe80::1", "2001:db8::5"}));
  PrimaryAddresses eth1 = AddressesOfInterface(all, "eth1");
  EXPECT_TRUE(eth1.ipv4.empty());
  EXPECT_EQ(eth1.ipv6, (std::vector<std::string>{"2001:db8::9"}));
  EXPECT_TRUE(AddressesOfInterface(all, "").ipv4.empty());
}

// Expectations come from the passwd entry of the running user, so the test holds on any system.
// Membership is checked through the user's primary group, which the group's own member list need
// not name.
TEST(LinuxIdentityTest, LoginNameAndPrimaryGroupMembership) {
  LinuxIdentity identity("admin");
  const passwd* pw = getpwuid(getuid());
  ASSERT_NE(pw, nullptr);
  EXPECT_EQ(identity.LoginName(), pw->pw_name);
  // Membership through the primary group counts.
  const group* gr = getgrgid(pw->pw_gid);
  ASSERT_NE(gr, nullptr);
  EXPECT_EQ(identity.IsGroupMember(pw->pw_name, gr->gr_name), GroupMembership::kMember);
  // The three failures stay distinct: unknown group, unknown user, and an empty user name, which
  // counts as a failed lookup rather than an unknown user.
  EXPECT_EQ(identity.IsGroupMember(pw->pw_name, "kq-no-such-group-here"), GroupMembership::kNoSuchGroup);
  EXPECT_EQ(identity.IsGroupMember("kq-no-such-user-here", gr->gr_name), GroupMembership::kNoSuchUser);
  EXPECT_EQ(identity.IsGroupMember("", gr->gr_name), GroupMembership::kLookupFailed);
}

// A name passed to the constructor wins. Otherwise KQ_ADMIN_GROUP decides, and "admin" is used
// when it is unset. The old value is saved and put back so later tests see the environment
// unchanged.
TEST(LinuxIdentityTest, AdminGroupNameIsASetting) {
  EXPECT_EQ(LinuxIdentity("wheel").AdminGroupName(), "wheel");
  const char* old = getenv("KQ_ADMIN_GROUP");
  const std::string saved = old != nullptr ? old : "";
  unsetenv("KQ_ADMIN_GROUP");
  EXPECT_EQ(LinuxIdentity().AdminGroupName(), "admin");
  setenv("KQ_ADMIN_GROUP", "sudo", 1);
  EXPECT_EQ(LinuxIdentity().AdminGroupName(), "sudo");
  if (old != nullptr) setenv("KQ_ADMIN_GROUP", saved.c_str(), 1);
  else unsetenv("KQ_ADMIN_GROUP");
}

// The identity reads a private machine-info file and route files that do not exist, so the names
// and addresses depend only on what this test wrote.
TEST(LinuxIdentityTest, NamesComeFromTheConfiguredSources) {
  char dir[] = "/tmp/kq_ident_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string info = std::string(dir) + "/machine-info";
  FILE* f = fopen(info.c_str(), "w");
  ASSERT_NE(f, nullptr);
  fputs("PRETTY_HOSTNAME=\"Front Desk\"\n", f);
  fclose(f);
  LinuxIdentityPaths paths;
  paths.machineInfo = info;
  paths.ipv4Routes = std::string(dir) + "/none";
  paths.ipv6Routes = std::string(dir) + "/none";
  LinuxIdentity identity("admin", paths);
  EXPECT_EQ(identity.ComputerName(), "Front Desk");
  // The zeroed buffer and the one byte held back keep the host name terminated even if gethostname
  // truncates it.
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  EXPECT_EQ(identity.HostName(), host);
  // Without a default route there is no primary interface.
  const PrimaryAddresses none = identity.PrimaryInterfaceAddresses();
  EXPECT_TRUE(none.ipv4.empty());
  EXPECT_TRUE(none.ipv6.empty());
  unlink(info.c_str());
  rmdir(dir);
  // Without a pretty name the computer name is the host name.
  paths.machineInfo = "/nonexistent/machine-info";
  EXPECT_EQ(LinuxIdentity("admin", paths).ComputerName(), host);
}

// Whatever interface the live machine routes through, each reported address must parse with
// inet_pton, which returns 1 only for a well-formed address of that family.
TEST(LinuxIdentityTest, LiveAddressesAreWellFormed) {
  const PrimaryAddresses live = LinuxIdentity().PrimaryInterfaceAddresses();
  unsigned char buffer[16];
  for (const std::string& a : live.ipv4) EXPECT_EQ(inet_pton(AF_INET, a.c_str(), buffer), 1) << a;
  for (const std::string& a : live.ipv6) EXPECT_EQ(inet_pton(AF_INET6, a.c_str(), buffer), 1) << a;
}

// Only the group named admin exists: listed users are kMember, others kNotMember, and any other
// group is kNoSuchGroup.
TEST(HeadlessIdentityTest, OnlyTheAdminGroupExists) {
  HeadlessIdentity identity;
  identity.adminMembers = {"root", "alice"};
  EXPECT_EQ(identity.IsGroupMember("alice", "admin"), GroupMembership::kMember);
  EXPECT_EQ(identity.IsGroupMember("bob", "admin"), GroupMembership::kNotMember);
  EXPECT_EQ(identity.IsGroupMember("alice", "staff"), GroupMembership::kNoSuchGroup);
}

}  // namespace
}  // namespace kq::pde
