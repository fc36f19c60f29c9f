// The computer name, host name and client address the accounting panel
// writes, in the forms the printer reads.
#pragma once
#include <string>
#include <string_view>

#include "pde/platform/identity.h"

namespace kq::pde::accountpde {

// The computer name as written: cut to 32 bytes (whole characters), empty
// when blank; bytes outside 0x20-0xFE become "_" and a right single
// quotation mark "___".
std::string ComputerNameValue(std::string_view name);

// The address value: "I" and four two-digit hexadecimal numbers for IPv4,
// "6" and 32 hexadecimal digits for IPv6 (zone dropped, "::" expanded);
// empty for anything else.
std::string EncodeAddress(std::string_view address);

// The primary address: the first IPv4 address of the primary interface,
// else its last IPv6 address that is not link-local (else its last one);
// empty without any.
std::string PrimaryAddress(const PrimaryAddresses& addresses);

}  // namespace kq::pde::accountpde
