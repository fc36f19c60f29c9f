// The account plug-in's principal object: the accounting panel and the
// print type panel, each when the PPD names its variant and the bundle
// holds the variant's layout and help page.
#pragma once
#include "pde/framework/panels/principal.h"

namespace kq::pde::accountpde {

class PrintAccountPDEPlugInkvq27 : public PDEPluginBase {
 protected:
  std::vector<std::unique_ptr<api::Panel>> PanelsFor(api::HostCallback* host, ppd_file_t* ppd,
                                                     const Bundle* bundle) override;
};

}  // namespace kq::pde::accountpde
