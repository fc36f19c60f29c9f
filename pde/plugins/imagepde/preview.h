// The colour balance preview: three columns (low, mid, high) of seven cells
// that fill from the bottom as the density of their range grows, in the
// colours of the chosen target colour.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "pde/api/drawing.h"
#include "pde/framework/controls/base_control.h"

namespace kq::pde::imagepde {

inline constexpr int kPreviewColumns = 3;
inline constexpr int kPreviewRows = 7;
inline constexpr int kPreviewCellWidth = 53;
inline constexpr int kPreviewCellHeight = 16;
inline constexpr int kPreviewColumnX[kPreviewColumns] = {5, 111, 217};
inline constexpr int kPreviewRowPitch = 21;
inline constexpr int kPreviewMargin = 5;
inline constexpr int kPreviewWidth = 275;
inline constexpr int kPreviewHeight = 152;
inline constexpr int kPreviewMinValue = -3;
inline constexpr int kPreviewMaxValue = 3;

using Rgb = std::array<uint8_t, 3>;

// Column colours (low, mid, high) of each target colour, in the order black,
// cyan, magenta, yellow.
inline constexpr Rgb kPreviewColors[4][kPreviewColumns] = {
    {{{120, 120, 120}}, {{70, 70, 70}}, {{0, 0, 0}}},
    {{{164, 249, 249}}, {{0, 255, 255}}, {{48, 205, 205}}},
    {{{249, 164, 249}}, {{255, 0, 255}}, {{205, 30, 205}}},
    {{{249, 249, 164}}, {{255, 255, 0}}, {{205, 205, 48}}},
};

// The model of the preview: the three values of the target colour (a value
// outside -3 to +3 is ignored and the column keeps its last value).
class GradationModel {
 public:
  void SetTarget(int target);
  void SetValue(int column, int value);
  // The 21 cells: in each column the cells with row < value + 4 take the
  // column's colour, the others white; all white when `enabled` is false.
  std::vector<api::DrawnCell> Cells(bool enabled) const;

 private:
  int target_ = 0;
  std::array<int, kPreviewColumns> values_{};
};

// The preview as a control of the colour balance window: its widget is a
// view; `source` gives the target colour (0-3) and the three stepper values
// each time it draws.
class GradationPreview : public BaseControlEMF, public api::Drawing {
 public:
  struct Source {
    int target = 0;
    std::array<int, kPreviewColumns> values{};
  };
  void CreateControl(api::Widget* widget, std::function<Source()> source);
  void setTargetandAction() override {}

  int Width() const override { return kPreviewWidth; }
  int Height() const override { return kPreviewHeight; }
  std::vector<api::DrawnCell> Cells() const override;
  api::ControlView View() const override;

 private:
  std::function<Source()> source_;
  mutable GradationModel model_;
};

}  // namespace kq::pde::imagepde
