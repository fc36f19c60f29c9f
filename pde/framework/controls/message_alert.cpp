/*
 * Builds and shows framework alerts. The message key is translated through the owner's bundle and
 * string table, and its "[n]" marks are filled in order from the given values. Each button key is
 * translated, or kept as it is, before the request goes to the owner's alert service.
 * FillMessageArgs stands alone with no owner; ShowMessageAlert returns 0 without showing anything
 * when the owner, the key, the alert service or the message translation is missing.
 */
#include "pde/framework/controls/message_alert.h"

#include "pde/framework/util/localize.h"

namespace kq::pde {
namespace {

constexpr std::string_view kArgMark = "[n]";

// A translation that is present and not the missing-translation mark.
std::optional<std::string> Translated(ControlOwner& owner, std::string_view key) {
  std::optional<std::string> text = Translate(owner.GetPDEBundleRef(), key, owner.GetLocalizeTableName());
  // A translation equal to kNoTranslation counts as missing, so callers fall back to the key
  // itself.
  if (text && *text == kNoTranslation) return std::nullopt;
  return text;
}

}  // namespace

std::string FillMessageArgs(std::string_view text, std::span<const std::string> args) {
  std::string out;
  size_t next = 0;
  while (!text.empty()) {
    const size_t mark = text.find(kArgMark);
    // Filling stops at the first text with no mark left or when the values run out; e.g. "a [n] b
    // [n]" with one value X gives "a X b [n]", and the rest is appended unchanged below.
    if (mark == std::string_view::npos || next == args.size()) break;
    out.append(text.substr(0, mark)).append(args[next++]);
    text.remove_prefix(mark + kArgMark.size());
  }
  return out.append(text);
}

int ShowMessageAlert(ControlOwner* owner, const char* messageKey, std::span<const std::string> args,
                     std::span<const char* const> buttonKeys) {
  if (owner == nullptr || messageKey == nullptr) return 0;
  Alerts* alerts = owner->Services().alerts;
  const std::optional<std::string> message = Translated(*owner, messageKey);
  if (alerts == nullptr || !message) return 0;
  AlertRequest alert;
  alert.informative = FillMessageArgs(*message, args);
  alert.messageKey = messageKey;
  alert.args.assign(args.begin(), args.end());
  // value_or keeps the untranslated key as the button title, so every key in buttonKeys produces
  // one button.
  for (const char* key : buttonKeys) alert.buttons.push_back(Translated(*owner, key).value_or(key));
  return alerts->RunAlert(alert);
}

}  // namespace kq::pde
