// The panel variants the PPD names: "variant-helpsuffix" in the attributes
// QZXAccountingSettings and QZXPrintTypeSettings, the layout and help page
// each selects, and the panel type numbers.
#pragma once
#include <cups/ppd.h>

#include <optional>
#include <string>

#include "pde/platform/bundle.h"

namespace kq::pde::accountpde {

inline constexpr const char* kAccountingAttribute = "QZXAccountingSettings";
inline constexpr const char* kPrintTypeAttribute = "QZXPrintTypeSettings";

struct PanelVariant {
  std::string name;        // "Default04"
  std::string helpSuffix;  // "00"
};

// The variant named by the attribute (found by prefix), or nothing.
std::optional<PanelVariant> VariantOf(ppd_file_t* ppd, const char* attribute);

// True unless the attribute exists with the value "False".
bool CheckLoadCondition(ppd_file_t* ppd, const char* attribute);

// Accounting panel: Default00-02 0-2, Tesmo00 3, Printer00 4, Default03-05
// 5-7; any other name 0. Types 5-7 are the domain variants.
int AccountPanelType(const std::string& name);
inline bool IsDomainType(int type) { return type >= 5 && type <= 7; }
// Print type panel: Default00-03 0-3, Tesmo00 4, Default04 5, Default05 6;
// any other name 0.
int PrintTypePanelType(const std::string& name);
inline constexpr int kPrintTypeDefault02 = 2;
inline constexpr int kPrintTypeDefault03 = 3;
inline constexpr int kPrintTypeTesmo00 = 4;
inline constexpr int kPrintTypeDefault04 = 5;
inline constexpr int kPrintTypeDefault05 = 6;

// The layout and help page of each panel.
inline std::string AccountLayout(const PanelVariant& v) { return "QZPrintJBA_" + v.name; }
inline std::string PrintTypeLayout(const PanelVariant& v) { return "QZPrintType_" + v.name; }
// A help family's page for the variant: "JBA" gives "JBA_00.htm".
inline std::string HelpPage(const std::string& family, const PanelVariant& v) {
  return family + "_" + v.helpSuffix + ".htm";
}

// True when the bundle holds the layout and the help page (`family` + "_"
// + help suffix); names that could leave their folder never are.
bool VariantAvailable(const Bundle& bundle, const PanelVariant& variant, const std::string& layout,
                      const std::string& helpFamily);

// The PPD says the printer takes UTF-8 (QZPrinterLanguageEncoding).
bool IsUtf8Printer(ppd_file_t* ppd);

}  // namespace kq::pde::accountpde
