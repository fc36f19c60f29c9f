// The test panel's PPD-bound controls: a list with a separate title label,
// Boolean check boxes in both choice orders, a custom text value, a stepper,
// a slider, and self-placed rows in the group box.
#include "pde/framework/ppdcontrols/ppd_check_box.h"
#include "pde/framework/ppdcontrols/ppd_fields.h"
#include "pde/framework/ppdcontrols/ppd_numeric.h"
#include "pde/framework/ppdcontrols/ppd_popup.h"
#include "test_controls.h"
#include "test_panel.h"
#include "test_tags.h"

namespace kq::pde::testpde {
namespace {

// Rows of the group box: left edge, spacing, lowest offset, two rows.
constexpr PPDCtrlPositionData kRows = {20, 5, 10, 2};

}  // namespace

void TestPDEkvq27::AddPpdControls(InterfaceWindow* window) {
  const PreferenceScope user = PreferenceScope::CurrentUser;

  auto title = std::make_unique<StaticTextEditControlEMF>();
  // The title label is added first; the popup below names it by the tag kPpdPopupTitle.
  title->CreateControl(window->ViewWithTag(kPpdPopupTitle), nullptr, nullptr, nullptr, user, nullptr, nullptr);
  RunTimeAddNewControl(std::move(title));

  auto popup = std::make_unique<PPDPopupControlEMF>();
  popup->CreateControl(window->ViewWithTag(kPpdPopup), "QZColorMode", &kPpdListIni, nullptr, nullptr, user,
                       kPpdPopupTitle);
  RunTimeAddNewControl(std::move(popup));

  auto check = std::make_unique<PPDCheckBoxEMF>();
  check->PPDCheckBox(window->ViewWithTag(kPpdCheck), "QZTonerSave", &kPpdCheckIni, nullptr, nullptr, user);
  RunTimeAddNewControl(std::move(check));

  auto text = std::make_unique<PPDTextEditControlEMF>();
  text->CreateControl(window->ViewWithTag(kPpdText), "QZStamp", &kPpdTextIni, nullptr, &kPpdTextAccess, user,
                      &kPpdTextFilter);
  RunTimeAddNewControl(std::move(text));

  auto stepper = std::make_unique<PPDLittleArrayControlEMF>();
  stepper->PPDLittleArrayControl(window->ViewWithTag(kPpdStepper), &kPpdStepperIni, "QZDensity", nullptr, nullptr,
                                 user);
  RunTimeAddNewControl(std::move(stepper));

  auto slider = std::make_unique<PPDSliderBarControlEMF>();
  slider->CreateControl(window->ViewWithTag(kPpdSlider), "QZSharpness", &kPpdSliderIni, nullptr, nullptr, user);
  RunTimeAddNewControl(std::move(slider));

  auto label = std::make_unique<PPDStaticTextCtrlEMF>();
  // This static text reads the same keyword, QZDensity, as the stepper above.
  label->CreateControl(window->ViewWithTag(kPpdStatic), "QZDensity", nullptr, nullptr, nullptr, user, nullptr,
                       "Static Text");
  RunTimeAddNewControl(std::move(label));

  // The three rows below are placed inside this group box using kRows.
  api::Widget* box = window->ViewWithTag(kGroup);
  auto rowTitle = std::make_unique<PPDStaticTextCtrlExtEMF>();
  rowTitle->CreateControl(window->ViewWithTag(kPpdStatic), "PageSize", nullptr, nullptr, user, 80, 0, 0, box, &kRows);
  // The raw pointer lets the row list take this text as its title after the panel owns it.
  BaseControlEMF* rowTitleRaw = rowTitle.get();
  RunTimeAddNewControl(std::move(rowTitle));

  auto rowList = std::make_unique<PPDPopupControlExtEMF>();
  // No widget is passed: the row list places itself inside the box.
  rowList->CreateControl("PageSize", &kPpdListIni, nullptr, nullptr, user, 300, 80, rowTitleRaw, 0, 0, box, &kRows);
  RunTimeAddNewControl(std::move(rowList));

  auto rowCheck = std::make_unique<PPDCheckBoxExtEMF>();
  rowCheck->CreateControl("QZSmoothing", &kPpdCheckIni, nullptr, nullptr, user, 1, 0, box, &kRows);
  RunTimeAddNewControl(std::move(rowCheck));
}

// Six keywords, one for each single-row control above; PageSize, used by the group box rows, is
// not among them.
std::vector<std::string> TestPDEkvq27::ShownPPDKeys() const {
  return {"QZColorMode", "QZTonerSave", "QZSmoothing", "QZStamp", "QZDensity", "QZSharpness"};
}

}  // namespace kq::pde::testpde
