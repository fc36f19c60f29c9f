/*
 * Supplies user, group, host-name and primary-address facts, either from fixed fields
 * (HeadlessIdentity) or from the Linux system. The Linux side is split into pure text parsers
 * (machine-info, the IPv4 and IPv6 route tables, the per-interface address filter) and thin
 * wrappers that read files through ReadFile and call the libc databases. PrimaryInterfaceAddresses
 * chains them: the route tables pick interface names, getifaddrs lists every address, and
 * AddressesOfInterface keeps those of the chosen interfaces. File paths come from the constructor,
 * so other files can be fed in.
 */
#include "pde/platform/identity.h"

#include <arpa/inet.h>
#include <grp.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kq::pde {

// Any group name other than `adminGroup` yields kNoSuchGroup; membership is an exact match against
// `adminMembers`.
GroupMembership HeadlessIdentity::IsGroupMember(std::string_view user, std::string_view group) const {
  if (group != adminGroup) return GroupMembership::kNoSuchGroup;
  const bool listed = std::find(adminMembers.begin(), adminMembers.end(), user) != adminMembers.end();
  return listed ? GroupMembership::kMember : GroupMembership::kNotMember;
}

// ---- Pure parts of the Linux facts ---------------------------------------

namespace {

// Splits on '\n' and drops the newline; a trailing newline adds no empty last line, but inner
// blank lines appear as empty views into `text`, which must outlive the result.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Splits on whitespace as stream extraction does; a blank line gives no fields.
std::vector<std::string> Fields(std::string_view line) {
  std::vector<std::string> fields;
  std::istringstream in{std::string(line)};
  std::string field;
  while (in >> field) fields.push_back(field);
  return fields;
}

// Reads a hexadecimal field; false when it is not one.
bool Hex(const std::string& text, unsigned long* value) {
  // Fields longer than 16 digits are rejected before strtoul; errno is reset so that only a range
  // error from this call counts.
  if (text.empty() || text.size() > 16) return false;
  char* end = nullptr;
  errno = 0;
  *value = strtoul(text.c_str(), &end, 16);
  return errno == 0 && end != nullptr && *end == '\0';
}

// Decimal counterpart of Hex, used for the IPv4 metric column.
bool Decimal(const std::string& text, unsigned long* value) {
  if (text.empty() || text.size() > 10) return false;
  char* end = nullptr;
  *value = strtoul(text.c_str(), &end, 10);
  return end != nullptr && *end == '\0';
}

// Flag bits tested on the flags column: a default route must have the first set and the second
// clear.
constexpr unsigned long kRouteUp = 0x0001;
constexpr unsigned long kRouteReject = 0x0200;

// Reads at most `limit` bytes, silently truncating longer files; a missing file gives an empty
// string, which the parsers treat as no data.
std::string ReadFile(const std::string& path, size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string text(limit, '\0');
  in.read(text.data(), static_cast<std::streamsize>(limit));
  text.resize(static_cast<size_t>(in.gcount()));
  return text;
}

}  // namespace

// Uses the first line that starts exactly with PRETTY_HOSTNAME=. Single quotes keep their contents
// verbatim; double-quoted and bare values drop each backslash and keep the character after it, so
// "Lab \"A\"" gives Lab "A".
std::string PrettyHostNameFromMachineInfo(std::string_view text) {
  constexpr std::string_view kKey = "PRETTY_HOSTNAME=";
  for (std::string_view line : Lines(text)) {
    if (line.substr(0, kKey.size()) != kKey) continue;
    std::string_view value = line.substr(kKey.size());
    std::string out;
    if (!value.empty() && value.front() == '\'') {
      const size_t close = value.find('\'', 1);
      // An unterminated quote yields empty instead of falling back to later lines.
      if (close == std::string_view::npos) return {};
      return std::string(value.substr(1, close - 1));
    }
    if (!value.empty() && value.front() == '"') {
      for (size_t i = 1; i < value.size(); ++i) {
        if (value[i] == '"') return out;
        if (value[i] == '\\' && i + 1 < value.size()) ++i;
        out += value[i];
      }
      return {};  // unterminated
    }
    // A lone trailing backslash is kept, because the skip needs a following character.
    for (size_t i = 0; i < value.size(); ++i) {
      if (value[i] == '\\' && i + 1 < value.size()) ++i;
      out += value[i];
    }
    return out;
  }
  return {};
}

// Columns used: 0 interface, 1 destination, 3 flags, 6 metric, 7 mask. A row counts only when
// destination and mask are both zero and the flags pass; the lowest metric wins, and ties keep the
// earlier row.
std::string DefaultRouteInterface(std::string_view routeText) {
  std::string best;
  unsigned long bestMetric = ULONG_MAX;
  bool header = true;
  for (std::string_view line : Lines(routeText)) {
    // The first line is skipped as the header even if it is empty.
    if (header) {  // column titles
      header = false;
      continue;
    }
    const std::vector<std::string> f = Fields(line);
    unsigned long dest, flags, metric, mask;
    // Malformed rows are skipped rather than failing the scan.
    if (f.size() < 8 || !Hex(f[1], &dest) || !Hex(f[3], &flags) || !Decimal(f[6], &metric) ||
        !Hex(f[7], &mask)) {
      continue;
    }
    if (dest != 0 || mask != 0 || (flags & kRouteUp) == 0 || (flags & kRouteReject) != 0) continue;
    if (best.empty() || metric < bestMetric) {
      best = f[0];
      bestMetric = metric;
    }
  }
  return best;
}

// This table has no header. Columns used: 0 destination (32 hex digits), 1 prefix length, 5 metric
// (hex), 8 flags, 9 interface. Only ::/0 qualifies, and lo is excluded by name.
std::string DefaultRouteInterface6(std::string_view routeText) {
  std::string best;
  unsigned long bestMetric = ULONG_MAX;
  for (std::string_view line : Lines(routeText)) {
    const std::vector<std::string> f = Fields(line);
    unsigned long prefix, metric, flags;
    if (f.size() < 10 || f[0].size() != 32 || !Hex(f[1], &prefix) || !Hex(f[5], &metric) ||
        !Hex(f[8], &flags)) {
      continue;
    }
    // The destination must be all zeros; a zero prefix alone is not enough.
    if (f[0] != std::string(32, '0') || prefix != 0) continue;
    if ((flags & kRouteUp) == 0 || (flags & kRouteReject) != 0 || f[9] == "lo") continue;
    if (best.empty() || metric < bestMetric) {
      best = f[9];
      bestMetric = metric;
    }
  }
  return best;
}

// An empty interface (no default route) gives no addresses. IPv4 entries need `up` and IPv6
// entries do not; order follows `all`.
PrimaryAddresses AddressesOfInterface(const std::vector<InterfaceAddress>& all,
                                      std::string_view interface) {
  PrimaryAddresses out;
  if (interface.empty()) return out;
  for (const InterfaceAddress& a : all) {
    if (a.interface != interface) continue;
    if (a.family == AF_INET && a.up) out.ipv4.push_back(a.address);
    if (a.family == AF_INET6) out.ipv6.push_back(a.address);
  }
  return out;
}

// ---- Linux -------------------------------------------------------------------

LinuxIdentity::LinuxIdentity(std::string adminGroup, Paths paths)
    : adminGroup_(std::move(adminGroup)), paths_(std::move(paths)) {
  // The group name is taken from the argument, then from a non-empty KQ_ADMIN_GROUP, then "admin".
  if (adminGroup_.empty()) {
    const char* setting = getenv("KQ_ADMIN_GROUP");
    adminGroup_ = setting != nullptr && setting[0] != '\0' ? setting : "admin";
  }
}

std::string LinuxIdentity::LoginName() const {
  // Fixed 16 KiB buffer with no retry, so an ERANGE yields an empty name.
  std::vector<char> buffer(16384);
  struct passwd pw;
  struct passwd* found = nullptr;
  if (getpwuid_r(getuid(), &pw, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) {
    return {};
  }
  return found->pw_name != nullptr ? found->pw_name : "";
}

GroupMembership LinuxIdentity::IsGroupMember(std::string_view user, std::string_view group) const {
  const std::string groupName(group);
  const std::string userName(user);
  // Empty names count as a lookup failure, not as a missing user or group.
  if (groupName.empty() || userName.empty()) return GroupMembership::kLookupFailed;

  std::vector<char> buffer(16384);
  struct group gr;
  struct group* foundGroup = nullptr;
  int rc;
  // Doubles the buffer on ERANGE up to 16 MiB; an ERANGE at that size ends as kLookupFailed.
  while ((rc = getgrnam_r(groupName.c_str(), &gr, buffer.data(), buffer.size(), &foundGroup)) == ERANGE &&
         buffer.size() < (1u << 24)) {
    buffer.resize(buffer.size() * 2);
  }
  if (rc != 0) return GroupMembership::kLookupFailed;
  if (foundGroup == nullptr) return GroupMembership::kNoSuchGroup;
  for (char** member = gr.gr_mem; member != nullptr && *member != nullptr; ++member) {
    if (userName == *member) return GroupMembership::kMember;
  }
  const gid_t gid = gr.gr_gid;

  // A user whose primary group is the group belongs to it too.
  std::vector<char> pwBuffer(16384);
  struct passwd pw;
  struct passwd* foundUser = nullptr;
  while ((rc = getpwnam_r(userName.c_str(), &pw, pwBuffer.data(), pwBuffer.size(), &foundUser)) == ERANGE &&
         pwBuffer.size() < (1u << 24)) {
    pwBuffer.resize(pwBuffer.size() * 2);
  }
  if (rc != 0) return GroupMembership::kLookupFailed;
  if (foundUser == nullptr) return GroupMembership::kNoSuchUser;
  // A user listed in gr_mem is kMember even without a passwd entry; kNoSuchUser arises only when
  // the user is not listed.
  return pw.pw_gid == gid ? GroupMembership::kMember : GroupMembership::kNotMember;
}

std::string LinuxIdentity::HostName() const {
  char host[256] = {};
  // One byte is withheld and the array is zero-filled, so a truncated name stays NUL-terminated.
  if (gethostname(host, sizeof host - 1) != 0) return {};
  return host;
}

std::string LinuxIdentity::ComputerName() const {
  // Falls back to HostName when machine-info is missing, lacks the key, or holds an empty or
  // malformed value.
  std::string pretty = PrettyHostNameFromMachineInfo(ReadFile(paths_.machineInfo, 65536));
  return pretty.empty() ? HostName() : pretty;
}

PrimaryAddresses LinuxIdentity::PrimaryInterfaceAddresses() const {
  const std::string iface4 = DefaultRouteInterface(ReadFile(paths_.ipv4Routes, 1 << 20));
  std::string iface6 = DefaultRouteInterface6(ReadFile(paths_.ipv6Routes, 1 << 20));
  // Without an IPv6 default route, IPv6 addresses come from the IPv4 default interface.
  if (iface6.empty()) iface6 = iface4;

  std::vector<InterfaceAddress> all;
  struct ifaddrs* list = nullptr;
  // If listing fails, nothing is returned even when a default interface was found.
  if (getifaddrs(&list) != 0) return {};
  for (struct ifaddrs* it = list; it != nullptr; it = it->ifa_next) {
    if (it->ifa_addr == nullptr || it->ifa_name == nullptr) continue;
    const int family = it->ifa_addr->sa_family;
    char text[INET6_ADDRSTRLEN] = {};
    if (family == AF_INET) {
      const auto* in = reinterpret_cast<const sockaddr_in*>(it->ifa_addr);
      if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) == nullptr) continue;
    } else if (family == AF_INET6) {
      const auto* in6 = reinterpret_cast<const sockaddr_in6*>(it->ifa_addr);
      if (inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text) == nullptr) continue;
    } else {
      continue;
    }
    // Requires both IFF_UP and IFF_RUNNING; it gates IPv4 addresses only.
    const bool up = (it->ifa_flags & IFF_UP) != 0 && (it->ifa_flags & IFF_RUNNING) != 0;
    all.push_back({it->ifa_name, up, family, text});
  }
  // Every string was copied into `all`, so the list can be freed before filtering.
  freeifaddrs(list);

  PrimaryAddresses out;
  // Each family may come from a different interface, so the filter runs twice and each result
  // gives one half.
  out.ipv4 = AddressesOfInterface(all, iface4).ipv4;
  out.ipv6 = AddressesOfInterface(all, iface6).ipv6;
  return out;
}

}  // namespace kq::pde
