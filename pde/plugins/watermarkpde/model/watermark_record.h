// One named watermark as the store keeps it, and the rules its fields obey.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace kq::pde::watermarkpde {

enum class WatermarkType : int { Text = 0, Picture = 1 };

// The unit the editor shows the offsets in; both sets of offsets are kept.
enum class OffsetUnit : int { Inch = 0, Millimetre = 1 };

// Limits of the fields.
inline constexpr size_t kMaxWatermarks = 32;
inline constexpr size_t kMaxNameLength = 32;
inline constexpr size_t kMaxTextLength = 64;
inline constexpr size_t kMaxImagePathBytes = 254;
inline constexpr double kMinFontSize = 7;
inline constexpr double kMaxFontSize = 600;
inline constexpr int kMaxAngle = 360;
inline constexpr int kMaxDensity = 100;
inline constexpr int kMaxScale = 1000;

// A watermark. Every field exists for both kinds; a picture watermark keeps
// fixed values in the fields it does not use (see MakePictureRecord). The
// member defaults are those of a new text watermark.
struct WatermarkRecord {
  std::string name;
  std::string text;       // the text; for a picture, the picture's shown file name
  std::string imagePath;  // the picture's full path; empty for a text
  WatermarkType type = WatermarkType::Text;
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 1;
  std::string fontName;  // display name of the font
  double fontSize = 72;
  int angle = 45;     // degrees
  int density = 25;   // percent
  int scale = 100;    // percent
  OffsetUnit unit = OffsetUnit::Millimetre;
  int hOffsetInch = 0;  // tenths of an inch
  int vOffsetInch = 0;
  int hOffsetMm = 0;  // millimetres
  int vOffsetMm = 0;

  bool operator==(const WatermarkRecord&) const = default;
};

// A picture watermark: its name, the shown file name, the path and scale,
// and the fixed values of the other fields (blue, 72 points, 45 degrees,
// density 25, inches, no offsets).
WatermarkRecord MakePictureRecord(std::string name, std::string shownName, std::string path, int scale);

// True when every byte of `text` is printable ASCII (0x20 to 0x7E).
bool IsPrintableAscii(std::string_view text);

// A name the list can hold: 1 to 32 printable ASCII characters.
bool IsWatermarkName(std::string_view name);

// A text a text watermark can print: 1 to 64 printable ASCII characters.
bool IsWatermarkText(std::string_view text);

// The first field of `record` that breaks its rule, or null when it is
// whole. Names the field as the store's warnings do ("name", "angle", ...).
const char* RecordProblem(const WatermarkRecord& record);

}  // namespace kq::pde::watermarkpde
