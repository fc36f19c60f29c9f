// The job-ticket words of the PPD's paper choices, as the item values carry
// them: media colour and media type keywords, and the sizes of the standard
// page sizes.
#pragma once
#include <optional>
#include <string_view>

namespace kq::pde::pagespde {

// Width and height of a standard page size, in hundredths of a millimetre.
struct MediaSize {
  int width;
  int height;
};

// The colour keyword of a media-colour choice name ("Clear" → "no-color");
// none when the name is not in the table.
std::optional<std::string_view> MediaColorKeyword(std::string_view choice);

// The media-type keyword of a "MediaType" choice name ("Stationary" →
// "NORMAL"); none when the name is not in the table.
std::optional<std::string_view> MediaTypeKeyword(std::string_view choice);

// The size of a "PageSize" choice name; none when the name is not in the
// table.
std::optional<MediaSize> MediaSizeOf(std::string_view choice);

}  // namespace kq::pde::pagespde
