/*
 * Turns the host's macOS kernel release into one packed version number and answers selector
 * queries from it. Gestalt_ALT fills a caller-held cache on first use, then GestaltSelect unpacks
 * the part the selector asks for.
 */
#include "common/system/os_version.h"

#include <sys/utsname.h>

#include <cstdio>
#include <cstdlib>

namespace kq {

int32_t OsVersionFromKernelRelease(const char* release) {
  // This is the fallback for a null or unparsable release, and it still unpacks to major 10 (1*10
  // + 0).
  int32_t value = 0x1000;
  if (release == nullptr) return value;
  char* end = nullptr;
  const long major = strtol(release, &end, 10);
  if (end == release) return value;
  // Kernel 20 and above would wrap: 20*16+192 = 512, mod 256 = 0. So those releases are pinned to
  // the newest value instead.
  if (major >= 20) return kOsVersionNewest;
  // Example: "14.5.0" gives 14*16+192 = 416, mod 256 = 0xA0, so 0x10A0; the minor 5 then makes it
  // 0x10A5.
  if (major > 0) value += static_cast<int32_t>((major * 16 + 192) % 256);
  if (*end == '.') {
    const char* minorText = end + 1;
    char* minorEnd = nullptr;
    const long minor = strtol(minorText, &minorEnd, 10);
    if (minorEnd != minorText && minor > 0) value += static_cast<int32_t>(minor % 16);
  }
  return value;
}

int32_t HostOsVersion() {
#ifdef __APPLE__
  struct utsname u;
  if (uname(&u) != 0) return 0x1000;
  return OsVersionFromKernelRelease(u.release);
#else
  return kOsVersionNewest;
#endif
}

int GestaltSelect(int32_t value, uint32_t selector, int32_t* result) {
  int32_t v;
  if (selector == FourCC("sysv")) {
    v = value;
  } else if (selector == FourCC("sys1")) {
    // The major is returned as decimal. For 0x10A0 this is 1*10 + 0 = 10; 'sys2' gives 0xA = 10
    // and 'sys3' gives 0.
    v = ((value >> 12) & 0xF) * 10 + ((value >> 8) & 0xF);
  } else if (selector == FourCC("sys2")) {
    v = (value >> 4) & 0xF;
  } else if (selector == FourCC("sys3")) {
    v = value & 0xF;
  } else {
    fprintf(stderr, "Gestalt_ALT : selector '%x' not supported.\n", selector);
    return -1;
  }
  if (result != nullptr) *result = v;
  return 0;
}

int Gestalt_ALT(uint32_t selector, int32_t* result, int32_t& cached) {
  // HostOsVersion never returns kOsVersionNotComputed, so each cache queries the host at most
  // once.
  if (cached == kOsVersionNotComputed) cached = HostOsVersion();
  return GestaltSelect(cached, selector, result);
}

}  // namespace kq
