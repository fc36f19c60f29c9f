// The watermark panel: the list of the printer's named watermarks with
// their New, Edit and Delete buttons, where it prints (foreground or
// background) and whether only on the first page; the editor window; the
// chosen watermark written into the job's settings.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "edit_window.h"
#include "pde/framework/controls/popup_control.h"
#include "pde/framework/panels/principal.h"
#include "pde/framework/panels/print_panel.h"
#include "pde/plugins/watermarkpde/model/watermark_store.h"
#include "picture.h"
#include "variant.h"

namespace kq::pde::watermarkpde {

// The list of watermarks: "None", then one item per stored watermark. Its
// ticket value is the chosen watermark's name in hexadecimal (empty for
// "None"); a preset is read back by that name.
class WatermarkListCtrl : public Reacting<PopupControlEMF> {
 public:
  // The store the items come from; `pictures` false disables the items of
  // picture watermarks.
  void SetStore(const WatermarkStore* store, bool pictures);
  void InitializeMenu(const Bundle* bundle, ppd_file_t* ppd) override;
  bool GetValueToPreset() override;
  bool ConvertToTickectData(std::string* text) const override;
  // Shows item `position` (from 1) and reads it.
  void ShowPosition(int position);
  // The position shown.
  int ShownPosition() const;

 private:
  const WatermarkStore* store_ = nullptr;
  bool pictures_ = false;
};

class WatermarkPDEkvq27 : public PrintPanelEMF {
 public:
  WatermarkPDEkvq27(api::HostCallback* callback, const Bundle* bundle, WatermarkVariant variant);

  void CreatePanel(InterfaceWindow* window) override;
  bool restoreValuesAndReturnError() override;
  void willShow() override;
  // Saves the store when it changed and removes the picture copies handed over.
  bool shouldHide() override;
  // Refuses only without print settings.
  bool shouldPrint() override;
  void GetSummaryText(api::SummaryInfo& summary) override;
  void RestoreDefaults() override;
  std::optional<int> PanelType() const override { return variant_.ProductType(); }

 protected:
  std::string Kind() const override;
  std::string InterfaceName() const override { return variant_.LayoutName(); }
  // Loads the store (once), fills the list, then the controls' values.
  bool LoadValues() override;
  // The chosen watermark's keys, then the controls'.
  void WriteValues() override;

 private:
  void NewWatermark();
  void EditWatermark();
  void DeleteWatermark();
  // Puts what the editor confirmed into the store and selects it.
  void Store(const WatermarkRecord& record, std::optional<size_t> edited);
  // Edit and Delete are disabled while "None" is shown.
  void UpdateButtons();
  // The paper and orientation of the dialog's page format.
  PageFormat Page() const;
  // The translation of `key`, the key itself without one.
  std::string Localized(const char* key);

  WatermarkVariant variant_;
  std::string helpPage_;
  WatermarkStore store_;
  bool storeLoaded_ = false;
  bool storeChanged_ = false;  // since it was loaded or last saved
  WatermarkListCtrl* list_ = nullptr;
  PopupControlEMF* option_ = nullptr;
  CheckBoxEMF* onlyFirst_ = nullptr;
  CountedRule* none_ = nullptr;
  WatermarkEditWindow* editor_ = nullptr;
  // The BMP files handed over with the job, removed when the panel hides.
  std::vector<TempFile> handOvers_;
};

class WatermarkPDEPlugInkvq27 : public PDEPluginBase {
 protected:
  std::vector<std::unique_ptr<api::Panel>> PanelsFor(api::HostCallback* host, ppd_file_t* ppd,
                                                     const Bundle* bundle) override;
};

}  // namespace kq::pde::watermarkpde
