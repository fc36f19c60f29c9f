/*
 * Wraps a table widget with multiple selection. InitializeCtrl turns the record's column keys into
 * titled columns. setTargetandAction wires selection changes to RequestControlAction and
 * double-clicks to DoubleClickHandler. The row helpers pass straight through to the widget. When
 * there is no widget, every method does nothing or returns an empty result.
 */
#include "pde/framework/controls/table_control.h"

namespace kq::pde {

void TableControlEMF::CreateControl(api::Widget* widget, const TableIniData* ini,
                                    const ControlConstrainInfo* constrain, const ControlAccessInfo* access,
                                    PreferenceScope user) {
  BaseControlEMF::CreateControl(widget);
  SetRecords(constrain, access, user);
  if (ini != nullptr) ini_ = *ini;
}

bool TableControlEMF::InitializeCtrl(const Bundle* bundle, ppd_file_t* ppd) {
  BaseControlEMF::InitializeCtrl(bundle, ppd);
  if (!ini_ || ControlPtr == nullptr) return true;
  std::vector<api::TableColumn> columns;
  for (const char* key : ini_->columnKeys) {
    // A null key ends the column list, as it does for the pop-up's item keys.
    if (key == nullptr) break;
    // Each column keeps its key as well as its title; value_or uses the key as the title when it
    // has no translation.
    columns.push_back({key, Translate(key).value_or(key)});
  }
  ControlPtr->SetColumns(std::move(columns));
  return true;
}

void TableControlEMF::setTargetandAction() {
  if (ControlPtr == nullptr) return;
  // Both lambdas capture this, so they are valid only while this control object exists.
  ControlPtr->SetAction([this] { RequestControlAction(); });
  ControlPtr->SetDoubleAction([this] { DoubleClickHandler(); });
}

void TableControlEMF::SetRows(std::vector<std::vector<std::string>> rows, std::vector<std::string> tooltips) {
  if (ControlPtr != nullptr) ControlPtr->SetRows(std::move(rows), std::move(tooltips));
}

std::vector<int> TableControlEMF::SelectedRows() const {
  return ControlPtr != nullptr ? ControlPtr->SelectedRows() : std::vector<int>();
}

void TableControlEMF::SelectRows(std::vector<int> rows) {
  if (ControlPtr != nullptr) ControlPtr->SelectRows(std::move(rows));
}

int TableControlEMF::RowCount() const {
  // The count comes from the widget's rows, not from anything this object stores.
  return ControlPtr != nullptr ? static_cast<int>(ControlPtr->Rows().size()) : 0;
}

}  // namespace kq::pde
