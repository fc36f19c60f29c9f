#include "pde/framework/panels/print_panel.h"

#include "pde/framework/util/help.h"
#include "pde/framework/util/localize.h"

namespace kq::pde {
namespace {

struct CachedMap {
  ppd_file_t* ppd;
  PPDKeywordList keywords;
  std::weak_ptr<XPPDMap> map;
};

std::vector<CachedMap>& MapCache() {
  static std::vector<CachedMap> cache;
  return cache;
}

size_t& BuiltCount() {
  static size_t built = 0;
  return built;
}

}  // namespace

std::shared_ptr<XPPDMap> SharedConstraintMap(ppd_file_t* ppd, const PPDKeywordList& keywords) {
  std::vector<CachedMap>& cache = MapCache();
  std::erase_if(cache, [](const CachedMap& c) { return c.map.expired(); });
  for (const CachedMap& c : cache) {
    if (c.ppd == ppd && c.keywords == keywords) return c.map.lock();
  }
  std::shared_ptr<XPPDMap> map(NewXPPDMap().release());
  // A constraint line gives a handful of entries; room for them up front
  // spares the rehashing while the map grows.
  if (ppd != nullptr && ppd->num_consts > 0) map->reserve(static_cast<size_t>(ppd->num_consts) * 8);
  xSetxppd(ppd, map.get(), keywords);
  ++BuiltCount();
  cache.push_back({ppd, keywords, map});
  return map;
}

size_t ConstraintMapsBuilt() { return BuiltCount(); }

PrintPanelEMF::PrintPanelEMF(api::HostCallback* callback, const Bundle* bundle) {
  initWithCallback(callback);
  pdeBundleRef = bundle;
}

std::string PrintPanelEMF::panelName() {
  ppd_file_t* ppd = m_pPDECallbackObj != nullptr ? m_pPDECallbackObj->ppdFile() : nullptr;
  LocalizeTableName = StringTableNameFromPPD(ppd);
  if (!thePDEName) thePDEName = TranslateOrMark(pdeBundleRef, "PDE Title", *LocalizeTableName);
  return *thePDEName;
}

bool PrintPanelEMF::panelView() {
  if (!viewLoaded_) {
    viewLoaded_ = true;
    windowRef = loadNibNamed(InterfaceName(), PanelWindowName());
  }
  return windowRef != nullptr;
}

void PrintPanelEMF::EnsureConstraintMap() {
  ppd_file_t* ppd = m_pPDECallbackObj != nullptr ? m_pPDECallbackObj->ppdFile() : nullptr;
  if (ppd != nullptr && xppd == nullptr) SetxppdPtr(SharedConstraintMap(ppd, ConstraintKeywords()));
}

std::vector<std::string> PrintPanelEMF::supportedPPDOptionKeys() {
  EnsureConstraintMap();
  return ShownPPDKeys();
}

bool PrintPanelEMF::SimulationOpenPDE() {
  ppd_file_t* ppd = m_pPDECallbackObj != nullptr ? m_pPDECallbackObj->ppdFile() : nullptr;
  if (ppd == nullptr) return true;
  panelView();
  bool ok = true;
  if (firstInit_) {
    if (!LocalizeTableName) LocalizeTableName = StringTableNameFromPPD(ppd);
    EnsureConstraintMap();
    std::shared_ptr<XPPDMap> map = xppd;
    CreatePanel(windowRef);
    const PlatformServices& services = Services();
    if (services.helpViewer != nullptr) ok = RegisterMyHelpBook(pdeBundleRef, *services.helpViewer) == 0;
    SetxppdPtr(map);
    InitializeUserPane(pdeBundleRef, ppd);
  }
  SetCurrentPrintSettings(m_pPDECallbackObj->printSettings(), ppd, m_pPDECallbackObj,
                          m_pPDECallbackObj->printSession());
  if (firstInit_) SetUIDataToIniData();
  LoadValues();
  SetCurrentValueToUI();
  if (!firstInit_) UpdateConflictsPanelControlFromPPD(ppd);
  firstInit_ = false;
  return ok;
}

void PrintPanelEMF::WriteValues() {
  PrintSettings* settings = m_pPDECallbackObj != nullptr ? m_pPDECallbackObj->printSettings() : m_pSettings;
  SetValueToTicket(settings, false, EncryptedTags());
}

bool PrintPanelEMF::shouldPrint() {
  if (firstInit_) SimulationOpenPDE();
  if (windowRef != nullptr) SetValueFromUIToControl();
  WriteValues();
  writtenByPrint_ = true;
  return true;
}

bool PrintPanelEMF::saveValuesAndReturnError() {
  if (windowRef != nullptr) SetValueFromUIToControl();
  if (!writtenByPrint_) WriteValues();
  writtenByPrint_ = false;
  return true;
}

std::optional<api::SummaryInfo> PrintPanelEMF::summaryInfo() {
  api::SummaryInfo summary;
  GetSummaryText(summary);
  return summary;
}

}  // namespace kq::pde
