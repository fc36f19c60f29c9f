/*
 * Turns the three density values of one target colour into 21 cells for drawing. Each time
 * GradationPreview is asked for its cells, it first refreshes its model from the source callback,
 * so the drawing follows the current steppers.
 */
#include "preview.h"

namespace kq::pde::imagepde {

void GradationModel::SetTarget(int target) {
  // The target indexes the four rows of kPreviewColors, and any other value keeps the previous
  // target.
  if (target >= 0 && target < 4) target_ = target;
}

void GradationModel::SetValue(int column, int value) {
  if (column < 0 || column >= kPreviewColumns || value < kPreviewMinValue || value > kPreviewMaxValue) return;
  values_[static_cast<size_t>(column)] = value;
}

std::vector<api::DrawnCell> GradationModel::Cells(bool enabled) const {
  constexpr Rgb kWhite = {255, 255, 255};
  std::vector<api::DrawnCell> cells;
  for (int column = 0; column < kPreviewColumns; ++column) {
    // A value of -3 fills 1 cell, 0 fills 4, and +3 fills all 7.
    const int filled = values_[static_cast<size_t>(column)] + 4;
    for (int row = 0; row < kPreviewRows; ++row) {
      api::DrawnCell c;
      c.column = column;
      c.row = row;
      c.x = kPreviewColumnX[column];
      // Rows sit 21 apart, starting at y 5, so row 6 starts at 131 and ends at 147, inside the
      // height of 152.
      c.y = kPreviewMargin + kPreviewRowPitch * row;
      c.width = kPreviewCellWidth;
      c.height = kPreviewCellHeight;
      c.fill = enabled && row < filled ? kPreviewColors[target_][column] : kWhite;
      cells.push_back(c);
    }
  }
  return cells;
}

void GradationPreview::CreateControl(api::Widget* widget, std::function<Source()> source) {
  BaseControlEMF::CreateControl(widget);
  source_ = std::move(source);
}

std::vector<api::DrawnCell> GradationPreview::Cells() const {
  if (source_) {
    const Source s = source_();
    model_.SetTarget(s.target);
    for (int column = 0; column < kPreviewColumns; ++column) model_.SetValue(column, s.values[static_cast<size_t>(column)]);
  }
  // Without a widget, the preview is drawn as enabled.
  const bool enabled = ControlPtr == nullptr || ControlPtr->IsEnabled();
  return model_.Cells(enabled);
}

api::ControlView GradationPreview::View() const {
  api::ControlView v = BaseControlEMF::View();
  v.drawing = this;
  return v;
}

}  // namespace kq::pde::imagepde
