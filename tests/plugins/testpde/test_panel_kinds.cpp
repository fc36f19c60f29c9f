// The test panel's controls of the later widget kinds: a table with a
// double-click, a clock, a colour well, a paged group box with a control
// on each page, a pull-down menu with tagged items in nested sub-menus, a
// button that asks a three-button alert and one that opens the open-file
// sheet. Labels show what each did, so a script can read it back.
#include <string>
#include <vector>

#include "common/ticket/ticket_keys.h"
#include "pde/framework/controls/check_box.h"
#include "pde/framework/controls/clock_control.h"
#include "pde/framework/controls/color_well.h"
#include "pde/framework/controls/file_chooser_button.h"
#include "pde/framework/controls/little_array.h"
#include "pde/framework/controls/message_alert.h"
#include "pde/framework/controls/paged_group_box.h"
#include "pde/framework/controls/table_control.h"
#include "pde/framework/util/text_utils.h"
#include "test_controls.h"
#include "test_panel.h"
#include "test_tags.h"

namespace kq::pde::testpde {
namespace {

constexpr const char* kColumns[] = {"Column Pages", "Column Kind", "Column Setup"};
const TableIniData kTableIni = {kColumns};

// kTimeAccess names both a ticket key and a reference key; the colour and page controls below pass
// nullptr for the second.
const ClockIniData kTimeIni = {0, 8 * 60 + 30, -1, "Start Time"};
const ControlAccessInfo kTimeAccess = {0, 0, KQ_PRINT_SETTINGS_KEY("TestTimeTicketKey"), KQ_PRINT_SETTINGS_KEY("TestTimeReference")};

const ColorWellIniData kColorIni = {0, 0, 1};
const ControlAccessInfo kColorAccess = {0, 0, KQ_PRINT_SETTINGS_KEY("TestColorTicketKey"), nullptr};

constexpr const char* kPages[] = {"Page One", "Page Two"};
// The list's two entries name the pages that AddToPage fills below as pages 1 and 2.
const ListIniData kPageListIni = {0, 1, -1, kPages};
const CheckBoxIniData kPageOneCheckIni = {0, 0, -1, "Page One Check"};
const ControlAccessInfo kPageOneAccess = {0, 0, KQ_PRINT_SETTINGS_KEY("TestPageOneTicketKey"), nullptr};
const LittleArrayIniData kPageTwoIni = {0, 4, 4, 0, 9, 1};
const ControlAccessInfo kPageTwoAccess = {0, 0, KQ_PRINT_SETTINGS_KEY("TestPageTwoTicketKey"), nullptr};

const ControlAccessInfo kMenuAccess = {0, 0, KQ_PRINT_SETTINGS_KEY("TestMenuTicketKey"), nullptr};

constexpr const char* kFileTypes[] = {"ppd", "txt"};
// kFileName is also the tag of the label that AddKindControls adds right after the chooser, so the
// two share one widget tag.
const FileChooserIniData kFileIni = {kFileTypes, kFileName, 254};

// Three titles make a three-button alert; the number ShowMessageAlert returns is what the answer
// label shows.
constexpr const char* kAlertButtons[] = {"Alert Yes Btn", "Alert No Btn", "Alert Later Btn"};

// Shows `text` in the label with control ID `id` of `owner`.
void ShowInLabel(ControlOwner* owner, int id, const std::string& text) {
  // With no owner nothing is shown.
  if (owner == nullptr) return;
  // A missing control for `id` is skipped quietly; the text goes over as a pointer and a byte
  // count.
  if (BaseControlEMF* label = owner->GetPanelControl(id)) label->SetExternalValueToUI(text.data(), text.size());
}

// Three rows of page, kind and setup texts, one tooltip each. A selection
// change shows the selected rows, a double-click the pages of the first.
class TestTableCtrl : public TableControlEMF {
 public:
  // The base setup runs first, then SetRows fills the table; true is returned whatever the base
  // call gave.
  bool InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) override {
    TableControlEMF::InitializeCtrl(bundle, ppd);
    // Each row has three cells in kColumns order, so cell 0 is the pages text that
    // DoubleClickHandler reads; the second list gives one tooltip per row.
    SetRows({{"1", "Cover", "Blank"}, {"2-3", "Insert", "Plain"}, {"5", "Exception", "Two-sided"}},
            {"Pages 1; Cover", "Pages 2-3; Insert", "Pages 5; Exception"});
    return true;
  }
  bool UIEventHandler() override {
    std::string text = "Selected:";
    // Rows are shown 1-based: selecting rows 0 and 2 gives "Selected: 1 3", and no selection
    // leaves just "Selected:".
    for (const int row : SelectedRows()) text.append(" ").append(std::to_string(row + 1));
    ShowInLabel(ctrlParentPanelPtr, kTableInfo, text);
    // The label is set before the base handler runs, so the base still sees the event.
    return TableControlEMF::UIEventHandler();
  }
  // Returns true without calling the base handler.
  bool DoubleClickHandler() override {
    const std::vector<int> rows = SelectedRows();
    const std::vector<std::vector<std::string>> cells = ControlPtr->Rows();
    std::string text = "Activated: ";
    // Only the first selected row counts: with the second row selected the label reads "Activated:
    // 2-3".
    text.append(rows.empty() ? std::string("none") : cells[static_cast<size_t>(rows[0])][0]);
    ShowInLabel(ctrlParentPanelPtr, kTableInfo, text);
    return true;
  }
};

// A pull-down whose title is "Menu Title"; its value is the tag of the item
// chosen last, shown by title in a label and written to the ticket.
class TestMenuCtrl : public BaseControlEMF {
 public:
  // The records are set after CreateControl, with no init data, the menu's access info and the
  // current user's scope.
  void Create(api::Widget* widget) {
    CreateControl(widget);
    SetRecords(nullptr, &kMenuAccess, PreferenceScope::CurrentUser);
  }
  bool InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) override {
    BaseControlEMF::InitializeCtrl(bundle, ppd);
    // One int32 block holds the chosen item's tag, and ctrlDataSize is set to match.
    AllocateBlocks(sizeof(int32_t));
    ctrlDataSize = sizeof(int32_t);
    // The block is allocated before this check, so without a widget the value and default paths
    // still have storage.
    if (ControlPtr == nullptr) return true;
    api::Widget& menu = *ControlPtr;
    // Clearing first keeps a repeated InitializeCtrl from appending a second set of items.
    menu.RemoveAllItems();
    menu.SetPullsDown(true);
    // A pull-down shows item 0 as its title; tag 0 leaves the item untagged, which also holds for
    // the sub-menu holders.
    AddItem(menu, "Menu Title", 0);
    AddItem(menu, "Menu Plain", kMenuPlain);
    AddItem(menu, "Menu Sizes", 0);
    // Index 2 is "Menu Sizes" (0 title, 1 plain, 2 sizes).
    api::Widget& sizes = *menu.AddItemSubmenu(2);
    AddItem(sizes, "A4", kMenuSizeA4);
    AddItem(sizes, "Letter", kMenuSizeLetter);
    AddItem(sizes, "Menu More", 0);
    // Index 2 of the sizes menu is "Menu More".
    api::Widget& more = *sizes.AddItemSubmenu(2);
    AddItem(more, "A3", kMenuMoreA3);
    AddItem(more, "Menu Hidden", kMenuMoreHidden);
    // Index 1 of the nested menu is "Menu Hidden".
    more.SetItemHidden(1, true);
    AddItem(menu, "Menu Disabled", kMenuDisabled);
    // Index 3 is "Menu Disabled", added after the sizes item.
    menu.SetItemEnabled(3, false);
    return true;
  }
  bool UIEventHandler() override {
    std::vector<int> path = ControlPtr->ChosenItemPath();
    const api::Widget* menu = ControlPtr;
    // Every index but the last picks a sub-menu; for A3 the path {2, 2, 0} walks to "Menu Sizes",
    // then "Menu More", and the title read is item 0, "A3".
    for (size_t i = 0; i + 1 < path.size() && menu != nullptr; ++i) menu = menu->ItemSubmenu(path[i]);
    if (menu != nullptr && !path.empty()) ShowInLabel(ctrlParentPanelPtr, kMenuChoice, menu->ItemTitle(path.back()));
    return BaseControlEMF::UIEventHandler();
  }
  const unsigned char* GetValueFromUI() override {
    if (!HasBlocks() || ControlPtr == nullptr) return nullptr;
    // An item with no tag keeps the value held before, through value_or.
    SetUiValue(ControlPtr->ChosenItemTag().value_or(UiValue()));
    return UiBlock();
  }
  bool GetValueToPreset() override {
    const std::optional<std::string> text = ReadTicketValue();
    // With no ticket value the data is left unchanged and false is returned.
    if (!text) return false;
    SetDataValue(IntegerReading(*text));
    return true;
  }
  // 0 means no item chosen; no item carries tag 0.
  void SetControlValueToDefault() override { SetDataValue(0); }
  bool ConvertToTickectData(std::string* text) const override {
    // Zero writes nothing to the ticket, so only a tagged choice is stored.
    if (DataValue() == 0) return false;
    *text = std::to_string(DataValue());
    return true;
  }

 private:
  static void AddItem(api::Widget& menu, const char* title, int tag) {
    menu.AddItem(title);
    // The tag goes on the item just added, the last one.
    if (tag != 0) menu.SetItemTag(menu.ItemCount() - 1, tag);
  }
};

// Asks which of three answers; the label shows the button chosen.
class TestAlertButton : public BaseButtonEMF {
 public:
  bool UIEventHandler() override {
    const std::string args[] = {"3"};
    const int answer = ShowMessageAlert(ctrlParentPanelPtr, "Alert Question", args, kAlertButtons);
    // An answer of 2 reads "Answer 2"; true is returned without calling the base handler.
    ShowInLabel(ctrlParentPanelPtr, kAlertAnswer, std::string("Answer ").append(std::to_string(answer)));
    return true;
  }
};

}  // namespace

void TestPDEkvq27::AddKindControls(InterfaceWindow* window) {
  const PreferenceScope user = PreferenceScope::CurrentUser;
  // Each label is plain static text bound to no ticket key, handed to the panel like the other
  // controls.
  auto label = [&](int tag) {
    auto l = std::make_unique<StaticTextEditControlEMF>();
    l->CreateControl(window->ViewWithTag(tag), nullptr, nullptr, nullptr, user, nullptr, nullptr);
    RunTimeAddNewControl(std::move(l));
  };

  auto table = std::make_unique<TestTableCtrl>();
  table->CreateControl(window->ViewWithTag(kTable), &kTableIni, nullptr, nullptr, user);
  RunTimeAddNewControl(std::move(table));
  label(kTableInfo);

  auto time = std::make_unique<ClockControlEMF>();
  time->CreateControl(window->ViewWithTag(kTime), &kTimeIni, nullptr, &kTimeAccess, user);
  RunTimeAddNewControl(std::move(time));

  auto color = std::make_unique<ColorWellEMF>();
  color->CreateControl(window->ViewWithTag(kColor), &kColorIni, nullptr, &kColorAccess, user);
  RunTimeAddNewControl(std::move(color));

  auto box = std::make_unique<PagedGroupBoxEMF>();
  box->CreatePagedBox(window->ViewWithTag(kPagedBox), "Paged Title");
  // The raw pointer is kept before the move so the page list and AddToPage can still reach the box
  // once the panel owns it.
  PagedGroupBoxEMF* pages = box.get();
  RunTimeAddNewControl(std::move(box));
  auto pageList = std::make_unique<PageListEMF>();
  // The page list gets the box, so picking an entry can switch the box's page.
  pageList->CreateControl(window->ViewWithTag(kPageList), &kPageListIni, nullptr, nullptr, user, pages);
  RunTimeAddNewControl(std::move(pageList));
  auto pageOne = std::make_unique<CheckBoxEMF>();
  pageOne->CheckBox(window->ViewWithTag(kPageOneCheck), &kPageOneCheckIni, nullptr, &kPageOneAccess, user);
  // AddToPage runs while pageOne still owns the control, before ownership passes to the panel.
  pages->AddToPage(pageOne.get(), 1);
  RunTimeAddNewControl(std::move(pageOne));
  auto pageTwo = std::make_unique<LittleArrayEMF>();
  pageTwo->LittleArrayControl(window->ViewWithTag(kPageTwoStepper), &kPageTwoIni, nullptr, &kPageTwoAccess, user,
                              "Page Two Steps");
  pages->AddToPage(pageTwo.get(), 2);
  RunTimeAddNewControl(std::move(pageTwo));

  auto menu = std::make_unique<TestMenuCtrl>();
  menu->Create(window->ViewWithTag(kMenu));
  RunTimeAddNewControl(std::move(menu));
  label(kMenuChoice);

  auto ask = std::make_unique<TestAlertButton>();
  ask->CreateControl(window->ViewWithTag(kAlertButton), "Ask Btn");
  RunTimeAddNewControl(std::move(ask));
  label(kAlertAnswer);

  auto file = std::make_unique<FileChooserButtonEMF>();
  file->CreateControl(window->ViewWithTag(kFileButton), "Choose File Btn", &kFileIni);
  RunTimeAddNewControl(std::move(file));
  label(kFileName);
}

}  // namespace kq::pde::testpde
