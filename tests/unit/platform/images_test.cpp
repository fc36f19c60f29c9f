// Picture files: BMP written and read here, PNG and JPEG through libpng and
// libjpeg; every size from a file is checked before it is used.
#include "pde/platform/images.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

namespace kq::pde {
namespace {

// Each byte varies with x or y, so a swapped channel, flipped row or shifted pixel changes the
// data. At x = 2, y = 1 the pixel is 80, 60, 3, 202; larger values wrap through uint8_t.
Image Sample(uint32_t w, uint32_t h) {
  Image img;
  img.width = w;
  img.height = h;
  for (uint32_t y = 0; y < h; ++y) {
    for (uint32_t x = 0; x < w; ++x) {
      img.rgba.push_back(static_cast<uint8_t>(x * 40));
      img.rgba.push_back(static_cast<uint8_t>(y * 60));
      img.rgba.push_back(static_cast<uint8_t>(x + y));
      img.rgba.push_back(static_cast<uint8_t>(200 + x));
    }
  }
  return img;
}

// Writes v little-endian, the byte order of BMP header fields: 54 becomes 54, 0, 0, 0. The vector
// must already hold pos + 4 bytes.
void PutDword(std::vector<uint8_t>& d, size_t pos, uint32_t v) {
  for (int i = 0; i < 4; ++i) d[pos + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A 3x2 image takes 54 header bytes plus 3 * 2 * 4 = 24 pixel bytes, 78 in all, the size stored at
// the start. The height is stored as -2 to mark rows written top down, and 2835 pixels per metre
// is 72 per inch.
TEST(ImagesTest, BmpIsWrittenTopDown32BitAt72Dpi) {
  const Image img = Sample(3, 2);
  std::vector<uint8_t> bmp;
  ASSERT_TRUE(EncodeBmpTopDown32(img, &bmp));
  ASSERT_EQ(bmp.size(), 54u + 3 * 2 * 4);
  const std::vector<uint8_t> header(bmp.begin(), bmp.begin() + 54);
  const std::vector<uint8_t> expected = {
      'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
      40, 0, 0, 0, 3, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF,  // size, width 3, height -2
      1, 0, 32, 0, 0, 0, 0, 0, 24, 0, 0, 0,             // planes, depth, no compression, image size
      0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0,               // 2835 per metre both ways
      0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(header, expected);
  // First pixel (top left) as blue, green, red, alpha.
  EXPECT_EQ(bmp[54], img.rgba[2]);
  EXPECT_EQ(bmp[55], img.rgba[1]);
  EXPECT_EQ(bmp[56], img.rgba[0]);
  EXPECT_EQ(bmp[57], img.rgba[3]);
  // Decoding the written file must return exactly the same RGBA bytes, alpha included.
  Image back;
  ASSERT_TRUE(DecodeBmp(bmp, &back));
  EXPECT_EQ(back.width, 3u);
  EXPECT_EQ(back.height, 2u);
  EXPECT_EQ(back.rgba, img.rgba);
}

TEST(ImagesTest, BottomUp24BitAndPaletteBmpsAreRead) {
  // 2x2, 24 bits, rows from the bottom, rows padded to 8 bytes.
  std::vector<uint8_t> bmp(54 + 16, 0);
  bmp[0] = 'B';
  bmp[1] = 'M';
  PutDword(bmp, 10, 54);
  PutDword(bmp, 14, 40);
  PutDword(bmp, 18, 2);
  PutDword(bmp, 22, 2);
  bmp[26] = 1;
  bmp[28] = 24;
  const uint8_t bottom[] = {1, 2, 3, 4, 5, 6, 0, 0};
  const uint8_t top[] = {7, 8, 9, 10, 11, 12, 0, 0};
  std::copy(bottom, bottom + 8, bmp.begin() + 54);
  std::copy(top, top + 8, bmp.begin() + 62);
  Image img;
  ASSERT_TRUE(DecodeBmp(bmp, &img));
  // The bottom row is stored first, so the decoder flips rows and the top row's 7..12 comes out
  // first. Each stored blue, green, red triple is reversed into red, green, blue, with alpha set
  // to 255.
  EXPECT_EQ(img.rgba, (std::vector<uint8_t>{9, 8, 7, 255, 12, 11, 10, 255, 3, 2, 1, 255, 6, 5, 4, 255}));

  // 1 bit per pixel with a two-colour palette: 0 black, 1 white.
  std::vector<uint8_t> mono(54 + 8 + 4, 0);
  mono[0] = 'B';
  mono[1] = 'M';
  // The pixels start at 62: the 54 header bytes plus two four-byte palette entries. Entry 0 stays
  // all zero, which is black.
  PutDword(mono, 10, 62);
  PutDword(mono, 14, 40);
  PutDword(mono, 18, 3);
  PutDword(mono, 22, 1);
  mono[26] = 1;
  mono[28] = 1;
  mono[58] = mono[59] = mono[60] = 255;  // palette entry 1
  mono[62] = 0xA0;                       // pixels 1, 0, 1
  ASSERT_TRUE(DecodeBmp(mono, &img));
  EXPECT_EQ(img.rgba, (std::vector<uint8_t>{255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255}));
}

// Each case overwrites one header field of a valid 4x4 file. Every one must make DecodeBmp fail
// rather than read past the data or build an oversized image.
TEST(ImagesTest, BmpHeadersThatLieAreRefused) {
  std::vector<uint8_t> good;
  ASSERT_TRUE(EncodeBmpTopDown32(Sample(4, 4), &good));
  struct Case {
    const char* what;
    size_t pos;
    uint32_t value;
  } cases[] = {
      {"width beyond the data", 18, 5},
      {"huge width", 18, 0x7FFFFFFF},
      {"negative width", 18, 0xFFFFFFFF},
      {"zero height", 22, 0},
      {"most negative height", 22, 0x80000000},
      {"huge height", 22, 100000},
      {"pixel offset past the end", 10, 0xFFFFFFF0},
      {"pixel offset inside the header", 10, 20},
      {"header size past the end", 14, 0xFFFFFF00},
      {"unknown depth", 28, 16},
      {"run-length compression", 30, 1},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bad = good;
    PutDword(bad, c.pos, c.value);
    if (c.pos == 28) bad[30] = bad[31] = 0;  // depth is a 16-bit field
    Image img;
    EXPECT_FALSE(DecodeBmp(bad, &img)) << c.what;
  }
  // Losing the last byte leaves the pixels one byte short, and stopping at 30 bytes cuts the info
  // header; both must be refused.
  std::vector<uint8_t> truncated(good.begin(), good.end() - 1);
  Image img;
  EXPECT_FALSE(DecodeBmp(truncated, &img));
  EXPECT_FALSE(DecodeBmp(std::vector<uint8_t>(good.begin(), good.begin() + 30), &img));
  // A palette that claims more colours than the data holds.
  std::vector<uint8_t> palette(54 + 4, 0);
  palette[0] = 'B';
  palette[1] = 'M';
  PutDword(palette, 10, 58);
  PutDword(palette, 14, 40);
  PutDword(palette, 18, 1);
  PutDword(palette, 22, 1);
  palette[28] = 8;
  // The field at 46 claims 256 colours, which needs 1024 palette bytes. The offset of 58 leaves
  // room for only one four-byte entry, and the file has no pixel bytes either.
  PutDword(palette, 46, 256);
  EXPECT_FALSE(DecodeBmp(palette, &img));
}

// The fixed seed and linear congruential step make all 3000 rounds repeat on every run. Whenever a
// damaged file does decode, the pixel buffer must match width * height * 4 exactly.
TEST(ImagesTest, RandomlyDamagedBmpHeadersNeverReadOutOfBounds) {
  std::vector<uint8_t> good;
  ASSERT_TRUE(EncodeBmpTopDown32(Sample(5, 3), &good));
  uint32_t seed = 12345;
  const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  const size_t fields[] = {10, 14, 18, 22, 28, 30, 46};
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> bad = good;
    for (int k = 0; k < 3; ++k) {
      // A field offset plus 0..3 picks any byte of that four-byte field.
      const size_t pos = fields[next() % 7] + next() % 4;
      bad[pos] = static_cast<uint8_t>(next() >> 16);
    }
    // In about one round in four the file is cut to a random shorter length, possibly zero.
    if (next() % 4 == 0) bad.resize(next() % bad.size());
    Image img;
    if (DecodeBmp(bad, &img)) {
      EXPECT_EQ(img.rgba.size(), static_cast<size_t>(img.width) * img.height * 4);
    }
  }
}

// PNG is lossless, so the bytes must come back exactly; png[1] checks the 'P' of the PNG
// signature.
TEST(ImagesTest, PngRoundTripsExactly) {
  const Image img = Sample(5, 3);
  std::vector<uint8_t> png;
  ASSERT_TRUE(EncodePng(img, &png));
  EXPECT_EQ(png[1], 'P');
  Image back;
  ASSERT_TRUE(DecodePng(png, &back));
  EXPECT_EQ(back.width, 5u);
  EXPECT_EQ(back.height, 3u);
  EXPECT_EQ(back.rgba, img.rgba);
}

// A single flat colour at quality 95 must survive JPEG within 4 per channel, and because alpha is
// compared too, 255 must come back as well.
TEST(ImagesTest, JpegRoundTripsClosely) {
  Image img;
  img.width = 16;
  img.height = 16;
  img.rgba.assign(16 * 16 * 4, 0);
  for (size_t i = 0; i < img.rgba.size(); i += 4) {
    img.rgba[i] = 200;
    img.rgba[i + 1] = 100;
    img.rgba[i + 2] = 50;
    img.rgba[i + 3] = 255;
  }
  std::vector<uint8_t> jpeg;
  ASSERT_TRUE(EncodeJpeg(img, 95, &jpeg));
  Image back;
  ASSERT_TRUE(DecodeJpeg(jpeg, &back));
  ASSERT_EQ(back.rgba.size(), img.rgba.size());
  for (size_t i = 0; i < img.rgba.size(); ++i) EXPECT_NEAR(back.rgba[i], img.rgba[i], 4) << i;
}

TEST(ImagesTest, DamagedOrOversizedPngAndJpegAreRefused) {
  // A well-formed PNG header announcing 100000 x 100000 pixels.
  const std::vector<uint8_t> hugePng = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00,
                                        0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x01, 0x86, 0xA0, 0x00, 0x01,
                                        0x86, 0xA0, 0x08, 0x06, 0x00, 0x00, 0x00, 0xA8, 0x52, 0x0B, 0xC8};
  Image img;
  EXPECT_FALSE(DecodePng(hugePng, &img));
  std::vector<uint8_t> png;
  ASSERT_TRUE(EncodePng(Sample(4, 4), &png));
  // Half of a valid PNG, and the first 20 bytes of a valid JPEG, must fail rather than yield a
  // partial image.
  EXPECT_FALSE(DecodePng(std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2), &img));
  std::vector<uint8_t> jpeg;
  ASSERT_TRUE(EncodeJpeg(Sample(8, 8), 80, &jpeg));
  EXPECT_FALSE(DecodeJpeg(std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 20), &img));
  EXPECT_FALSE(DecodeJpeg({0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0xFD, 0xE8, 0xFD, 0xE8, 0x03}, &img));
  // A side above kMaxImageSide or a zero side is refused. A square of kMaxImageSide on both sides
  // is refused too, though a kMaxImageSide by 1 strip passes.
  EXPECT_FALSE(ImageSizeAcceptable(kMaxImageSide + 1, 1));
  EXPECT_FALSE(ImageSizeAcceptable(kMaxImageSide, kMaxImageSide));
  EXPECT_FALSE(ImageSizeAcceptable(0, 5));
  EXPECT_TRUE(ImageSizeAcceptable(kMaxImageSide, 1));
}

// Every encoded form is written into the same extension-less temporary file, so Read has to tell
// the type from the bytes themselves.
TEST(ImagesTest, StandardImageIoReadsByContentAndWritesOnlyWhatItCan) {
  StandardImageIO io;
  const Image img = Sample(4, 2);
  char path[] = "/tmp/kq_img_XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  for (ImageType type : {ImageType::kBmp, ImageType::kPng, ImageType::kJpeg}) {
    std::vector<uint8_t> data;
    ASSERT_TRUE(io.Encode(img, type, &data));
    FILE* f = fopen(path, "wb");
    fwrite(data.data(), 1, data.size(), f);
    fclose(f);
    Image back;
    ASSERT_TRUE(io.Read(path, &back)) << static_cast<int>(type);
    EXPECT_EQ(back.width, 4u);
    EXPECT_EQ(back.height, 2u);
  }
  // Encoding to TIFF, GIF or JPEG 2000 is refused.
  for (ImageType type : {ImageType::kTiff, ImageType::kGif, ImageType::kJpeg2000}) {
    std::vector<uint8_t> data;
    EXPECT_FALSE(io.Encode(img, type, &data));
  }
  // Bytes that start like a GIF but are not a picture are refused, as is a path that does not
  // exist.
  FILE* f = fopen(path, "wb");
  fputs("GIF89a not really", f);
  fclose(f);
  Image back;
  EXPECT_FALSE(io.Read(path, &back));
  EXPECT_FALSE(io.Read("/nonexistent/picture.png", &back));
  unlink(path);
}

}  // namespace
}  // namespace kq::pde
