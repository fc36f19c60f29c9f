// Which "PageSize" choice is the custom sheet size: one rule for the panel,
// which writes a record's page size as the position of its choice, and the
// filter, which recognises a custom sheet by that position.
#pragma once
#include <cups/ppd.h>

#include <optional>
#include <string>

namespace kq {

// Position from 0 of the last "PageSize" choice named "Custom"; none when the
// PPD is not open or has no such choice.
std::optional<int> CustomPageSizePosition(ppd_file_t* ppd);

// The page-size field of a record that marks a custom sheet: the custom
// position of the PPD in decimal; "33" without a PPD; none for a PPD
// without a custom size.
std::optional<std::string> CustomPageSizeField(ppd_file_t* ppd);

}  // namespace kq
