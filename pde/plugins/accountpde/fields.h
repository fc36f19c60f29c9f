// The text fields of both panels: limits counted in display width or in
// characters, a keystroke filter, the validation that runs at OK with its
// message, and password fields kept encrypted wherever they are stored.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "pde/framework/controls/text_edit.h"

namespace kq::pde::accountpde {

// What a field accepts.
struct FieldRule {
  uint32_t minLength = 0;
  uint32_t maxLength = 0;
  bool countCharacters = false;  // UTF-8 printer: characters; otherwise display width
  InputFilterData chars;         // accepted UTF-16 units, typing and validation
  const char* message = nullptr;       // failure message key
  const char* emptyMessage = nullptr;  // message of a required empty value (else `message`)
  bool emptyPasses = false;            // an empty value passes whatever the minimum
  bool spacesFail = false;             // a value made only of blanks fails
  std::vector<std::string> args;       // values of the message's "[n]" marks
};

// Character sets.
InputFilterData PrintableAscii();  // 0x20-0x7E
InputFilterData Digits();          // 0-9
InputFilterData AnyFromSpace();    // U+0020-U+FFFF

// The reason a value fails `rule`, as its message key; null when it passes.
const char* FieldFailure(const std::string& text, const FieldRule& rule);

// Keystroke filter: refuses a text with a unit outside the rule's set or
// longer than its maximum (beeps).
class FieldFormatter : public api::Formatter {
 public:
  FieldFormatter(const FieldRule* rule, Alerts* alerts) : rule_(rule), alerts_(alerts) {}
  bool IsPartialStringValid(std::string_view text) override;

 private:
  const FieldRule* rule_;
  Alerts* alerts_;
};

class AccountTextField : public TextEditCtrlEMF {
 public:
  // `password`: stored and written encrypted, summarised as bullets.
  void Create(api::Widget* widget, const ControlAccessInfo* access, PreferenceScope scope, FieldRule rule,
              bool password = false, std::string defaultText = {});
  bool InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) override;
  // Reads the print settings' value (decrypted for a password).
  bool GetValueToPreset() override;
  // Shows the committed text (also after the window's fields were set up
  // afresh).
  bool SetControlValueToUI() override;
  // Visible and enabled fields only: the rule; a failure shows its message
  // and takes the focus.
  bool InvalidateData() override;
  void SetRule(FieldRule rule) { rule_ = std::move(rule); }
  const FieldRule& Rule() const { return rule_; }
  bool IsPassword() const { return password_; }
  // Shows `text` and reads it back, as if typed.
  void ShowText(const std::string& text);
  // The widget's text.
  std::string Shown() const;
  // "•" per byte for a password, else the text.
  std::string SummaryValue() const;

 private:
  FieldRule rule_;
  bool password_ = false;
  std::unique_ptr<FieldFormatter> fieldFormatter_;
};

// Shows the message alert `key` with `args` and one OK button.
void ShowFieldMessage(ControlOwner* owner, const char* key, const std::vector<std::string>& args);

// One bullet per byte of `text`.
std::string Masked(const std::string& text);

}  // namespace kq::pde::accountpde
