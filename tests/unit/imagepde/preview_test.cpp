// The colour balance preview through pde-host: the cells its view reports
// for the target colour's three steppers, and the PNG picture of them.
#include <gtest/gtest.h>

#include "host_run.h"
#include "pde/platform/images.h"

namespace imagetest {
namespace {

const std::vector<int> kWhite = {255, 255, 255};
const std::vector<int> kColumnX = {5, 111, 217};

// Filled cells of `column` in a view value.
int FilledCells(const json& view, int column) {
  int filled = 0;
  for (const json& c : view["value"]["cells"]) {
    if (c["column"] == column && c["fill"].get<std::vector<int>>() != kWhite) ++filled;
  }
  return filled;
}

TEST(Preview, FillsOneCellPerStepFromTheBottom) {
  const HostRun r = Host(kSamplePpd, "{\"open\": \"ImageOptionsKind\"}\n{\"press\": 110}\n{\"show\": true}\n"
                                 "{\"set\": 3101, \"value\": 1}\n{\"set\": 3102, \"value\": 2}\n"
                                 "{\"set\": 3601, \"value\": -3}\n{\"set\": 3621, \"value\": 3}\n{\"show\": true}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const json off = r.Control(0, 3000);
  ASSERT_EQ(off["kind"], "view");
  ASSERT_EQ(off["value"]["cells"].size(), 21u);
  for (int column = 0; column < 3; ++column) EXPECT_EQ(FilledCells(off, column), 0) << column;  // adjust is off

  const json on = r.Control(1, 3000);
  EXPECT_EQ(FilledCells(on, 0), 1);  // cyan low at -3
  EXPECT_EQ(FilledCells(on, 1), 4);  // cyan mid at 0
  EXPECT_EQ(FilledCells(on, 2), 7);  // cyan high at +3
  EXPECT_EQ(r.Control(1, 3501)["value"], "-3");  // a stepper shows its value in its field
  for (const json& c : on["value"]["cells"]) {
    const int column = c["column"];
    const int row = c["row"];
    EXPECT_EQ(c["width"], 53);
    EXPECT_EQ(c["height"], 16);
    EXPECT_EQ(c["x"], kColumnX[static_cast<size_t>(column)]);
    EXPECT_EQ(c["y"], 5 + 21 * row);
    if (column == 0 && row == 0) {
      EXPECT_EQ(c["fill"].get<std::vector<int>>(), (std::vector<int>{164, 249, 249}));
    }
    if (column == 2 && row == 6) {
      EXPECT_EQ(c["fill"].get<std::vector<int>>(), (std::vector<int>{48, 205, 205}));
    }
  }
}

TEST(Preview, PictureShowsTheFilledCells) {
  TempDir dir;
  const std::string png = dir.Path("preview.png");
  const HostRun r = Host(kSamplePpd, "{\"open\": \"ImageOptionsKind\"}\n{\"press\": 110}\n"
                                 "{\"set\": 3101, \"value\": 1}\n{\"set\": 3600, \"value\": -3}\n"
                                 "{\"set\": 3620, \"value\": 3}\n{\"picture\": 3000, \"file\": \"" + png + "\"}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  kq::pde::Image image;
  ASSERT_TRUE(kq::pde::StandardImageIO().Read(png, &image));
  ASSERT_EQ(image.width, 275u);
  ASSERT_EQ(image.height, 152u);
  // The middle pixel of the cell at column c, row `row` (rows count from the bottom).
  auto pixel = [&](int column, int row) {
    const int x = kColumnX[static_cast<size_t>(column)] + 26;
    const int y = 152 - (5 + 21 * row) - 8;
    const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + static_cast<size_t>(x)) * 4];
    return std::vector<int>{p[0], p[1], p[2]};
  };
  EXPECT_EQ(pixel(0, 0), (std::vector<int>{120, 120, 120}));  // black low at -3: the bottom cell only
  EXPECT_EQ(pixel(0, 1), kWhite);
  EXPECT_EQ(pixel(2, 6), (std::vector<int>{0, 0, 0}));  // black high at +3: up to the top
  EXPECT_EQ(pixel(1, 3), (std::vector<int>{70, 70, 70}));
  EXPECT_EQ(pixel(1, 4), kWhite);
  const uint8_t* corner = &image.rgba[0];
  EXPECT_EQ(corner[0], 0);  // the black frame
}

TEST(Preview, PictureOfSomethingElseIsAScriptError) {
  TempDir dir;
  const HostRun r = Host(kSamplePpd, "{\"open\": \"ImageOptionsKind\"}\n{\"picture\": 101, \"file\": \"" +
                                     dir.Path("x.png") + "\"}\n");
  EXPECT_EQ(r.status, 1);
}

}  // namespace
}  // namespace imagetest
