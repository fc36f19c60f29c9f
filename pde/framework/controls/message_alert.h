// The framework's message alerts: an empty message, a translated message
// key as informative text with values put into its "[n]" marks, and
// translated buttons; the answer is the button the user chose.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "pde/framework/controls/control_owner.h"

namespace kq::pde {

// `text` with its "[n]" marks replaced by `args`, in order; marks beyond
// the values stay as they are.
std::string FillMessageArgs(std::string_view text, std::span<const std::string> args);

// Shows the alert of `messageKey` in the owner's string table, with
// `args` in its marks and the translations of `buttonKeys` (the key
// itself where untranslated; the first is the default button). Returns
// the chosen button from 1; 0 when nothing was shown (no owner, no
// translation of the message, no alert service).
int ShowMessageAlert(ControlOwner* owner, const char* messageKey, std::span<const std::string> args,
                     std::span<const char* const> buttonKeys);

}  // namespace kq::pde
