/*
 * Converts between in-memory RGBA images (4 bytes per pixel, rows top to bottom) and BMP, PNG and
 * JPEG bytes. BMP is parsed and written by hand, PNG goes through libpng's simplified png_image
 * API, and JPEG goes through libjpeg with a setjmp-based error exit. Each decoder checks
 * dimensions with ImageSizeAcceptable before it allocates pixels, and each encoder checks
 * dimensions and buffer length first. StandardImageIO reads a whole file, picks the decoder from
 * its leading magic bytes, and maps an ImageType to an encoder.
 */
#include "pde/platform/images.h"

#include <climits>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include <jpeglib.h>
#include <png.h>

namespace kq::pde {

// Both sides must be non-zero and within kMaxImageSide, and the area within kMaxImagePixels; the
// 64-bit product cannot overflow for 32-bit sides.
bool ImageSizeAcceptable(uint64_t width, uint64_t height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height <= kMaxImagePixels;
}

// ---- BMP -------------------------------------------------------------------

namespace {

// Little-endian read; the caller must already know that pos+3 lies inside `d`.
uint32_t Dword(const std::vector<uint8_t>& d, size_t pos) {
  return static_cast<uint32_t>(d[pos]) | (static_cast<uint32_t>(d[pos + 1]) << 8) |
         (static_cast<uint32_t>(d[pos + 2]) << 16) | (static_cast<uint32_t>(d[pos + 3]) << 24);
}

uint16_t Word(const std::vector<uint8_t>& d, size_t pos) {
  return static_cast<uint16_t>(d[pos] | (d[pos + 1] << 8));
}

// Little-endian write into a buffer that is already sized.
void PutDword(std::vector<uint8_t>& d, size_t pos, uint32_t v) {
  for (int i = 0; i < 4; ++i) d[pos + i] = static_cast<uint8_t>(v >> (8 * i));
}

void PutWord(std::vector<uint8_t>& d, size_t pos, uint16_t v) {
  d[pos] = static_cast<uint8_t>(v);
  d[pos + 1] = static_cast<uint8_t>(v >> 8);
}

// A channel described by a bit mask: where it starts and how wide it is.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  int bits = 0;
  // Scales the field to 8 bits: wider fields keep their top 8 bits, narrower ones stretch
  // linearly. For example, 5-bit 31 gives 31*255/31 = 255 and 16 gives 131. A zero mask returns
  // `absent`.
  uint8_t Read(uint32_t pixel, uint8_t absent) const {
    if (mask == 0) return absent;
    const uint32_t v = (pixel & mask) >> shift;
    if (bits >= 8) return static_cast<uint8_t>(v >> (bits - 8));
    const uint32_t max = (1u << bits) - 1;
    return static_cast<uint8_t>(v * 255 / max);
  }
};

// shift is the lowest set bit and bits the length of the contiguous run above it: 0x0000F800 gives
// shift 11, bits 5. Bits past a gap in the mask are ignored.
Channel ChannelOf(uint32_t mask) {
  Channel c;
  c.mask = mask;
  if (mask == 0) return c;
  while (((mask >> c.shift) & 1) == 0) ++c.shift;
  while (c.shift + c.bits < 32 && ((mask >> (c.shift + c.bits)) & 1) != 0) ++c.bits;
  return c;
}

}  // namespace

// Accepts uncompressed 1, 4, 8, 24 and 32 bpp with a header of at least 40 bytes, plus 32 bpp
// BI_BITFIELDS. Bottom-up files are flipped, and `image` is left unchanged on any failure.
bool DecodeBmp(const std::vector<uint8_t>& d, Image* image) {
  if (image == nullptr || d.size() < 54 || d[0] != 'B' || d[1] != 'M') return false;
  const uint64_t offset = Dword(d, 10);
  const uint64_t headerSize = Dword(d, 14);
  if (headerSize < 40 || 14 + headerSize > d.size()) return false;
  const int32_t width = static_cast<int32_t>(Dword(d, 18));
  const int32_t rawHeight = static_cast<int32_t>(Dword(d, 22));
  const uint16_t bpp = Word(d, 28);
  const uint32_t compression = Dword(d, 30);
  // INT32_MIN is refused because negating it would overflow.
  if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) return false;
  const bool topDown = rawHeight < 0;
  const uint32_t height = static_cast<uint32_t>(topDown ? -rawHeight : rawHeight);
  if (!ImageSizeAcceptable(static_cast<uint64_t>(width), height)) return false;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;

  Channel red = ChannelOf(0x00FF0000), green = ChannelOf(0x0000FF00), blue = ChannelOf(0x000000FF);
  Channel alpha = ChannelOf(0xFF000000);
  // The default masks give BGRA byte order inside each little-endian dword.
  if (compression == 3 && bpp == 32) {  // bit fields follow the 40-byte header part
    if (d.size() < 66) return false;
    red = ChannelOf(Dword(d, 54));
    green = ChannelOf(Dword(d, 58));
    blue = ChannelOf(Dword(d, 62));
    // The alpha mask is read only from a header of at least 56 bytes; otherwise alpha reads as
    // 255.
    alpha = headerSize >= 56 && d.size() >= 70 ? ChannelOf(Dword(d, 66)) : Channel{};
  } else if (compression != 0) {
    return false;  // run-length and embedded formats are not read
  }

  std::vector<uint8_t> palette;  // 4 bytes per entry: blue, green, red, unused
  if (bpp <= 8) {
    uint64_t colours = Dword(d, 46);
    // A zero or too-large count means the full 2^bpp table, such as 256 entries at 8 bpp; the
    // table must fit both the file and the space before the pixels.
    if (colours == 0 || colours > (1u << bpp)) colours = 1u << bpp;
    const uint64_t start = 14 + headerSize;
    if (start + colours * 4 > d.size() || start + colours * 4 > offset) return false;
    palette.assign(d.begin() + static_cast<ptrdiff_t>(start),
                   d.begin() + static_cast<ptrdiff_t>(start + colours * 4));
  }

  // Rows are padded to whole dwords: width 3 at 24 bpp gives (72+31)/32*4 = 12 bytes.
  const uint64_t stride = (static_cast<uint64_t>(width) * bpp + 31) / 32 * 4;
  // The subtraction keeps offset plus pixel area from overflowing while proving that every row
  // lies inside `d`.
  if (offset < 14 + headerSize || offset > d.size() || stride * height > d.size() - offset) return false;

  Image out;
  out.width = static_cast<uint32_t>(width);
  out.height = height;
  out.rgba.assign(static_cast<size_t>(out.width) * height * 4, 0);
  bool anyAlpha = false;
  for (uint32_t y = 0; y < height; ++y) {
    // Bottom-up files store the last row first.
    const uint32_t sourceRow = topDown ? y : height - 1 - y;
    const uint8_t* row = d.data() + offset + stride * sourceRow;
    uint8_t* dst = out.rgba.data() + static_cast<size_t>(y) * out.width * 4;
    for (uint32_t x = 0; x < out.width; ++x, dst += 4) {
      if (bpp <= 8) {
        const uint32_t bitPos = x * bpp;
        const uint32_t byte = row[bitPos / 8];
        // Indexed pixels are packed from the high bits: at 4 bpp, pixel 0 is the high nibble.
        const uint32_t index = (byte >> (8 - bpp - bitPos % 8)) & ((1u << bpp) - 1);
        // An index past a short palette becomes black instead of reading out of range.
        if (static_cast<size_t>(index) * 4 + 4 > palette.size()) {
          dst[0] = dst[1] = dst[2] = 0;
        } else {
          dst[0] = palette[index * 4 + 2];
          dst[1] = palette[index * 4 + 1];
          dst[2] = palette[index * 4];
        }
        dst[3] = 255;
      } else if (bpp == 24) {
        dst[0] = row[x * 3 + 2];
        dst[1] = row[x * 3 + 1];
        dst[2] = row[x * 3];
        dst[3] = 255;
      } else {
        const uint32_t p = static_cast<uint32_t>(row[x * 4]) | (static_cast<uint32_t>(row[x * 4 + 1]) << 8) |
                           (static_cast<uint32_t>(row[x * 4 + 2]) << 16) |
                           (static_cast<uint32_t>(row[x * 4 + 3]) << 24);
        dst[0] = red.Read(p, 0);
        dst[1] = green.Read(p, 0);
        dst[2] = blue.Read(p, 0);
        dst[3] = alpha.Read(p, 255);
        anyAlpha = anyAlpha || dst[3] != 0;
      }
    }
  }
  // A 32-bit image whose fourth bytes are all zero carries no alpha at all.
  if (bpp == 32 && !anyAlpha) {
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  }
  *image = std::move(out);
  return true;
}

// Writes an uncompressed 32 bpp BMP with a 40-byte header and BGRA pixels, always 54 +
// 4*width*height bytes long.
bool EncodeBmpTopDown32(const Image& image, std::vector<uint8_t>* data) {
  if (data == nullptr || !ImageSizeAcceptable(image.width, image.height) ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    return false;
  }
  const uint64_t pixels = static_cast<uint64_t>(image.width) * image.height * 4;
  std::vector<uint8_t>& d = *data;
  d.assign(54 + pixels, 0);
  d[0] = 'B';
  d[1] = 'M';
  PutDword(d, 2, static_cast<uint32_t>(d.size()));
  PutDword(d, 10, 54);
  PutDword(d, 14, 40);
  PutDword(d, 18, image.width);
  // A negative height marks top-down rows, so pixels are copied in order.
  PutDword(d, 22, static_cast<uint32_t>(-static_cast<int32_t>(image.height)));
  PutWord(d, 26, 1);
  PutWord(d, 28, 32);
  PutDword(d, 30, 0);
  PutDword(d, 34, static_cast<uint32_t>(pixels));
  // 2835 pixels per metre is about 72 dpi.
  PutDword(d, 38, 2835);
  PutDword(d, 42, 2835);
  uint8_t* dst = d.data() + 54;
  for (size_t i = 0; i < image.rgba.size(); i += 4, dst += 4) {
    dst[0] = image.rgba[i + 2];
    dst[1] = image.rgba[i + 1];
    dst[2] = image.rgba[i];
    dst[3] = image.rgba[i + 3];
  }
  return true;
}

// ---- PNG -------------------------------------------------------------------

bool DecodePng(const std::vector<uint8_t>& data, Image* image) {
  if (image == nullptr || data.empty()) return false;
  png_image png;
  // The simplified API needs a zeroed png_image with its version set before the first call.
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data.data(), data.size())) return false;
  // The size is checked after the header and before allocation; png_image_free releases the reader
  // state.
  if (!ImageSizeAcceptable(png.width, png.height)) {
    png_image_free(&png);
    return false;
  }
  // Asking for RGBA makes libpng convert any colour type, including palette and grey, to 8-bit
  // RGBA.
  png.format = PNG_FORMAT_RGBA;
  Image out;
  out.width = png.width;
  out.height = png.height;
  out.rgba.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, out.rgba.data(), 0, nullptr)) {
    png_image_free(&png);
    return false;
  }
  *image = std::move(out);
  return true;
}

// First pass with a null buffer asks libpng for the size, the second writes into that much, and
// the final resize keeps only the bytes written.
bool EncodePng(const Image& image, std::vector<uint8_t>* data) {
  if (data == nullptr || !ImageSizeAcceptable(image.width, image.height) ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    return false;
  }
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = image.width;
  png.height = image.height;
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.rgba.data(), 0, nullptr)) return false;
  data->assign(size, 0);
  if (!png_image_write_to_memory(&png, data->data(), &size, 0, image.rgba.data(), 0, nullptr)) {
    data->clear();
    return false;
  }
  data->resize(size);
  return true;
}

// ---- JPEG ------------------------------------------------------------------

namespace {

// jpeg_error_mgr comes first, so libjpeg's err pointer can be cast back to reach the jump buffer.
struct JpegError {
  jpeg_error_mgr manager;
  jmp_buf jump;
};

// Replaces libjpeg's default error exit, which would end the process, with a jump back to the
// caller's setjmp.
void JpegFail(j_common_ptr info) {
  longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Drops warnings and trace messages.
void JpegQuiet(j_common_ptr, int) {}

// Decompresses into `rgb` (3 bytes per pixel); `rgb` is sized only after the
// header was checked. No object with a destructor is created after setjmp.
bool JpegToRgb(const std::vector<uint8_t>& data, uint32_t* width, uint32_t* height,
               std::vector<uint8_t>* rgb) {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegFail;
  error.manager.emit_message = JpegQuiet;
  // Reached again through JpegFail after any libjpeg error; destroying releases what libjpeg
  // allocated.
  if (setjmp(error.jump) != 0) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK ||
      !ImageSizeAcceptable(info.image_width, info.image_height)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  // Requests 3-component RGB; the check below rejects output of any other shape or size.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  if (info.output_components != 3 || info.output_width != info.image_width ||
      info.output_height != info.image_height) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  *width = info.output_width;
  *height = info.output_height;
  rgb->resize(static_cast<size_t>(*width) * *height * 3);
  while (info.output_scanline < info.output_height) {
    // Each scanline is decoded straight into its row of `rgb`.
    JSAMPROW row = rgb->data() + static_cast<size_t>(info.output_scanline) * *width * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

// Compresses RGB rows into a buffer that libjpeg allocates with malloc.
bool RgbToJpeg(const std::vector<uint8_t>& rgb, uint32_t width, uint32_t height, int quality,
               unsigned char** buffer, unsigned long* size) {
  jpeg_compress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegFail;
  error.manager.emit_message = JpegQuiet;
  if (setjmp(error.jump) != 0) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  // libjpeg allocates and grows `*buffer` itself, and the caller frees it even on failure.
  jpeg_mem_dest(&info, buffer, size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  // TRUE limits the quantisation tables to baseline values.
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // libjpeg's row type is non-const, but the rows are only read.
    JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + static_cast<size_t>(info.next_scanline) * width * 3);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

// Expands RGB to RGBA with opaque alpha; `image` is written only on success.
bool DecodeJpeg(const std::vector<uint8_t>& data, Image* image) {
  if (image == nullptr || data.empty()) return false;
  uint32_t width = 0, height = 0;
  std::vector<uint8_t> rgb;
  if (!JpegToRgb(data, &width, &height, &rgb)) return false;
  Image out;
  out.width = width;
  out.height = height;
  out.rgba.resize(static_cast<size_t>(width) * height * 4);
  // p steps 3 source bytes and q steps 4 destination bytes.
  for (size_t p = 0, q = 0; p < rgb.size(); p += 3, q += 4) {
    out.rgba[q] = rgb[p];
    out.rgba[q + 1] = rgb[p + 1];
    out.rgba[q + 2] = rgb[p + 2];
    out.rgba[q + 3] = 255;
  }
  *image = std::move(out);
  return true;
}

// Drops alpha without blending and passes `quality` to libjpeg unchanged.
bool EncodeJpeg(const Image& image, int quality, std::vector<uint8_t>* data) {
  if (data == nullptr || !ImageSizeAcceptable(image.width, image.height) ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    return false;
  }
  std::vector<uint8_t> rgb(static_cast<size_t>(image.width) * image.height * 3);
  for (size_t p = 0, q = 0; q < image.rgba.size(); p += 3, q += 4) {
    rgb[p] = image.rgba[q];
    rgb[p + 1] = image.rgba[q + 1];
    rgb[p + 2] = image.rgba[q + 2];
  }
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const bool ok = RgbToJpeg(rgb, image.width, image.height, quality, &buffer, &size);
  // Copies out of libjpeg's malloc buffer; free(nullptr) does nothing when no buffer was made.
  if (ok) data->assign(buffer, buffer + size);
  free(buffer);
  return ok;
}

// ---- File access -------------------------------------------------------------

namespace {

// Files over 256 MiB are refused before reading.
constexpr size_t kMaxImageFileSize = 256u * 1024 * 1024;

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* data) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // Empty files and a failed tellg (-1) are both refused here.
  if (size <= 0 || static_cast<uint64_t>(size) > kMaxImageFileSize) return false;
  in.seekg(0, std::ios::beg);
  data->resize(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(data->data()), size);
  // A short read fails the whole file.
  return in.gcount() == size;
}

}  // namespace

bool StandardImageIO::Read(const std::string& path, Image* image) const {
  std::vector<uint8_t> data;
  // Four bytes are the most that the signature tests below read.
  if (image == nullptr || !ReadWholeFile(path, &data) || data.size() < 4) return false;
  // Only the leading bytes choose the decoder; the extension of `path` plays no part.
  if (data[0] == 'B' && data[1] == 'M') return DecodeBmp(data, image);
  if (data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G') return DecodePng(data, image);
  if (data[0] == 0xFF && data[1] == 0xD8) return DecodeJpeg(data, image);
  return false;
}

bool StandardImageIO::Encode(const Image& image, ImageType type, std::vector<uint8_t>* data) const {
  switch (type) {
    case ImageType::kBmp: return EncodeBmpTopDown32(image, data);
    case ImageType::kPng: return EncodePng(image, data);
    // JPEG is always written at quality 90.
    case ImageType::kJpeg: return EncodeJpeg(image, 90, data);
    // Any other type fails without touching `data`.
    default: return false;
  }
}

}  // namespace kq::pde
