/*
 * Validates and shows account text fields. FieldFailure turns a value and its FieldRule into a
 * message key, counting length either in UTF-8 characters or with GetStringLength, and testing
 * characters with the rule's filter. AccountTextField sizes its widget from the rule and then
 * attaches a FieldFormatter that refuses keystrokes by the same rule. It reads its preset from the
 * print settings, revealing a password value first, and at OK checks only fields that are visible
 * and enabled. The formatter points at the field's own rule_, so a later SetRule reaches it
 * without rebuilding the formatter.
 */
#include "fields.h"

#include "common/text/utf8.h"
#include "pde/framework/controls/message_alert.h"
#include "pde/framework/controls/text_filter.h"
#include "pde/framework/store/remembered_values.h"
#include "pde/framework/util/text_utils.h"

namespace kq::pde::accountpde {
namespace {

// Each of the three character sets below is a single inclusive range.
InputFilterData OneRange(uint32_t low, uint32_t high) {
  InputFilterData f;
  f.count = 1;
  f.ranges[0] = {low, high};
  return f;
}

// Number of characters of a UTF-8 text.
size_t CharacterCount(std::string_view text) {
  size_t n = 0;
  // `n` is incremented in the loop header, so each pass counts one character; a step of 0 is taken
  // as 1, so a bad byte still advances and counts once. Example: "aé" is 3 bytes and gives 2.
  for (size_t i = 0; i < text.size(); ++n) {
    uint32_t cp = 0;
    const size_t step = kq::text::DecodeUtf8Char(text, i, cp);
    i += step > 0 ? step : 1;
  }
  return n;
}

size_t LengthOf(std::string_view text, const FieldRule& rule) {
  return rule.countCharacters ? CharacterCount(text) : GetStringLength(text);
}

bool AllAccepted(std::string_view text, const FieldRule& rule) {
  TextEditFilterData filter;
  // Only the rule's character set goes into the filter; the length is checked separately.
  filter.charFilter = rule.chars;
  return validateInputForUTF8(text, filter);
}

}  // namespace

InputFilterData PrintableAscii() { return OneRange(0x20, 0x7E); }
InputFilterData Digits() { return OneRange('0', '9'); }
InputFilterData AnyFromSpace() { return OneRange(0x20, 0xFFFF); }

const char* FieldFailure(const std::string& text, const FieldRule& rule) {
  // An empty value passes when there is no minimum or emptyPasses is set; otherwise it reports
  // emptyMessage, falling back to message.
  if (text.empty()) {
    if (rule.minLength == 0 || rule.emptyPasses) return nullptr;
    return rule.emptyMessage != nullptr ? rule.emptyMessage : rule.message;
  }
  // The blank test comes before the length test, so " " fails even when one character fits the
  // limits.
  if (rule.spacesFail && IsAllSpace(text)) return rule.message;
  const size_t length = LengthOf(text, rule);
  // Example: with minimum 1 and maximum 8, "123456789" has length 9 and returns message.
  if (length < rule.minLength || length > rule.maxLength || !AllAccepted(text, rule)) return rule.message;
  return nullptr;
}

bool FieldFormatter::IsPartialStringValid(std::string_view text) {
  // Typing checks only the set and the maximum, so a value still shorter than the minimum can be
  // typed; the minimum is enforced at OK.
  if (AllAccepted(text, *rule_) && LengthOf(text, *rule_) <= rule_->maxLength) return true;
  // Without an alerts service the refusal is silent.
  if (alerts_ != nullptr) alerts_->Beep();
  return false;
}

void ShowFieldMessage(ControlOwner* owner, const char* key, const std::vector<std::string>& args) {
  static constexpr const char* kOk[] = {"Alert OK Btn"};
  ShowMessageAlert(owner, key, args, kOk);
}

std::string Masked(const std::string& text) {
  std::string out;
  // Counts bytes, not characters, so "é" gives two bullets.
  for (size_t i = 0; i < text.size(); ++i) out += "\xE2\x80\xA2";  // U+2022
  return out;
}

void AccountTextField::Create(api::Widget* widget, const ControlAccessInfo* access, PreferenceScope scope,
                              FieldRule rule, bool password, std::string defaultText) {
  TextEditIniData ini;
  // The widget gets the rule's bounds before the rule is moved into rule_.
  ini.minLength = rule.minLength;
  ini.maxLength = rule.maxLength;
  CreateControl(widget, &ini, nullptr, access, scope, nullptr);
  SetDefaultText(defaultText);
  rule_ = std::move(rule);
  password_ = password;
}

bool AccountTextField::InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) {
  // The base result is ignored; this always returns true.
  TextEditCtrlEMF::InitializeCtrl(bundle, ppd);
  if (ControlPtr != nullptr) {
    // The formatter exists only with a widget.
    fieldFormatter_ = std::make_unique<FieldFormatter>(&rule_, Services().alerts);
    ControlPtr->SetFormatter(fieldFormatter_.get());
  }
  return true;
}

bool AccountTextField::GetValueToPreset() {
  const std::optional<std::string> value = ReadTicketValue();
  if (!value) return false;
  // Plain values are ticket-decoded; a password goes through RevealRememberedPassword, and any
  // nonzero status means no preset.
  if (!password_) return ConvertFromPreferenceString(TicketTextDecoded(*value));
  std::string plain;
  if (RevealRememberedPassword(*value, &plain) != 0) return false;
  return ConvertFromPreferenceString(plain);
}

bool AccountTextField::SetControlValueToUI() {
  if (ControlPtr != nullptr && HasBlocks()) ControlPtr->SetStringValue(Text());
  return true;
}

bool AccountTextField::InvalidateData() {
  // A missing, disabled or hidden field always passes, so a hidden twin of a pair never blocks OK.
  if (ControlPtr == nullptr || !ControlPtr->IsEnabled() || ControlPtr->IsHidden()) return true;
  // The widget's current text is checked, not the committed Text().
  const char* failure = FieldFailure(Shown(), rule_);
  if (failure == nullptr) return true;
  ShowFieldMessage(ctrlParentPanelPtr, failure, rule_.args);
  // The focus moves to the failing field so the user lands on it.
  ControlPtr->TakeFocus();
  return false;
}

void AccountTextField::ShowText(const std::string& text) {
  if (ControlPtr != nullptr) ControlPtr->SetStringValue(text);
  // Reading back commits the shown text as the field's data.
  GetValueFromUI();
}

// Without a widget this falls back to the committed text.
std::string AccountTextField::Shown() const { return ControlPtr != nullptr ? ControlPtr->StringValue() : Text(); }

std::string AccountTextField::SummaryValue() const { return password_ ? Masked(Text()) : Text(); }

}  // namespace kq::pde::accountpde
