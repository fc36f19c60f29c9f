// The page's files, built into the program: nothing else is ever served.
#pragma once
#include <cstddef>
#include <span>
#include <string_view>

namespace kq::pde::web {

struct Asset {
  std::string_view path;  // "/index.html", "/dialog.js", ...
  std::string_view type;  // its Content-Type
  std::string_view body;
};

// Every embedded file (generated from pde/web/assets at build time).
std::span<const Asset> Assets();

// The asset served at `path`, or null.
const Asset* FindAsset(std::string_view path);

}  // namespace kq::pde::web
