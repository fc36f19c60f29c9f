/*
 * Turns a stored watermark and the job's page into an ordered list of ticket key and value pairs,
 * then writes that list into the print settings. WatermarkTicketValues builds the list. A picture
 * record starts with its hand-over's file path and ends with zero offsets and the picture's
 * natural size. A text record ends with its font row's print name and type, the text in the
 * printer's form, and a box measured with the fonts. WriteWatermarkTicket writes the pairs in list
 * order. Hex supplies both the name's ticket value and the Japanese form of the text.
 */
#include "pde/plugins/watermarkpde/model/watermark_ticket.h"

#include "common/text/bytelist.h"
#include "common/text/number_text.h"
#include "pde/framework/store/settings_store.h"
#include "common/ticket/ticket_keys.h"

namespace kq::pde::watermarkpde {
namespace {

// Indexed by one four-bit half of a byte, so the output is always lower-case.
constexpr char kHexDigits[] = "0123456789abcdef";

// Each byte becomes two digits, the high half first, so byte 0x4A gives "4a"; an empty input gives
// an empty text.
std::string Hex(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    // The cast to unsigned char keeps bytes above 0x7F from shifting in a sign, so 0xE3 gives
    // "e3".
    const auto b = static_cast<unsigned char>(c);
    out += kHexDigits[b >> 4];
    out += kHexDigits[b & 0x0F];
  }
  return out;
}

// Reals such as colour, alpha and font size go out with six decimals; point measures of the text
// box and offsets go out with two.
std::string Real(double v) { return kq::text::FormatFixed(v, 6); }
std::string Points(double v) { return kq::text::FormatFixed(v, 2); }
std::string Int(long long v) { return std::to_string(v); }

// Integer part of a paper extent, 0 for a value no integer holds.
long long PaperPoints(double extent) { return extent > -1e15 && extent < 1e15 ? static_cast<long long>(extent) : 0; }

}  // namespace

std::string NameTicketValue(std::string_view name) { return Hex(name); }

std::string PrinterText(std::string_view text, FontType type) {
  // A Japanese font takes the whole text as "<...>" hex, so no byte needs escaping.
  if (type == FontType::Japanese) {
    std::string out = "<";
    out += Hex(text);
    out += '>';
    return out;
  }
  std::string out = "(";
  for (char c : text) {
    // Latin text has each parenthesis and backslash escaped, so a(b) becomes (a\(b\)).
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += c;
  }
  out += ')';
  return out;
}

std::vector<TicketValue> WatermarkTicketValues(const WatermarkRecord& r, const PageFormat& page, const Fonts& fonts,
                                               const PictureHandOver* picture) {
  const bool isText = r.type == WatermarkType::Text;
  // An empty list makes WriteWatermarkTicket write nothing, so the job prints without a watermark.
  if (!isText && picture == nullptr) return {};
  std::vector<TicketValue> values;
  // Only a picture record puts the file path first.
  if (!isText) values.push_back({keys::kWMARKFilePathTicket, picture->path});
  values.push_back({keys::kWMARKTypeTicket, Int(static_cast<int>(r.type))});
  values.push_back({keys::kWMARKColorRTicket, Real(r.red)});
  values.push_back({keys::kWMARKColorGTicket, Real(r.green)});
  values.push_back({keys::kWMARKColorBTicket, Real(r.blue)});
  values.push_back({keys::kWMARKColorATicket, Real(r.alpha)});
  values.push_back({keys::kWMARKFontSizeTicket, Real(r.fontSize)});
  values.push_back({keys::kWMARKAngleTicket, Int(r.angle)});
  values.push_back({keys::kWMARKDensityTicket, Int(r.density)});
  values.push_back({keys::kWMARKScaleTicket, Int(r.scale)});
  values.push_back({keys::kWMARKOrientationTicket, Int(page.orientation)});
  // The paper extents are cut to their integer part by PaperPoints, so 612.9 is written as 612.
  values.push_back({keys::kWMARKPaperHeightTicket, Int(PaperPoints(page.paperHeight))});
  values.push_back({keys::kWMARKPaperWidthTicket, Int(PaperPoints(page.paperWidth))});
  if (!isText) {
    // A picture is placed at zero offsets with its natural size; it returns before any font is
    // looked up.
    values.push_back({keys::kWMARKhOffsetTicket, Points(0)});
    values.push_back({keys::kWMARKvOffsetTicket, Points(0)});
    values.push_back({keys::kWMARKWidthTicket, Real(picture->width)});
    values.push_back({keys::kWMARKHeightTicket, Real(picture->height)});
    return values;
  }
  const FontRow& row = FontRowOf(r.fontName);
  values.push_back({keys::kWMARKFontTicket, row.printName});
  values.push_back({keys::kWMARKFontTypeTicket, Int(static_cast<int>(row.type))});
  // The font row's type, not the record's, picks between the parenthesised and the hex form of the
  // text.
  values.push_back({keys::kWMARKTextTicket, PrinterText(r.text, row.type)});
  const TextBox box = TextWatermarkBox(r, page, fonts);
  values.push_back({keys::kWMARKhOffsetTicket, Points(box.hOffset)});
  values.push_back({keys::kWMARKvOffsetTicket, Points(box.vOffset)});
  values.push_back({keys::kWMARKWidthTicket, Points(box.width)});
  values.push_back({keys::kWMARKHeightTicket, Points(box.height)});
  return values;
}

bool WriteWatermarkTicket(PrintSettings* settings, const std::vector<TicketValue>& values) {
  if (settings == nullptr) return false;
  for (const TicketValue& v : values) {
    const std::string key(v.key);
    // Keys are compared by content. Only the text value is escaped; every other value is written
    // as built.
    const std::string text = v.key == keys::kWMARKTextTicket ? kq::text::EscapeText(v.value) : v.value;
    // A nonzero result stops the loop, and the values written before it stay in the settings.
    if (SetValueToSettingsWithTicketKeyAndLock(text.c_str(), settings, key.c_str(), false) != 0) return false;
  }
  return true;
}

}  // namespace kq::pde::watermarkpde
