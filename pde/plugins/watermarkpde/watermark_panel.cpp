/*
 * The print dialog's watermark panel. It builds the panel's controls and the editor window, keeps
 * the printer's WatermarkStore, and puts the chosen watermark into the print settings. List values
 * are 1 for "None" and k+2 for store record k. LoadValues reads the store once and refills the
 * list. The New, Edit and Delete buttons change the store through Store or DeleteWatermark and
 * mark it changed. shouldHide saves it. WriteValues turns the chosen record into ticket values and
 * keeps each picture's BMP copy in handOvers_ until the dialog hides.
 */
#include "watermark_panel.h"

#include "common/ticket/ticket_keys.h"
#include "pde/api/panel_kinds.h"
#include "pde/framework/controls/message_alert.h"
#include "pde/framework/util/localize.h"
#include "pde/plugins/watermarkpde/model/watermark_ticket.h"
#include "watermark_tags.h"

namespace kq::pde::watermarkpde {
namespace {

constexpr PreferenceScope kUser = PreferenceScope::CurrentUser;
// When no translation exists, the key itself is shown as the item.
constexpr const char* kNoneKey = "Watermark option None";
// The list holds "None" and at most 32 watermarks.
constexpr int kFullList = static_cast<int>(kMaxWatermarks) + 1;

constexpr const char* kOptionItems[] = {"Watermark Print in Foreground", "Watermark Print in Background"};
constexpr ListIniData kListIni = {0, 1, -1, {}};
constexpr ListIniData kOptionIni = {0, 1, -1, kOptionItems};
constexpr CheckBoxIniData kOnlyFirstIni = {0, 0, -1, "WM Print on Page 1 only String"};
// Each control is tied to the ticket key in its access info; the first-page box also names a
// reference key.
constexpr ControlAccessInfo kListAccess = {0, 0, keys::kWMARKNameTicket, nullptr};
constexpr ControlAccessInfo kOptionAccess = {0, 0, keys::kWMARKOptionsTicket, nullptr};
constexpr ControlAccessInfo kOnlyFirstAccess = {0, 0, keys::kWMARKOnlyFirstTicket,
                                                keys::kWMARKOnlyFirstCboxReference};
constexpr const char* kOkButton[] = {"Alert OK Btn"};

// These buttons are disabled by the rule made in CreatePanel while "None" is shown.
constexpr int32_t kEditAndDelete[] = {kEditButton, kDeleteButton};

// The bytes of a text of hexadecimal digit pairs, or nothing.
std::optional<std::string> FromHex(std::string_view hex) {
  // Digits of either case are accepted.
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // An odd length is rejected, so "447" fails while "4472" gives "Dr".
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int hi = digit(hex[i]);
    const int lo = digit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes += static_cast<char>(hi * 16 + lo);
  }
  return bytes;
}

}  // namespace

void WatermarkListCtrl::SetStore(const WatermarkStore* store, bool pictures) {
  store_ = store;
  pictures_ = pictures;
}

void WatermarkListCtrl::InitializeMenu(const Bundle*, ppd_file_t*) {
  if (ControlPtr == nullptr) return;
  ControlPtr->RemoveAllItems();
  // "None" is always the first item, even without a store.
  ControlPtr->AddItem(Translate(kNoneKey).value_or(kNoneKey));
  if (store_ == nullptr) return;
  int row = 1;
  for (const WatermarkRecord& r : store_->Records()) {
    ControlPtr->AddItem(r.name);
    // Widget rows count "None" as row 0. When pictures are not offered, picture watermarks stay
    // listed but cannot be chosen.
    if (!pictures_ && r.type == WatermarkType::Picture) ControlPtr->SetItemEnabled(row, false);
    ++row;
  }
}

bool WatermarkListCtrl::GetValueToPreset() {
  const std::optional<std::string> text = ReadTicketValue();
  if (!text || store_ == nullptr) return false;
  const std::optional<std::string> name = FromHex(*text);
  // The name is matched exactly. An empty, unreadable or unknown name selects "None", which is
  // value 1; the preset still counts as handled.
  const std::optional<size_t> index = name && !name->empty() ? store_->FindName(*name) : std::nullopt;
  SetDataValue(index ? static_cast<int32_t>(*index) + 2 : 1);
  return true;
}

bool WatermarkListCtrl::ConvertToTickectData(std::string* text) const {
  if (text == nullptr || !HasBlocks()) return false;
  const int32_t value = Value();
  // Any value outside the store writes an empty text, which is the ticket value for no watermark.
  const bool chosen = store_ != nullptr && value >= 2 && static_cast<size_t>(value - 2) < store_->Size();
  *text = chosen ? NameTicketValue(store_->Records()[static_cast<size_t>(value - 2)].name) : std::string();
  return true;
}

void WatermarkListCtrl::ShowPosition(int position) {
  // The shown position is read back into the control's value, so Value() and the ticket follow it.
  ShowValue(position);
  GetValueFromUI();
}

int WatermarkListCtrl::ShownPosition() const { return WidgetValue(); }

WatermarkPDEkvq27::WatermarkPDEkvq27(api::HostCallback* callback, const Bundle* bundle, WatermarkVariant variant)
    : PrintPanelEMF(callback, bundle), variant_(std::move(variant)), helpPage_(variant_.PanelHelpPage() + ".htm") {}

std::string WatermarkPDEkvq27::Kind() const { return api::kWaterMarkKind; }

std::string WatermarkPDEkvq27::Localized(const char* key) {
  // An untranslated key is shown as it is.
  return kq::pde::Translate(pdeBundleRef, key, GetLocalizeTableName()).value_or(key);
}

void WatermarkPDEkvq27::CreatePanel(InterfaceWindow* window) {
  BasePrintPanelEMF::CreatePanel(window);
  // The controls are built again for each window, so stale pointers are cleared first. A null
  // window leaves the panel without controls and without an editor.
  list_ = nullptr;
  option_ = nullptr;
  onlyFirst_ = nullptr;
  editor_ = nullptr;
  if (window == nullptr) return;

  constexpr std::pair<int, const char*> kTitles[] = {{kListTitle, "WM List Title Text"},
                                                     {kOptionTitle, "WM Option List Title Text"}};
  for (const auto& [tag, key] : kTitles) {
    auto title = std::make_unique<StaticTextEditControlEMF>();
    title->CreateControl(window->ViewWithTag(tag), nullptr, nullptr, nullptr, kUser, nullptr, key);
    RunTimeAddNewControl(std::move(title));
  }

  auto list = std::make_unique<WatermarkListCtrl>();
  list->CreateControl(window->ViewWithTag(kWatermarkList), &kListIni, nullptr, &kListAccess, kUser);
  // Picture watermarks are enabled only for product type 1.
  list->SetStore(&store_, variant_.ProductType() == 1);
  list->onChange = [this] { UpdateButtons(); };
  // list_ keeps a plain pointer after ownership moves to the panel.
  list_ = list.get();
  RunTimeAddNewControl(std::move(list));

  auto option = std::make_unique<PopupControlEMF>();
  option->CreateControl(window->ViewWithTag(kOptionList), &kOptionIni, nullptr, &kOptionAccess, kUser);
  option_ = option.get();
  RunTimeAddNewControl(std::move(option));

  auto onlyFirst = std::make_unique<CheckBoxEMF>();
  onlyFirst->CheckBox(window->ViewWithTag(kOnlyFirstCheck), &kOnlyFirstIni, nullptr, &kOnlyFirstAccess, kUser);
  onlyFirst_ = onlyFirst.get();
  RunTimeAddNewControl(std::move(onlyFirst));

  const struct {
    int tag;
    const char* key;
    void (WatermarkPDEkvq27::*run)();
  } kButtons[] = {{kNewButton, "WM New Watermark Btn", &WatermarkPDEkvq27::NewWatermark},
                  {kEditButton, "WM Edit Watermark Btn", &WatermarkPDEkvq27::EditWatermark},
                  {kDeleteButton, "WM Delete Watermark Btn", &WatermarkPDEkvq27::DeleteWatermark}};
  for (const auto& b : kButtons) {
    auto button = std::make_unique<PushButtonEMF>();
    // Each button calls its member function on this panel.
    button->CreateControl(window->ViewWithTag(b.tag), b.key, [this, run = b.run] { (this->*run)(); });
    RunTimeAddNewControl(std::move(button));
  }

  WindowButtonsData buttons;
  buttons.restore = {kRestoreButton, "WM Restore Btn"};
  buttons.help = {kHelpButton, "WM Help Btn"};
  // helpPage_ is a member, so the pointer passed here outlives this call.
  buttons.helpPage = helpPage_.c_str();
  AddWindowButtons(window, buttons);

  auto version = std::make_unique<VersionStringSTextEMF>();
  version->CreateControl(window->ViewWithTag(kVersionText), nullptr, true);
  RunTimeAddNewControl(std::move(version));

  // The rule is switched by UpdateButtons.
  none_ = AddRule(RuleEffect::Disable, kEditAndDelete);

  auto editor = std::make_unique<WatermarkEditWindow>();
  WatermarkEditWindow::Host host;
  host.page = [this] { return Page(); };
  // The editor checks name clashes against the live store; `except` keeps an edited watermark from
  // clashing with itself.
  host.nameTaken = [this](const std::string& name, std::optional<size_t> except) {
    return store_.FindName(name, except).has_value();
  };
  editor->Build(loadNibNamed(InterfaceName(), "WatermarkEdit"), variant_.ProductType(),
                variant_.EditorHelpPage() + ".htm", std::move(host));
  editor_ = editor.get();
  RunTimeAddNewWindow(std::move(editor));
}

bool WatermarkPDEkvq27::LoadValues() {
  // The store is read once per panel, so later loads keep the unsaved edits. Without a preferences
  // service it stays empty but still counts as read.
  if (!storeLoaded_) {
    if (const Preferences* prefs = Services().preferences)
      store_ = WatermarkStore::Load(*prefs, GetCurrentPrinterString());
    storeLoaded_ = true;
  }
  // The list is refilled on every load, after the store has been read.
  if (list_ != nullptr) list_->InitializeMenu(pdeBundleRef, GetCurrentPPD());
  return PrintPanelEMF::LoadValues();
}

bool WatermarkPDEkvq27::restoreValuesAndReturnError() {
  const bool ok = SimulationOpenPDE();
  UpdateButtons();
  return ok;
}

void WatermarkPDEkvq27::willShow() {
  PrintPanelEMF::willShow();
  UpdateButtons();
}

bool WatermarkPDEkvq27::shouldHide() {
  // The picture copies were made for a print of this dialog; the filter
  // draws no picture, so nothing reads them once the dialog hides.
  handOvers_.clear();
  // A store never read is not written: that would empty it.
  // An unchanged store is not written again: each list is a rewrite of the
  // preference file.
  if (storeLoaded_ && storeChanged_) {
    // The flag stays set when Save fails, so the next hide tries to save again.
    if (Preferences* prefs = Services().preferences) storeChanged_ = !store_.Save(*prefs, GetCurrentPrinterString());
  }
  return true;
}

bool WatermarkPDEkvq27::shouldPrint() {
  // Printing is refused when the callback has no print settings.
  if (m_pPDECallbackObj == nullptr || m_pPDECallbackObj->printSettings() == nullptr) return false;
  return PrintPanelEMF::shouldPrint();
}

PageFormat WatermarkPDEkvq27::Page() const {
  PageFormat page;
  const kq::pde::PageFormat* format = m_pPDECallbackObj != nullptr ? m_pPDECallbackObj->pageFormat() : nullptr;
  if (format == nullptr) return page;
  // The size comes from the unadjusted paper rectangle: left 0 and right 612 give a width of 612.
  const PaperRect paper = format->UnadjustedPaperRect();
  page.paperWidth = paper.right - paper.left;
  page.paperHeight = paper.bottom - paper.top;
  page.orientation = format->Orientation();
  return page;
}

void WatermarkPDEkvq27::WriteValues() {
  // The callback's settings are used first, otherwise the panel's own.
  PrintSettings* settings = m_pPDECallbackObj != nullptr ? m_pPDECallbackObj->printSettings() : m_pSettings;
  // Without a list this counts as "None", and nothing is added to the ticket.
  const int32_t position = list_ != nullptr ? list_->Value() : 1;
  if (settings != nullptr && position >= 2 && static_cast<size_t>(position - 2) < store_.Size()) {
    const WatermarkRecord& record = store_.Records()[static_cast<size_t>(position - 2)];
    static const HeadlessFonts kNoFonts;
    const Fonts* fonts = Services().fonts != nullptr ? Services().fonts : &kNoFonts;
    std::vector<TicketValue> values;
    if (record.type == WatermarkType::Text) {
      values = WatermarkTicketValues(record, Page(), *fonts);
    } else if (const ImageIO* images = Services().images) {
      // The picture goes with the job as a BMP copy; an unreadable picture
      // writes nothing and the job prints without it.
      const std::optional<Image> image = ReadPicture(record.imagePath, *images);
      // When the hand-over succeeds, the BMP file moves into handOvers_ and lives until the dialog
      // hides; otherwise this object deletes it as the block ends.
      TempFile bmp;
      if (image && WriteBmpHandOver(*image, *images, &bmp)) {
        const PictureHandOver handOver{bmp.Path(), static_cast<double>(image->width),
                                       static_cast<double>(image->height)};
        values = WatermarkTicketValues(record, Page(), *fonts, &handOver);
        handOvers_.push_back(std::move(bmp));
      }
    }
    // An empty list, from an unreadable picture or no image service, writes nothing.
    WriteWatermarkTicket(settings, values);
  }
  PrintPanelEMF::WriteValues();
}

void WatermarkPDEkvq27::UpdateButtons() {
  // Position 1 or below means "None" or no selection.
  if (list_ != nullptr && none_ != nullptr) none_->Set(list_->ShownPosition() <= 1);
}

void WatermarkPDEkvq27::NewWatermark() {
  if (list_ == nullptr || editor_ == nullptr) return;
  const api::Widget* widget = list_->GetControlPtr();
  // The count includes "None", so 33 items means 32 watermarks. An alert is shown instead of the
  // editor.
  if (widget != nullptr && widget->ItemCount() >= kFullList) {
    ShowMessageAlert(this, "Message115", {}, kOkButton);
    return;
  }
  // A cancelled editor returns nothing and the store stays as it was.
  if (const std::optional<WatermarkRecord> record = editor_->Edit(editor_->NewRecord(), std::nullopt))
    Store(*record, std::nullopt);
}

void WatermarkPDEkvq27::EditWatermark() {
  if (list_ == nullptr || editor_ == nullptr) return;
  const int position = list_->ShownPosition();
  // Positions that are not watermarks are ignored.
  if (position < 2 || static_cast<size_t>(position - 2) >= store_.Size()) return;
  const size_t index = static_cast<size_t>(position - 2);
  if (const std::optional<WatermarkRecord> record = editor_->Edit(store_.Records()[index], index))
    Store(*record, index);
}

void WatermarkPDEkvq27::Store(const WatermarkRecord& record, std::optional<size_t> edited) {
  const std::optional<size_t> stored = store_.Put(record, edited);
  // Only a successful Put marks the store for saving.
  storeChanged_ = storeChanged_ || stored.has_value();
  list_->InitializeMenu(pdeBundleRef, GetCurrentPPD());
  // A refused Put shows "None"; a stored record at index k shows as position k+2.
  list_->ShowPosition(stored ? static_cast<int>(*stored) + 2 : 1);
  UpdateButtons();
}

void WatermarkPDEkvq27::DeleteWatermark() {
  if (list_ == nullptr) return;
  const int position = list_->ShownPosition();
  // If nothing is removed, the list is left alone.
  if (position < 2 || !store_.Remove(static_cast<size_t>(position - 2))) return;
  storeChanged_ = true;
  // With three watermarks, deleting position 4 (the last) shows min(4, 3) = 3, the one before it.
  list_->InitializeMenu(pdeBundleRef, GetCurrentPPD());
  // The item that took the deleted one's place, else the one before it.
  list_->ShowPosition(std::min(position, static_cast<int>(store_.Size()) + 1));
  UpdateButtons();
}

void WatermarkPDEkvq27::RestoreDefaults() {
  PrintPanelEMF::RestoreDefaults();
  // After the defaults are restored, the list's value is read again from what the widget shows.
  if (list_ != nullptr) list_->GetValueFromUI();
  UpdateButtons();
  UpdateConflictsPanelControlFromPPD(GetCurrentPPD());
}

void WatermarkPDEkvq27::GetSummaryText(api::SummaryInfo& summary) {
  // Values are taken from the window only while it exists.
  if (windowRef != nullptr) SetValueFromUIToControl();
  auto shown = [](const PopupControlEMF* list) {
    const api::Widget* w = list != nullptr ? list->GetControlPtr() : nullptr;
    // The selected item's title, or an empty text when nothing is selected.
    return w != nullptr && w->SelectedRow() >= 0 ? w->ItemTitle(w->SelectedRow()) : std::string();
  };
  AddSummaryEntry(summary, Localized("WM List Title Text"), shown(list_));
  AddSummaryEntry(summary, Localized("WM Option List Title Text"), shown(option_));
  const bool first = onlyFirst_ != nullptr && onlyFirst_->Value() == 1;
  AddSummaryEntry(summary, Localized("WM Print on Page 1 only String"),
                  Localized(first ? "WM Summary On String" : "WM Summary Off String"));
}

std::vector<std::unique_ptr<api::Panel>> WatermarkPDEPlugInkvq27::PanelsFor(api::HostCallback* host, ppd_file_t* ppd,
                                                                           const Bundle* bundle) {
  std::vector<std::unique_ptr<api::Panel>> panels;
  std::optional<WatermarkVariant> variant = WatermarkVariantOf(ppd);
  // Without the PPD attribute, or without the variant's layout and help in the bundle, no panel is
  // made.
  if (!variant || !VariantAvailable(*bundle, *variant)) return panels;
  panels.push_back(std::make_unique<WatermarkPDEkvq27>(host, bundle, std::move(*variant)));
  return panels;
}

}  // namespace kq::pde::watermarkpde
