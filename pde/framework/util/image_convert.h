// Image conversion for watermark pictures and the BMP normalisation the
// printer side expects (bottom-up rows, 72 dpi, no alpha byte).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "pde/platform/images.h"

namespace kq::pde {

inline constexpr int kImageConversionFailed = 1001;

// Store a 32-bit / 16-bit value little-endian at byte `pos`; false (and no
// change) when it does not fit in `data`.
bool WriteDword(std::vector<uint8_t>& data, size_t pos, uint32_t value);
bool WriteWord(std::vector<uint8_t>& data, size_t pos, uint16_t value);

// Normalises a BMP file image in place: bottom-up rows, both resolutions 2835
// per metre, 32-bit pixels reduced to 24 (each pixel keeps its first three
// bytes). An image that is already bottom-up at 2835 with 1, 4, 8 or 24 bits
// is left alone. Header and palette before the pixel data are kept. Answers
// 0; -50 without data; 1001 for an unsupported depth or compression, and for
// sizes or offsets that the data does not hold.
int VerticalReverse(std::vector<uint8_t>* bmp);

// Converts the picture at `source` to `type` (0 TIFF, 1 BMP, 2 GIF, 3 JPEG,
// 4 PNG, 5 JPEG 2000) and writes it to `destination`, with "." and the
// type's extension appended when `addExtension` is set and the destination
// has another one. BMP output is normalised with VerticalReverse. Answers 0;
// -50 for a missing path or a type above 5; 1001 when the picture cannot be
// read, converted (TIFF, GIF and JPEG 2000 are not written here) or written.
// `writtenPath` receives the path written.
int ConvertImgType(const ImageIO& images, const std::string& source, const std::string& destination, int type,
                   bool addExtension, std::string* writtenPath = nullptr);

}  // namespace kq::pde
