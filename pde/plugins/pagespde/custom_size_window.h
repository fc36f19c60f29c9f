// The custom-size window: width and length of a custom sheet in
// millimetres or inches, each unit with its fields and steppers; the
// fields of the hidden unit follow the shown ones.
#pragma once
#include <array>
#include <optional>

#include "editor_window.h"

namespace kq::pde::pagespde {

// A radio button whose click runs `onChange`.
class SPRadioCtrlEMF : public BaseControlEMF {
 public:
  void RequestControlAction() override {
    if (onChange) onChange();
  }
  bool On() const { return ControlPtr != nullptr && ControlPtr->IntValue() == 1; }
  void SetOn(bool on) {
    if (ControlPtr != nullptr) ControlPtr->SetIntValue(on ? 1 : 0);
  }
  std::function<void()> onChange;
};

class SPCustomSizeWndEMF : public SPEditorWndEMF {
 public:
  void Build(InterfaceWindow* window);
  // The selection the window opens for and takes its size back to.
  void SetSubMenuList(SPSubMenuListCtrlEMF* paper) { paper_ = paper; }

  // One field: its range and default in tenths of a millimetre or
  // hundredths of an inch, and its controls.
  struct Dimension {
    int minimum;
    int maximum;
    int initial;
    int decimals;  // 1 millimetres, 2 inches
    const char* messageKey;
    SPTextCtrlEMF* text = nullptr;
    SPStepperCtrlEMF* stepper = nullptr;
  };

  // The value of a field's text, or none when it is not a number of the
  // field's form within its range.
  static std::optional<int> Parse(const Dimension& d, std::string_view text);
  // A value as the field shows it ("210.0", "8.27").
  static std::string Format(const Dimension& d, int value);

 protected:
  void Load() override;
  bool OnOK() override;
  void Defaults() override;
  const char* TitleKey(bool) const override { return "Custom Size Windows"; }

 private:
  enum Field { kMmWidth = 0, kMmLength = 1, kInWidth = 2, kInLength = 3 };
  void ShowField(int field, int value);
  // The field of the other unit for the same extent takes the value of
  // `field`, converted.
  void Follow(int field, int value);
  // The unit chosen by the radio `inches`; refused while a shown field is
  // invalid.
  void ChooseUnit(bool inches);
  void ApplyUnit();
  // The first invalid field of a unit shows its message; false then.
  bool Validate(bool inches);

  SPSubMenuListCtrlEMF* paper_ = nullptr;
  std::array<Dimension, 4> fields_;
  SPRadioCtrlEMF* mm_ = nullptr;
  SPRadioCtrlEMF* inch_ = nullptr;
  bool inches_ = false;
  CountedRule* hideMm_ = nullptr;
  CountedRule* hideIn_ = nullptr;
};

}  // namespace kq::pde::pagespde
