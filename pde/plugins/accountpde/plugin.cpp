/*
 * Builds the plug-in's panels for one printer: first the accounting panel, then the print type
 * panel. Each is added only when the PPD names its variant, its load condition holds and the
 * bundle offers the variant's layout. Either, both or neither may be returned.
 */
#include "plugin.h"

#include "account_panel.h"
#include "print_type_panel.h"
#include "variant.h"

namespace kq::pde::accountpde {

std::vector<std::unique_ptr<api::Panel>> PrintAccountPDEPlugInkvq27::PanelsFor(api::HostCallback* host,
                                                                              ppd_file_t* ppd,
                                                                              const Bundle* bundle) {
  std::vector<std::unique_ptr<api::Panel>> panels;
  std::optional<PanelVariant> account = VariantOf(ppd, kAccountingAttribute);
  // The variant is read for its layout before it is moved into the panel, and is moved only after
  // every check passes.
  if (account && CheckLoadCondition(ppd, kAccountingAttribute) &&
      VariantAvailable(*bundle, *account, AccountLayout(*account), "JBA")) {
    panels.push_back(std::make_unique<JBAPDEkvq27>(host, bundle, std::move(*account)));
  }
  std::optional<PanelVariant> printType = VariantOf(ppd, kPrintTypeAttribute);
  if (printType && CheckLoadCondition(ppd, kPrintTypeAttribute) &&
      VariantAvailable(*bundle, *printType, PrintTypeLayout(*printType), "SelectJobType")) {
    panels.push_back(std::make_unique<PrintTypePDEkvq27>(host, bundle, std::move(*printType)));
  }
  return panels;
}

}  // namespace kq::pde::accountpde
