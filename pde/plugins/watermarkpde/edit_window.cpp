/*
 * Builds and runs the watermark editor: labels, text fields, radio pairs, a colour well, a font
 * list, a picture chooser, number groups (slider, arrows and field kept in step) and show/hide
 * rules, all from tagged views. Edit loads a record into the window's state and waits on
 * ActivateWindow; ApplyWindowRules then sets the offset ranges, shows the record and applies the
 * kind and unit rules. Accept validates through ReadRecord, asks the host about a taken name and
 * stores `result_`, which Edit returns. Preview reads the current widget values for the drawing.
 * The picture kind exists only when `productType_` is 1.
 */
#include "edit_window.h"

#include <algorithm>
#include <cmath>

#include "common/text/utf8.h"
#include "pde/framework/controls/file_chooser_button.h"
#include "pde/framework/controls/message_alert.h"
#include "pde/framework/util/localize.h"
#include "pde/plugins/watermarkpde/model/font_table.h"
#include "watermark_tags.h"

namespace kq::pde::watermarkpde {
namespace {

constexpr PreferenceScope kUser = PreferenceScope::CurrentUser;

// Keystroke filters: printable ASCII, digits, and the characters of the
// two offset forms.
constexpr TextEditFilterData kPrintableFilter = {{}, {1, {{0x20, 0x7E}}}, nullptr};
// Only the characters '0' to '9' pass.
constexpr TextEditFilterData kDigitFilter = {{}, {1, {{'0', '9'}}}, nullptr};
// The two ranges let through '-', '.' and the digits, for offsets in tenths of an inch.
constexpr TextEditFilterData kInchFilter = {{}, {2, {{'-', '.'}, {'0', '9'}}}, nullptr};
// Millimetre offsets are whole numbers, so only '-' and the digits pass.
constexpr TextEditFilterData kMmFilter = {{}, {2, {{'-', '-'}, {'0', '9'}}}, nullptr};

constexpr TextEditIniData kNameIni = {"", "", 0, kMaxNameLength};
constexpr TextEditIniData kTextIni = {"", "", 0, kMaxTextLength};
constexpr TextEditIniData kThreeDigitsIni = {"", "", 0, 3};
constexpr TextEditIniData kFourDigitsIni = {"", "", 0, 4};
constexpr TextEditIniData kInchIni = {"", "", 0, 5};  // "-99.9"
constexpr TextEditIniData kMmIni = {"", "", 0, 4};    // "-999"

constexpr LittleArrayIniData kSizeIni = {0, 72, 72, static_cast<int32_t>(kMinFontSize),
                                         static_cast<int32_t>(kMaxFontSize), 1};
constexpr LittleArrayIniData kAngleIni = {0, 45, 45, 0, kMaxAngle, 1};
constexpr LittleArrayIniData kDensityIni = {0, 25, 25, 0, kMaxDensity, 1};
constexpr LittleArrayIniData kScaleIni = {0, 100, 100, 0, kMaxScale, 1};
constexpr LittleArrayIniData kOffsetIni = {0, 0, 0, 0, 0, 1};  // range from the page

constexpr RadioIniData kTextRadioIni = {0, 1, -1, "WM Text Radio String", nullptr};
constexpr RadioIniData kPictureRadioIni = {0, 0, -1, "WM Picture Radio String", nullptr};
constexpr RadioIniData kInchRadioIni = {0, 0, -1, "WM Inch Radio String", nullptr};
constexpr RadioIniData kMmRadioIni = {0, 1, -1, "WM Millimetre Radio String", nullptr};

constexpr ColorWellIniData kColorIni = {0, 0, 0};

// The file types the picture chooser offers. The byte limit of the path is passed with them.
constexpr const char* kPictureTypes[] = {"tiff", "tif", "jpg", "jpeg", "jpe", "gif", "bmp", "BMPf", "png"};
constexpr FileChooserIniData kPictureChooser = {kPictureTypes, 0, static_cast<uint32_t>(kMaxImagePathBytes)};

constexpr const char* kOkButton[] = {"Alert OK Btn"};
constexpr const char* kOkCancelButtons[] = {"Alert OK Btn", "Alert Cancel Btn"};

// Labels: tag and string-table key.
struct Label {
  int tag;
  const char* key;
};
// AddLabel creates a static text for each entry in Build.
constexpr Label kLabels[] = {
    {kNameTitle, "WM Name Title String"},
    {kTextTitle, "WM Text Title String"},
    {kFontTitle, "WM Font Title String"},
    {kSizeTitle, "WM Size Title String"},
    {kAngleTitle, "WM Angle Title String"},
    {kDensityTitle, "WM Density Title String"},
    {kScaleTitle, "WM Scale Title String"},
    {kHPositionTitle, "WM Horizontal Position String"},
    {kVPositionTitle, "WM Vertical Position String"},
    {kUnitTitle, "WM Unit Title String"},
    {kAngleGraduation + 0, "WM Angle Graduation 0 String"},
    {kAngleGraduation + 1, "WM Angle Graduation 90 String"},
    {kAngleGraduation + 2, "WM Angle Graduation 180 String"},
    {kAngleGraduation + 3, "WM Angle Graduation 270 String"},
    {kAngleGraduation + 4, "WM Angle Graduation 360 String"},
    {kScaleGraduation + 0, "WM Scale Graduation 0% String"},
    {kScaleGraduation + 1, "WM Scale Graduation 250% String"},
    {kScaleGraduation + 2, "WM Scale Graduation 500% String"},
    {kScaleGraduation + 3, "WM Scale Graduation 750% String"},
    {kScaleGraduation + 4, "WM Scale Graduation 1000% String"},
};

// What the picture kind hides and disables, what the text kind hides and
// disables, what the variant without pictures hides, and the two units'
// fields.
constexpr int32_t kAngleGroup[] = {kAngleTitle,          kAngleSlider,         kAngleField,
                                   kAngleArrows,         kAngleGraduation,     kAngleGraduation + 1,
                                   kAngleGraduation + 2, kAngleGraduation + 3, kAngleGraduation + 4};
constexpr int32_t kTextOnly[] = {kTextField,    kColorWell,     kFontTitle,     kFontList,      kSizeTitle,
                                 kSizeField,    kSizeArrows,    kDensityTitle,  kDensitySlider, kDensityField,
                                 kDensityArrows, kHPositionTitle, kVPositionTitle, kHInchField,   kHInchArrows,
                                 kVInchField,   kVInchArrows,   kHMmField,      kHMmArrows,     kVMmField,
                                 kVMmArrows,    kInchRadio,     kMmRadio,       kCenterButton};
constexpr int32_t kScaleGroup[] = {kScaleTitle,          kScaleSlider,         kScaleField,
                                   kScaleArrows,         kScaleGraduation,     kScaleGraduation + 1,
                                   kScaleGraduation + 2, kScaleGraduation + 3, kScaleGraduation + 4};
constexpr int32_t kPictureOnly[] = {kPictureName, kChooseFileButton};
constexpr int32_t kPictureControls[] = {kTextRadio,           kPictureRadio,        kPictureName,
                                        kChooseFileButton,    kScaleTitle,          kScaleSlider,
                                        kScaleField,          kScaleArrows,         kScaleGraduation,
                                        kScaleGraduation + 1, kScaleGraduation + 2, kScaleGraduation + 3,
                                        kScaleGraduation + 4};
constexpr int32_t kTextTitleOnly[] = {kTextTitle};
constexpr int32_t kInchFields[] = {kHInchField, kHInchArrows, kVInchField, kVInchArrows};
constexpr int32_t kMmFields[] = {kHMmField, kHMmArrows, kVMmField, kVMmArrows};

// The digit counts match the three- and four-character limits of the fields they parse.
std::optional<int> ThreeDigits(std::string_view text) { return ParseDigits(text, 3); }
std::optional<int> FourDigits(std::string_view text) { return ParseDigits(text, 4); }
std::string Decimal(int value) { return std::to_string(value); }

// Orientations 2 and 4 swap the paper's width and height in SetOffsetRanges and Preview.
bool IsLandscape(int orientation) { return orientation == 2 || orientation == 4; }

// The display name the list shows for a PPD font name.
std::string DisplayNameOf(std::string_view ppdFont) {
  // Only the part before the first '-' is looked up; for example, "Times-Bold" is looked up as
  // "Times", and that part itself is returned when the font table has no row for it.
  const std::string_view cut = ppdFont.substr(0, ppdFont.find('-'));
  const FontRow* row = FindFontByPpdName(cut);
  return row != nullptr ? row->displayName : std::string(cut);
}

}  // namespace

// Several PPD fonts can share a display name, so duplicates are dropped; "Times-Roman" and
// "Times-Bold" give a single "Times" row. Each item shows the translated name and carries the
// untranslated one as its represented object, which Select, Selected and DefaultName compare and
// return.
void FontListCtrl::InitializeMenu(const Bundle*, ppd_file_t* ppd) {
  if (ControlPtr == nullptr) return;
  std::vector<std::string> names;
  if (ppd != nullptr) {
    for (int i = 0; i < ppd->num_fonts; ++i) {
      if (ppd->fonts[i] == nullptr) continue;
      std::string name = DisplayNameOf(ppd->fonts[i]);
      if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
  }
  // With no PPD, or no usable fonts, the list still has one row.
  if (names.empty()) names.emplace_back("Courier");
  ControlPtr->RemoveAllItems();
  for (size_t row = 0; row < names.size(); ++row) {
    ControlPtr->AddItem(Translate(names[row]).value_or(names[row]));
    ControlPtr->SetItemRepresentedObject(static_cast<int>(row), names[row]);
  }
  // Row 0 is the default unless the PPD's DefaultFont maps to a listed name; since the names are
  // unique, at most one row matches.
  defaultRow_ = 0;
  const ppd_attr_t* font = ppd != nullptr ? ppdFindAttr(ppd, "DefaultFont", nullptr) : nullptr;
  if (font != nullptr && font->value != nullptr) {
    const std::string name = DisplayNameOf(font->value);
    for (size_t row = 0; row < names.size(); ++row) {
      if (names[row] == name) defaultRow_ = static_cast<int>(row);
    }
  }
}

void FontListCtrl::Select(const std::string& displayName) {
  if (ControlPtr == nullptr) return;
  // A name not in the list selects the default row instead.
  int row = defaultRow_;
  for (int r = 0; r < ControlPtr->ItemCount(); ++r) {
    if (ControlPtr->ItemRepresentedObject(r) == displayName) row = r;
  }
  ControlPtr->SelectRow(row);
  // Copies the new selection from the widget into the control.
  GetValueFromUI();
}

std::string FontListCtrl::DefaultName() const {
  // Without a widget, "Courier" is returned, the same name the list falls back to.
  return ControlPtr != nullptr ? ControlPtr->ItemRepresentedObject(defaultRow_) : std::string("Courier");
}

std::string FontListCtrl::Selected() const {
  if (ControlPtr == nullptr) return {};
  const int row = ControlPtr->SelectedRow();
  // With no row selected (a negative row), the default row's name is returned.
  return ControlPtr->ItemRepresentedObject(row < 0 ? defaultRow_ : row);
}

// The window owns the stepper; the raw pointer is returned so that a NumberGroup can use it.
ReactingStepper* WatermarkEditWindow::AddStepper(InterfaceWindow* window, int tag, const LittleArrayIniData* ini) {
  auto stepper = std::make_unique<ReactingStepper>();
  stepper->LittleArrayControl(window->ViewWithTag(tag), ini, nullptr, nullptr, kUser, nullptr);
  ReactingStepper* raw = stepper.get();
  RunTimeAddNewControl(std::move(stepper));
  return raw;
}

ReactingField* WatermarkEditWindow::AddField(InterfaceWindow* window, int tag, const TextEditIniData* ini,
                                             const TextEditFilterData* filter) {
  auto field = std::make_unique<ReactingField>();
  field->CreateControl(window->ViewWithTag(tag), ini, nullptr, nullptr, kUser, filter);
  ReactingField* raw = field.get();
  RunTimeAddNewControl(std::move(field));
  return raw;
}

void WatermarkEditWindow::AddLabel(InterfaceWindow* window, int tag, const char* key) {
  auto label = std::make_unique<StaticTextEditControlEMF>();
  label->CreateControl(window->ViewWithTag(tag), nullptr, nullptr, nullptr, kUser, nullptr, key);
  RunTimeAddNewControl(std::move(label));
}

// Builds two radio pairs, text/picture and inch/millimetre, each in its own group. Either button's
// change turns itself on and its partner off, then reapplies the kind rules (first pair) or the
// unit rules (second pair). The group gets raw pointers while the window keeps ownership of the
// buttons.
void WatermarkEditWindow::AddRadios(InterfaceWindow* window) {
  struct Pair {
    int onTag, offTag;
    const RadioIniData *onIni, *offIni;
    RadioButtonEMF **on, **off;
  };
  const Pair pairs[] = {{kTextRadio, kPictureRadio, &kTextRadioIni, &kPictureRadioIni, &textRadio_, &pictureRadio_},
                        {kInchRadio, kMmRadio, &kInchRadioIni, &kMmRadioIni, &inchRadio_, &mmRadio_}};
  for (const Pair& p : pairs) {
    RadioGroupEMF* group = AdoptRadioGroup(std::make_unique<RadioGroupEMF>());
    auto a = std::make_unique<Reacting<RadioButtonEMF>>();
    auto b = std::make_unique<Reacting<RadioButtonEMF>>();
    a->RadioButton(window->ViewWithTag(p.onTag), p.onIni, nullptr, nullptr, kUser);
    b->RadioButton(window->ViewWithTag(p.offTag), p.offIni, nullptr, nullptr, kUser);
    RadioButtonEMF* ra = a.get();
    RadioButtonEMF* rb = b.get();
    // True only for the text/picture pair, which chooses which rules the handlers reapply.
    const bool kind = p.onTag == kTextRadio;
    a->onChange = [this, ra, rb, kind] {
      SelectRadio(ra, rb);
      kind ? ApplyKindRules() : ApplyUnitRules();
    };
    b->onChange = [this, ra, rb, kind] {
      SelectRadio(rb, ra);
      kind ? ApplyKindRules() : ApplyUnitRules();
    };
    group->RunTimeAddNewControl(ra);
    group->RunTimeAddNewControl(rb);
    *p.on = ra;
    *p.off = rb;
    RunTimeAddNewControl(std::move(a));
    RunTimeAddNewControl(std::move(b));
  }
}

// Stores the product type, help page and host even without a window, so Edit and the rules read
// valid state. The controls are then created from their tags, and the rules come last because they
// name those tags.
void WatermarkEditWindow::Build(InterfaceWindow* window, int productType, std::string helpPage, Host host) {
  PopupWinInPanel(window, "Watermark Edit Windows Title String");
  productType_ = productType;
  helpPage_ = std::move(helpPage);
  host_ = std::move(host);
  if (window == nullptr) return;

  for (const Label& l : kLabels) AddLabel(window, l.tag, l.key);
  name_ = AddField(window, kNameField, &kNameIni, &kPrintableFilter);
  AddRadios(window);
  text_ = AddField(window, kTextField, &kTextIni, &kPrintableFilter);

  auto color = std::make_unique<ColorWellEMF>();
  color->CreateControl(window->ViewWithTag(kColorWell), &kColorIni, nullptr, nullptr, kUser);
  color_ = color.get();
  RunTimeAddNewControl(std::move(color));

  auto fonts = std::make_unique<FontListCtrl>();
  fonts->CreateControl(window->ViewWithTag(kFontList), nullptr, nullptr, nullptr, kUser);
  fonts_ = fonts.get();
  RunTimeAddNewControl(std::move(fonts));

  auto pictureLabel = std::make_unique<StaticTextEditControlEMF>();
  pictureLabel->CreateControl(window->ViewWithTag(kPictureName), nullptr, nullptr, nullptr, kUser, nullptr, nullptr);
  pictureLabel_ = pictureLabel.get();
  RunTimeAddNewControl(std::move(pictureLabel));
  auto choose = std::make_unique<PictureButton>();
  choose->CreateControl(window->ViewWithTag(kChooseFileButton), "WM Choose File Btn", &kPictureChooser);
  choose->chosen = [this](const std::string& path) { PictureChosen(path); };
  RunTimeAddNewControl(std::move(choose));

  // The size has arrows and a field but no slider.
  size_ = std::make_unique<NumberGroup>(nullptr, AddStepper(window, kSizeArrows, &kSizeIni),
                                        AddField(window, kSizeField, &kThreeDigitsIni, &kDigitFilter), ThreeDigits,
                                        Decimal);
  angle_ = std::make_unique<NumberGroup>(AddStepper(window, kAngleSlider, &kAngleIni),
                                         AddStepper(window, kAngleArrows, &kAngleIni),
                                         AddField(window, kAngleField, &kThreeDigitsIni, &kDigitFilter), ThreeDigits,
                                         Decimal);
  density_ = std::make_unique<NumberGroup>(AddStepper(window, kDensitySlider, &kDensityIni),
                                           AddStepper(window, kDensityArrows, &kDensityIni),
                                           AddField(window, kDensityField, &kThreeDigitsIni, &kDigitFilter),
                                           ThreeDigits, Decimal);
  scale_ = std::make_unique<NumberGroup>(AddStepper(window, kScaleSlider, &kScaleIni),
                                         AddStepper(window, kScaleArrows, &kScaleIni),
                                         AddField(window, kScaleField, &kFourDigitsIni, &kDigitFilter), FourDigits,
                                         Decimal);
  // The offsets have no slider, and their ranges are set later from the page in SetOffsetRanges.
  hInch_ = std::make_unique<NumberGroup>(nullptr, AddStepper(window, kHInchArrows, &kOffsetIni),
                                         AddField(window, kHInchField, &kInchIni, &kInchFilter), ParseInchTenths,
                                         TenthsText);
  vInch_ = std::make_unique<NumberGroup>(nullptr, AddStepper(window, kVInchArrows, &kOffsetIni),
                                         AddField(window, kVInchField, &kInchIni, &kInchFilter), ParseInchTenths,
                                         TenthsText);
  hMm_ = std::make_unique<NumberGroup>(nullptr, AddStepper(window, kHMmArrows, &kOffsetIni),
                                       AddField(window, kHMmField, &kMmIni, &kMmFilter), ParseMillimetres, Decimal);
  vMm_ = std::make_unique<NumberGroup>(nullptr, AddStepper(window, kVMmArrows, &kOffsetIni),
                                       AddField(window, kVMmField, &kMmIni, &kMmFilter), ParseMillimetres, Decimal);

  auto center = std::make_unique<PushButtonEMF>();
  // Centring zeroes the offsets of both units, not only the one shown.
  center->CreateControl(window->ViewWithTag(kCenterButton), "WM Center Btn", [this] {
    for (NumberGroup* g : {hInch_.get(), vInch_.get(), hMm_.get(), vMm_.get()}) g->Show(0);
  });
  RunTimeAddNewControl(std::move(center));

  auto preview = std::make_unique<WatermarkPreview>();
  preview->CreateControl(window->ViewWithTag(kPreview), [this] { return Preview(); });
  RunTimeAddNewControl(std::move(preview));

  WindowButtonsData buttons;
  buttons.ok = {kEditorOK, "WM OK Btn"};
  buttons.cancel = {kEditorCancel, "WM Cancel Btn"};
  buttons.help = {kEditorHelp, "WM Help Btn"};
  // The pointer stays valid because it points into the member `helpPage_`, which is not changed
  // after this.
  buttons.helpPage = helpPage_.c_str();
  AddWindowButtons(window, buttons);

  // The rules work in pairs: the picture kind hides the angle group and disables the text-only
  // controls; the text kind hides the scale group and disables the picture-only controls. Products
  // other than 1 hide every picture control, product 1 hides the text title, and each unit hides
  // the other unit's fields.
  pictureHide_ = AddRule(RuleEffect::Hide, kAngleGroup);
  pictureDisable_ = AddRule(RuleEffect::Disable, kTextOnly);
  textHide_ = AddRule(RuleEffect::Hide, kScaleGroup);
  textDisable_ = AddRule(RuleEffect::Disable, kPictureOnly);
  noPictures_ = AddRule(RuleEffect::Hide, kPictureControls);
  pictureTitle_ = AddRule(RuleEffect::Hide, kTextTitleOnly);
  inchHide_ = AddRule(RuleEffect::Hide, kMmFields);
  mmHide_ = AddRule(RuleEffect::Hide, kInchFields);
}

std::string WatermarkEditWindow::Localized(const char* key) {
  // A missing translation falls back to the key itself.
  return kq::pde::Translate(pdeBundleRef, key, GetLocalizeTableName()).value_or(key);
}

// A new record gets the translated default name and text, and the font list's default font.
WatermarkRecord WatermarkEditWindow::NewRecord() {
  WatermarkRecord r;
  r.name = Localized("Default WaterMark Name");
  r.text = Localized("Default WaterMark Text");
  if (fonts_ != nullptr) r.fontName = fonts_->DefaultName();
  return r;
}

std::optional<WatermarkRecord> WatermarkEditWindow::Edit(const WatermarkRecord& record, std::optional<size_t> edited) {
  // `result_` is cleared on each call, so a cancelled window returns nothing even after an earlier
  // accepted edit.
  edited_ = edited;
  result_.reset();
  shown_ = record;
  // Only picture records carry a picture; their `text` holds the picture's shown name.
  picturePath_ = record.type == WatermarkType::Picture ? record.imagePath : std::string();
  pictureName_ = record.type == WatermarkType::Picture ? record.text : std::string();
  pictureImage_.reset();
  // The image is read at once, so the preview can draw the picture before any new choice is made.
  if (!picturePath_.empty() && Services().images != nullptr) pictureImage_ = ReadPicture(picturePath_, *Services().images);
  if (ActivateWindow() != kWindowAccepted) return std::nullopt;
  return std::move(result_);
}

// The offset ranges follow the current page and are set before the record's offsets are shown. The
// kind and unit rules run after ShowRecord because they read the radios it sets. The product rules
// are set on every showing.
void WatermarkEditWindow::ApplyWindowRules() {
  SetOffsetRanges();
  ShowRecord(shown_);
  noPictures_->Set(productType_ != 1);
  pictureTitle_->Set(productType_ == 1);
  ApplyKindRules();
  ApplyUnitRules();
  if (name_ != nullptr && name_->GetControlPtr() != nullptr) name_->GetControlPtr()->TakeFocus();
}

void WatermarkEditWindow::SetOffsetRanges() {
  // Without a page callback the default PageFormat is used.
  const PageFormat page = host_.page ? host_.page() : PageFormat{};
  const bool landscape = IsLandscape(page.orientation);
  const double extents[2] = {landscape ? page.paperHeight : page.paperWidth,
                             landscape ? page.paperWidth : page.paperHeight};
  NumberGroup* inch[2] = {hInch_.get(), vInch_.get()};
  NumberGroup* mm[2] = {hMm_.get(), vMm_.get()};
  for (int i = 0; i < 2; ++i) {
    // The paper extent is divided by 72 as points per inch, and each limit is half the extent in
    // that direction. For example, a width of 595 gives 8.264 inches: the inch limit is (4.132 +
    // 0.05) × 10 = 41.8, so 41 tenths, and the millimetre limit is 104.95 + 0.05 = 105.0, so 105.
    // A height of 842 gives 58 tenths and 148 mm.
    const double inches = extents[i] / 72;
    const int inchLimit = static_cast<int>((inches * 0.5 + 0.05) * 10);
    const int mmLimit = static_cast<int>(inches * 25.4 * 0.5 + 0.05);
    inch[i]->SetRange(-inchLimit, inchLimit);
    mm[i]->SetRange(-mmLimit, mmLimit);
  }
}

void WatermarkEditWindow::SelectRadio(RadioButtonEMF* on, RadioButtonEMF* off) {
  const int32_t one = 1;
  const int32_t zero = 0;
  // Both buttons are set explicitly and read back, so their controls agree with the widgets
  // without relying on the group.
  on->SetExternalValueToUI(&one, sizeof one);
  off->SetExternalValueToUI(&zero, sizeof zero);
  on->GetValueFromUI();
  off->GetValueFromUI();
}

bool WatermarkEditWindow::PictureKind() const {
  // On products other than 1 the picture radio is ignored, so the text kind always applies.
  return productType_ == 1 && pictureRadio_ != nullptr && pictureRadio_->GetControlPtr() != nullptr &&
         pictureRadio_->GetControlPtr()->IntValue() == 1;
}

bool WatermarkEditWindow::InchUnit() const {
  return inchRadio_ != nullptr && inchRadio_->GetControlPtr() != nullptr && inchRadio_->GetControlPtr()->IntValue() == 1;
}

void WatermarkEditWindow::ApplyKindRules() {
  const bool picture = PictureKind();
  pictureHide_->Set(picture);
  pictureDisable_->Set(picture);
  textHide_->Set(!picture);
  textDisable_->Set(!picture);
}

void WatermarkEditWindow::ApplyUnitRules() {
  const bool inch = InchUnit();
  inchHide_->Set(inch);
  mmHide_->Set(!inch);
}

void WatermarkEditWindow::ShowRecord(const WatermarkRecord& r) {
  // A picture record on a product other than 1 is shown as a text watermark. A picture record
  // shows the default text in the text field, since its own `text` is the picture's name.
  const bool picture = r.type == WatermarkType::Picture && productType_ == 1;
  auto showText = [](ReactingField* field, const std::string& text) {
    if (field == nullptr || field->GetControlPtr() == nullptr) return;
    field->GetControlPtr()->SetStringValue(text);
    field->GetValueFromUI();
  };
  showText(name_, r.name);
  showText(text_, picture ? Localized("Default WaterMark Text") : r.text);
  SelectRadio(picture ? pictureRadio_ : textRadio_, picture ? textRadio_ : pictureRadio_);
  SelectRadio(r.unit == OffsetUnit::Inch ? inchRadio_ : mmRadio_, r.unit == OffsetUnit::Inch ? mmRadio_ : inchRadio_);
  if (color_ != nullptr && color_->GetControlPtr() != nullptr) {
    color_->GetControlPtr()->SetColorValue({r.red, r.green, r.blue});
    color_->GetValueFromUI();
  }
  if (fonts_ != nullptr) fonts_->Select(r.fontName);
  // The font size is truncated toward zero to fit the whole-number group; for example, 36.7 shows
  // as 36.
  size_->Show(static_cast<int>(std::trunc(r.fontSize)));
  angle_->Show(r.angle);
  density_->Show(r.density);
  scale_->Show(r.scale);
  hInch_->Show(r.hOffsetInch);
  vInch_->Show(r.vOffsetInch);
  hMm_->Show(r.hOffsetMm);
  vMm_->Show(r.vOffsetMm);
  if (pictureLabel_ != nullptr && pictureLabel_->GetControlPtr() != nullptr)
    pictureLabel_->GetControlPtr()->SetStringValue(pictureName_);
}

void WatermarkEditWindow::FieldAlert(const char* key, std::vector<std::string> args, BaseControlEMF* field) {
  // After the alert, focus goes to the field at fault when there is one.
  ShowMessageAlert(this, key, args, kOkButton);
  if (field != nullptr && field->GetControlPtr() != nullptr) field->GetControlPtr()->TakeFocus();
}

// Checks in order: the name; then, for the picture kind, the chosen path and the scale. For the
// text kind it checks the text, the size, angle and density, and the offsets of the shown unit
// only. The first failure alerts and yields nothing.
std::optional<WatermarkRecord> WatermarkEditWindow::ReadRecord() {
  const std::string name = name_ != nullptr && name_->GetControlPtr() != nullptr ? name_->GetControlPtr()->StringValue()
                                                                                 : std::string();
  if (!IsWatermarkName(name)) {
    FieldAlert("Message110", {}, name_);
    return std::nullopt;
  }
  if (PictureKind()) {
    if (picturePath_.empty()) {
      FieldAlert("Message114", {}, nullptr);
      return std::nullopt;
    }
    const std::optional<int> scale = scale_->FieldValue();
    if (!scale) {
      FieldAlert("Message22j", {}, scale_->Field());
      return std::nullopt;
    }
    // A picture record is built from the name, picture and scale only; the text fields are not
    // checked.
    return MakePictureRecord(name, pictureName_, picturePath_, *scale);
  }

  WatermarkRecord r;
  r.name = name;
  r.text = text_ != nullptr && text_->GetControlPtr() != nullptr ? text_->GetControlPtr()->StringValue() : "";
  if (!IsWatermarkText(r.text)) {
    FieldAlert("Message111", {}, text_);
    return std::nullopt;
  }
  struct Number {
    NumberGroup* group;
    const char* message;
  };
  for (const Number& n : {Number{size_.get(), "WM Size Error String"}, Number{angle_.get(), "WM Angle Error String"},
                          Number{density_.get(), "WM Density Error String"}}) {
    if (!n.group->FieldValue()) {
      FieldAlert(n.message, {}, n.group->Field());
      return std::nullopt;
    }
  }
  r.unit = InchUnit() ? OffsetUnit::Inch : OffsetUnit::Millimetre;
  struct Offset {
    NumberGroup* group;
    const char* message;
    bool inch;
  };
  const Offset offsets[] = {{hInch_.get(), "Message22f", true},
                            {vInch_.get(), "Message22g", true},
                            {hMm_.get(), "Message22f", false},
                            {vMm_.get(), "Message22g", false}};
  for (const Offset& o : offsets) {
    // Groups of the hidden unit and fields that parse are skipped. The alert receives the group's
    // maximum twice, written in that field's own format.
    if (o.inch != (r.unit == OffsetUnit::Inch) || o.group->FieldValue()) continue;
    const int limit = o.group->Maximum();
    const std::string text = o.inch ? TenthsText(limit) : std::to_string(limit);
    FieldAlert(o.message, {text, text}, o.group->Field());
    return std::nullopt;
  }
  // A field holding a valid value has moved its arrows; the hidden unit's
  // offsets keep their arrows' values.
  const api::Rgb color = color_ != nullptr && color_->GetControlPtr() != nullptr ? color_->GetControlPtr()->ColorValue()
                                                                                 : api::Rgb{};
  r.red = color.red;
  r.green = color.green;
  r.blue = color.blue;
  r.fontName = fonts_ != nullptr ? fonts_->Selected() : std::string();
  r.fontSize = size_->Value();
  r.angle = angle_->Value();
  r.density = density_->Value();
  // A text watermark is always stored at scale 100.
  r.scale = 100;
  r.hOffsetInch = hInch_->Value();
  r.vOffsetInch = vInch_->Value();
  r.hOffsetMm = hMm_->Value();
  r.vOffsetMm = vMm_->Value();
  return r;
}

bool WatermarkEditWindow::Accept() {
  // The values are synced from the UI before reading.
  SycValueFromUI();
  std::optional<WatermarkRecord> record = ReadRecord();
  if (!record) return false;
  // When the host reports the name as taken (except for the record being edited), the alert's
  // second button, Cancel, keeps the window open with focus on the name; OK goes on to accept.
  if (host_.nameTaken && host_.nameTaken(record->name, edited_) &&
      ShowMessageAlert(this, "Message112", {}, kOkCancelButtons) == 2) {
    if (name_ != nullptr && name_->GetControlPtr() != nullptr) name_->GetControlPtr()->TakeFocus();
    return false;
  }
  SetValueFromUIToControl();
  // Stored for Edit, which returns it once ActivateWindow reports acceptance.
  result_ = std::move(record);
  ChangeActivedStatus();
  DeactivateWindow(kWindowAccepted);
  return true;
}

void WatermarkEditWindow::PictureChosen(const std::string& path) {
  const ImageIO* images = Services().images;
  std::optional<Image> image = images != nullptr ? ReadPicture(path, *images) : std::nullopt;
  // A file that cannot be read leaves the previous picture, path and name unchanged.
  if (!image) {
    FieldAlert("WM Picture File Error String", {}, nullptr);
    return;
  }
  pictureImage_ = std::move(image);
  picturePath_ = path;
  pictureName_ = ShownFileName(path);
  // The shown name is cut to the length Utf8CutLength gives for kMaxTextLength.
  pictureName_.resize(kq::text::Utf8CutLength(pictureName_, kMaxTextLength));
  if (pictureLabel_ != nullptr && pictureLabel_->GetControlPtr() != nullptr)
    pictureLabel_->GetControlPtr()->SetStringValue(pictureName_);
}

PreviewSource WatermarkEditWindow::Preview() {
  PreviewSource s;
  const PageFormat page = host_.page ? host_.page() : PageFormat{};
  s.orientation = page.orientation;
  // The extent is the width in portrait and the height in landscape, the same horizontal extent
  // that SetOffsetRanges uses.
  s.paperExtent = IsLandscape(page.orientation) ? page.paperHeight : page.paperWidth;
  s.picture = PictureKind();
  // The image pointer is null when no picture has been read.
  s.image = pictureImage_ ? &*pictureImage_ : nullptr;
  s.scale = scale_->Value();
  const api::Widget* text = text_ != nullptr ? text_->GetControlPtr() : nullptr;
  s.text = text != nullptr ? text->StringValue() : std::string();
  // The font the text is measured in, Courier where it is not installed.
  const FontRow& row = FontRowOf(fonts_ != nullptr ? fonts_->Selected() : std::string());
  const Fonts* fonts = Services().fonts;
  // The measuring font is used only when the font service reports it available; otherwise, and
  // without a font service, `kFallbackMeasuringFont` is used.
  s.font = fonts != nullptr && fonts->IsAvailable(row.measuringFont) ? row.measuringFont : kFallbackMeasuringFont;
  s.size = size_->Value();
  s.angle = angle_->Value();
  s.density = density_->Value();
  const api::Widget* color = color_ != nullptr ? color_->GetControlPtr() : nullptr;
  const api::Rgb rgb = color != nullptr ? color->ColorValue() : api::Rgb{};
  s.red = rgb.red;
  s.green = rgb.green;
  s.blue = rgb.blue;
  // The offsets of the unit shown, each against its limit.
  const NumberGroup* h = InchUnit() ? hInch_.get() : hMm_.get();
  const NumberGroup* v = InchUnit() ? vInch_.get() : vMm_.get();
  s.hOffset = h->Value();
  s.vOffset = v->Value();
  s.hMax = h->Maximum();
  s.vMax = v->Maximum();
  return s;
}

}  // namespace kq::pde::watermarkpde
