// The paper selection of the special pages editors: a pull-down with the
// no-change item, sub-menus of the PPD's page sizes, colours and media
// types, and the interposer; items whose choice conflicts with the rest of
// the sheet are disabled.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pde/framework/controls/base_control.h"
#include "pde/framework/ppd/xppd.h"
#include "pde/plugins/pagespde/model/special_page_record.h"

namespace kq::pde::pagespde {

// What a paper selection holds: positions of the chosen size, colour and
// type (kNoChange for none), the interposer, and the custom size.
struct PaperValue {
  int size = kNoChange;
  int color = kNoChange;
  int type = kNoChange;
  bool interposer = false;
  std::string width = kDefaultCustomWidth;
  std::string length = kDefaultCustomLength;
  int unit = kUnitMillimetres;

  // True when the interposer or any position is chosen.
  bool IsSet() const { return interposer || size != kNoChange || color != kNoChange || type != kNoChange; }
  static PaperValue Of(const SpecialPageRecord& r) {
    return {r.pagesize, r.pagecolor, r.pagetype, r.interposer, r.width, r.length, r.longmeasure};
  }
  void To(SpecialPageRecord& r) const {
    r.pagesize = size;
    r.pagecolor = color;
    r.pagetype = type;
    r.interposer = interposer;
    r.width = width;
    r.length = length;
    r.longmeasure = unit;
  }
};

// Top-level items of the pop-up, by position (0 is the title).
enum PaperItem : int { kItemNoChange = 1, kItemSize = 2, kItemColor = 3, kItemType = 4, kItemInterposer = 5,
                       kItemAdvanced = 6 };

class SPSubMenuListCtrlEMF : public BaseControlEMF {
 public:
  void CreateControl(api::Widget* widget);
  // Builds the menu from the PPD, computes the defaults and takes them.
  bool InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) override;
  void RequestControlAction() override { UIEventHandler(); }
  // A choice of the user: the item chosen, the transparency rule, then the
  // owner's reaction.
  bool UIEventHandler() override;
  // Disables the items whose choice conflicts with the chosen paper or
  // with the sheet's two-sided choices.
  void UpdateConflictsPanelControlFromPPD(ppd_file_t* ppd) override;

  const PaperValue& Value() const { return value_; }
  // Takes `value`; the no-change items are shown when a position is
  // kNoChange, hidden otherwise.
  void SetValue(const PaperValue& value);
  // The defaults: the PPD's default size and colour, "Stationary", tray
  // paper, the default custom size; no-change items hidden.
  void SetDefault();
  PaperValue DefaultValue() const;

  // The duplex choices the sheet is printed with, tested with the paper.
  std::function<std::vector<std::string>()> duplexChoices;
  // Runs after every choice of the user.
  std::function<void()> onChange;
  // Open the custom-size window (the custom size chosen) and the advanced
  // paper window (its item chosen) for this selection; without them the
  // advanced item is hidden.
  std::function<void(SPSubMenuListCtrlEMF&)> openCustom;
  std::function<void(SPSubMenuListCtrlEMF&)> openAdvanced;
  // Whether a top-level item is enabled (the advanced window follows the
  // size item).
  bool IsItemEnabled(int item) const;

 private:
  void BuildMenu(ppd_file_t* ppd);
  void ShowNoChange(bool shown);
  void MarkSubmenu(ppd_file_t* ppd, int item, const char* keyword, int base);
  bool Conflicts(ppd_file_t* ppd, const std::string& key) const;

  PaperValue value_;
  int sizeDefault_ = kNoChange;
  int colorDefault_ = kNoChange;
  int typeDefault_ = kNoChange;
  int transparency_ = kNoChange;
  int clear_ = kNoChange;
  int custom_ = kNoChange;
  std::vector<int> tabStock_;
  std::string colorKeyword_;
};

// True when the choice of candidate `key` ("OPTION:CHOICE") is ruled out by
// the paper's size or type or by one of the duplex choices ("NULL" ones
// are skipped).
bool PaperChoiceConflicts(ppd_file_t* ppd, const XPPDMap* map, const std::string& key, const PaperValue& paper,
                          const std::vector<std::string>& duplex);

// Position of the choice named `name` of an option; kNoChange when absent.
int ChoicePosition(ppd_file_t* ppd, const char* keyword, const char* name);

// Texts of a paper for the summary and the description views.
struct PaperTexts {
  // The interposer's name: the text of the choice "INT" of
  // "QZUncollateSeparator", else the translation of its key.
  static std::string InterposerName(ControlOwner* owner);
  // Title of the choice at a position of an option (the custom size's
  // translation for the last page size; empty when none).
  static std::string ChoiceTitle(ControlOwner* owner, const char* keyword, int position);
  static std::string ChoiceName(ppd_file_t* ppd, const char* keyword, int position);
  // The paper description: the interposer name and a line feed, or a line
  // "option: choice" per chosen field, or "No Change Infomation".
  static std::string Description(ControlOwner* owner, const PaperValue& paper);
  // The job's own paper: the marked (or default) size, colour and type.
  static std::string JobDescription(ControlOwner* owner);
};

// Translation of `key` in the owner's string table, the key itself when
// missing.
std::string Tr(ControlOwner* owner, const char* key);

}  // namespace kq::pde::pagespde
