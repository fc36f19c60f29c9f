// A table: text columns with translated titles, rows of cell texts with a
// tooltip each, a multiple selection and a double-click. A change of the
// selection runs the change reactions (the update table of value 0); a
// double-click runs DoubleClickHandler on the current selection.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "pde/framework/controls/base_control.h"

namespace kq::pde {

class TableControlEMF : public BaseControlEMF {
 public:
  void CreateControl(api::Widget* widget, const TableIniData* ini, const ControlConstrainInfo* constrain,
                     const ControlAccessInfo* access, PreferenceScope user);
  // Gives the widget its columns: title keys and their translations (the
  // key itself where untranslated).
  bool InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) override;
  // Connects the selection change and the double-click.
  void setTargetandAction() override;
  void RequestControlAction() override { UIEventHandler(); }

  // Shows `rows` with one tooltip each; rows selected before stay selected
  // while they exist.
  void SetRows(std::vector<std::vector<std::string>> rows, std::vector<std::string> tooltips);
  // Selected rows, from 0, ascending.
  std::vector<int> SelectedRows() const;
  void SelectRows(std::vector<int> rows);
  int RowCount() const;

  // What a double-click does; plug-ins give it behaviour. YES.
  virtual bool DoubleClickHandler() { return true; }

 private:
  std::optional<TableIniData> ini_;
};

}  // namespace kq::pde
