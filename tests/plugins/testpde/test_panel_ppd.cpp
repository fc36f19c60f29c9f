// The test panel's PPD-bound controls.
#include "test_controls.h"
#include "test_panel.h"
#include "test_tags.h"

namespace kq::pde::testpde {

void TestPDEkvq27::AddPpdControls(InterfaceWindow*) {}

PPDKeywordList TestPDEkvq27::ConstraintKeywords() const {
  return {"QZColorMode", "QZTonerSave", "QZSmoothing", "QZStamp", "QZDensity", "QZSharpness"};
}

std::vector<std::string> TestPDEkvq27::ShownPPDKeys() const {
  return {"QZColorMode", "QZTonerSave", "QZSmoothing", "QZStamp", "QZDensity", "QZSharpness"};
}

}  // namespace kq::pde::testpde
