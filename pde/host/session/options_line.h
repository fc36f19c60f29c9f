// The job options a printed dialog hands on: the print settings sorted by
// key, then every PPD option whose marked choice differs from its default,
// in the order the PPD declares them, as one line in CUPS option syntax.
#pragma once
#include <cups/ppd.h>

#include <string>
#include <utility>
#include <vector>

#include "pde/platform/print_settings.h"

namespace kq::pde::host {

using OptionList = std::vector<std::pair<std::string, std::string>>;

// The options in output order. Pairs that one line cannot carry (a control
// byte in key or value, a key that is no option name) are left out and
// their keys listed in `skipped`.
OptionList CollectJobOptions(const PrintSettings& settings, ppd_file_t* ppd, std::vector<std::string>* skipped);

// The marked choice of every PPD option that has one, in PPD order; a custom
// value as "Custom." followed by its parameter.
OptionList MarkedPPDChoices(ppd_file_t* ppd);

// One line: name=value pairs separated by blanks; a value that is empty or
// holds a blank, quote, apostrophe, backslash or non-ASCII byte is written
// in double quotes with "\" before '"' and "\".
std::string FormatOptionsLine(const OptionList& options);

}  // namespace kq::pde::host
