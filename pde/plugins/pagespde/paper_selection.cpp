/*
 * Runs the paper pop-up of the special pages editors and derives paper texts and conflicts from
 * the PPD. InitializeCtrl reads the defaults and special choice positions (Stationary,
 * Transparency, Clear, Custom, tab stock), builds a pull-down with the top items of kTopItemKeys
 * and size, color and type sub-menus tagged base + 1 + choice position, then sets the default
 * value. UIEventHandler decodes the chosen path or tag into value_, may open the custom-size or
 * advanced window through callbacks, and calls onChange. UpdateConflictsPanelControlFromPPD
 * enables sub-menu rows against PPD constraints, and PaperTexts turns positions back into choice
 * names and display text.
 */
#include "paper_selection.h"

#include <cstring>

#include "pages_tags.h"
#include "pde/framework/ppd/ppd_lookup.h"
#include "pde/framework/ppd/ppd_text.h"
#include "pde/framework/ppd/xppd.h"
#include "pde/framework/util/localize.h"
#include "pde/plugins/pagespde/model/paper_choices.h"

namespace kq::pde::pagespde {
namespace {

// BuildMenu adds these in order, so a key's position here is its top item's index; the entry at
// kItemInterposer is shown with the interposer name instead.
constexpr const char* kTopItemKeys[] = {"Select Paper String", "No Change Option String", "Size String",
                                        "Color String",        "Type String",             "QZUncollateSeparator-INT",
                                        "Advanced Setting String"};

// Output options whose finisher carries an interposer, for PPDs that do not
// say whether one is installed.
constexpr const char* kInterposerOutputOptions[] = {"FinisherPH2", "FinisherPH3", "FinisherPH4",
                                                    "FinisherSRPH2", "FinisherSRPH3", "FinisherSRPH4"};

ppd_choice_t* ChoiceAt(ppd_file_t* ppd, const char* keyword, int position) {
  ppd_option_t* option = ppd != nullptr ? ppdFindOption(ppd, keyword) : nullptr;
  // Any position outside the option's choices, including kNoChange, gives null, so callers treat
  // no change and an unknown position alike.
  if (option == nullptr || position < 0 || position >= option->num_choices) return nullptr;
  return &option->choices[position];
}

}  // namespace

int ChoicePosition(ppd_file_t* ppd, const char* keyword, const char* name) {
  ppd_option_t* option = ppd != nullptr ? ppdFindOption(ppd, keyword) : nullptr;
  // A missing PPD, option or name, or a name not among the choices, gives kNoChange; otherwise the
  // position from 0 of the first exact match.
  if (option == nullptr || name == nullptr) return kNoChange;
  for (int i = 0; i < option->num_choices; ++i) {
    if (std::strcmp(option->choices[i].choice, name) == 0) return i;
  }
  return kNoChange;
}

namespace {

// The choice's own text is used when it has one; otherwise the bare choice name.
std::string ChoiceText(const ppd_choice_t* c) { return c->text[0] != '\0' ? TextAsUTF8(c->text) : c->choice; }

const char* MarkedOrDefault(ppd_file_t* ppd, const char* keyword) {
  // The marked choice wins; the option's default is the fallback, and null when the option is
  // missing.
  if (const ppd_choice_t* marked = ppdFindMarkedChoice(ppd, keyword)) return marked->choice;
  const ppd_option_t* option = ppdFindOption(ppd, keyword);
  return option != nullptr ? option->defchoice : nullptr;
}

// The interposer item is offered when the PPD says an interposer is
// installed, or, without that option, when the finisher chosen has one.
bool InterposerOffered(ppd_file_t* ppd) {
  if (ppd == nullptr) return false;
  if (const ppd_option_t* tray = ppdFindOption(ppd, "QZSeparatorsCoversTray")) {
    // The tray option's default decides outright when it is "False" or "True"; any other value
    // falls through to the finisher check.
    if (std::strcmp(tray->defchoice, "False") == 0) return false;
    if (std::strcmp(tray->defchoice, "True") == 0) return true;
  }
  const ppd_choice_t* output =
      ppdFindMarkedChoice(ppd, FixPPDKeywordAccordingToType(ppd, "QZOutputOptions").c_str());
  if (output == nullptr) return false;
  for (const char* name : kInterposerOutputOptions) {
    if (std::strcmp(output->choice, name) == 0) return true;
  }
  return false;
}

}  // namespace

std::string Tr(ControlOwner* owner, const char* key) {
  // With no owner, or with no translation, the key itself is returned as the text.
  if (owner == nullptr) return key;
  return Translate(owner->GetPDEBundleRef(), key, owner->GetLocalizeTableName()).value_or(key);
}

void SPSubMenuListCtrlEMF::CreateControl(api::Widget* widget) { BaseControlEMF::CreateControl(widget); }

bool SPSubMenuListCtrlEMF::InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) {
  BaseControlEMF::InitializeCtrl(bundle, ppd);
  colorKeyword_ = MediaColorKeywordOf(ppd);
  sizeDefault_ = GetUIDefaultValueFromPPD(ppd, "PageSize");
  colorDefault_ = GetUIDefaultValueFromPPD(ppd, colorKeyword_.c_str());
  // These positions are kNoChange when the PPD lacks the choice, which later checks test before
  // using them.
  typeDefault_ = ChoicePosition(ppd, "MediaType", "Stationary");
  transparency_ = ChoicePosition(ppd, "MediaType", "Transparency");
  clear_ = ChoicePosition(ppd, colorKeyword_.c_str(), "Clear");
  custom_ = kNoChange;
  tabStock_.clear();
  if (const ppd_option_t* sizes = ppd != nullptr ? ppdFindOption(ppd, "PageSize") : nullptr) {
    for (int i = 0; i < sizes->num_choices; ++i) {
      // The loop does not stop at a match, so custom_ holds the last choice named "Custom".
      if (std::strcmp(sizes->choices[i].choice, "Custom") == 0) custom_ = i;
    }
  }
  if (const ppd_option_t* types = ppd != nullptr ? ppdFindOption(ppd, "MediaType") : nullptr) {
    for (int i = 0; i < types->num_choices; ++i) {
      // The 11-character compare matches every choice whose name starts with "TabbedPaper", so all
      // tab stock positions are kept.
      if (std::strncmp(types->choices[i].choice, "TabbedPaper", 11) == 0) tabStock_.push_back(i);
    }
  }
  // The menu is built only when a widget exists, but the default value is set either way.
  if (ControlPtr != nullptr) BuildMenu(ppd);
  SetDefault();
  return true;
}

void SPSubMenuListCtrlEMF::BuildMenu(ppd_file_t* ppd) {
  api::Widget& menu = *ControlPtr;
  menu.RemoveAllItems();
  menu.SetPullsDown(true);
  menu.SetAutoenablesItems(false);
  for (const char* key : kTopItemKeys) {
    // The count before AddItem is the index the new item will get, which is how the interposer
    // entry is found.
    const bool interposer = menu.ItemCount() == kItemInterposer;
    menu.AddItem(interposer ? PaperTexts::InterposerName(ctrlParentPanelPtr) : Tr(ctrlParentPanelPtr, key));
    // The key is kept as the item's object so the item can be told apart without its translated
    // text.
    menu.SetItemRepresentedObject(menu.ItemCount() - 1, key);
  }
  menu.SetItemHidden(kItemInterposer, !InterposerOffered(ppd));
  // The advanced item is hidden when no callback is set to open the advanced window.
  menu.SetItemHidden(kItemAdvanced, !openAdvanced);

  struct Sub {
    int item;
    const char* keyword;
    int base;
  };
  const Sub subs[] = {{kItemSize, "PageSize", kSizeMenuBase},
                      {kItemColor, colorKeyword_.c_str(), kColorMenuBase},
                      {kItemType, "MediaType", kTypeMenuBase}};
  for (const Sub& s : subs) {
    api::Widget& sub = *menu.AddItemSubmenu(s.item);
    sub.SetAutoenablesItems(false);
    sub.AddItem(Tr(ctrlParentPanelPtr, "No Change Option String"));
    // The "No change" row takes the base as its tag, so it decodes like the others: 2000 gives
    // kind 2 and position 2000 - 2001 = -1, which is kNoChange.
    sub.SetItemTag(0, s.base);
    const ppd_option_t* option = ppd != nullptr ? ppdFindOption(ppd, s.keyword) : nullptr;
    for (int i = 0; option != nullptr && i < option->num_choices; ++i) {
      const ppd_choice_t& c = option->choices[i];
      // Skipped "Any" colors leave a gap in rows, which is why positions are carried in tags and
      // not taken from row numbers.
      if (s.item == kItemColor && std::strcmp(c.choice, "Any") == 0) continue;
      // Only a last choice named "Custom" gets the custom-size text; a "Custom" elsewhere is shown
      // with its PPD text.
      const bool custom = s.item == kItemSize && i == option->num_choices - 1 && std::strcmp(c.choice, "Custom") == 0;
      sub.AddItem(custom ? Tr(ctrlParentPanelPtr, "Custom Size Text") : ChoiceText(&c));
      const int row = sub.ItemCount() - 1;
      sub.SetItemRepresentedObject(row, c.choice);
      sub.SetItemTag(row, s.base + 1 + i);
      // The first MediaType choice is added with its tag but hidden, so it cannot be picked from
      // the menu.
      if (s.item == kItemType && i == 0) sub.SetItemHidden(row, true);
    }
  }
}

PaperValue SPSubMenuListCtrlEMF::DefaultValue() const {
  PaperValue v;
  v.size = sizeDefault_;
  v.color = colorDefault_;
  v.type = typeDefault_;
  return v;
}

void SPSubMenuListCtrlEMF::SetDefault() { SetValue(DefaultValue()); }

void SPSubMenuListCtrlEMF::SetValue(const PaperValue& value) {
  value_ = value;
  // The "No change" items are shown as soon as any one of the three fields is kNoChange.
  ShowNoChange(value.size == kNoChange || value.color == kNoChange || value.type == kNoChange);
}

void SPSubMenuListCtrlEMF::ShowNoChange(bool shown) {
  // Before the menu holds the type item there is nothing to show or hide.
  if (ControlPtr == nullptr || ControlPtr->ItemCount() <= kItemType) return;
  ControlPtr->SetItemHidden(kItemNoChange, !shown);
  for (const int item : {kItemSize, kItemColor, kItemType}) {
    if (api::Widget* sub = ControlPtr->ItemSubmenu(item)) sub->SetItemHidden(0, !shown);
  }
}

bool SPSubMenuListCtrlEMF::UIEventHandler() {
  if (ControlPtr == nullptr) return true;
  const std::vector<int> path = ControlPtr->ChosenItemPath();
  if (path.size() == 1) {
    if (path[0] == kItemNoChange) {
      value_.interposer = false;
      // "No change" clears the interposer and all three fields.
      value_.size = value_.color = value_.type = kNoChange;
    } else if (path[0] == kItemInterposer) {
      // The interposer item resets the three fields to the PPD defaults while marking the
      // interposer.
      value_.interposer = true;
      value_.size = sizeDefault_;
      value_.color = colorDefault_;
      value_.type = typeDefault_;
    } else if (path[0] == kItemAdvanced && openAdvanced) {
      openAdvanced(*this);
    }
  } else if (path.size() == 2) {
    const int tag = ControlPtr->ChosenItemTag().value_or(0);
    // The thousands part of the tag is compared with the top item indexes, so each base divided by
    // 1000 has to equal its item's index; tag 3005 gives kind 3 and position 3005 - 3001 = 4, the
    // fifth color choice.
    const int kind = tag / 1000;
    const int position = tag - (1000 * kind + 1);
    if (kind == kItemSize) value_.size = position;
    if (kind == kItemColor) value_.color = position;
    if (kind == kItemType) {
      value_.type = position;
      // Transparencies are clear.
      if (position == transparency_ && transparency_ != kNoChange && clear_ != kNoChange) value_.color = clear_;
    }
    // Any sub-menu choice leaves interposer mode, even though the other fields keep their values.
    value_.interposer = false;
    // The custom-size window opens after value_.size is already set, so picking Custom takes
    // effect even if the window is cancelled.
    if (kind == kItemSize && position == custom_ && custom_ != kNoChange && openCustom) openCustom(*this);
  }
  // onChange runs after every choice, including the advanced item and an empty path.
  if (onChange) onChange();
  return true;
}

bool PaperChoiceConflicts(ppd_file_t* ppd, const XPPDMap* map, const std::string& key, const PaperValue& paper,
                          const std::vector<std::string>& duplex) {
  // Without a PPD or a constraint map nothing is reported as conflicting.
  if (ppd == nullptr || map == nullptr) return false;
  // Positions outside the options, such as kNoChange, give no choice and so add no constraint.
  if (const ppd_choice_t* size = ChoiceAt(ppd, "PageSize", paper.size)) {
    if (IsKeyConstrainedByChoice(ppd, map, key, "PageSize", size->choice)) return true;
  }
  if (const ppd_choice_t* type = ChoiceAt(ppd, "MediaType", paper.type)) {
    if (IsKeyConstrainedByChoice(ppd, map, key, "MediaType", type->choice)) return true;
  }
  for (const std::string& d : duplex) {
    // "NULL" entries are skipped; any other duplex choice constraining the key counts as a
    // conflict.
    if (d != "NULL" && IsKeyConstrainedByChoice(ppd, map, key, "Duplex", d.c_str())) return true;
  }
  return false;
}

bool SPSubMenuListCtrlEMF::Conflicts(ppd_file_t* ppd, const std::string& key) const {
  const XPPDMap* map = ctrlParentPanelPtr != nullptr ? ctrlParentPanelPtr->Getxppd() : nullptr;
  // Without a duplex callback only the size and type of value_ are checked.
  return PaperChoiceConflicts(ppd, map, key, value_, duplexChoices ? duplexChoices() : std::vector<std::string>());
}

bool SPSubMenuListCtrlEMF::IsItemEnabled(int item) const {
  // An index past the end gives false rather than asking the widget.
  return ControlPtr != nullptr && item < ControlPtr->ItemCount() && ControlPtr->IsItemEnabled(item);
}

void SPSubMenuListCtrlEMF::MarkSubmenu(ppd_file_t* ppd, int item, const char* keyword, int base) {
  api::Widget* sub = ControlPtr->ItemSubmenu(item);
  if (sub == nullptr || sub->ItemCount() < 2) return;
  bool tab = false;
  // Tab stock is in use when the current type is any of the tab stock positions.
  for (const int t : tabStock_) tab = tab || t == value_.type;
  for (int row = 1; row < sub->ItemCount(); ++row) {
    // The row's tag is decoded back to a choice position, so skipped or hidden rows keep their
    // place; tag 2004 with base 2000 gives position 3.
    const int position = sub->ItemTag(row).value_or(base) - base - 1;
    bool enabled = !Conflicts(ppd, XPPDKey(keyword, sub->ItemRepresentedObject(row)));
    // A custom size cannot be cut from tab stock.
    if (item == kItemSize && position == custom_ && tab) enabled = false;
    sub->SetItemEnabled(row, enabled);
  }
}

void SPSubMenuListCtrlEMF::UpdateConflictsPanelControlFromPPD(ppd_file_t* ppd) {
  // Until the menu holds the interposer item there are no sub-menus to mark.
  if (ControlPtr == nullptr || ControlPtr->ItemCount() <= kItemInterposer) return;
  MarkSubmenu(ppd, kItemSize, "PageSize", kSizeMenuBase);
  MarkSubmenu(ppd, kItemColor, "QZMediaColor", kColorMenuBase);
  MarkSubmenu(ppd, kItemType, "MediaType", kTypeMenuBase);
  const ppd_choice_t* holes =
      ppd != nullptr ? ppdFindMarkedChoice(ppd, FixPPDKeywordAccordingToType(ppd, "QZNumPunchHoles").c_str()) : nullptr;
  // The interposer item is disabled only when coil punching is marked; with no punch choice marked
  // it stays enabled.
  ControlPtr->SetItemEnabled(kItemInterposer, holes == nullptr || std::strcmp(holes->choice, "CoilPunch") != 0);
}

std::string PaperTexts::InterposerName(ControlOwner* owner) {
  ppd_file_t* ppd = owner != nullptr ? owner->GetCurrentPPD() : nullptr;
  const ppd_option_t* option = ppd != nullptr ? ppdFindOption(ppd, "QZUncollateSeparator") : nullptr;
  if (option != nullptr) {
    for (int i = 0; i < option->num_choices; ++i) {
      // The PPD's own text for the "INT" choice is preferred over the translated key.
      if (std::strcmp(option->choices[i].choice, "INT") == 0) return ChoiceText(&option->choices[i]);
    }
  }
  return Tr(owner, "QZUncollateSeparator-INT");
}

std::string PaperTexts::ChoiceName(ppd_file_t* ppd, const char* keyword, int position) {
  const ppd_choice_t* c = ChoiceAt(ppd, keyword, position);
  // Any position that is not a choice gives empty text, which callers read as no change.
  return c != nullptr ? c->choice : "";
}

std::string PaperTexts::ChoiceTitle(ControlOwner* owner, const char* keyword, int position) {
  ppd_file_t* ppd = owner != nullptr ? owner->GetCurrentPPD() : nullptr;
  const ppd_choice_t* c = ChoiceAt(ppd, keyword, position);
  if (c == nullptr) return "";
  // The custom page size is shown with the translated custom-size text instead of its PPD text.
  if (std::strcmp(keyword, "PageSize") == 0 && std::strcmp(c->choice, "Custom") == 0)
    return Tr(owner, "Custom Size Text");
  return ChoiceText(c);
}

std::string PaperTexts::Description(ControlOwner* owner, const PaperValue& paper) {
  // With the interposer only its name is shown, whatever the three fields hold.
  if (paper.interposer) return InterposerName(owner) + "\n";
  ppd_file_t* ppd = owner != nullptr ? owner->GetCurrentPPD() : nullptr;
  const std::string color = MediaColorKeywordOf(ppd);
  const std::pair<const char*, int> fields[] = {
      {"PageSize", paper.size}, {color.c_str(), paper.color}, {"MediaType", paper.type}};
  std::string text;
  for (const auto& [keyword, position] : fields) {
    const std::string title = ChoiceTitle(owner, keyword, position);
    // Fields with no choice at their position are left out; each remaining one becomes a "title:
    // choice" line.
    if (title.empty()) continue;
    text += GetUITitleFromPPD(ppd, keyword).value_or(keyword) + ": " + title + "\n";
  }
  // When all three fields are left out, the translated no-change text stands in.
  return text.empty() ? Tr(owner, "No Change Infomation") : text;
}

std::string PaperTexts::JobDescription(ControlOwner* owner) {
  ppd_file_t* ppd = owner != nullptr ? owner->GetCurrentPPD() : nullptr;
  if (ppd == nullptr) return "";
  const std::string color = MediaColorKeywordOf(ppd);
  std::string text;
  // The color keyword comes from the PPD, since the name of the media-colour option can differ
  // between PPDs.
  for (const char* keyword : {"PageSize", color.c_str(), "MediaType"}) {
    const char* name = MarkedOrDefault(ppd, keyword);
    ppd_option_t* option = ppdFindOption(ppd, keyword);
    const ppd_choice_t* choice = option != nullptr && name != nullptr ? ppdFindChoice(option, name) : nullptr;
    // A single missing option or choice makes the whole text empty rather than partial.
    if (choice == nullptr) return "";
    // Lines are separated by newlines, with none after the last one.
    if (!text.empty()) text += "\n";
    text += GetUITitleFromPPD(ppd, keyword).value_or(keyword) + ": " + ChoiceText(choice);
  }
  return text;
}

}  // namespace kq::pde::pagespde
