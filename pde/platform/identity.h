// Identity and network facts of the machine running the dialog.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kq::pde {

// Answer of a group membership test.
enum class GroupMembership {
  kMember,        // the user belongs to the group
  kNotMember,     // the group exists, the user is not in it
  kNoSuchGroup,   // the group is unknown
  kNoSuchUser,    // the user is unknown
  kLookupFailed,  // the user or group database could not be read
};

// Addresses of the primary network interface. `ipv4` holds its IPv4
// addresses when its link is up; `ipv6` its IPv6 addresses in order.
struct PrimaryAddresses {
  std::vector<std::string> ipv4;
  std::vector<std::string> ipv6;
};

class Identity {
 public:
  virtual ~Identity() = default;
  // Name of the user running the dialog (empty when unknown).
  virtual std::string LoginName() const = 0;
  // Name of the administrators group (a setting, "admin" by default).
  virtual std::string AdminGroupName() const = 0;
  // Whether `user` belongs to `group`.
  virtual GroupMembership IsGroupMember(std::string_view user, std::string_view group) const = 0;
  // The computer's user-visible name (empty when unknown).
  virtual std::string ComputerName() const = 0;
  // The network host name (empty when unknown).
  virtual std::string HostName() const = 0;
  // Addresses of the primary interface.
  virtual PrimaryAddresses PrimaryInterfaceAddresses() const = 0;
};

// Fixed facts for tests and the headless dialog host.
class HeadlessIdentity : public Identity {
 public:
  std::string loginName = "user";
  std::string adminGroup = "admin";
  std::vector<std::string> adminMembers;  // members of the group `adminGroup`; no other group exists
  std::string computerName = "Headless Computer";
  std::string hostName = "localhost";
  PrimaryAddresses addresses;

  std::string LoginName() const override { return loginName; }
  std::string AdminGroupName() const override { return adminGroup; }
  GroupMembership IsGroupMember(std::string_view user, std::string_view group) const override;
  std::string ComputerName() const override { return computerName; }
  std::string HostName() const override { return hostName; }
  PrimaryAddresses PrimaryInterfaceAddresses() const override { return addresses; }
};

// Where the Linux identity reads its facts.
struct LinuxIdentityPaths {
  std::string machineInfo = "/etc/machine-info";
  std::string ipv4Routes = "/proc/net/route";
  std::string ipv6Routes = "/proc/net/ipv6_route";
};

// Linux facts: the password and group databases, /etc/machine-info, the
// host name, and the interface of the default route (/proc/net).
class LinuxIdentity : public Identity {
 public:
  using Paths = LinuxIdentityPaths;
  // `adminGroup` names the administrators group; empty means the value of
  // the environment variable KQ_ADMIN_GROUP, else "admin".
  explicit LinuxIdentity(std::string adminGroup = {}, Paths paths = {});

  std::string LoginName() const override;
  std::string AdminGroupName() const override { return adminGroup_; }
  GroupMembership IsGroupMember(std::string_view user, std::string_view group) const override;
  std::string ComputerName() const override;
  std::string HostName() const override;
  PrimaryAddresses PrimaryInterfaceAddresses() const override;

 private:
  std::string adminGroup_;
  Paths paths_;
};

// One address of one interface, as the system lists them.
struct InterfaceAddress {
  std::string interface;
  bool up = false;  // link up and running
  int family = 0;   // AF_INET or AF_INET6
  std::string address;
};

// The PRETTY_HOSTNAME value of a machine-info text (shell-style quoting
// removed), or empty.
std::string PrettyHostNameFromMachineInfo(std::string_view text);
// Interface of the IPv4 default route with the lowest metric in a
// /proc/net/route text, or empty.
std::string DefaultRouteInterface(std::string_view routeText);
// Interface of the IPv6 default route (::/0) with the lowest metric in a
// /proc/net/ipv6_route text, or empty.
std::string DefaultRouteInterface6(std::string_view routeText);
// The addresses of `interface` among `all`: IPv4 only when the interface is
// up, IPv6 in the order listed.
PrimaryAddresses AddressesOfInterface(const std::vector<InterfaceAddress>& all,
                                      std::string_view interface);

}  // namespace kq::pde
