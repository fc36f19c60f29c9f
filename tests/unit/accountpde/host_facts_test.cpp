// The client address and computer name forms the accounting panel writes.
#include "host_facts.h"

#include <gtest/gtest.h>

namespace kq::pde::accountpde {
namespace {

TEST(AccountHostFacts, AddressForms) {
  const std::pair<const char*, const char*> cases[] = {
      {"10.0.0.1", "I0A000001"},
      {"192.168.1.10", "IC0A8010A"},
      {"256.1.1.1", ""},
      {"1.2.3.0001", ""},
      {"1.2.3", ""},
      {"2001:db8::1", "620010db8000000000000000000000001"},
      {"fe80::1%eth0", "6fe800000000000000000000000000001"},
      {"::1", "600000000000000000000000000000001"},
      {"FE80:0:0:0:0:0:0:A", "6FE80000000000000000000000000000A"},
      {"1::2::3", ""},
      {"localhost", ""},
  };
  for (const auto& [address, expected] : cases) EXPECT_EQ(EncodeAddress(address), expected) << address;
}

// The first IPv4 wins; without one, the last non-link-local IPv6, or the last link-local one when
// that is all there is.
TEST(AccountHostFacts, PrimaryAddressPrefersIpv4ThenTheLastGlobalIpv6) {
  EXPECT_EQ(PrimaryAddress({{"10.1.1.1", "10.2.2.2"}, {"2001:db8::5"}}), "10.1.1.1");
  EXPECT_EQ(PrimaryAddress({{}, {"2001:db8::5", "2001:db8::6", "fe80::1"}}), "2001:db8::6");
  EXPECT_EQ(PrimaryAddress({{}, {"fe80::1", "FE80::2"}}), "FE80::2");
  EXPECT_EQ(PrimaryAddress({}), "");
}

// Each of the three bytes of the curly apostrophe becomes an underscore, as a tab does; 40
// characters are cut to 32, yet 64 are expected to give empty.
TEST(AccountHostFacts, ComputerNameForms) {
  EXPECT_EQ(ComputerNameValue("Anne\xE2\x80\x99s Mac"), "Anne___s Mac");
  EXPECT_EQ(ComputerNameValue(std::string(40, 'a')), std::string(32, 'a'));
  EXPECT_EQ(ComputerNameValue("   "), "");
  EXPECT_EQ(ComputerNameValue("tab\there"), "tab_here");
  EXPECT_EQ(ComputerNameValue(std::string(64, 'b')), "");
}

}  // namespace
}  // namespace kq::pde::accountpde
