// The machine's fonts: fontconfig finds the file for a name, FreeType reads
// the glyph metrics from it.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/text/utf8.h"
#include "pde/platform/fonts.h"

namespace kq::pde {
namespace {

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

struct FaceDeleter {
  void operator()(FT_Face f) const { FT_Done_Face(f); }
};
using FacePtr = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDeleter>;

// The generic families fontconfig falls back to for a name it does not know.
constexpr const char* kGenericFamilies[] = {"sans-serif", "serif", "monospace"};

const FcChar8* Fc(const std::string& text) { return reinterpret_cast<const FcChar8*>(text.c_str()); }

// The words of a name, split at blanks.
std::vector<std::string> Words(std::string_view name) {
  std::vector<std::string> words;
  size_t pos = 0;
  while (pos < name.size()) {
    const size_t start = name.find_first_not_of(' ', pos);
    if (start == std::string_view::npos) break;
    const size_t end = std::min(name.find(' ', start), name.size());
    words.emplace_back(name.substr(start, end - start));
    pos = end;
  }
  return words;
}

std::string Join(const std::vector<std::string>& words, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < to; ++i) {
    if (!out.empty()) out += ' ';
    out += words[i];
  }
  return out;
}

// The family names of a pattern; with `boundOnly`, only those bound strongly
// to the request (the request itself and the substitutes the configuration
// declares for it), not the weak fallbacks added after them.
std::vector<std::string> Families(const FcPattern* pattern, bool boundOnly) {
  std::vector<std::string> families;
  FcValue value;
  FcValueBinding binding;
  for (int i = 0; FcPatternGetWithBinding(pattern, FC_FAMILY, i, &value, &binding) == FcResultMatch; ++i) {
    if (value.type != FcTypeString) continue;
    if (boundOnly && binding == FcValueBindingWeak) continue;
    families.emplace_back(reinterpret_cast<const char*>(value.u.s));
  }
  return families;
}

// A family name as fontconfig compares them: without blanks, ASCII in lower case.
std::string FamilyKey(std::string_view family) {
  std::string key;
  for (char c : family) {
    if (c == ' ') continue;
    key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return key;
}

bool SharesFamily(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (const std::string& x : a) {
    for (const std::string& y : b) {
      if (FamilyKey(x) == FamilyKey(y)) return true;
    }
  }
  return false;
}

// The font fontconfig picks for a family and style; `bound` receives the
// families bound strongly to the request.
PatternPtr MatchFont(FcConfig* config, const std::string& family, const std::string& style,
                     std::vector<std::string>* bound) {
  PatternPtr pattern(FcPatternCreate());
  if (!pattern) return nullptr;
  FcPatternAddString(pattern.get(), FC_FAMILY, Fc(family));
  if (!style.empty()) FcPatternAddString(pattern.get(), FC_STYLE, Fc(style));
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  if (!FcConfigSubstitute(config, pattern.get(), FcMatchPattern)) return nullptr;
  FcDefaultSubstitute(pattern.get());
  if (bound != nullptr) *bound = Families(pattern.get(), true);
  FcResult result = FcResultNoMatch;
  return PatternPtr(FcFontMatch(config, pattern.get(), &result));
}

// Metrics of one glyph in font units.
struct GlyphMetrics {
  long advance = 0;
  long top = 0;  // highest ink above the baseline, 0 for a glyph without ink
};

}  // namespace

struct LinuxFonts::State {
  // One looked-up name: its face, or none when the name is not available.
  struct Font {
    std::string file;
    FacePtr face;
    FT_CharMap postscript = nullptr;  // the font's own PostScript encoding
    FT_CharMap unicode = nullptr;
    std::unordered_map<FT_UInt, GlyphMetrics> glyphs;
  };

  ~State() {
    fonts.clear();
    if (library != nullptr) FT_Done_FreeType(library);
    if (config != nullptr) FcConfigDestroy(config);
  }

  // Loads fontconfig's configuration and starts FreeType, once.
  bool Start() {
    if (started) return config != nullptr && library != nullptr;
    started = true;
    config = FcInitLoadConfigAndFonts();
    if (config == nullptr || FT_Init_FreeType(&library) != 0) return false;
    for (const char* generic : kGenericFamilies) {
      const PatternPtr font = MatchFont(config, generic, "", nullptr);
      if (!font) continue;
      for (std::string& family : Families(font.get(), false)) genericFamilies.push_back(std::move(family));
    }
    return true;
  }

  // The font file for family and style, or "" when fontconfig reaches only
  // a generic fallback for it.
  std::string FindFile(const std::string& family, const std::string& style, int* index) {
    std::vector<std::string> bound;
    const PatternPtr font = MatchFont(config, family, style, &bound);
    if (!font) return {};
    const std::vector<std::string> families = Families(font.get(), false);
    if (!SharesFamily(families, bound) && SharesFamily(families, genericFamilies)) return {};
    FcChar8* file = nullptr;
    if (FcPatternGetString(font.get(), FC_FILE, 0, &file) != FcResultMatch || file == nullptr) return {};
    if (FcPatternGetInteger(font.get(), FC_INDEX, 0, index) != FcResultMatch) *index = 0;
    return reinterpret_cast<const char*>(file);
  }

  // The font for a name, looked up on first use.
  Font& Resolve(std::string_view name) {
    const auto found = fonts.find(name);
    if (found != fonts.end()) return found->second;
    Font& font = fonts[std::string(name)];
    if (!Start()) return font;
    const std::vector<std::string> words = Words(name);
    // The longest leading run of words that names a family; the rest is the style.
    for (size_t n = words.size(); n > 0 && font.file.empty(); --n) {
      int index = 0;
      std::string file = FindFile(Join(words, 0, n), Join(words, n, words.size()), &index);
      if (file.empty()) continue;
      FT_Face face = nullptr;
      if (FT_New_Face(library, file.c_str(), index, &face) != 0) continue;
      font.face.reset(face);
      font.file = std::move(file);
    }
    if (font.face) {
      for (int i = 0; i < font.face->num_charmaps; ++i) {
        FT_CharMap map = font.face->charmaps[i];
        if (map->encoding == FT_ENCODING_ADOBE_CUSTOM ||
            (map->encoding == FT_ENCODING_ADOBE_STANDARD && font.postscript == nullptr)) {
          font.postscript = map;
        }
        if (map->encoding == FT_ENCODING_UNICODE && font.unicode == nullptr) font.unicode = map;
      }
    }
    return font;
  }

  // The glyph `show` prints for a character: ASCII through the PostScript
  // encoding when the font has one, everything else through Unicode.
  static FT_UInt Glyph(Font& font, uint32_t cp) {
    if (cp < 0x80 && font.postscript != nullptr && FT_Set_Charmap(font.face.get(), font.postscript) == 0) {
      const FT_UInt glyph = FT_Get_Char_Index(font.face.get(), cp);
      if (glyph != 0) return glyph;
    }
    if (font.unicode != nullptr && FT_Set_Charmap(font.face.get(), font.unicode) == 0) {
      return FT_Get_Char_Index(font.face.get(), cp);
    }
    return 0;
  }

  static const GlyphMetrics& Metrics(Font& font, FT_UInt glyph) {
    const auto found = font.glyphs.find(glyph);
    if (found != font.glyphs.end()) return found->second;
    GlyphMetrics m;
    FT_Fixed advance = 0;
    if (FT_Get_Advance(font.face.get(), glyph, FT_LOAD_NO_SCALE, &advance) == 0) m.advance = advance;
    if (FT_Load_Glyph(font.face.get(), glyph, FT_LOAD_NO_SCALE) == 0 && font.face->glyph->metrics.height > 0) {
      m.top = font.face->glyph->metrics.horiBearingY;
    }
    return font.glyphs.emplace(glyph, m).first->second;
  }

  bool started = false;
  FcConfig* config = nullptr;
  FT_Library library = nullptr;
  std::vector<std::string> genericFamilies;
  std::map<std::string, Font, std::less<>> fonts;
};

LinuxFonts::LinuxFonts() : state_(std::make_unique<State>()) {}

LinuxFonts::~LinuxFonts() = default;

bool LinuxFonts::IsAvailable(std::string_view name) const { return !FontFile(name).empty(); }

std::string LinuxFonts::FontFile(std::string_view name) const {
  if (name.empty()) return {};
  return state_->Resolve(name).file;
}

TextExtent LinuxFonts::Measure(std::string_view name, double size, std::string_view text) const {
  if (name.empty() || !(size > 0)) return {};
  State::Font& font = state_->Resolve(name);
  if (!font.face || font.face->units_per_EM == 0) return {};
  long advance = 0;
  long top = 0;
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = 0xFFFD;
    const size_t length = kq::text::DecodeUtf8Char(text, i, cp);
    i += length != 0 ? length : 1;
    const GlyphMetrics& m = State::Metrics(font, State::Glyph(font, length != 0 ? cp : 0xFFFD));
    advance += m.advance;
    top = std::max(top, m.top);
  }
  const double scale = size / font.face->units_per_EM;
  return {static_cast<double>(advance) * scale, static_cast<double>(top) * scale};
}

}  // namespace kq::pde
