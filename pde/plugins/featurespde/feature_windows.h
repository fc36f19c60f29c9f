// The setting windows of the panel: separator pages, tab margin shift,
// booklet margin, number in sequence, pages and copies per offset.
#pragma once
#include <string>

#include "number_pair.h"
#include "pde/framework/panels/popup_window.h"

namespace kq::pde::featurespde {

// The separator page list: typed "10, 3,5", committed "3 5 10", shown
// "3,5,10".
class SepPageListEMF : public TextEditCtrlEMF {
 public:
  void SetValueFromUIToControl() override;
  bool SetControlValueToUI() override;
  bool GetValueToPreset() override { return GetTextValueToPreset(); }
  bool InvalidateData() override;
  // An empty committed list shows "Message22c" and fails.
  bool InvalidateDataOnCancel() override;
  bool TakesPart() const;

  // 0 valid, 1 a format error, 2 more than 20 pages.
  static int Check(std::string_view text);
  static std::string Committed(std::string_view text);
  static std::string Shown(std::string_view committed);

 private:
  void ShowError(int error);
};

// A setting window: shows the committed values when it opens (it does not
// re-initialise its controls), and in two-unit windows hides the pair of
// the unit not chosen.
class SettingWndEMF : public PopupWinInPanelEMF {
 public:
  // Opens the window modally; the host's end code.
  int Run();
  void RestoreDefaults() override;
  // Title → value lines of the window's fields, while `on`.
  virtual void AddSummary(api::SummaryInfo& summary) { (void)summary; }

 protected:
  void ApplyWindowRules() override;
  // A number pair on the window's widgets.
  struct PairRecord {
    int fieldTag;
    int stepperTag;
    NumberUnit unit;
    TextEditIniData fieldIni;
    const TextEditFilterData* filter;
    const ControlAccessInfo* fieldAccess;
    LittleArrayIniData stepperIni;
    const ControlAccessInfo* stepperAccess;
    const char* titleKey;
  };
  NumberStepperEMF* AddPair(InterfaceWindow* window, const PairRecord& pair);
  void AddLabel(InterfaceWindow* window, int tag, const char* key);
  // Two unit radios, the pairs they show and the controls they hide.
  void AddUnitRadios(InterfaceWindow* window, int mmTag, int inchTag, const RadioIniData* mmIni,
                     const RadioIniData* inchIni, const ControlAccessInfo* mmAccess,
                     const ControlAccessInfo* inchAccess, ControlIdList mmControls, ControlIdList inchControls,
                     NumberFieldEMF* mmField, NumberFieldEMF* inchField);
  // The unit shown: 1 millimetres, 0 inches, -1 neither.
  int DisplayStyle() const;
  // Shows one unit and hides the other.
  void ShowUnit(bool mm);

  UnitRadioEMF* mmRadio_ = nullptr;
  UnitRadioEMF* inchRadio_ = nullptr;
  CountedRule* hideMM_ = nullptr;
  CountedRule* hideInch_ = nullptr;
};

class SeparatorWndEMF : public SettingWndEMF {
 public:
  void Build(InterfaceWindow* window);
  // Cancel with an empty list returns the panel's separator list to its default.
  void Reject() override;
  SepPageListEMF* PageList() const { return list_; }

 private:
  SepPageListEMF* list_ = nullptr;
};

// Tab margin (millimetres with one decimal, inches with two) and booklet
// margin (whole millimetres, inches with one decimal, auto fit).
class MarginWndEMF : public SettingWndEMF {
 public:
  void BuildTab(InterfaceWindow* window);
  void BuildBooklet(InterfaceWindow* window);
  void AddSummary(api::SummaryInfo& summary) override;

 private:
  NumberFieldEMF* mmField_ = nullptr;
  NumberFieldEMF* inchField_ = nullptr;
  CheckBoxEMF* autoFit_ = nullptr;
  bool booklet_ = false;
};

// One whole-number pair: number in sequence, pages or copies per offset.
class CountWndEMF : public SettingWndEMF {
 public:
  enum class Kind { NumberInSequence, PagesPerOffset, CopiesPerOffset };
  void Build(InterfaceWindow* window, Kind kind);
  void AddSummary(api::SummaryInfo& summary) override;

 private:
  NumberFieldEMF* field_ = nullptr;
  Kind kind_ = Kind::NumberInSequence;
};

}  // namespace kq::pde::featurespde
