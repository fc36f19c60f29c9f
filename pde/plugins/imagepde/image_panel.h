// The image options panel: colour mode, output mode, brightness, image
// type, RGB and CMYK colour correction and screen, bound to the PPD, with
// the colour balance and image adjustment windows.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "adjustment_window.h"
#include "color_balance_window.h"
#include "image_lists.h"
#include "pde/framework/panels/principal.h"
#include "pde/framework/panels/print_panel.h"
#include "pde/framework/ppdcontrols/ppd_numeric.h"
#include "variant.h"

namespace kq::pde::imagepde {

// The PPD keywords of the panel: the 24 of the product types, then the
// two of the adjustment window's check boxes.
std::vector<std::string> ImagePanelKeywords();

class ImageOptionsPDEkvq27 : public PrintPanelEMF {
 public:
  ImageOptionsPDEkvq27(api::HostCallback* callback, const Bundle* bundle, ImageVariant variant);

  std::string panelName() override;
  void CreatePanel(InterfaceWindow* window) override;
  bool InitializeUserPane(const Bundle* bundle, ppd_file_t* ppd) override;
  void willShow() override;
  bool shouldPrint() override;
  bool saveValuesAndReturnError() override;
  void GetSummaryText(api::SummaryInfo& summary) override;
  // The defaults, then the mailbox rule again.
  void RestoreDefaults() override;
  std::optional<int> PanelType() const override { return variant_.PanelType(); }
  std::optional<int> ProductType() const override { return productType_; }

  // The advanced settings radio is on.
  bool IsAdvancedSettingAvailable() const;
  // The colour mode's shown choice is not "Black".
  bool IsColorModeAvailable();
  // The adjust colour balance check box is on.
  bool IsColorBalanceAdjustmentAvailable() const;
  // The print type panel's print type is mailbox.
  bool getPrintTypeMailbox();

 protected:
  std::string Kind() const override;
  std::string InterfaceName() const override { return variant_.LayoutName(); }
  std::vector<std::string> ShownPPDKeys() const override { return ImagePanelKeywords(); }
  bool LoadValues() override;

 private:
  void AddPpdControls(InterfaceWindow* window);
  void AddWindows();
  // The product type from the PPD's keywords.
  void DetectProductType(ppd_file_t* ppd);
  // A user's change of colour mode, output mode, image type or RGB
  // correction returns the screen list to its default.
  void ResetScreen();
  // The mailbox print type holds the output mode at its reserved choice.
  void ApplyMailbox();
  // Hands the RGB correction the job gets to the dialog: "None" without
  // advanced settings or in colour mode "Black".
  void MarkRgbCorrectionForPrint();
  void OpenColorBalance();
  void OpenImageSettings();

  ImageVariant variant_;
  std::string helpPage_;
  std::optional<int> productType_;
  bool syncing_ = false;
  CountedRule* mailbox_ = nullptr;
  PPDPopupControlEMF* colorMode_ = nullptr;
  PPDPopupControlEMF* outputMode_ = nullptr;
  PPDPopupControlEMF* cmyk_ = nullptr;
  PPDPopupControlEMF* screen_ = nullptr;
  RgbCorrectionList* rgb_ = nullptr;
  PPDSliderBarControlEMF* brightness_ = nullptr;
  RadioButtonEMF* advanced_ = nullptr;
  PluginTypeListCtrlEMF* productTypes_ = nullptr;
  ColorBalanceWndEMF* balance_ = nullptr;
  ImageAdjustmentWndEMF* adjustment_ = nullptr;
};

class ImageOptionsPDEPluginkvq27 : public PDEPluginBase {
 protected:
  std::vector<std::unique_ptr<api::Panel>> PanelsFor(api::HostCallback* host, ppd_file_t* ppd,
                                                     const Bundle* bundle) override;
};

}  // namespace kq::pde::imagepde
