// The chosen watermark written into the job's print settings, already
// reduced to what the filter draws: the PostScript font name, the text as a
// PostScript string, the paper, and the text box in points.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "pde/platform/fonts.h"
#include "pde/platform/print_settings.h"
#include "pde/plugins/watermarkpde/model/font_table.h"
#include "pde/plugins/watermarkpde/model/watermark_geometry.h"
#include "pde/plugins/watermarkpde/model/watermark_record.h"

namespace kq::pde::watermarkpde {

// One ticket key and its value, before the print settings' text form.
struct TicketValue {
  std::string_view key;  // one of the key constants
  std::string value;
  bool operator==(const TicketValue&) const = default;
};

// A picture handed over to the printer: the path of its BMP copy and its
// natural size in points.
struct PictureHandOver {
  std::string path;
  double width = 0;
  double height = 0;
};

// The value of the list's ticket key: the name as lower-case hexadecimal,
// two digits per byte ("Draft" gives 4472616674); empty for no watermark.
std::string NameTicketValue(std::string_view name);

// The text as the printer shows it: for a Latin font a parenthesised
// string with every parenthesis and backslash escaped, for a Japanese font
// a hexadecimal string of its bytes.
std::string PrinterText(std::string_view text, FontType type);

// The ticket values of `record` for the job's page, in the order they are
// written. A text watermark is measured with `fonts`; a font the table does
// not know is printed and measured as Courier. A picture watermark needs its
// hand-over; without one (the picture could not be read) nothing is written.
std::vector<TicketValue> WatermarkTicketValues(const WatermarkRecord& record, const PageFormat& page,
                                               const Fonts& fonts, const PictureHandOver* picture = nullptr);

// Writes the values into the print settings, unlocked, the text in the
// escaped text form; stops at the first failed write and answers false.
bool WriteWatermarkTicket(PrintSettings* settings, const std::vector<TicketValue>& values);

}  // namespace kq::pde::watermarkpde
