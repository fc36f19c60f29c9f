/*
 * Edits one paper selection (size, colour and media type) through three lists filled from the PPD.
 * Build creates the widgets and wires the handlers; Load fills the lists from the paper control's
 * value. Each list change calls Refresh, which disables conflicting choices and redraws the
 * description, and OnOK writes the shown selection back. Each list keeps a positions vector that
 * maps its rows to PPD choice indexes, with row 0 as "No Change".
 */
#include "advanced_window.h"

#include <cstring>

#include "pages_panel.h"
#include "pages_tags.h"
#include "pde/framework/ppd/ppd_text.h"
#include "pde/plugins/pagespde/model/paper_choices.h"

namespace kq::pde::pagespde {
namespace {

const WindowButtonsData kAdvButtons = {{kAdvOK, "Special Pages OK Btn"},
                                       {kAdvCancel, "Special Pages CANCEL Btn"},
                                       {kAdvRestore, "Special Pages RESTORE Btn"},
                                       {kAdvHelp, "Help Btn"},
                                       nullptr,
                                       "Help Viewer Title for Special Pages"};

}  // namespace

void SPAdvSeleWndEMF::Build(InterfaceWindow* window) {
  PopupWinInPanel(window, "Adv Paper Wnd");
  if (window == nullptr) return;
  AddLabel(window, kAdvPaperViewTitle, "AdvSele Paper Summary Title");
  view_ = AddView(window, kAdvPaperView);
  AddLabel(window, kAdvSizeTitle, "AdvSele Paper Size Title");
  size_.list = AddList(window, kAdvSize, nullptr);
  AddLabel(window, kAdvColorTitle, "AdvSele Paper Color Title");
  color_.list = AddList(window, kAdvColor, nullptr);
  AddLabel(window, kAdvTypeTitle, "AdvSele Paper Type Title");
  type_.list = AddList(window, kAdvType, nullptr);
  size_.keyword = "PageSize";
  type_.keyword = "MediaType";
  // Picking the "Custom" size opens the panel's custom size editor for the same paper before the
  // refresh.
  size_.list->onChange = [this] {
    ppd_file_t* ppd = GetCurrentPPD();
    const int position = Position(size_);
    if (position != kNoChange && PaperTexts::ChoiceName(ppd, "PageSize", position) == "Custom" &&
        panel_ != nullptr && paper_ != nullptr)
      panel_->OpenCustomSize(*paper_);
    Refresh();
  };
  color_.list->onChange = [this] { Refresh(); };
  type_.list->onChange = [this] {
    ppd_file_t* ppd = GetCurrentPPD();
    // Transparencies are clear.
    const int clear = ChoicePosition(ppd, colorKeyword_.c_str(), "Clear");
    if (PaperTexts::ChoiceName(ppd, "MediaType", Position(type_)) == "Transparency" && clear != kNoChange)
      Select(color_, clear);
    Refresh();
  };
  AddButtons(window, kAdvButtons, "PagesAdv");
}

void SPAdvSeleWndEMF::Fill(PaperList& l, ppd_file_t* ppd, bool noChangeShown) {
  api::Widget* w = l.list->GetControlPtr();
  w->RemoveAllItems();
  w->SetAutoenablesItems(false);
  l.positions.clear();
  w->AddItem(Tr(this, "No Change Option String"));
  // The "No Change" row stays in the list even when hidden, so widget items and positions stay in
  // step.
  w->SetItemHidden(0, !noChangeShown);
  l.positions.push_back(kNoChange);
  const ppd_option_t* option = ppd != nullptr ? ppdFindOption(ppd, l.keyword) : nullptr;
  for (int i = 0; option != nullptr && i < option->num_choices; ++i) {
    const ppd_choice_t& c = option->choices[i];
    // The "Any" colour gets no row, so selecting its position selects nothing.
    if (&l == &color_ && std::strcmp(c.choice, "Any") == 0) continue;
    w->AddItem(PaperTexts::ChoiceTitle(this, l.keyword, i));
    w->SetItemRepresentedObject(w->ItemCount() - 1, c.choice);
    // The first media type is hidden but keeps its row and position.
    if (&l == &type_ && i == 0) w->SetItemHidden(w->ItemCount() - 1, true);
    l.positions.push_back(i);
  }
}

void SPAdvSeleWndEMF::Select(PaperList& l, int position) {
  for (size_t row = 0; row < l.positions.size(); ++row) {
    // Select adds 1 to the positions index: with positions {kNoChange, 0, 2}, position 2 is at
    // index 2, so row 3 is selected.
    if (l.positions[row] == position) l.list->Select(static_cast<int>(row) + 1);
  }
}

int SPAdvSeleWndEMF::Position(const PaperList& l) const {
  // Position undoes the offset that Select adds, and a row outside positions gives kNoChange.
  const int row = l.list->Position() - 1;
  return row >= 0 && static_cast<size_t>(row) < l.positions.size() ? l.positions[static_cast<size_t>(row)] : kNoChange;
}

PaperValue SPAdvSeleWndEMF::Shown() const {
  PaperValue v = paper_ != nullptr ? paper_->Value() : PaperValue{};
  v.size = Position(size_);
  v.color = Position(color_);
  v.type = Position(type_);
  // The interposer is always off here; the other fields come from the paper's current value.
  v.interposer = false;
  return v;
}

void SPAdvSeleWndEMF::Load() {
  ChangeActivedStatus(true);
  ppd_file_t* ppd = GetCurrentPPD();
  colorKeyword_ = MediaColorKeywordOf(ppd);
  color_.keyword = colorKeyword_.c_str();
  const PaperValue v = paper_ != nullptr ? paper_->Value() : PaperValue{};
  // "No Change" is offered only when one of the three values is already kNoChange.
  const bool mixed = v.size == kNoChange || v.color == kNoChange || v.type == kNoChange;
  for (PaperList* l : {&size_, &color_, &type_}) Fill(*l, ppd, mixed);
  Select(size_, v.size);
  Select(color_, v.color);
  Select(type_, v.type);
  Refresh();
}

void SPAdvSeleWndEMF::Defaults() {
  if (paper_ == nullptr) return;
  const PaperValue d = paper_->DefaultValue();
  Select(size_, d.size);
  Select(color_, d.color);
  Select(type_, d.type);
  Refresh();
}

void SPAdvSeleWndEMF::Refresh() {
  ppd_file_t* ppd = GetCurrentPPD();
  const PaperValue shown = Shown();
  const std::vector<std::string> duplex =
      paper_ != nullptr && paper_->duplexChoices ? paper_->duplexChoices() : std::vector<std::string>();
  for (PaperList* l : {&size_, &color_, &type_}) {
    // Row 0 is never disabled. Each other row is tested under a key made from the keyword and the
    // choice name stored on its item, and colours are always tested as "QZMediaColor". Rows are
    // enabled with the same +1 offset as Select.
    for (size_t row = 1; row < l->positions.size(); ++row) {
      const std::string key = XPPDKey(l == &color_ ? "QZMediaColor" : l->keyword,
                                      l->list->GetControlPtr()->ItemRepresentedObject(static_cast<int>(row)));
      l->list->SetItemEnabled(static_cast<int>(row) + 1, !PaperChoiceConflicts(ppd, Getxppd(), key, shown, duplex));
    }
  }
  // The size list follows the selection's size item.
  api::Widget* sizeList = size_.list->GetControlPtr();
  const bool sizeOn = paper_ == nullptr || paper_->IsItemEnabled(kItemSize);
  // The size list is enabled or disabled only when its state differs from the paper's size item.
  if (sizeList != nullptr && sizeList->IsEnabled() != sizeOn) sizeList->SetEnabled(sizeOn);
  ShowText(view_, PaperTexts::Description(this, shown));
}

bool SPAdvSeleWndEMF::OnOK() {
  // The selection shown in the lists, including any kNoChange entries, replaces the paper's value.
  if (paper_ != nullptr) paper_->SetValue(Shown());
  return true;
}

}  // namespace kq::pde::pagespde
