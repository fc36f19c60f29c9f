/*
 * Builds the trimming windows and ties their limits to the paper currently marked in the PPD.
 * GetTrimmerPaperSize finds the paper, and ComputeTrimLimits turns it into per-unit ranges and
 * bases, where index 0 is tenths of a millimetre and index 1 hundredths of an inch. AddQuantity
 * gives each quantity a millimetre pair and an inch pair, linked by conversion: the plain window
 * has width only, the top-and-lower window height, width and adjustment. TrimStepperEMF stores the
 * trim but shows the finished size. PrepareLimits recomputes every range before values are shown
 * or the window runs.
 */
#include "trimmer_window.h"

#include <cmath>
#include <cstring>

#include "common/ticket/ticket_keys.h"
#include "features_panel.h"
#include "features_tags.h"
#include "pde/framework/controls/message_alert.h"
#include "pde/framework/util/localize.h"

namespace kq::pde::featurespde {

// A trimming stepper: it shows the finished size (base minus the trim) and
// keeps the trim amount; the adjustment shows and keeps the value itself.
class TrimStepperEMF : public NumberStepperEMF {
 public:
  // quantity 0 is height, 1 width and 2 adjustment; unit 0 is millimetres and 1 inches, as Base
  // and AddQuantity index them. Setup must run before any value is shown, since Base reads the
  // window.
  void Setup(TrimmerWndEMF* window, int quantity, int unit) {
    wnd_ = window;
    quantity_ = quantity;
    unit_ = unit;
  }
  // Adjustment has no base, so Shown and Trim pass its value through. Example: a height base of
  // 2099 with a trim of 120 shows 1979.
  int32_t Base() const {
    const TrimLimits& l = wnd_->Limits();
    return quantity_ == 0 ? l.heightBase[unit_] : quantity_ == 1 ? l.widthBase[unit_] : 0;
  }
  // Shown and Trim are inverses: Base minus (Base minus x) is x.
  int32_t Shown(int32_t trim) const { return quantity_ == 2 ? trim : Base() - trim; }
  int32_t Trim(int32_t shown) const { return quantity_ == 2 ? shown : Base() - shown; }
  int32_t ShownNow() const { return ControlPtr != nullptr ? ControlPtr->IntValue() : 0; }

  // follow is false: each unit's stepper loads its own stored trim rather than a converted one.
  bool SetControlValueToUI() override {
    if (!HasBlocks()) return false;
    Show(Shown(DataValue()), false);
    return true;
  }
  void SetDefaultValueToUI() override {
    if (ini_) Show(Shown(ini_->defaultValue), false);
  }
  void SetValueFromUIToControl() override {
    if (!HasBlocks() || ControlPtr == nullptr) return;
    SetDataValue(Trim(ControlPtr->IntValue()));
  }
  // Reads the trim as written, without scaling; a missing or empty value returns false and leaves
  // the stored value unchanged.
  bool GetValueToPreset() override {
    const std::optional<std::string> text = ReadTicketValue();
    if (!text || text->empty()) return false;
    SetDataValue(std::atoi(text->c_str()));
    return true;
  }
  bool ConvertToTickectData(std::string* text) const override {
    if (text == nullptr || !HasBlocks()) return false;
    *text = std::to_string(DataValue());
    return true;
  }
  // Millimetre steppers also write what the printer cuts to.
  bool SetValueToTicket(PrintSettings* settings, bool lock) override {
    // Inch steppers write only through the base class.
    if (unit_ != 0) return LittleArrayEMF::SetValueToTicket(settings, lock);
    // The top-and-lower window writes its millimetre values only when the trimmer list value is 3;
    // otherwise nothing is written and success is reported.
    if (wnd_->TopLower() && wnd_->TrimmerListValue() != 3) return true;
    // Refreshes the paper so Base uses the limits of the paper marked now.
    wnd_->RefreshPaper();
    if (settings == nullptr || !HasBlocks()) return false;
    // Height and width write the finished size and adjustment writes its own value, cut to the
    // first five characters: base 2099 minus trim 120 writes "1979".
    const std::string value = std::to_string(quantity_ == 2 ? DataValue() : Base() - DataValue()).substr(0, 5);
    // The plain window also writes the trim under the shift key; only the cutting-size write
    // decides the result.
    if (!wnd_->TopLower()) {
      settings->SetValue(KQ_PRINT_SETTINGS_KEY("TrimmerMMShiftTicket"), std::to_string(DataValue()), lock);
      return settings->SetValue(keys::kTrimmerMMCuttingSizeTicket, value, lock) == 0;
    }
    const char* key = quantity_ == 0   ? keys::kTrimmerHeightMMSizeTicket
                      : quantity_ == 1 ? keys::kTrimmerWidthMMSizeTicket
                                       : keys::kTrimmerAdjustMMSizeTicket;
    return settings->SetValue(key, value, lock) == 0;
  }

 private:
  TrimmerWndEMF* wnd_ = nullptr;
  int quantity_ = 0;
  int unit_ = 0;
};

namespace {

constexpr const char* kHelpBook = "Help Viewer Title for Features";
// Digits and the point; the signed form also takes the minus sign and is used only for the
// adjustment fields.
constexpr InputFilterData kNumber = {2, {{'.', '.'}, {'0', '9'}}};
constexpr InputFilterData kSignedNumber = {3, {{'-', '-'}, {'.', '.'}, {'0', '9'}}};
constexpr TextEditFilterData kFilter = {kNumber, kNumber, "Message51"};
constexpr TextEditFilterData kSignedFilter = {kSignedNumber, kSignedNumber, "Message51"};
constexpr ControlAccessInfo kMMText = {0, 0, KQ_PRINT_SETTINGS_KEY("TrimmerMMTextEditTicket"), nullptr};
constexpr ControlAccessInfo kInchText = {0, 0, KQ_PRINT_SETTINGS_KEY("TrimmerInchesTextEditTicket"), nullptr};
constexpr ControlAccessInfo kMMShift = {0, 0, KQ_PRINT_SETTINGS_KEY("TrimmerMMShiftTicket"), nullptr};
constexpr ControlAccessInfo kInchShift = {0, 0, KQ_PRINT_SETTINGS_KEY("TrimmerInchesShiftTicket"), nullptr};
constexpr ControlAccessInfo kInchRadioAccess = {0, 0, KQ_PRINT_SETTINGS_KEY("TrimmerInchesRadioTicket"), nullptr};
constexpr ControlAccessInfo kMMRadioAccess = {0, 0, KQ_PRINT_SETTINGS_KEY("TrimmerMMRadioTicket"), nullptr};
constexpr RadioIniData kInchRadio = {0, 0, -1, "Trimmer Inches Radio Button Title", nullptr};
constexpr RadioIniData kMMRadio = {0, 1, -1, "Trimmer MM Radio Button Title", nullptr};
constexpr WindowButtonsData kTrimButtons = {{kTrimOk, "OK Button Title"}, {kTrimCancel, "Cancel Button Title"},
                                            {kTrimDefault, "Default Button Title"}, {kTrimHelp, "Help Button Text"},
                                            "Trimmer.htm", kHelpBook};
constexpr WindowButtonsData kTopLowerButtons = {
    {kTopLowerOk, "OK Button Title"}, {kTopLowerCancel, "Cancel Button Title"},
    {kTopLowerDefault, "Default Button Title"}, {kTopLowerHelp, "Help Button Text"}, "ThreeEdgeTrimmer.htm", kHelpBook};

// Trimming window tags per unit (mm, inch): label, unit label, field, stepper.
constexpr int kTrimTags[2][4] = {{kTrimMMLabel, kTrimMMUnit, kTrimMMField, kTrimMMStepper},
                                 {kTrimInchLabel, kTrimInchUnit, kTrimInchField, kTrimInchStepper}};
// The tags of each unit's controls, handed to AddUnitRadios together with the matching radio.
constexpr int32_t kTrimMMIds[] = {kTrimMMLabel, kTrimMMUnit, kTrimMMField, kTrimMMStepper};
constexpr int32_t kTrimInchIds[] = {kTrimInchLabel, kTrimInchUnit, kTrimInchField, kTrimInchStepper};
constexpr int32_t kTopMMIds[] = {kTopLowerHeight + kQtyMMLabel,   kTopLowerHeight + kQtyMMUnit,
                                 kTopLowerHeight + kQtyMMField,   kTopLowerHeight + kQtyMMStepper,
                                 kTopLowerWidth + kQtyMMLabel,    kTopLowerWidth + kQtyMMUnit,
                                 kTopLowerWidth + kQtyMMField,    kTopLowerWidth + kQtyMMStepper,
                                 kTopLowerAdjust + kQtyMMLabel,   kTopLowerAdjust + kQtyMMUnit,
                                 kTopLowerAdjust + kQtyMMField,   kTopLowerAdjust + kQtyMMStepper};
constexpr int32_t kTopInchIds[] = {kTopLowerHeight + kQtyInchLabel, kTopLowerHeight + kQtyInchUnit,
                                   kTopLowerHeight + kQtyInchField, kTopLowerHeight + kQtyInchStepper,
                                   kTopLowerWidth + kQtyInchLabel,  kTopLowerWidth + kQtyInchUnit,
                                   kTopLowerWidth + kQtyInchField,  kTopLowerWidth + kQtyInchStepper,
                                   kTopLowerAdjust + kQtyInchLabel, kTopLowerAdjust + kQtyInchUnit,
                                   kTopLowerAdjust + kQtyInchField, kTopLowerAdjust + kQtyInchStepper};

// Halves to the even neighbour.
int32_t RoundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// A side within half a point of an entry takes its replacement.
double AdjustSide(double side, std::initializer_list<std::pair<double, double>> table, double fallback) {
  // The first entry within half a point wins, so table order matters: a short side of 595 matches
  // 595.3 and becomes 842.
  for (const auto& [entry, replacement] : table) {
    if (std::fabs(side - entry) <= 0.5) return replacement;
  }
  return fallback;
}

// Width and height of a page size record: left + right and bottom + top.
std::optional<TrimPaper> PaperOf(ppd_file_t* ppd, const char* name) {
  // ppdPageSize returns null for an unknown name, which gives nothing; the larger sum becomes the
  // long side whatever the orientation.
  ppd_size_t* size = ppdPageSize(ppd, name);
  if (size == nullptr) return std::nullopt;
  const double w = size->left + size->right;
  const double h = size->bottom + size->top;
  return TrimPaper{std::max(w, h), std::min(w, h)};
}

// Gives an empty string when the keyword has no marked choice.
std::string Marked(ppd_file_t* ppd, const char* keyword) {
  const ppd_choice_t* c = ppdFindMarkedChoice(ppd, keyword);
  return c != nullptr ? c->choice : "";
}

}  // namespace

// Returns nothing without a PPD, or when no size record matches the chosen name.
std::optional<TrimPaper> GetTrimmerPaperSize(ppd_file_t* ppd) {
  if (ppd == nullptr) return std::nullopt;
  const std::string signature = Marked(ppd, "QZSignature");
  bool adjust = false;
  // With a signature on, a listed signature size is looked up (DL as Tabloid, LT as Letter) and
  // returned as found, without adjustment.
  if (!signature.empty() && signature != "None") {
    std::string sig = Marked(ppd, "QZSigSize");
    for (const char* n : {"A3", "A4", "B4", "LT", "DL", "Letter", "Tabloid"}) {
      if (sig != n) continue;
      if (sig == "DL") sig = "Tabloid";
      if (sig == "LT") sig = "Letter";
      if (std::optional<TrimPaper> p = PaperOf(ppd, sig.c_str())) return p;
    }
    // Adjustment applies only when the signature size is "None"; an unlisted signature size, or
    // one without a size record, falls through to the page size unadjusted.
    adjust = sig == "None";
  }
  std::string page = Marked(ppd, "PageSize");
  // With no marked PageSize, the option's default choice is used.
  if (page.empty()) {
    const ppd_option_t* o = ppdFindOption(ppd, "PageSize");
    if (o != nullptr) page = o->defchoice;
  }
  std::optional<TrimPaper> p = PaperOf(ppd, page.c_str());
  if (!p || !adjust) return p;
  // The inch fallback applies when the regional setting is unmarked or "Inch", the millimetre
  // fallback otherwise.
  const bool inch = Marked(ppd, "QZRegionalPaperSetting").empty() || Marked(ppd, "QZRegionalPaperSetting") == "Inch";
  // Each side snaps to a table size: a long side of 842 becomes 1190.5, and a side matching no
  // entry takes the regional fallback.
  p->longSide = AdjustSide(p->longSide,
                           {{1190.5, 1190.5}, {842, 1190.5}, {595, 842}, {1032, 1032}, {728.5, 1032}, {792, 1224},
                            {1224, 1224}, {612, 792}},
                           inch ? 1224 : 1190.5);
  p->shortSide = AdjustSide(p->shortSide,
                            {{842, 842}, {595.3, 842}, {420, 595.3}, {728.5, 728.5}, {516, 728.5}, {612, 792},
                             {792, 792}, {396, 612}},
                            inch ? 792 : 842);
  return p;
}

// Example for an 842 by 595 point paper: h is 148.52 mm and s 209.90 mm. That gives width 1285 to
// 1465 with base 1485, and height 1820 (the floor, since 1599 is lower) to 1979 with base 2099,
// all in tenths of a millimetre.
TrimLimits ComputeTrimLimits(const TrimPaper& paper) {
  const float mmPerInch = 25.4f;
  // Width limits use half the long side; height limits use the full short side.
  const double h = paper.longSide / 72 * mmPerInch / 2;
  const double s = paper.shortSide / 72 * mmPerInch;
  TrimLimits l{};
  l.widthMin[0] = RoundEven((h - 20) * 10);
  l.widthMax[0] = RoundEven((h - 2) * 10);
  l.widthMin[1] = RoundEven((h - 20) / mmPerInch * 100);
  l.widthMax[1] = RoundEven((h - 2) / mmPerInch * 100);
  l.heightMin[0] = std::max(RoundEven((s - 50) * 10), 1820);
  l.heightMax[0] = RoundEven((s - 12) * 10);
  l.heightMin[1] = std::max(RoundEven((s - 50) / mmPerInch * 100), 717);
  l.heightMax[1] = RoundEven((s - 12) / mmPerInch * 100);
  l.widthBase[0] = RoundEven(h * 10);
  l.widthBase[1] = RoundEven(paper.longSide / 72 / 2 * 100);
  l.heightBase[0] = RoundEven(s * 10);
  l.heightBase[1] = RoundEven(paper.shortSide / 72 * 100);
  l.shortSide[0] = RoundEven(s * 10);
  l.shortSide[1] = RoundEven(paper.shortSide / 72 * 100);
  return l;
}

// A non-positive list value, or no panel, counts as 2.
int TrimmerWndEMF::TrimmerListValue() const { return panel_ != nullptr && panel_->getTrimmerListValue() > 0 ? panel_->getTrimmerListValue() : 2; }

// Keeps the previous limits when there is no panel or no paper can be found.
void TrimmerWndEMF::RefreshPaper() {
  if (panel_ == nullptr) return;
  if (std::optional<TrimPaper> p = GetTrimmerPaperSize(panel_->PPD())) limits_ = ComputeTrimLimits(*p);
}

// Checks in order: the short side (reason 3), then the trim taken from each edge (reason 1), then
// the minimum height (reason 2). reason is written only on failure.
bool TrimmerWndEMF::HeightRule(int unit, int32_t height, int* reason) const {
  if (limits_.shortSide[unit] <= (unit == 0 ? 1939 : 763)) {
    *reason = 3;
    return false;
  }
  if (steppers_[kHeight][unit] == nullptr) return true;
  // Uses the adjustment control's shown value, so an adjustment not yet saved already counts.
  const int32_t adjust = steppers_[kAdjust][unit] != nullptr ? std::abs(steppers_[kAdjust][unit]->ShownNow()) : 0;
  // Integer division truncates. Base 2099 with height 1979 gives t 60 and passes with adjustment
  // 0; height 1980 gives 59 and fails, and so does 1979 with adjustment 5.
  const int32_t t = (limits_.heightBase[unit] - height) / 2;
  if (!(t + adjust < (unit == 0 ? 251 : 99) && t - adjust >= (unit == 0 ? 60 : 24))) {
    *reason = 1;
    return false;
  }
  if (height < (unit == 0 ? 1820 : 717)) {
    *reason = 2;
    return false;
  }
  return true;
}

// Builds one pair per unit. In the top-and-lower window the tags are base plus the kQty offsets;
// in the plain window they come from kTrimTags and base is not used.
void TrimmerWndEMF::AddQuantity(InterfaceWindow* window, Quantity q, int base) {
  const PreferenceScope user = PreferenceScope::CurrentUser;
  // Default trim per quantity and unit, in the stepper's units.
  static constexpr int32_t kDefaults[3][2] = {{120, 47}, {80, 31}, {0, 0}};
  static constexpr const char* kRangeKeys[3][2] = {{"Trimmer Height MM Static Text", "Trimmer Height Inch Static Text"},
                                                   {"Trimmer Width MM Static Text", "Trimmer Width Inch Static Text"},
                                                   {"Trimmer Adjust MM Static Text", "Trimmer Adjust Inch Static Text"}};
  static constexpr const char* kTrimRangeKeys[2] = {"Trimmer MM Static Text", "Trimmer Inch Static Text"};
  static constexpr const char* kUnitKeys[2] = {"Trimmer MM Side Static Text", "Trimmer Inches Side Static Text"};
  static constexpr const char* kFieldTitles[3] = {"Trimmer Height Edit Text", "Trimmer Width Edit Text",
                                                  "Trimmer Adjust Edit Text"};
  static constexpr TextEditIniData kFieldIni[2] = {{"0.0", "", 1, 5}, {"0.00", "", 1, 5}};
  for (int unit = 0; unit < 2; ++unit) {
    const int label = topLower_ ? base + (unit == 0 ? kQtyMMLabel : kQtyInchLabel) : kTrimTags[unit][0];
    const int unitLabel = topLower_ ? base + (unit == 0 ? kQtyMMUnit : kQtyInchUnit) : kTrimTags[unit][1];
    const int fieldTag = topLower_ ? base + (unit == 0 ? kQtyMMField : kQtyInchField) : kTrimTags[unit][2];
    const int stepperTag = topLower_ ? base + (unit == 0 ? kQtyMMStepper : kQtyInchStepper) : kTrimTags[unit][3];
    auto range = std::make_unique<StaticTextEditControlEMF>();
    range->CreateControl(window->ViewWithTag(label), nullptr, nullptr, nullptr, user, nullptr,
                         topLower_ ? kRangeKeys[q][unit] : kTrimRangeKeys[unit]);
    rangeLabels_[q][unit] = range.get();
    // The key is kept so PrepareLimits can refill the label with the current range.
    rangeKeys_[q][unit] = topLower_ ? kRangeKeys[q][unit] : kTrimRangeKeys[unit];
    RunTimeAddNewControl(std::move(range));
    AddLabel(window, unitLabel, kUnitKeys[unit]);
    auto field = std::make_unique<NumberFieldEMF>();
    field->CreateControl(window->ViewWithTag(fieldTag), &kFieldIni[unit], nullptr, unit == 0 ? &kMMText : &kInchText,
                         user, q == kAdjust ? &kSignedFilter : &kFilter);
    NumberFieldEMF* f = field.get();
    const LittleArrayIniData ini = {0, kDefaults[q][unit], 0, 0, 0, 1};
    auto stepper = std::make_unique<TrimStepperEMF>();
    stepper->LittleArrayControl(window->ViewWithTag(stepperTag), &ini, nullptr, unit == 0 ? &kMMShift : &kInchShift,
                                user, topLower_ ? kFieldTitles[q] : "Trimmer Text");
    stepper->Setup(this, q, unit);
    f->SetStepper(stepper.get());
    stepper->SetField(f);
    steppers_[q][unit] = stepper.get();
    // The plain window adds no check. In the top-and-lower window, width and adjustment need only
    // a long enough short side, and height uses the full HeightRule.
    f->extraCheck = [this, q, unit](int32_t v) {
      int reason = 0;
      return !topLower_ || q != kHeight ? !topLower_ || limits_.shortSide[unit] > (unit == 0 ? 1939 : 763)
                                        : HeightRule(unit, v, &reason);
    };
    // Picks the alert from the failing rule: reason 1 shows the current height range, reason 2 the
    // same key without marks, too short a side Message66, anything else Message51 with the field's
    // own range.
    f->message = [this, q, unit, f]() -> NumberFieldEMF::Message {
      const int decimals = unit == 0 ? 1 : 2;
      int reason = 0;
      const std::optional<int32_t> v = ParseNumber(f->GetControlPtr()->StringValue(), f->Unit());
      if (topLower_ && v) {
        if (q == kHeight && !HeightRule(unit, *v, &reason) && reason == 1)
          return {"Message67", {FormatNumber(limits_.heightMin[unit], decimals), FormatNumber(limits_.heightMax[unit], decimals)}};
        // reason stays 0 here for width and adjustment, since only the height test sets it.
        if (reason == 2) return {"Message67", {}};
        if (limits_.shortSide[unit] <= (unit == 0 ? 1939 : 763)) return {"Message66", {}};
      }
      return {"Message51", {FormatNumber(f->Unit().minimum, decimals), FormatNumber(f->Unit().maximum, decimals)}};
    };
    RunTimeAddNewControl(std::move(field));
    RunTimeAddNewControl(std::move(stepper));
  }
  // Each unit follows the other by conversion of the finished size; a value
  // at the other unit's limit takes this unit's limit.
  TrimStepperEMF* mm = steppers_[q][0];
  TrimStepperEMF* inch = steppers_[q][1];
  mm->SetOther(inch, [mm, inch](int32_t v) {
    if (v == mm->Minimum()) return inch->Minimum();
    if (v == mm->Maximum()) return inch->Maximum();
    // Tenths of a millimetre to hundredths of an inch: 1979 gives 779.13, rounded to 779. The
    // reverse gives 779 × 2.54 + 0.5 = 1979.16, floored to 1979.
    return static_cast<int32_t>(std::lround(static_cast<float>(v) / 2.54f));
  });
  inch->SetOther(mm, [mm, inch](int32_t v) {
    if (v == inch->Minimum()) return mm->Minimum();
    if (v == inch->Maximum()) return mm->Maximum();
    return static_cast<int32_t>(std::floor(static_cast<float>(v) * 2.54f + 0.5f));
  });
}

// The quantities must be built before AddUnitRadios, which receives the fields stored in
// steppers_.
void TrimmerWndEMF::Build(InterfaceWindow* window, bool topLower, PrintFeaturesPDEkvq27* panel) {
  PopupWinInPanel(window, "Trimmer Window Title String");
  topLower_ = topLower;
  panel_ = panel;
  // topLower_ and panel_ are stored even without a window; with none, no control is built.
  if (window == nullptr) return;
  if (topLower) {
    AddLabel(window, kTopLowerTitle, "Trimmer TopLower Title Text");
    AddQuantity(window, kHeight, kTopLowerHeight);
    AddQuantity(window, kWidth, kTopLowerWidth);
    AddQuantity(window, kAdjust, kTopLowerAdjust);
    AddUnitRadios(window, kTopLowerMMRadio, kTopLowerInchRadio, &kMMRadio, &kInchRadio, &kMMRadioAccess,
                  &kInchRadioAccess, kTopMMIds, kTopInchIds, steppers_[kHeight][0]->Field(),
                  steppers_[kHeight][1]->Field());
    AddWindowButtons(window, kTopLowerButtons);
  } else {
    // The plain window has only the width quantity.
    AddQuantity(window, kWidth, 0);
    AddUnitRadios(window, kTrimMMRadio, kTrimInchRadio, &kMMRadio, &kInchRadio, &kMMRadioAccess, &kInchRadioAccess,
                  kTrimMMIds, kTrimInchIds, steppers_[kWidth][0]->Field(), steppers_[kWidth][1]->Field());
    AddWindowButtons(window, kTrimButtons);
  }
}

void TrimmerWndEMF::SetCurrentValueToUI() {
  // Limits come first because Show clamps to the range; values loaded earlier would clamp against
  // the previous paper's range.
  PrepareLimits();
  SettingWndEMF::SetCurrentValueToUI();
}

int TrimmerWndEMF::Run() {
  PrepareLimits();
  return SettingWndEMF::Run();
}

// Adjustment has a fixed range of ±20 tenths of a millimetre or ±8 hundredths of an inch; height
// and width come from the limits. Each field unit takes the stepper's range, so typed and stepped
// values meet the same bounds.
void TrimmerWndEMF::PrepareLimits() {
  RefreshPaper();
  for (int q = 0; q < 3; ++q) {
    for (int unit = 0; unit < 2; ++unit) {
      TrimStepperEMF* s = steppers_[q][unit];
      if (s == nullptr) continue;
      const int32_t lo = q == kAdjust ? (unit == 0 ? -20 : -8) : q == kHeight ? limits_.heightMin[unit] : limits_.widthMin[unit];
      const int32_t hi = q == kAdjust ? (unit == 0 ? 20 : 8) : q == kHeight ? limits_.heightMax[unit] : limits_.widthMax[unit];
      s->SetLimits(lo, hi);
      s->Field()->SetUnit({unit == 0 ? 1 : 2, lo, hi});
      if (StaticTextEditControlEMF* label = rangeLabels_[q][unit]) {
        const int decimals = unit == 0 ? 1 : 2;
        const std::string key = rangeKeys_[q][unit];
        const std::string format = Translate(pdeBundleRef, key, GetLocalizeTableName()).value_or(key);
        // The mark is filled with "lo - hi", e.g. "128.5 - 146.5" for the millimetre width of the
        // example paper.
        const std::string args[] = {FormatNumber(lo, decimals) + " - " + FormatNumber(hi, decimals)};
        const std::string text = FillMessageArgs(format, args);
        label->SetExternalValueToUI(text.c_str(), text.size());
      }
    }
  }
}

void TrimmerWndEMF::AddSummary(api::SummaryInfo& summary) {
  const int style = DisplayStyle();
  // Display style 0 shows inches and any other style millimetres; a negative style drops the unit
  // word.
  const int unit = style == 0 ? 1 : 0;
  const char* unitKey = unit == 0 ? "Trimmer MM Side Static Text" : "Trimmer Inches Side Static Text";
  static constexpr const char* kTitles[3] = {"Trimmer Height Edit Text", "Trimmer Width Edit Text",
                                             "Trimmer Adjust Edit Text"};
  RefreshPaper();
  for (int q = 0; q < 3; ++q) {
    TrimStepperEMF* s = steppers_[q][unit];
    // Quantities without a stepper are skipped.
    if (s == nullptr) continue;
    const std::string title = TranslateOrMark(pdeBundleRef, topLower_ ? kTitles[q] : "Trimmer Text", GetLocalizeTableName());
    // Shown turns the stepper's value into the finished size: 120 on base 2099 gives "197.9 ".
    std::string value = FormatNumber(s->Shown(s->Value()), unit == 0 ? 1 : 2) + " ";
    if (style >= 0) value += TranslateOrMark(pdeBundleRef, unitKey, GetLocalizeTableName());
    AddSummaryEntry(summary, title, value);
  }
}

}  // namespace kq::pde::featurespde
