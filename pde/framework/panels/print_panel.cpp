/*
 * Implements the host-facing panel operations: naming, loading the view, reporting option keys,
 * opening, writing values on print or save, help and summaries. The extended constraint map is
 * obtained through the host callback's DialogConstraintMap with a builder that covers every option
 * of the PPD. SimulationOpenPDE does one-time set-up on its first run and refreshes values on
 * every run. shouldPrint and saveValuesAndReturnError share writtenByPrint_, so values written on
 * print are not written again by the save that follows.
 */
#include "pde/framework/panels/print_panel.h"

#include "pde/framework/util/help.h"
#include "pde/framework/util/localize.h"

namespace kq::pde {

std::shared_ptr<const XPPDMap> BuildDialogConstraintMap(ppd_file_t* ppd) {
  std::shared_ptr<XPPDMap> map(NewXPPDMap().release());
  // A null PPD gives an empty map, not a null pointer.
  if (ppd == nullptr) return map;
  PPDKeywordList keywords;
  // Every option of every group is listed, not only the options the panel shows.
  for (int g = 0; g < ppd->num_groups; ++g) {
    for (int o = 0; o < ppd->groups[g].num_options; ++o) keywords.emplace_back(ppd->groups[g].options[o].keyword);
  }
  // A constraint line gives a handful of entries; room for them up front
  // spares the rehashing while the map grows.
  if (ppd->num_consts > 0) map->reserve(static_cast<size_t>(ppd->num_consts) * 8);
  xSetxppd(ppd, map.get(), keywords);
  return map;
}

PrintPanelEMF::PrintPanelEMF(api::HostCallback* callback, const Bundle* bundle) {
  initWithCallback(callback);
  pdeBundleRef = bundle;
}

std::string PrintPanelEMF::panelName() {
  ppd_file_t* ppd = m_pPDECallbackObj != nullptr ? m_pPDECallbackObj->ppdFile() : nullptr;
  // The table name is recomputed on each call, but the "PDE Title" translation is made once and
  // then returned from thePDEName.
  LocalizeTableName = StringTableNameFromPPD(ppd);
  if (!thePDEName) thePDEName = TranslateOrMark(pdeBundleRef, "PDE Title", *LocalizeTableName);
  return *thePDEName;
}

bool PrintPanelEMF::panelView() {
  if (!viewLoaded_) {
    // The flag is set before loading, so a failed load is not retried; windowRef stays null and
    // each later call answers false.
    viewLoaded_ = true;
    windowRef = loadNibNamed(InterfaceName(), PanelWindowName());
  }
  return windowRef != nullptr;
}

// One map serves every panel: a panel asks it only about choices of the
// options it shows, and a constraint naming such an option enters a map
// whatever other options the map covers.
void PrintPanelEMF::EnsureConstraintMap() {
  ppd_file_t* ppd = m_pPDECallbackObj != nullptr ? m_pPDECallbackObj->ppdFile() : nullptr;
  // Without a PPD nothing is set. Once a map is held, it is not fetched again.
  if (ppd == nullptr || xppd != nullptr) return;
  // The builder is passed, not called here; it captures the PPD pointer by value, and the host
  // callback decides whether it runs.
  SetxppdPtr(m_pPDECallbackObj->DialogConstraintMap([ppd] { return BuildDialogConstraintMap(ppd); }));
}

std::vector<std::string> PrintPanelEMF::supportedPPDOptionKeys() {
  EnsureConstraintMap();
  return ShownPPDKeys();
}

bool PrintPanelEMF::SimulationOpenPDE() {
  ppd_file_t* ppd = m_pPDECallbackObj != nullptr ? m_pPDECallbackObj->ppdFile() : nullptr;
  // With no PPD there is nothing to open, and this counts as success.
  if (ppd == nullptr) return true;
  panelView();
  bool ok = true;
  if (firstInit_) {
    if (!LocalizeTableName) LocalizeTableName = StringTableNameFromPPD(ppd);
    EnsureConstraintMap();
    // The map is held here and set again after CreatePanel, so InitializeUserPane works with it
    // whatever CreatePanel does to the panel's pointer.
    std::shared_ptr<const XPPDMap> map = xppd;
    CreatePanel(windowRef);
    const PlatformServices& services = Services();
    // ok becomes false only when registration returns non-zero; without a help viewer it stays
    // true.
    if (services.helpViewer != nullptr) ok = RegisterMyHelpBook(pdeBundleRef, *services.helpViewer) == 0;
    SetxppdPtr(map);
    InitializeUserPane(pdeBundleRef, ppd);
  }
  SetCurrentPrintSettings(m_pPDECallbackObj->printSettings(), ppd, m_pPDECallbackObj,
                          m_pPDECallbackObj->printSession());
  // Initial data is loaded only on the first open. Later opens re-read the PPD conflicts instead,
  // after the values are shown.
  if (firstInit_) SetUIDataToIniData();
  LoadValues();
  SetCurrentValueToUI();
  if (!firstInit_) UpdateConflictsPanelControlFromPPD(ppd);
  firstInit_ = false;
  return ok;
}

void PrintPanelEMF::WriteValues() {
  // Without a host callback the panel's own settings are written.
  PrintSettings* settings = m_pPDECallbackObj != nullptr ? m_pPDECallbackObj->printSettings() : m_pSettings;
  SetValueToTicket(settings, false, EncryptedTags());
}

bool PrintPanelEMF::shouldPrint() {
  // If print comes before any open, the full opening sequence runs first so there are values to
  // write.
  if (firstInit_) SimulationOpenPDE();
  if (windowRef != nullptr) SetValueFromUIToControl();
  WriteValues();
  writtenByPrint_ = true;
  return true;
}

bool PrintPanelEMF::saveValuesAndReturnError() {
  if (windowRef != nullptr) SetValueFromUIToControl();
  // The save right after a print skips the second write and clears the flag. So print then save
  // writes once, and a save on its own writes.
  if (!writtenByPrint_) WriteValues();
  writtenByPrint_ = false;
  return true;
}

bool PrintPanelEMF::shouldShowHelp() {
  // Answers true, leaving help to the host, when there is no help button, its tag is negative or
  // no page is set.
  if (!buttons_ || buttons_->help.tag < 0 || buttons_->helpPage == nullptr) return true;
  return !ShowHelp(buttons_->helpPage);
}

std::optional<api::SummaryInfo> PrintPanelEMF::summaryInfo() {
  api::SummaryInfo summary;
  GetSummaryText(summary);
  return summary;
}

}  // namespace kq::pde
