// The per-run secret that lets only the person who started the dialog
// drive it: other local users can reach 127.0.0.1 too.
#pragma once
#include <string>
#include <string_view>

namespace kq::pde::web {

// 128 random bits from OpenSSL's generator as 32 lower-case hex digits;
// empty when the generator fails.
std::string NewAccessToken();

// True when `given` equals `token`, compared in constant time; an empty
// token matches nothing.
bool TokenMatches(std::string_view token, std::string_view given);

}  // namespace kq::pde::web
