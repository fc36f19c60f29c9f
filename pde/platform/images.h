// Images: reading picture files into pixels and writing them in a file type.
// BMP is read and written here; PNG and JPEG go through libpng and libjpeg.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kq::pde {

// Pixels in rows from the top, 4 bytes per pixel: red, green, blue, alpha.
struct Image {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rgba;
};

// Largest side and pixel count accepted from any picture file.
inline constexpr uint32_t kMaxImageSide = 16384;
inline constexpr uint64_t kMaxImagePixels = 64ull * 1024 * 1024;

// True when width and height are within the limits above (and not 0).
bool ImageSizeAcceptable(uint64_t width, uint64_t height);

// Picture file types, numbered as the image conversion numbers them.
enum class ImageType { kTiff = 0, kBmp = 1, kGif = 2, kJpeg = 3, kPng = 4, kJpeg2000 = 5 };

class ImageIO {
 public:
  virtual ~ImageIO() = default;
  // Reads a picture file (type taken from its content); false when it cannot.
  virtual bool Read(const std::string& path, Image* image) const = 0;
  // Encodes `image` in `type`; false when the type cannot be written.
  virtual bool Encode(const Image& image, ImageType type, std::vector<uint8_t>* data) const = 0;
};

// Reads BMP, PNG and JPEG; encodes BMP, PNG and JPEG. TIFF, GIF and JPEG 2000
// are not available.
class StandardImageIO : public ImageIO {
 public:
  bool Read(const std::string& path, Image* image) const override;
  bool Encode(const Image& image, ImageType type, std::vector<uint8_t>* data) const override;
};

// Decoders and encoders behind StandardImageIO. Decoders validate every size
// and offset against the data and the limits above.
bool DecodeBmp(const std::vector<uint8_t>& data, Image* image);
bool DecodePng(const std::vector<uint8_t>& data, Image* image);
bool DecodeJpeg(const std::vector<uint8_t>& data, Image* image);
// BMP as the system image encoder writes it: 32 bits per pixel (blue, green,
// red, alpha), rows from the top (negative height), 72 dpi (2835 per metre).
bool EncodeBmpTopDown32(const Image& image, std::vector<uint8_t>* data);
bool EncodePng(const Image& image, std::vector<uint8_t>* data);
bool EncodeJpeg(const Image& image, int quality, std::vector<uint8_t>* data);

}  // namespace kq::pde
