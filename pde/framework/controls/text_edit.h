// A text field: a UTF-8 text of at most 255 bytes whose size field holds
// its display width, with a keystroke formatter and validation.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "pde/framework/controls/base_control.h"
#include "pde/framework/controls/text_filter.h"

namespace kq::pde {

class TextEditCtrlEMF : public BaseControlEMF {
 public:
  void CreateControl(api::Widget* widget, const TextEditIniData* ini, const ControlConstrainInfo* constrain,
                     const ControlAccessInfo* access, PreferenceScope user, const TextEditFilterData* filter);

  bool InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) override;
  // Attaches the formatter when both a filter and a record exist.
  void InitializeCtrlFormat();

  const unsigned char* GetValueFromUI() override;
  void SetValueFromUIToControl() override;
  bool SetControlValueToUI() override;
  void SetUIValueToIniData() override;
  void SetControlValueToDefault() override;
  void SetDefaultValueToUI() override;
  bool ConvertToPreferenceString(std::string* text) const override;
  bool ConvertFromPreferenceString(std::string_view text) override;
  bool ConvertToTickectData(std::string* text) const override;
  bool InvalidateData() override;
  bool InvalidateDataAndReturnError() override;
  bool PreInvalidateData() override { return true; }
  std::optional<std::string> DefaultValueText() const override;
  api::ControlView View() const override;

  // Shows the filter's message as an alert and focuses the field.
  void ShowErrMsg();
  // Empties the field, the UI block and the width.
  void CorrectCtrlUI();

  // The committed text and the text last read from the widget.
  std::string Text() const;
  std::string UIText() const;
  const std::optional<TextEditIniData>& IniData() const { return ini_; }
  // Replaces the default text (a PPD default choice, for instance).
  void SetDefaultText(std::string_view text) { defaultText_.assign(text); }
  TextEditFormatterEMF* Formatter() const { return formatter_.get(); }

 protected:
  // Reads the ticket value, decoding the escaped form, into the data block.
  bool GetTextValueToPreset();
  // Stores `text` (cut to 255 bytes, whole UTF-8 sequences) in a block.
  void StoreText(unsigned char* block, std::string_view text);
  // The validity test shared by the two validations.
  bool IsValidUIText() const;
  std::optional<TextEditIniData> ini_;
  std::string initText_;
  std::string defaultText_;
  std::optional<TextEditFilterData> filter_;
  std::unique_ptr<TextEditFormatterEMF> formatter_;
};

}  // namespace kq::pde
