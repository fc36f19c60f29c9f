// The watermark editor: a modal window that creates a watermark (new mode)
// or changes one (edit mode), of the text or, in the variant that offers
// them, the picture kind.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor_controls.h"
#include "pde/framework/controls/check_box.h"
#include "pde/framework/controls/color_well.h"
#include "pde/framework/controls/file_chooser_button.h"
#include "pde/framework/controls/popup_control.h"
#include "pde/framework/panels/popup_window.h"
#include "pde/plugins/watermarkpde/model/watermark_geometry.h"
#include "pde/plugins/watermarkpde/model/watermark_record.h"
#include "picture.h"
#include "preview.h"

namespace kq::pde::watermarkpde {

// The font list: the PPD's fonts by their display names (the font table's,
// or the name cut at its first "-"), the PPD's default font selected; only
// "Courier" for a PPD without fonts. Items show the translation of the
// display name, the name itself where there is none.
class FontListCtrl : public Reacting<PopupControlEMF> {
 public:
  void InitializeMenu(const Bundle* bundle, ppd_file_t* ppd) override;
  // Selects the item of `displayName`, the default font's when absent.
  void Select(const std::string& displayName);
  // The display name of the PPD's default font.
  std::string DefaultName() const;
  // The display name of the selected item.
  std::string Selected() const;

 private:
  int defaultRow_ = 0;
};

// The Choose File button: the picture the user chose, checked and read.
class PictureButton : public FileChooserButtonEMF {
 public:
  std::function<void(const std::string&)> chosen;

 protected:
  void FileChosen(const std::string& path) override {
    if (chosen) chosen(path);
  }
};

class WatermarkEditWindow : public PopupWinInPanelEMF {
 public:
  // What the editor asks of its panel: the page of the job, and whether a
  // watermark other than `except` has the name.
  struct Host {
    std::function<PageFormat()> page;
    std::function<bool(const std::string& name, std::optional<size_t> except)> nameTaken;
  };

  // Creates the controls in `window`; `productType` 1 offers pictures.
  void Build(InterfaceWindow* window, int productType, std::string helpPage, Host host);

  // Runs the editor on a new watermark (`edited` empty) or on `record`, the
  // watermark at `edited`. The confirmed watermark, or nothing when the
  // user cancelled.
  std::optional<WatermarkRecord> Edit(const WatermarkRecord& record, std::optional<size_t> edited);

  // The fields of a new watermark: the translated default name and text,
  // the PPD's default font.
  WatermarkRecord NewRecord();

  bool Accept() override;

 protected:
  void ApplyWindowRules() override;

 private:
  ReactingStepper* AddStepper(InterfaceWindow* window, int tag, const LittleArrayIniData* ini);
  ReactingField* AddField(InterfaceWindow* window, int tag, const TextEditIniData* ini,
                          const TextEditFilterData* filter);
  void AddLabel(InterfaceWindow* window, int tag, const char* key);
  void AddRadios(InterfaceWindow* window);
  // The translation of `key`, the key itself without one.
  std::string Localized(const char* key);
  // Shows the record in the widgets.
  void ShowRecord(const WatermarkRecord& record);
  // The record the fields describe; nothing, after the field's alert, when a
  // field is not valid.
  std::optional<WatermarkRecord> ReadRecord();
  // Shows the alert of `key` with the values in its marks and puts the
  // keyboard focus into `field`.
  void FieldAlert(const char* key, std::vector<std::string> args, BaseControlEMF* field);
  // The offsets' ranges from the page.
  void SetOffsetRanges();
  // Kind and unit rules from the radio buttons.
  void ApplyKindRules();
  void ApplyUnitRules();
  bool PictureKind() const;
  bool InchUnit() const;
  // Turns `on` on and `off` off.
  static void SelectRadio(RadioButtonEMF* on, RadioButtonEMF* off);
  void PictureChosen(const std::string& path);
  // What the preview draws now.
  PreviewSource Preview();

  int productType_ = 0;
  std::string helpPage_;
  Host host_;
  std::optional<size_t> edited_;
  std::optional<WatermarkRecord> result_;
  WatermarkRecord shown_;  // what the window shows when it opens
  // The picture of the watermark being edited: its path and shown name.
  std::string picturePath_;
  std::string pictureName_;
  std::optional<Image> pictureImage_;  // what the preview shows

  ReactingField* name_ = nullptr;
  ReactingField* text_ = nullptr;
  RadioButtonEMF* textRadio_ = nullptr;
  RadioButtonEMF* pictureRadio_ = nullptr;
  RadioButtonEMF* inchRadio_ = nullptr;
  RadioButtonEMF* mmRadio_ = nullptr;
  ColorWellEMF* color_ = nullptr;
  FontListCtrl* fonts_ = nullptr;
  StaticTextEditControlEMF* pictureLabel_ = nullptr;
  std::unique_ptr<NumberGroup> size_, angle_, density_, scale_;
  std::unique_ptr<NumberGroup> hInch_, vInch_, hMm_, vMm_;
  CountedRule* pictureHide_ = nullptr;
  CountedRule* pictureDisable_ = nullptr;
  CountedRule* textHide_ = nullptr;
  CountedRule* textDisable_ = nullptr;
  CountedRule* noPictures_ = nullptr;
  CountedRule* pictureTitle_ = nullptr;
  CountedRule* inchHide_ = nullptr;
  CountedRule* mmHide_ = nullptr;
};

}  // namespace kq::pde::watermarkpde
