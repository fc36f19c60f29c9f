// The system version value: the running system's version as one number
// (0x10A0 is 10.10), compared against fixed thresholds by the filter.
#pragma once
#include <cstdint>

namespace kq {

inline constexpr int32_t kOsVersionNotComputed = -1;
// The value of the newest system: every "newer than" test holds.
inline constexpr int32_t kOsVersionNewest = 0x10FF;
// The versions the filter and the dialog side compare against.
inline constexpr int32_t kOsVersion10_3 = 0x1030;
inline constexpr int32_t kOsVersion10_7 = 0x1070;
inline constexpr int32_t kOsVersion10_8 = 0x1080;
inline constexpr int32_t kOsVersion10_9 = 0x1090;
inline constexpr int32_t kOsVersion10_10 = 0x10A0;
// From this version on the job copy goes to TMPDIR and pages are logged.
inline constexpr int32_t kOsVersionJobCopyInTmpDir = kOsVersion10_10;
inline constexpr int32_t kOsVersionPageAccounting = kOsVersion10_7;

// Version value from a macOS kernel release text such as "19.6.0": 0x1000
// plus ((major*16 + 192) mod 256) plus (minor mod 16). Kernel majors of 20
// and more count as the newest system. An unreadable text gives 0x1000.
int32_t OsVersionFromKernelRelease(const char* release);

// The version value of the host: on macOS computed from the kernel release,
// on every other system the newest value.
int32_t HostOsVersion();

// Answers one selector for the version value `value`: 'sysv' (whole value),
// 'sys1' (major, as decimal), 'sys2' (minor), 'sys3' (bugfix). Returns 0 and
// stores the result, or -1 with a diagnostic on stderr for an unknown selector.
int GestaltSelect(int32_t value, uint32_t selector, int32_t* result);

// Selector query of the filter: `cached` holds the host's value once computed
// (kOsVersionNotComputed before).
int Gestalt_ALT(uint32_t selector, int32_t* result, int32_t& cached);

constexpr uint32_t FourCC(const char (&s)[5]) {
  return (static_cast<uint32_t>(static_cast<unsigned char>(s[0])) << 24) |
         (static_cast<uint32_t>(static_cast<unsigned char>(s[1])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(s[2])) << 8) |
         static_cast<uint32_t>(static_cast<unsigned char>(s[3]));
}

}  // namespace kq
