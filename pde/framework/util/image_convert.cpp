/*
 * Converts pictures between formats through ImageIO and normalises BMP output by rewriting its
 * header and pixel rows. ConvertImgType reads the source, encodes it to the chosen type, runs
 * VerticalReverse on BMP data, and writes the bytes to a newly created or truncated file.
 * VerticalReverse reads little-endian header fields at fixed offsets and checks every size against
 * the buffer. It then builds a fresh buffer with bottom-up rows, 24-bit pixels in place of 32-bit
 * ones and fixed resolutions, and swaps it in only on success.
 */
#include "pde/framework/util/image_convert.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <strings.h>

#include "pde/platform/status.h"

namespace kq::pde {
namespace {

// The caller must ensure that pos + 3 lies inside d. VerticalReverse reads below byte 54 only
// after its size check, and reads bytes 54 to 65 only after requiring offset >= 66 with offset <=
// d.size().
uint32_t ReadDword(const std::vector<uint8_t>& d, size_t pos) {
  return static_cast<uint32_t>(d[pos]) | (static_cast<uint32_t>(d[pos + 1]) << 8) |
         (static_cast<uint32_t>(d[pos + 2]) << 16) | (static_cast<uint32_t>(d[pos + 3]) << 24);
}

uint16_t ReadWord(const std::vector<uint8_t>& d, size_t pos) {
  return static_cast<uint16_t>(d[pos] | (d[pos + 1] << 8));
}

// 2835 pixels per metre is about 72 per inch (72 / 0.0254 ≈ 2834.6).
constexpr uint32_t kResolution72Dpi = 2835;  // pixels per metre

// Rows are padded to whole 32-bit words. Width 3 at 24 bits is 72 bits, and (72+31)/32*4 = 12
// bytes.
uint64_t RowBytes(uint64_t width, uint64_t bits) { return (width * bits + 31) / 32 * 4; }

}  // namespace

bool WriteDword(std::vector<uint8_t>& data, size_t pos, uint32_t value) {
  // Two comparisons, so that pos + 4 is never computed and cannot overflow.
  if (pos > data.size() || data.size() - pos < 4) return false;
  for (int i = 0; i < 4; ++i) data[pos + i] = static_cast<uint8_t>(value >> (8 * i));
  return true;
}

bool WriteWord(std::vector<uint8_t>& data, size_t pos, uint16_t value) {
  if (pos > data.size() || data.size() - pos < 2) return false;
  data[pos] = static_cast<uint8_t>(value);
  data[pos + 1] = static_cast<uint8_t>(value >> 8);
  return true;
}

int VerticalReverse(std::vector<uint8_t>* bmp) {
  if (bmp == nullptr || bmp->empty()) return kParamErr;
  std::vector<uint8_t>& d = *bmp;
  if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return kImageConversionFailed;

  const int32_t rawHeight = static_cast<int32_t>(ReadDword(d, 22));
  const uint16_t bpp = ReadWord(d, 28);
  const uint32_t xRes = ReadDword(d, 38);
  const uint32_t yRes = ReadDword(d, 42);
  const bool depthKept = bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24;
  // Data that is already normalised returns 0 without being touched.
  if (rawHeight > 0 && xRes == kResolution72Dpi && yRes == kResolution72Dpi && depthKept) return 0;
  if (!depthKept && bpp != 32) return kImageConversionFailed;

  // Every size and offset is checked against the data before it is used.
  const int32_t width = static_cast<int32_t>(ReadDword(d, 18));
  const uint32_t offset = ReadDword(d, 10);
  const uint32_t headerSize = ReadDword(d, 14);
  const uint32_t compression = ReadDword(d, 30);
  if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) return kImageConversionFailed;
  const bool topDown = rawHeight < 0;
  // The negation is done in 64 bits. A raw height of -3 means three rows stored from top to
  // bottom.
  const uint64_t height = topDown ? -static_cast<int64_t>(rawHeight) : rawHeight;
  if (!ImageSizeAcceptable(static_cast<uint64_t>(width), height)) return kImageConversionFailed;
  // The offset must leave room for the 14-byte file header plus the info header, and must not
  // point past the data.
  if (headerSize < 40 || offset < 14 + static_cast<uint64_t>(headerSize) || offset > d.size()) {
    return kImageConversionFailed;
  }
  if (compression == 3 && bpp == 32) {
    // Bit fields: only the usual blue, green, red byte order can lose its
    // fourth byte safely.
    if (offset < 66 || ReadDword(d, 54) != 0x00FF0000 || ReadDword(d, 58) != 0x0000FF00 ||
        ReadDword(d, 62) != 0x000000FF) {
      return kImageConversionFailed;
    }
  } else if (compression != 0) {
    return kImageConversionFailed;
  }
  const uint64_t sourceStride = RowBytes(static_cast<uint64_t>(width), bpp);
  // Compared with the bytes that follow offset. d.size() - offset cannot underflow, because offset
  // <= d.size() was checked.
  if (sourceStride * height > d.size() - offset) return kImageConversionFailed;

  const uint16_t newBpp = bpp == 32 ? 24 : bpp;
  const uint64_t targetStride = RowBytes(static_cast<uint64_t>(width), newBpp);
  const uint64_t newSize = offset + targetStride * height;
  // The file-size field holds only 32 bits, so a larger result is refused.
  if (newSize > UINT32_MAX) return kImageConversionFailed;

  std::vector<uint8_t> out(static_cast<size_t>(newSize), 0);
  // Bytes before offset are copied unchanged, including any bit-field masks, while the compression
  // field is reset to 0 below.
  std::copy(d.begin(), d.begin() + offset, out.begin());  // header and palette
  WriteDword(out, 2, static_cast<uint32_t>(newSize));
  // A positive height marks bottom-up rows, matching the row order the loop below writes.
  WriteDword(out, 22, static_cast<uint32_t>(height));  // rows from the bottom
  WriteWord(out, 28, newBpp);
  WriteDword(out, 30, 0);
  WriteDword(out, 34, static_cast<uint32_t>(targetStride * height));
  WriteDword(out, 38, kResolution72Dpi);
  WriteDword(out, 42, kResolution72Dpi);

  for (uint64_t y = 0; y < height; ++y) {
    // For top-down input the last source row becomes the first output row. With height 3, output
    // rows 0, 1, 2 come from source rows 2, 1, 0.
    const uint64_t sourceRow = topDown ? height - 1 - y : y;
    const uint8_t* src = d.data() + offset + sourceRow * sourceStride;
    uint8_t* dst = out.data() + offset + y * targetStride;
    if (bpp == 32) {
      for (int32_t x = 0; x < width; ++x) {
        // Each pixel keeps bytes 0 to 2 and drops byte 3, which the mask check above showed holds
        // no colour when bit fields are used.
        dst[x * 3] = src[x * 4];
        dst[x * 3 + 1] = src[x * 4 + 1];
        dst[x * 3 + 2] = src[x * 4 + 2];
      }
    } else {
      // Source and target strides are equal for the kept depths, so each row is copied whole,
      // padding included.
      std::copy(src, src + sourceStride, dst);
    }
  }
  // The buffer is swapped only after success, so every failing return leaves the caller's data
  // unchanged.
  d.swap(out);
  return 0;
}

namespace {

const char* const kExtensions[] = {"tiff", "bmp", "gif", "jpg", "png", "jp2"};

// Extension of the last path component, without the point ("" when none).
std::string ExtensionOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a directory, so "a.d/file" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return path.substr(dot + 1);
}

bool WriteNewContent(const std::string& path, const std::vector<uint8_t>& data) {
  // O_NOFOLLOW refuses a symbolic link as the final path component, O_TRUNC replaces existing
  // content, and a new file gets mode 0600.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = true;
  for (size_t done = 0; ok && done < data.size();) {
    const ssize_t n = write(fd, data.data() + done, data.size() - done);
    // An interrupted write is retried, and a short write continues where it stopped. A zero-byte
    // write counts as failure, so the loop cannot spin.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += static_cast<size_t>(n);
  }
  // close runs even after a failed write, and a close error also fails the result.
  return (close(fd) == 0) && ok;
}

}  // namespace

int ConvertImgType(const ImageIO& images, const std::string& source, const std::string& destination, int type,
                   bool addExtension, std::string* writtenPath) {
  // type indexes kExtensions, so it must be 0 to 5.
  if (source.empty() || destination.empty() || type < 0 || type > 5) return kParamErr;
  Image image;
  if (!images.Read(source, &image)) return kImageConversionFailed;

  std::string path = destination;
  const char* extension = kExtensions[type];
  // The extension is compared case-insensitively. With type 1, "out.BMP" is kept as it is and
  // "out.png" becomes "out.png.bmp".
  if (addExtension && strcasecmp(ExtensionOf(path).c_str(), extension) != 0) {
    path += '.';
    path += extension;
  }
  std::vector<uint8_t> data;
  if (!images.Encode(image, static_cast<ImageType>(type), &data)) return kImageConversionFailed;
  // The file is created only after reading, encoding and BMP normalisation have all succeeded, so
  // none of those failures leaves a file behind.
  if (type == static_cast<int>(ImageType::kBmp) && VerticalReverse(&data) != 0) return kImageConversionFailed;
  if (!WriteNewContent(path, data)) return kImageConversionFailed;
  if (writtenPath != nullptr) *writtenPath = path;
  return 0;
}

}  // namespace kq::pde
