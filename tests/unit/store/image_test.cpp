// BMP normalisation and image conversion, on hand-made bitmaps.
#include "pde/framework/util/image_convert.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "pde/platform/status.h"

namespace kq::pde {
namespace {

// Writes little-endian; the caller keeps pos + 4 within the vector.
void Put32(std::vector<uint8_t>& d, size_t pos, uint32_t v) {
  for (int i = 0; i < 4; ++i) d[pos + i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t Get32(const std::vector<uint8_t>& d, size_t pos) {
  // The top byte is widened to uint32_t before the 24-bit shift, since a byte of 0x80 or more
  // shifted as an int would reach the sign bit.
  return d[pos] | (d[pos + 1] << 8) | (d[pos + 2] << 16) | (static_cast<uint32_t>(d[pos + 3]) << 24);
}

// A BMP with a 40-byte info header, `extra` bytes (palette or masks) before
// the pixels, and the given rows (already padded).
std::vector<uint8_t> Bmp(int32_t width, int32_t height, uint16_t bpp, uint32_t res,
                         const std::vector<uint8_t>& extra, const std::vector<uint8_t>& pixels,
                         uint32_t compression = 0) {
  // 54 bytes are the 14-byte file header plus the 40-byte info header.
  std::vector<uint8_t> d(54, 0);
  d[0] = 'B';
  d[1] = 'M';
  // Offset 10 holds where the pixels start, just past the palette or masks.
  Put32(d, 10, static_cast<uint32_t>(54 + extra.size()));
  Put32(d, 14, 40);
  Put32(d, 18, static_cast<uint32_t>(width));
  // A negative height marks top-down rows.
  Put32(d, 22, static_cast<uint32_t>(height));
  d[26] = 1;
  // Only the low byte of the two-byte depth field is set; byte 29 stays zero.
  d[28] = static_cast<uint8_t>(bpp);
  Put32(d, 30, compression);
  Put32(d, 34, static_cast<uint32_t>(pixels.size()));
  // Resolutions are pixels per metre; 2835 is 72 dpi, 3780 is 96 dpi.
  Put32(d, 38, res);
  Put32(d, 42, res);
  d.insert(d.end(), extra.begin(), extra.end());
  d.insert(d.end(), pixels.begin(), pixels.end());
  // The file size at offset 2 is written last, once palette and pixels are in.
  Put32(d, 2, static_cast<uint32_t>(d.size()));
  return d;
}

std::vector<uint8_t> Pixels(const std::vector<uint8_t>& d) {
  // Takes the stated pixel offset at face value, so the image must be well formed.
  return std::vector<uint8_t>(d.begin() + Get32(d, 10), d.end());
}

// Each depth reuses two 4-byte rows, which fit one pixel at 1, 4, 8 or 24 bits; already bottom-up
// at 72 dpi, the image is returned byte for byte.
TEST(VerticalReverseTest, BottomUpAt72DpiIsLeftAlone) {
  for (uint16_t bpp : {1, 4, 8, 24}) {
    const std::vector<uint8_t> palette(bpp <= 8 ? 8 : 0, 0x11);
    const std::vector<uint8_t> original = Bmp(1, 2, bpp, 2835, palette, {1, 2, 3, 0, 4, 5, 6, 0});
    std::vector<uint8_t> d = original;
    EXPECT_EQ(VerticalReverse(&d), 0) << bpp;
    EXPECT_EQ(d, original) << bpp;
  }
}

// Height -2 becomes 2 and the two 8-byte rows swap, padding included.
TEST(VerticalReverseTest, TopDown24BitRowsAreReversed) {
  // 2 x 2 pixels, rows of 6 bytes padded to 8.
  std::vector<uint8_t> d = Bmp(2, -2, 24, 2835, {}, {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0});
  ASSERT_EQ(VerticalReverse(&d), 0);
  EXPECT_EQ(static_cast<int32_t>(Get32(d, 22)), 2);
  EXPECT_EQ(d[28], 24);
  EXPECT_EQ(Pixels(d), (std::vector<uint8_t>{7, 8, 9, 10, 11, 12, 0, 0, 1, 2, 3, 4, 5, 6, 0, 0}));
  EXPECT_EQ(Get32(d, 2), d.size());
}

// Alpha is dropped: 3 pixels of 4 bytes become 9 bytes padded to 12, the file shrinks to 54 + 24 =
// 78, and the resolution is set to 2835.
TEST(VerticalReverseTest, TopDown32BitBecomesBottomUp24BitWithPaddedRows) {
  // 3 x 2 pixels at 3780 per metre: blue, green, red, alpha.
  std::vector<uint8_t> d = Bmp(3, -2, 32, 3780, {},
                               {1, 2, 3, 0xA1, 4, 5, 6, 0xA2, 7, 8, 9, 0xA3,
                                11, 12, 13, 0xB1, 14, 15, 16, 0xB2, 17, 18, 19, 0xB3});
  ASSERT_EQ(VerticalReverse(&d), 0);
  // Rows of 9 bytes padded to 12; the former last row comes first.
  EXPECT_EQ(Pixels(d), (std::vector<uint8_t>{11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 0, 0,
                                             1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0}));
  EXPECT_EQ(d.size(), 54u + 24);
  EXPECT_EQ(Get32(d, 2), 78u);                        // file size
  EXPECT_EQ(static_cast<int32_t>(Get32(d, 22)), 2);   // bottom-up
  EXPECT_EQ(d[28], 24);                               // depth
  EXPECT_EQ(Get32(d, 34), 24u);                       // image size
  EXPECT_EQ(Get32(d, 38), 2835u);
  EXPECT_EQ(Get32(d, 42), 2835u);
}

// Bottom-up rows keep their order; each 4-byte pixel becomes 3 colour bytes plus one padding byte,
// so the alpha bytes 4 and 8 turn to 0.
TEST(VerticalReverseTest, BottomUp32BitKeepsItsRowOrder) {
  std::vector<uint8_t> d = Bmp(1, 2, 32, 2835, {}, {1, 2, 3, 4, 5, 6, 7, 8});
  ASSERT_EQ(VerticalReverse(&d), 0);
  EXPECT_EQ(static_cast<int32_t>(Get32(d, 22)), 2);
  EXPECT_EQ(Pixels(d), (std::vector<uint8_t>{1, 2, 3, 0, 5, 6, 7, 0}));
}

// The pixel offset stays 54 + 8 = 62 and the palette is copied unchanged while the rows swap.
TEST(VerticalReverseTest, PaletteSurvivesTheReversal) {
  const std::vector<uint8_t> palette = {0, 0, 0, 0, 255, 255, 255, 0};
  std::vector<uint8_t> d = Bmp(8, -2, 1, 2835, palette, {0xF0, 0, 0, 0, 0x0F, 0, 0, 0});
  ASSERT_EQ(VerticalReverse(&d), 0);
  EXPECT_EQ(Get32(d, 10), 62u);
  EXPECT_EQ(std::vector<uint8_t>(d.begin() + 54, d.begin() + 62), palette);
  EXPECT_EQ(Pixels(d), (std::vector<uint8_t>{0x0F, 0, 0, 0, 0xF0, 0, 0, 0}));
}

// Compression 3 is the bit-field form; masks in the usual order are converted to plain 24-bit and
// compression becomes 0, while swapped red and blue masks are refused.
TEST(VerticalReverseTest, BitFieldsOnlyInTheUsualOrder) {
  std::vector<uint8_t> masks(12);
  Put32(masks, 0, 0x00FF0000);
  Put32(masks, 4, 0x0000FF00);
  Put32(masks, 8, 0x000000FF);
  std::vector<uint8_t> d = Bmp(1, -1, 32, 2835, masks, {1, 2, 3, 4}, 3);
  ASSERT_EQ(VerticalReverse(&d), 0);
  EXPECT_EQ(Get32(d, 30), 0u);
  EXPECT_EQ(Pixels(d), (std::vector<uint8_t>{1, 2, 3, 0}));
  Put32(masks, 0, 0x000000FF);
  Put32(masks, 8, 0x00FF0000);
  std::vector<uint8_t> swapped = Bmp(1, -1, 32, 2835, masks, {1, 2, 3, 4}, 3);
  EXPECT_EQ(VerticalReverse(&swapped), kImageConversionFailed);
}

// Each case damages one field of a valid top-down 2 x 2 24-bit image. Width 3, for one, needs rows
// of 12 bytes, 24 in all, but only 16 follow.
TEST(VerticalReverseTest, RefusesWhatItCannotNormaliseSafely) {
  const std::vector<uint8_t> good = Bmp(2, -2, 24, 2835, {}, std::vector<uint8_t>(16, 1));
  struct Case {
    const char* what;
    size_t pos;
    uint32_t value;
    int result;
  } cases[] = {
      {"16 bits", 28, 16, kImageConversionFailed},
      {"48 bits", 28, 48, kImageConversionFailed},
      {"rows beyond the data", 18, 3, kImageConversionFailed},
      {"huge width", 18, 0x40000000, kImageConversionFailed},
      {"negative width", 18, 0xFFFFFFFE, kImageConversionFailed},
      {"most negative height", 22, 0x80000000, kImageConversionFailed},
      {"pixel offset past the end", 10, 1000, kImageConversionFailed},
      {"pixel offset inside the header", 10, 40, kImageConversionFailed},
      {"compressed", 30, 1, kImageConversionFailed},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> d = good;
    // The depth is written as one byte, matching how the helper builds that field.
    if (c.pos == 28) {
      d[28] = static_cast<uint8_t>(c.value);
    } else {
      Put32(d, c.pos, c.value);
    }
    const std::vector<uint8_t> before = d;
    EXPECT_EQ(VerticalReverse(&d), c.result) << c.what;
    // A refused image must come back unchanged, not half rewritten.
    EXPECT_EQ(d, before) << c.what;  // nothing changes on failure
  }
  std::vector<uint8_t> empty;
  // Empty or null input is a parameter error, while a header cut to 40 bytes is a conversion
  // failure.
  EXPECT_EQ(VerticalReverse(&empty), kParamErr);
  EXPECT_EQ(VerticalReverse(nullptr), kParamErr);
  std::vector<uint8_t> shortData(good.begin(), good.begin() + 40);
  EXPECT_EQ(VerticalReverse(&shortData), kImageConversionFailed);
}

TEST(VerticalReverseTest, RandomlyDamagedHeadersNeverReadOutOfBounds) {
  const std::vector<uint8_t> palette = {0, 0, 0, 0, 255, 255, 255, 0};
  const std::vector<std::vector<uint8_t>> seeds = {
      Bmp(3, -2, 32, 3780, {}, std::vector<uint8_t>(24, 7)),
      Bmp(8, -2, 1, 100, palette, std::vector<uint8_t>(8, 0x5A)),
      Bmp(2, 2, 24, 1, {}, std::vector<uint8_t>(16, 3)),
  };
  uint32_t seed = 777;
  // A linear congruential generator; unsigned wraparound makes the sequence the same on every run.
  const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  const size_t fields[] = {2, 10, 14, 18, 22, 28, 30, 38};
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> d = seeds[next() % seeds.size()];
    // Three random bytes of the header fields are overwritten; a quarter of the time the data is
    // also cut, possibly to nothing.
    for (int k = 0; k < 3; ++k) d[fields[next() % 8] + next() % 4] = static_cast<uint8_t>(next() >> 16);
    if (next() % 4 == 0) d.resize(next() % d.size());
    const std::vector<uint8_t> before = d;
    const int result = VerticalReverse(&d);
    // A bad read shows only as a crash or under a memory checker; the assertion covers rewritten
    // images, which must state their real length.
    if (result == 0 && d != before) {
      EXPECT_EQ(Get32(d, 2), d.size());  // a rewritten image states its true size
    }
  }
}

// Values go in little-endian; a write that would pass the end returns false and leaves the data
// unchanged, including a position so large that adding the width would wrap.
TEST(WriteValueTest, LittleEndianWithinBounds) {
  std::vector<uint8_t> d(6, 0);
  EXPECT_TRUE(WriteDword(d, 1, 0x11223344));
  EXPECT_TRUE(WriteWord(d, 4, 0xAABB));
  EXPECT_EQ(d, (std::vector<uint8_t>{0, 0x44, 0x33, 0x22, 0xBB, 0xAA}));
  EXPECT_FALSE(WriteDword(d, 3, 1));
  EXPECT_FALSE(WriteWord(d, 5, 1));
  EXPECT_FALSE(WriteDword(d, SIZE_MAX, 1));
  EXPECT_EQ(d, (std::vector<uint8_t>{0, 0x44, 0x33, 0x22, 0xBB, 0xAA}));
}

// Each test gets a fresh temporary folder with a 2 x 2 PNG: red, green, blue, then
// half-transparent white.
class ConvertImgTypeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the trailing X's in place, so a writable array is needed.
    char dir[] = "/tmp/kq_convert_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    source_ = dir_ + "/picture.png";
    Image img;
    img.width = 2;
    img.height = 2;
    img.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodePng(img, &png));
    std::ofstream(source_, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                   static_cast<std::streamsize>(png.size()));
  }
  void TearDown() override { (void)system(("rm -rf '" + dir_ + "'").c_str()); }
  static std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string dir_, source_;
  StandardImageIO io_;
};

// Type 1 writes a BMP and true adds the extension; rows of 6 bytes pad to 8, giving 54 + 16 bytes,
// and the half-transparent white comes out as plain white.
TEST_F(ConvertImgTypeTest, BmpOutputIsNormalisedAndGetsItsExtension) {
  std::string written;
  ASSERT_EQ(ConvertImgType(io_, source_, dir_ + "/out", 1, true, &written), 0);
  EXPECT_EQ(written, dir_ + "/out.bmp");
  const std::vector<uint8_t> d = ReadAll(written);
  ASSERT_EQ(d.size(), 54u + 16);
  EXPECT_EQ(static_cast<int32_t>(Get32(d, 22)), 2);
  EXPECT_EQ(d[28], 24);
  // Bottom row first: blue, then white; then the top row: red, green.
  EXPECT_EQ(Pixels(d), (std::vector<uint8_t>{255, 0, 0, 255, 255, 255, 0, 0,
                                             0, 0, 255, 0, 255, 0, 0, 0}));
}

// An extension already there is matched without regard to case; ".jpeg" is not taken as the
// extension for type 3, so ".jpg" is appended; false writes the path as given.
TEST_F(ConvertImgTypeTest, ExtensionRules) {
  std::string written;
  ASSERT_EQ(ConvertImgType(io_, source_, dir_ + "/OUT.BMP", 1, true, &written), 0);
  EXPECT_EQ(written, dir_ + "/OUT.BMP");
  ASSERT_EQ(ConvertImgType(io_, source_, dir_ + "/x.jpeg", 3, true, &written), 0);
  EXPECT_EQ(written, dir_ + "/x.jpeg.jpg");
  ASSERT_EQ(ConvertImgType(io_, source_, dir_ + "/plain", 4, false, &written), 0);
  EXPECT_EQ(written, dir_ + "/plain");
  // A point in a folder name is not an extension.
  ASSERT_EQ(mkdir((dir_ + "/a.b").c_str(), 0700), 0);
  ASSERT_EQ(ConvertImgType(io_, source_, dir_ + "/a.b/c", 4, true, &written), 0);
  EXPECT_EQ(written, dir_ + "/a.b/c.png");
}

// Empty paths and types outside 0 to 5 are parameter errors; a missing source, types 0, 2 and 5,
// and a folder that does not exist are conversion failures.
TEST_F(ConvertImgTypeTest, ResultCodes) {
  EXPECT_EQ(ConvertImgType(io_, "", dir_ + "/o", 1, false), kParamErr);
  EXPECT_EQ(ConvertImgType(io_, source_, "", 1, false), kParamErr);
  EXPECT_EQ(ConvertImgType(io_, source_, dir_ + "/o", 6, false), kParamErr);
  EXPECT_EQ(ConvertImgType(io_, source_, dir_ + "/o", -1, false), kParamErr);
  EXPECT_EQ(ConvertImgType(io_, dir_ + "/missing.png", dir_ + "/o", 1, false), kImageConversionFailed);
  for (int type : {0, 2, 5}) {
    EXPECT_EQ(ConvertImgType(io_, source_, dir_ + "/o", type, false), kImageConversionFailed) << type;
  }
  EXPECT_EQ(ConvertImgType(io_, source_, dir_ + "/no/such/dir/o", 1, false), kImageConversionFailed);
}

}  // namespace
}  // namespace kq::pde
