// The panel protocol: what the host asks of each panel a plug-in offers.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pde/api/window.h"

namespace kq::pde::api {

// Key under which a summary keeps its order list.
inline constexpr const char* kSummaryDisplayOrder = "Summary Display Order";

// A panel summary: entries from a title to its value text, and the titles in
// display order (the list kept under kSummaryDisplayOrder).
struct SummaryInfo {
  std::map<std::string, std::string> entries;
  std::vector<std::string> order;
};

class Panel : public WindowView {
 public:
  // The translated panel title, made once.
  virtual std::string panelName() = 0;
  // The panel's constant kind.
  virtual std::string panelKind() = 0;
  // Loads the interface description once; true when the panel has a view.
  virtual bool panelView() = 0;
  // Creates the extended constraint map; the PPD keywords the panel shows.
  virtual std::vector<std::string> supportedPPDOptionKeys() = 0;
  virtual void willShow() = 0;
  virtual bool shouldHide() = 0;
  virtual bool restoreValuesAndReturnError() = 0;
  virtual bool shouldPrint() = 0;
  virtual bool saveValuesAndReturnError() = 0;
  // The summary, or nothing for a panel that gives none.
  virtual std::optional<SummaryInfo> summaryInfo() = 0;
  virtual void PPDOptionKeyValueDidChange(std::string_view keyword, std::string_view choice) = 0;
  // False when the panel showed help itself.
  virtual bool shouldShowHelp() = 0;
  // The number the PPD's variant attribute selects, where the panel has one.
  virtual std::optional<int> PanelType() const { return std::nullopt; }
  // The product type found from the PPD's keywords, where the panel has one.
  virtual std::optional<int> ProductType() const { return std::nullopt; }
};

}  // namespace kq::pde::api
