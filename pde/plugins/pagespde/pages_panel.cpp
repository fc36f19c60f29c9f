/*
 * Builds the special pages panel and keeps its buttons, summary list and windows in step.
 * CreatePanel adds the buttons and summary, then AddWindows creates the five windows whose raw
 * pointers the button actions read when clicked. Moves and deletions call toMakeChange first,
 * which copies the list and selection into a single undo slot that Undo restores and LoadValues
 * clears. LoadValues rebuilds the list from the print settings and WriteValues writes it back
 * through SetValueToTicket. PanelsFor makes the panel only when the PPD names a variant whose
 * layout and help resources exist.
 */
#include "pages_panel.h"

#include "advanced_window.h"
#include "common/ticket/ticket_keys.h"
#include "custom_size_window.h"
#include "covers_window.h"
#include "exception_window.h"
#include "insert_window.h"
#include "pages_tags.h"
#include "pde/api/panel_kinds.h"
#include "pde/framework/controls/message_alert.h"
#include "pde/framework/util/help.h"
#include "pde/framework/util/localize.h"
#include "pde/plugins/pagespde/model/record_codec.h"
#include "pde/plugins/pagespde/model/ticket_writer.h"

namespace kq::pde::pagespde {
namespace {

// Only the help button is set here; CreatePanel fills in the help page from helpPage_ before
// adding the buttons.
const WindowButtonsData kPanelButtons = {{}, {}, {}, {kHelpButton, "Help Btn"}, nullptr, "Help Viewer Title for Special Pages"};

bool AllOneKind(const std::vector<SpecialPageRecord>& records) {
  for (const SpecialPageRecord& r : records) {
    if (r.type != records.front().type) return false;
  }
  // The loop never runs on an empty vector, so front() is not reached and an empty selection gives
  // false.
  return !records.empty();
}

// Every selected row is an inserted sheet whose neighbour `step` rows away
// is one too, after the same page and with the same option.
bool CanMove(const std::vector<SpecialPageRecord>& records, const std::vector<size_t>& selected, int step) {
  if (selected.empty()) return false;
  for (const size_t i : selected) {
    // Signed arithmetic lets step -1 from row 0 give -1 and fail the range check instead of
    // wrapping around.
    const int64_t j = static_cast<int64_t>(i) + step;
    if (j < 0 || j >= static_cast<int64_t>(records.size())) return false;
    const SpecialPageRecord& a = records[i];
    const SpecialPageRecord& b = records[static_cast<size_t>(j)];
    // Example: rows 2 and 3 are both inserts after page 5 with the same option; selecting row 3
    // with step -1 passes, while a cover or an insert after page 6 at row 2 blocks the move.
    if (a.type != SpecialPageKind::Insert || b.type != SpecialPageKind::Insert || a.page != b.page ||
        a.insertoption != b.insertoption)
      return false;
  }
  return true;
}

void SetEnabled(BaseControlEMF* control, bool on) {
  api::Widget* w = control != nullptr ? control->GetControlPtr() : nullptr;
  // A missing control or widget is skipped, and the widget is only told to change when its state
  // differs.
  if (w != nullptr && w->IsEnabled() != on) w->SetEnabled(on);
}

}  // namespace

SpecialPagesPDEkvq27::SpecialPagesPDEkvq27(api::HostCallback* callback, const Bundle* bundle, PagesVariant variant)
    : PrintPanelEMF(callback, bundle), variant_(std::move(variant)), helpPage_(variant_.HelpPage() + ".htm") {}

SpecialPagesPDEkvq27::~SpecialPagesPDEkvq27() = default;

std::string SpecialPagesPDEkvq27::Kind() const { return api::kSpecialPagesKind; }

std::string SpecialPagesPDEkvq27::panelName() {
  ppd_file_t* ppd = m_pPDECallbackObj != nullptr ? m_pPDECallbackObj->ppdFile() : nullptr;
  // The table name and the title are computed on the first call only; later calls return the
  // cached title even if the PPD changes.
  if (!LocalizeTableName) LocalizeTableName = StringTableNameFromPPD(ppd);
  if (!thePDEName) thePDEName = TranslateOrMark(pdeBundleRef, "Special Pages Title", *LocalizeTableName);
  return *thePDEName;
}

void SpecialPagesPDEkvq27::AddButton(InterfaceWindow* window, int tag, const char* key, std::function<void()> action) {
  auto button = std::make_unique<PushButtonEMF>();
  button->CreateControl(window->ViewWithTag(tag), key, std::move(action));
  RunTimeAddNewControl(std::move(button));
}

void SpecialPagesPDEkvq27::CreatePanel(InterfaceWindow* window) {
  BasePrintPanelEMF::CreatePanel(window);
  // The pointers are cleared before the window check, so a call with no window leaves none
  // pointing at controls of an earlier window.
  summary_ = nullptr;
  covers_ = nullptr;
  inserts_ = nullptr;
  exceptions_ = nullptr;
  customSize_ = nullptr;
  advanced_ = nullptr;
  if (window == nullptr) return;
  // The editor pointers are read when a button is clicked, not when the lambda is made, because
  // AddWindows only sets them at the end of CreatePanel.
  auto open = [this](auto* editor) {
    summary_->SetStatus(kSummaryAdding);
    if (editor != nullptr) editor->OpenEditor();
  };
  AddButton(window, kAddCoversButton, "Add Covers Btn", [this, open] { open(covers_); });
  AddButton(window, kAddInsertsButton, "Add Inserts Btn", [this, open] { open(inserts_); });
  AddButton(window, kAddExceptionsButton, "Add Exceptions Btn", [this, open] { open(exceptions_); });
  auto title = std::make_unique<StaticTextEditControlEMF>();
  title->CreateControl(window->ViewWithTag(kSummaryTitle), nullptr, nullptr, nullptr, PreferenceScope::CurrentUser,
                       nullptr, "Special Pages Summary Scroll View Title");
  RunTimeAddNewControl(std::move(title));
  auto summary = std::make_unique<SPSummaryScrollViewCtrl>();
  summary->Create(window->ViewWithTag(kSummary), this);
  summary_ = summary.get();
  RunTimeAddNewControl(std::move(summary));
  auto version = std::make_unique<VersionStringSTextEMF>();
  version->CreateControl(window->ViewWithTag(kVersionText), nullptr, true);
  RunTimeAddNewControl(std::move(version));
  AddButton(window, kUpButton, "Up Btn", [this] {
    // The list is saved before the move so that Undo brings back the order from before it.
    toMakeChange();
    summary_->upSelectedItems();
  });
  AddButton(window, kDownButton, "Down Btn", [this] {
    toMakeChange();
    summary_->downSelectedItems();
  });
  AddButton(window, kEditButton, "Edit Btn", [this] { EditSelected(); });
  AddButton(window, kDeleteButton, "Delete Btn", [this] {
    // The deletion runs only when the user confirms; the confirmation also saves the list for
    // undo.
    if (sureToMakeChange("Delete Selected Special Pages")) summary_->deleteCurrentSelectedItem();
  });
  AddButton(window, kDeleteAllButton, "Delete All Btn", [this] {
    if (sureToMakeChange("Delete All Special Pages")) summary_->deleteAllItem();
  });
  AddButton(window, kUndoButton, "Undo Btn", [this] { Undo(); });
  WindowButtonsData buttons = kPanelButtons;
  // The help page points into helpPage_, which lives as long as the panel.
  buttons.helpPage = helpPage_.c_str();
  AddWindowButtons(window, buttons);
  AddWindows();
}

void SpecialPagesPDEkvq27::AddWindows() {
  // Each window gets the panel before Build, and the panel keeps a raw pointer while
  // RunTimeAddNewWindow takes ownership.
  auto covers = std::make_unique<SPAddCoversWndEMF>();
  covers->SetPanel(this);
  covers->Build(loadNibNamed(InterfaceName(), "AddCovers"));
  covers_ = covers.get();
  RunTimeAddNewWindow(std::move(covers));
  auto inserts = std::make_unique<SPAddInsertWndEMF>();
  inserts->SetPanel(this);
  inserts->Build(loadNibNamed(InterfaceName(), "AddInserts"));
  inserts_ = inserts.get();
  RunTimeAddNewWindow(std::move(inserts));
  auto exceptions = std::make_unique<SPAddExceptionWndEMF>();
  exceptions->SetPanel(this);
  exceptions->Build(loadNibNamed(InterfaceName(), "AddExceptions"));
  exceptions_ = exceptions.get();
  RunTimeAddNewWindow(std::move(exceptions));
  auto customSize = std::make_unique<SPCustomSizeWndEMF>();
  customSize->SetPanel(this);
  customSize->Build(loadNibNamed(InterfaceName(), "CustomSize"));
  customSize_ = customSize.get();
  RunTimeAddNewWindow(std::move(customSize));
  auto advanced = std::make_unique<SPAdvSeleWndEMF>();
  advanced->SetPanel(this);
  advanced->Build(loadNibNamed(InterfaceName(), "AdvPaper"));
  advanced_ = advanced.get();
  RunTimeAddNewWindow(std::move(advanced));
}

void SpecialPagesPDEkvq27::OpenCustomSize(SPSubMenuListCtrlEMF& paper) {
  if (customSize_ == nullptr) return;
  // The window is told which paper selection it serves before it opens; without a window nothing
  // happens.
  customSize_->SetSubMenuList(&paper);
  customSize_->OpenEditor();
}

void SpecialPagesPDEkvq27::OpenAdvanced(SPSubMenuListCtrlEMF& paper) {
  if (advanced_ == nullptr) return;
  advanced_->SetSubMenuList(&paper);
  advanced_->OpenEditor();
}

void SpecialPagesPDEkvq27::UpdateButtons() {
  if (summary_ == nullptr) return;
  const SpecialPageList& list = summary_->List();
  const std::vector<size_t> selected = summary_->SelectedIndexes();
  // Add Covers is not touched here; inserts and exceptions can only be added while their counts
  // stay below the limits of 250.
  SetEnabled(GetPanelControl(kAddInsertsButton), list.CountOf(SpecialPageKind::Insert) < kMaxInsertRecords);
  SetEnabled(GetPanelControl(kAddExceptionsButton), list.CountOf(SpecialPageKind::Exception) < kMaxExceptionEntries);
  // Edit needs a non-empty selection of a single kind, the same test EditSelected makes before
  // opening an editor.
  SetEnabled(GetPanelControl(kEditButton), AllOneKind(summary_->SelectedRecords()));
  SetEnabled(GetPanelControl(kDeleteButton), !selected.empty());
  SetEnabled(GetPanelControl(kDeleteAllButton), list.allItemCount() > 0);
  SetEnabled(GetPanelControl(kUpButton), CanMove(list.records(), selected, -1));
  SetEnabled(GetPanelControl(kDownButton), CanMove(list.records(), selected, 1));
  // Undo is available only while a saved copy exists, so it offers one step back and is disabled
  // again after use.
  SetEnabled(GetPanelControl(kUndoButton), backup_.has_value());
}

void SpecialPagesPDEkvq27::EditSelected() {
  if (summary_ == nullptr) return;
  // The editing status is set before the kind check, so a mixed selection still leaves the summary
  // marked as editing.
  summary_->SetStatus(kSummaryEditing);
  const std::vector<SpecialPageRecord> selected = summary_->SelectedRecords();
  if (!AllOneKind(selected)) return;
  switch (selected.front().type) {
    case SpecialPageKind::Cover: covers_->OpenEditor(); break;
    case SpecialPageKind::Insert: inserts_->OpenEditor(); break;
    case SpecialPageKind::Exception: exceptions_->OpenEditor(); break;
  }
}

void SpecialPagesPDEkvq27::toMakeChange() {
  if (summary_ == nullptr) return;
  // Each call overwrites the previous copy, so only the latest change can be undone.
  backup_ = summary_->List();
  backupSelection_ = summary_->SelectedRows();
  UpdateButtons();
}

bool SpecialPagesPDEkvq27::sureToMakeChange(const char* messageKey) {
  constexpr const char* kButtons[] = {"SP Warning OK Btn", "SP Warning Cancel Btn"};
  // Only a result of 1, the first button, counts as yes; any other result cancels without saving
  // for undo.
  if (ShowMessageAlert(this, messageKey, {}, kButtons) != 1) return false;
  toMakeChange();
  return true;
}

void SpecialPagesPDEkvq27::Undo() {
  // The copy is moved out and the slot cleared first, so a second Undo finds nothing and only
  // updates the buttons.
  std::optional<SpecialPageList> saved = std::move(backup_);
  backup_.reset();
  if (saved) {
    summary_->SetList(std::move(*saved));
    summary_->upDateView();
    // The rows are selected again after the view is rebuilt from the restored list.
    summary_->SelectRows(backupSelection_);
  }
  UpdateButtons();
}

bool SpecialPagesPDEkvq27::Mailbox() const {
  // The host's print settings are preferred; m_pSettings is used only when there is no callback
  // object.
  const PrintSettings* settings = m_pPDECallbackObj != nullptr ? m_pPDECallbackObj->printSettings() : m_pSettings;
  const std::optional<std::string> type = settings != nullptr ? settings->GetValue(keys::kPrintTypeTicketKey) : std::nullopt;
  // The print type is compared as the decimal text of kPrintTypeMailbox; a missing key means no
  // mailbox.
  return type && *type == std::to_string(keys::kPrintTypeMailbox);
}

bool SpecialPagesPDEkvq27::LoadValues() {
  const bool loaded = PrintPanelEMF::LoadValues();
  // A reload discards the undo copy, since it belongs to the list being replaced.
  backup_.reset();
  if (summary_ == nullptr) return loaded;
  const PrintSettings* settings = m_pPDECallbackObj != nullptr ? m_pPDECallbackObj->printSettings() : m_pSettings;
  // Without print settings the summary starts with an empty list.
  summary_->SetList(settings != nullptr ? ReadRecords(*settings) : SpecialPageList());
  summary_->SetStatus(kSummaryIdle);
  summary_->upDateView();
  return loaded;
}

void SpecialPagesPDEkvq27::WriteValues() {
  PrintPanelEMF::WriteValues();
  PrintSettings* settings = m_pPDECallbackObj != nullptr ? m_pPDECallbackObj->printSettings() : m_pSettings;
  if (settings == nullptr || summary_ == nullptr) return;
  PageFormat* format = m_pPDECallbackObj != nullptr ? m_pPDECallbackObj->pageFormat() : nullptr;
  // Writes without the lock; the mailbox check decides whether item values are written or blanked.
  pagespde::SetValueToTicket(summary_->List(), GetCurrentPPD(), format, Mailbox(), settings, false);
}

// Every save writes the list, also right after a print.
bool SpecialPagesPDEkvq27::saveValuesAndReturnError() {
  // On the first save the panel is opened in simulation so that its controls exist before
  // WriteValues reads the summary.
  if (firstInit_) SimulationOpenPDE();
  WriteValues();
  writtenByPrint_ = false;
  return true;
}

std::vector<std::unique_ptr<api::Panel>> SpecialPagesPDEPluginkvq27::PanelsFor(api::HostCallback* host,
                                                                              ppd_file_t* ppd,
                                                                              const Bundle* bundle) {
  std::vector<std::unique_ptr<api::Panel>> panels;
  const ppd_attr_t* attr = ppd != nullptr ? ppdFindAttr(ppd, kVariantAttribute, nullptr) : nullptr;
  // A PPD without the variant attribute gives no panel.
  if (attr == nullptr || attr->value == nullptr) return panels;
  // The attribute value supplies the layout name at index 0 and the help suffix at index 1.
  PagesVariant variant{GetAppResourceName(attr->value, 0), GetAppResourceName(attr->value, 1)};
  // The panel is offered only when both its layout and its help page are in the bundle, so a
  // variant without them gives no panel.
  if (!bundle->HasResource("Interface", variant.LayoutName(), "ui") ||
      !bundle->HasResource("Help", variant.HelpPage(), "htm"))
    return panels;
  panels.push_back(std::make_unique<SpecialPagesPDEkvq27>(host, bundle, std::move(variant)));
  return panels;
}

}  // namespace kq::pde::pagespde
