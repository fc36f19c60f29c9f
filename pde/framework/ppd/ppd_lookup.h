// Lookups over the parsed PPD used by the dialog panels: attributes by name
// prefix, options, default and marked choices, titles and numeric values.
// Every function accepts a null PPD or keyword and then gives its "missing"
// result.
#pragma once
#include <cups/ppd.h>

#include <cstddef>
#include <optional>
#include <string>

#include "common/ppd/ppd_file.h"

namespace kq::pde {

// Vendor keyword prefix and the *Manufacturer value that selects it.
inline constexpr const char* KVendorPPDPrefix = "QZ";
inline constexpr const char* KVendorPPDValue = "QZ";

// Longest choice name the PPD records hold (without terminator).
inline constexpr size_t kPPDChoiceNameMax = PPD_MAX_NAME - 1;

// The prefix attribute lookups shared with the filter.
using kq::ppdFindAttr_ALT;
using kq::ppdFindAttr_ALT_SPEC;

// True when the PPD defines the option `keyword`.
bool CheckPPDKeyIsExist(ppd_file_t* ppd, const char* keyword);

// True when the attribute found by prefix `name` has a value beginning with
// `text`.
bool CheckIfPPDKeywordSupported(ppd_file_t* ppd, const char* name, const char* text);

// The option's default choice name; none when the option is missing.
std::optional<std::string> GetUIDefaultFromPPD(ppd_file_t* ppd, const char* keyword);

// Position of the choice whose name equals the option's default choice
// name; -1 when the option is missing or no choice has that name.
int GetUIDefaultValueFromPPD(ppd_file_t* ppd, const char* keyword);

// The option's translation text as UTF-8; none when the option is missing.
std::optional<std::string> GetUITitleFromPPD(ppd_file_t* ppd, const char* keyword);

// Position of the first choice named exactly `choice`; 0 when the option is
// missing or has no choices; the number of choices when none matches.
int GetChoiceIndex(ppd_file_t* ppd, const char* keyword, const char* choice);

// Number of choices of the option; 0 when the PPD or option is missing.
int GetPPDKeyOptionCount(ppd_file_t* ppd, const char* keyword);

// Copies the name of the choice at `index` into `destination` (capacity
// `size`, terminated; at most kPPDChoiceNameMax characters). Leaves it
// untouched for a negative or too large index or a missing option. Returns
// true when something was copied.
bool GetValueFromPPDByIndex(ppd_file_t* ppd, const char* keyword, char* destination, size_t size, int index);

// Position of the first choice of `option` named exactly `choice`; 0 when
// none matches or the option is missing.
int GetIndexFromPPDByKeyword(ppd_option_t* option, const char* choice);

// Position in `list` (of `count` texts) of the option's default choice name;
// -1 when the option is missing or the name is not in the list.
int GetValueFromPPD(ppd_file_t* ppd, const char* keyword, const char* const* list, int count);

// Position of the option's marked choice, else of its default choice; -1
// when neither exists. `option` may be null, then it is found by `keyword`.
int GetIndexOfMarkedOptionWithKey(ppd_option_t* option, ppd_file_t* ppd, const char* keyword);

// Number made of the decimal digits among the first `length` bytes of
// `text` (stopping at its end); other bytes are skipped. 0 for no digits;
// INT_MAX when the digits do not fit.
int getIntFromString(const char* text, int length);

// Number made of the digits of the option's default choice name (first 255
// characters), for example 4 for "Min4Digits"; -1 when the option is missing.
int GetPWMiniIntValueFromPPD(ppd_file_t* ppd, const char* keyword);

// First signed decimal integer found scanning the attribute's value from its
// start; -1 when the attribute is missing or holds no number.
int GetTesmoPWMiniIntValueFromPPD(ppd_file_t* ppd, const char* name);

// Number made of the digits among the first three characters of the
// attribute's value decoded with the PPD's encoding; 0 when missing.
int GetMBMaxNumberFromPPD(ppd_file_t* ppd, const char* name);

// The keyword with its first two characters replaced by KVendorPPDPrefix when
// it begins with that prefix (any letter case) and the PPD's *Manufacturer is
// exactly KVendorPPDValue; otherwise the keyword unchanged.
std::string FixPPDKeywordAccordingToType(ppd_file_t* ppd, const char* keyword);

// The same into `destination` (capacity `size`), cut to size-1 bytes and
// terminated. Returns the number of bytes written.
size_t FixPPDKeywordAccordingToType(ppd_file_t* ppd, const char* keyword, char* destination, size_t size);

}  // namespace kq::pde
