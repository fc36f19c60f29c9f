/*
 * A text field whose value is UTF-8 text held in fixed blocks of kTextBlockSize bytes, with
 * ctrlDataSize as its length measure (0 means empty). CreateControl copies the record and keeps
 * its own copies of the init and default texts. InitializeCtrl allocates the blocks and attaches a
 * formatter built from the filter. StoreText moves values between the widget, the UI block and the
 * data block. Validation checks the length bounds and the filter, and only InvalidateData shows
 * the error alert.
 */
#include "pde/framework/controls/text_edit.h"

#include <cstring>

#include "common/text/utf8.h"
#include "pde/framework/controls/message_alert.h"
#include "pde/framework/util/text_utils.h"

namespace kq::pde {

void TextEditCtrlEMF::CreateControl(api::Widget* widget, const TextEditIniData* ini,
                                    const ControlConstrainInfo* constrain, const ControlAccessInfo* access,
                                    PreferenceScope user, const TextEditFilterData* filter) {
  BaseControlEMF::CreateControl(widget);
  SetRecords(constrain, access, user);
  if (ini != nullptr) {
    ini_ = *ini;
    // The record's string_view fields are repointed at member strings, so they stay valid after
    // the caller's record goes away.
    initText_.assign(ini->initText);
    defaultText_.assign(ini->defaultText);
    ini_->initText = initText_;
    ini_->defaultText = defaultText_;
  }
  if (filter != nullptr) filter_ = *filter;
}

bool TextEditCtrlEMF::InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) {
  BaseControlEMF::InitializeCtrl(bundle, ppd);
  AllocateBlocks(kTextBlockSize);
  ctrlDataSize = 0;
  InitializeCtrlFormat();
  return true;
}

void TextEditCtrlEMF::InitializeCtrlFormat() {
  if (!filter_ || !ini_ || ControlPtr == nullptr) return;
  // The formatter needs both a filter and a record, because its limit is the record's maxLength;
  // without either, the widget gets no formatter.
  formatter_ = std::make_unique<TextEditFormatterEMF>(*filter_, ini_->maxLength, Services().alerts);
  ControlPtr->SetFormatter(formatter_.get());
}

void TextEditCtrlEMF::StoreText(unsigned char* block, std::string_view text) {
  if (block == nullptr) return;
  // The whole block is zeroed first, so the stored text is always followed by zero bytes. The copy
  // is limited to the length that Utf8CutLength returns for kValueTextLimit.
  std::memset(block, 0, kTextBlockSize);
  const size_t n = kq::text::Utf8CutLength(text, kValueTextLimit);
  std::memcpy(block, text.data(), n);
}

std::string TextEditCtrlEMF::Text() const {
  const unsigned char* b = DataBlock();
  return b != nullptr ? std::string(reinterpret_cast<const char*>(b), strnlen(reinterpret_cast<const char*>(b), kTextBlockSize)) : std::string();
}

std::string TextEditCtrlEMF::UIText() const {
  const unsigned char* b = UiBlock();
  return b != nullptr ? std::string(reinterpret_cast<const char*>(b), strnlen(reinterpret_cast<const char*>(b), kTextBlockSize)) : std::string();
}

const unsigned char* TextEditCtrlEMF::GetValueFromUI() {
  if (!HasBlocks() || ControlPtr == nullptr) return nullptr;
  StoreText(UiBlock(), ControlPtr->StringValue());
  // ctrlDataSize is taken from the text as stored, after any cut, which is the value IsValidUIText
  // compares with minLength and maxLength.
  ctrlDataSize = static_cast<uint32_t>(GetStringLength(UIText()));
  return UiBlock();
}

void TextEditCtrlEMF::SetValueFromUIToControl() {
  if (!HasBlocks()) return;
  std::memset(DataBlock(), 0, kTextBlockSize);
  // With a zero size, the data block stays all zeros even if the UI block holds bytes.
  if (ctrlDataSize != 0) std::memcpy(DataBlock(), UiBlock(), kTextBlockSize);
}

bool TextEditCtrlEMF::SetControlValueToUI() {
  if (!HasBlocks() || ctrlDataAccessInfoPtr == nullptr || ControlPtr == nullptr) return true;
  // A zero size shows an empty string, whatever bytes the data block holds.
  ControlPtr->SetStringValue(ctrlDataSize == 0 ? std::string() : Text());
  return true;
}

void TextEditCtrlEMF::SetUIValueToIniData() {
  if (!HasBlocks() || !ini_) return;
  StoreText(UiBlock(), initText_);
  ctrlDataSize = static_cast<uint32_t>(GetStringLength(UIText()));
}

void TextEditCtrlEMF::SetControlValueToDefault() {
  if (!HasBlocks() || !ini_) return;
  StoreText(DataBlock(), defaultText_);
  ctrlDataSize = static_cast<uint32_t>(GetStringLength(Text()));
}

void TextEditCtrlEMF::SetDefaultValueToUI() {
  if (ini_ && ControlPtr != nullptr) ControlPtr->SetStringValue(defaultText_);
}

bool TextEditCtrlEMF::ConvertToPreferenceString(std::string* text) const {
  if (text == nullptr || !HasBlocks()) return false;
  *text = Text();
  return true;
}

bool TextEditCtrlEMF::ConvertFromPreferenceString(std::string_view text) {
  if (!HasBlocks()) return false;
  StoreText(DataBlock(), text);
  ctrlDataSize = static_cast<uint32_t>(GetStringLength(Text()));
  return true;
}

bool TextEditCtrlEMF::ConvertToTickectData(std::string* text) const { return ConvertToPreferenceString(text); }

bool TextEditCtrlEMF::GetTextValueToPreset() {
  const std::optional<std::string> value = ReadTicketValue();
  if (!value) return false;
  // Ticket text is passed through TicketTextDecoded, then stored the same way as a preference
  // value.
  return ConvertFromPreferenceString(TicketTextDecoded(*value));
}

bool TextEditCtrlEMF::IsValidUIText() const {
  // A field without a record, or an empty one, always counts as valid. Otherwise the bounds are
  // inclusive; e.g. minLength 1 and maxLength 8 accept a size of 8 and reject 9.
  if (!ini_ || ctrlDataSize == 0) return true;
  if (ctrlDataSize < ini_->minLength || ctrlDataSize > ini_->maxLength) return false;
  return !filter_ || validateInput(UIText(), *filter_);
}

bool TextEditCtrlEMF::InvalidateData() {
  if (IsValidUIText()) return true;
  ShowErrMsg();
  return false;
}

// Runs the same test as InvalidateData but shows no alert.
bool TextEditCtrlEMF::InvalidateDataAndReturnError() { return IsValidUIText(); }

void TextEditCtrlEMF::ShowErrMsg() {
  if (!filter_ || filter_->messageKey == nullptr) return;
  static constexpr const char* kOk[] = {"Alert OK Btn"};
  // A result of 0 means no alert was shown, so focus stays where it is; otherwise the field takes
  // focus for correction.
  if (ShowMessageAlert(ctrlParentPanelPtr, filter_->messageKey, {}, kOk) == 0) return;
  if (ControlPtr != nullptr) ControlPtr->TakeFocus();
}

void TextEditCtrlEMF::CorrectCtrlUI() {
  if (ControlPtr != nullptr) ControlPtr->SetStringValue("");
  // Clears the widget, the UI block and the size together, so all three agree the field is empty.
  if (UiBlock() != nullptr) std::memset(UiBlock(), 0, kTextBlockSize);
  ctrlDataSize = 0;
}

std::optional<std::string> TextEditCtrlEMF::DefaultValueText() const {
  if (!ini_) return std::nullopt;
  return defaultText_;
}

api::ControlView TextEditCtrlEMF::View() const {
  api::ControlView v = BaseControlEMF::View();
  // maxLength doubles as the view's maximum width.
  if (ini_) v.maxWidth = static_cast<int>(ini_->maxLength);
  return v;
}

}  // namespace kq::pde
