/*
 * Turns the PPD choices a document invokes into PJL lines and writes them to the job's printer
 * stream. OutputPJLForFeature runs once per feature comment and drives everything else. It records
 * any resolution choice, looks up the device kind, and writes either the monochrome halftone set
 * or the colour defaults for options the PPD lacks. It then writes the resolution lines once and
 * finally the row line that matches the keyword and choice. The only state kept between comments
 * is in job.featureMapping: the cached device kind, the remembered resolution and the two pending
 * flags that make the one-time writes happen only once per job.
 */
#include "filter/features/feature_mapping.h"

#include <cstring>
#include <iterator>

#include "filter/features/device.h"
#include "filter/record/filter_job.h"

namespace kq {

// The feature mapping, in row order (the first match wins).
constexpr FeatureMappingRow FeaturePPDKeyNameandMarkedValuetoPJLCommand[] = {
    // 0-1
    {"QZSetTrapMode", "False", "@PJL SET JOBATTR=\"@TRAP=OFF\"\n"},
    {"QZSetTrapMode", "True", "@PJL SET JOBATTR=\"@TRAP=ON\"\n"},
    // 2-4
    {"QZLetterHeadDuplexMode", "DupAuto", "@PJL SET JOBATTR=\"@DDPM=AUTO\"\n"},
    {"QZLetterHeadDuplexMode", "DupOff", "@PJL SET JOBATTR=\"@DDPM=OFF\"\n"},
    {"QZLetterHeadDuplexMode", "DupOn", "@PJL SET JOBATTR=\"@DDPM=ON\"\n"},
    // 5-6
    {"QZGrayBalance", "True", "@PJL SET JOBATTR=\"@GRGU=TEXTGRAPHICS\"\n"},
    {"QZGrayBalance", "False", "@PJL SET JOBATTR=\"@GRGU=OFF\"\n"},
    // 7-8
    {"QZOutputMode", "HighSpeed", "@PJL SET BITSPERPIXEL=1\n"},
    {"QZOutputMode", "Standard", "@PJL SET BITSPERPIXEL=8\n"},
    // 9-19 (the keyword is spelt with one s)
    {"QZBrightnes", "Bright5", "@PJL SET JOBATTR=\"@PSBR=5\"\n"},
    {"QZBrightnes", "Bright4", "@PJL SET JOBATTR=\"@PSBR=4\"\n"},
    {"QZBrightnes", "Bright3", "@PJL SET JOBATTR=\"@PSBR=3\"\n"},
    {"QZBrightnes", "Bright2", "@PJL SET JOBATTR=\"@PSBR=2\"\n"},
    {"QZBrightnes", "Bright1", "@PJL SET JOBATTR=\"@PSBR=1\"\n"},
    {"QZBrightnes", "Normal", "@PJL SET JOBATTR=\"@PSBR=0\"\n"},
    {"QZBrightnes", "Dark5", "@PJL SET JOBATTR=\"@PSBR=-5\"\n"},
    {"QZBrightnes", "Dark4", "@PJL SET JOBATTR=\"@PSBR=-4\"\n"},
    {"QZBrightnes", "Dark3", "@PJL SET JOBATTR=\"@PSBR=-3\"\n"},
    {"QZBrightnes", "Dark2", "@PJL SET JOBATTR=\"@PSBR=-2\"\n"},
    {"QZBrightnes", "Dark1", "@PJL SET JOBATTR=\"@PSBR=-1\"\n"},
    // 20-21
    {"QZRGBInputProfile", "SRGB", "@PJL SET JOBATTR=\"@RGBP=SRGB\"\n"},
    {"QZRGBInputProfile", "AdobeRGB", "@PJL SET JOBATTR=\"@RGBP=ADOBERGB\"\n"},
    // 22-27
    {"QZRGBBCorrection", "Off", "@PJL SET JOBATTR=\"@RGBG=0\"\n"},
    {"QZRGBBCorrection", "Lightest", "@PJL SET JOBATTR=\"@RGBG=10\"\n"},
    {"QZRGBBCorrection", "Light", "@PJL SET JOBATTR=\"@RGBG=14\"\n"},
    {"QZRGBBCorrection", "Standard", "@PJL SET JOBATTR=\"@RGBG=18\"\n"},
    {"QZRGBBCorrection", "Dark", "@PJL SET JOBATTR=\"@RGBG=22\"\n"},
    {"QZRGBBCorrection", "Darkest", "@PJL SET JOBATTR=\"@RGBG=26\"\n"},
    // 28-29
    {"Smoothing", "True", "@PJL SET RET=ON\n"},
    {"Smoothing", "False", "@PJL SET RET=OFF\n"},
    // 30-34
    {"QZTonerSaver", "False", "@PJL SET ECONOMODE=OFF\n"},
    {"QZTonerSaver", "True", "@PJL SET ECONOMODE=ON\n"},
    {"QZTonerSaver", "Mode1", "@PJL SET ECONOMODE=MODE1\n"},
    {"QZTonerSaver", "Mode2", "@PJL SET ECONOMODE=MODE2\n"},
    {"QZTonerSaver", "Mode3", "@PJL SET ECONOMODE=MODE3\n"},
    // 35-36
    {"QZSaveBlankSheet", "False", "@PJL SET JOBATTR=\"@SBKP=OFF\"\n"},
    {"QZSaveBlankSheet", "True", "@PJL SET JOBATTR=\"@SBKP=ON\"\n"},
    // 37-38
    {"QZMonochromePriority", "False", "@PJL SET JOBATTR=\"@BSPM=OFF\"\n"},
    {"QZMonochromePriority", "True", "@PJL SET JOBATTR=\"@BSPM=ON\"\n"},
    // Colour density curves: choices -3 to +3 are the values 0 to 6.
    // 39-45
    {"QZColorDensityCyanLow", "-3", "@PJL SET JOBATTR=\"@AJCL=0\"\n"},
    {"QZColorDensityCyanLow", "-2", "@PJL SET JOBATTR=\"@AJCL=1\"\n"},
    {"QZColorDensityCyanLow", "-1", "@PJL SET JOBATTR=\"@AJCL=2\"\n"},
    {"QZColorDensityCyanLow", "0", "@PJL SET JOBATTR=\"@AJCL=3\"\n"},
    {"QZColorDensityCyanLow", "+1", "@PJL SET JOBATTR=\"@AJCL=4\"\n"},
    {"QZColorDensityCyanLow", "+2", "@PJL SET JOBATTR=\"@AJCL=5\"\n"},
    {"QZColorDensityCyanLow", "+3", "@PJL SET JOBATTR=\"@AJCL=6\"\n"},
    // 46-52
    {"QZColorDensityCyanMid", "-3", "@PJL SET JOBATTR=\"@AJCM=0\"\n"},
    {"QZColorDensityCyanMid", "-2", "@PJL SET JOBATTR=\"@AJCM=1\"\n"},
    {"QZColorDensityCyanMid", "-1", "@PJL SET JOBATTR=\"@AJCM=2\"\n"},
    {"QZColorDensityCyanMid", "0", "@PJL SET JOBATTR=\"@AJCM=3\"\n"},
    {"QZColorDensityCyanMid", "+1", "@PJL SET JOBATTR=\"@AJCM=4\"\n"},
    {"QZColorDensityCyanMid", "+2", "@PJL SET JOBATTR=\"@AJCM=5\"\n"},
    {"QZColorDensityCyanMid", "+3", "@PJL SET JOBATTR=\"@AJCM=6\"\n"},
    // 53-59
    {"QZColorDensityCyanHigh", "-3", "@PJL SET JOBATTR=\"@AJCH=0\"\n"},
    {"QZColorDensityCyanHigh", "-2", "@PJL SET JOBATTR=\"@AJCH=1\"\n"},
    {"QZColorDensityCyanHigh", "-1", "@PJL SET JOBATTR=\"@AJCH=2\"\n"},
    {"QZColorDensityCyanHigh", "0", "@PJL SET JOBATTR=\"@AJCH=3\"\n"},
    {"QZColorDensityCyanHigh", "+1", "@PJL SET JOBATTR=\"@AJCH=4\"\n"},
    {"QZColorDensityCyanHigh", "+2", "@PJL SET JOBATTR=\"@AJCH=5\"\n"},
    {"QZColorDensityCyanHigh", "+3", "@PJL SET JOBATTR=\"@AJCH=6\"\n"},
    // 60-66
    {"QZColorDensityMagentaLow", "-3", "@PJL SET JOBATTR=\"@AJML=0\"\n"},
    {"QZColorDensityMagentaLow", "-2", "@PJL SET JOBATTR=\"@AJML=1\"\n"},
    {"QZColorDensityMagentaLow", "-1", "@PJL SET JOBATTR=\"@AJML=2\"\n"},
    {"QZColorDensityMagentaLow", "0", "@PJL SET JOBATTR=\"@AJML=3\"\n"},
    {"QZColorDensityMagentaLow", "+1", "@PJL SET JOBATTR=\"@AJML=4\"\n"},
    {"QZColorDensityMagentaLow", "+2", "@PJL SET JOBATTR=\"@AJML=5\"\n"},
    {"QZColorDensityMagentaLow", "+3", "@PJL SET JOBATTR=\"@AJML=6\"\n"},
    // 67-73
    {"QZColorDensityMagentaMid", "-3", "@PJL SET JOBATTR=\"@AJMM=0\"\n"},
    {"QZColorDensityMagentaMid", "-2", "@PJL SET JOBATTR=\"@AJMM=1\"\n"},
    {"QZColorDensityMagentaMid", "-1", "@PJL SET JOBATTR=\"@AJMM=2\"\n"},
    {"QZColorDensityMagentaMid", "0", "@PJL SET JOBATTR=\"@AJMM=3\"\n"},
    {"QZColorDensityMagentaMid", "+1", "@PJL SET JOBATTR=\"@AJMM=4\"\n"},
    {"QZColorDensityMagentaMid", "+2", "@PJL SET JOBATTR=\"@AJMM=5\"\n"},
    {"QZColorDensityMagentaMid", "+3", "@PJL SET JOBATTR=\"@AJMM=6\"\n"},
    // 74-80
    {"QZColorDensityMagentaHigh", "-3", "@PJL SET JOBATTR=\"@AJMH=0\"\n"},
    {"QZColorDensityMagentaHigh", "-2", "@PJL SET JOBATTR=\"@AJMH=1\"\n"},
    {"QZColorDensityMagentaHigh", "-1", "@PJL SET JOBATTR=\"@AJMH=2\"\n"},
    {"QZColorDensityMagentaHigh", "0", "@PJL SET JOBATTR=\"@AJMH=3\"\n"},
    {"QZColorDensityMagentaHigh", "+1", "@PJL SET JOBATTR=\"@AJMH=4\"\n"},
    {"QZColorDensityMagentaHigh", "+2", "@PJL SET JOBATTR=\"@AJMH=5\"\n"},
    {"QZColorDensityMagentaHigh", "+3", "@PJL SET JOBATTR=\"@AJMH=6\"\n"},
    // 81-87
    {"QZColorDensityYellowLow", "-3", "@PJL SET JOBATTR=\"@AJYL=0\"\n"},
    {"QZColorDensityYellowLow", "-2", "@PJL SET JOBATTR=\"@AJYL=1\"\n"},
    {"QZColorDensityYellowLow", "-1", "@PJL SET JOBATTR=\"@AJYL=2\"\n"},
    {"QZColorDensityYellowLow", "0", "@PJL SET JOBATTR=\"@AJYL=3\"\n"},
    {"QZColorDensityYellowLow", "+1", "@PJL SET JOBATTR=\"@AJYL=4\"\n"},
    {"QZColorDensityYellowLow", "+2", "@PJL SET JOBATTR=\"@AJYL=5\"\n"},
    {"QZColorDensityYellowLow", "+3", "@PJL SET JOBATTR=\"@AJYL=6\"\n"},
    // 88-94
    {"QZColorDensityYellowMid", "-3", "@PJL SET JOBATTR=\"@AJYM=0\"\n"},
    {"QZColorDensityYellowMid", "-2", "@PJL SET JOBATTR=\"@AJYM=1\"\n"},
    {"QZColorDensityYellowMid", "-1", "@PJL SET JOBATTR=\"@AJYM=2\"\n"},
    {"QZColorDensityYellowMid", "0", "@PJL SET JOBATTR=\"@AJYM=3\"\n"},
    {"QZColorDensityYellowMid", "+1", "@PJL SET JOBATTR=\"@AJYM=4\"\n"},
    {"QZColorDensityYellowMid", "+2", "@PJL SET JOBATTR=\"@AJYM=5\"\n"},
    {"QZColorDensityYellowMid", "+3", "@PJL SET JOBATTR=\"@AJYM=6\"\n"},
    // 95-101
    {"QZColorDensityYellowHigh", "-3", "@PJL SET JOBATTR=\"@AJYH=0\"\n"},
    {"QZColorDensityYellowHigh", "-2", "@PJL SET JOBATTR=\"@AJYH=1\"\n"},
    {"QZColorDensityYellowHigh", "-1", "@PJL SET JOBATTR=\"@AJYH=2\"\n"},
    {"QZColorDensityYellowHigh", "0", "@PJL SET JOBATTR=\"@AJYH=3\"\n"},
    {"QZColorDensityYellowHigh", "+1", "@PJL SET JOBATTR=\"@AJYH=4\"\n"},
    {"QZColorDensityYellowHigh", "+2", "@PJL SET JOBATTR=\"@AJYH=5\"\n"},
    {"QZColorDensityYellowHigh", "+3", "@PJL SET JOBATTR=\"@AJYH=6\"\n"},
    // 102-108
    {"QZColorDensityBlackLow", "-3", "@PJL SET JOBATTR=\"@AJKL=0\"\n"},
    {"QZColorDensityBlackLow", "-2", "@PJL SET JOBATTR=\"@AJKL=1\"\n"},
    {"QZColorDensityBlackLow", "-1", "@PJL SET JOBATTR=\"@AJKL=2\"\n"},
    {"QZColorDensityBlackLow", "0", "@PJL SET JOBATTR=\"@AJKL=3\"\n"},
    {"QZColorDensityBlackLow", "+1", "@PJL SET JOBATTR=\"@AJKL=4\"\n"},
    {"QZColorDensityBlackLow", "+2", "@PJL SET JOBATTR=\"@AJKL=5\"\n"},
    {"QZColorDensityBlackLow", "+3", "@PJL SET JOBATTR=\"@AJKL=6\"\n"},
    // 109-115
    {"QZColorDensityBlackMid", "-3", "@PJL SET JOBATTR=\"@AJKM=0\"\n"},
    {"QZColorDensityBlackMid", "-2", "@PJL SET JOBATTR=\"@AJKM=1\"\n"},
    {"QZColorDensityBlackMid", "-1", "@PJL SET JOBATTR=\"@AJKM=2\"\n"},
    {"QZColorDensityBlackMid", "0", "@PJL SET JOBATTR=\"@AJKM=3\"\n"},
    {"QZColorDensityBlackMid", "+1", "@PJL SET JOBATTR=\"@AJKM=4\"\n"},
    {"QZColorDensityBlackMid", "+2", "@PJL SET JOBATTR=\"@AJKM=5\"\n"},
    {"QZColorDensityBlackMid", "+3", "@PJL SET JOBATTR=\"@AJKM=6\"\n"},
    // 116-122
    {"QZColorDensityBlackHigh", "-3", "@PJL SET JOBATTR=\"@AJKH=0\"\n"},
    {"QZColorDensityBlackHigh", "-2", "@PJL SET JOBATTR=\"@AJKH=1\"\n"},
    {"QZColorDensityBlackHigh", "-1", "@PJL SET JOBATTR=\"@AJKH=2\"\n"},
    {"QZColorDensityBlackHigh", "0", "@PJL SET JOBATTR=\"@AJKH=3\"\n"},
    {"QZColorDensityBlackHigh", "+1", "@PJL SET JOBATTR=\"@AJKH=4\"\n"},
    {"QZColorDensityBlackHigh", "+2", "@PJL SET JOBATTR=\"@AJKH=5\"\n"},
    {"QZColorDensityBlackHigh", "+3", "@PJL SET JOBATTR=\"@AJKH=6\"\n"},
};
// Compilation fails if the rows added or removed here no longer match kFeatureMappingRows from the
// header. The header's extern declaration also gives this constexpr definition external linkage.
static_assert(std::size(FeaturePPDKeyNameandMarkedValuetoPJLCommand) == kFeatureMappingRows);

// Lines for the options a colour device's PPD lacks, in the order written.
constexpr PPDKeyDefault PPDKeyArray[] = {
    {"QZSetTrapMode", "@PJL SET JOBATTR=\"@TRAP=OFF\"\n"},
    {"QZGrayBalance", "@PJL SET JOBATTR=\"@GRGU=OFF\"\n"},
    {"QZBrightnes", "@PJL SET JOBATTR=\"@PSBR=0\"\n"},
    {"QZRGBInputProfile", "@PJL SET JOBATTR=\"@RGBP=SRGB\"\n"},
    {"QZRGBBCorrection", "@PJL SET JOBATTR=\"@RGBG=22\"\n"},
    {"QZTonerSaver", "@PJL SET ECONOMODE=OFF\n"},
};
// Ties the default-line count to kPPDKeyArrayCount, which callers pass as the count to
// OutputPJLCommandForPPDKeyArray.
static_assert(std::size(PPDKeyArray) == kPPDKeyArrayCount);

namespace {

// The monochrome halftone sets: the six attributes, in the order written,
// with the value of each "*QZHalftone" choice.
struct HalftoneSet {
  // Compared with strcmp against the whole choice text of a "*QZHalftone" comment, so the match is
  // exact and case-sensitive.
  const char* choice;
  // All six lines are written in array order, and the two sets differ only in the value 64 or 66.
  const char* lines[6];
};
// A halftone choice that matches neither set writes no lines at all.
constexpr HalftoneSet kHalftoneSets[] = {
    {"Fineness",
     {"@PJL SET JOBATTR=\"@TTRC=64\"\n", "@PJL SET JOBATTR=\"@GTRC=64\"\n", "@PJL SET JOBATTR=\"@ITRC=64\"\n",
      "@PJL SET JOBATTR=\"@TSCR=64\"\n", "@PJL SET JOBATTR=\"@GSCR=64\"\n", "@PJL SET JOBATTR=\"@ISCR=64\"\n"}},
    {"Gradation",
     {"@PJL SET JOBATTR=\"@TTRC=66\"\n", "@PJL SET JOBATTR=\"@GTRC=66\"\n", "@PJL SET JOBATTR=\"@ITRC=66\"\n",
      "@PJL SET JOBATTR=\"@TSCR=66\"\n", "@PJL SET JOBATTR=\"@GSCR=66\"\n", "@PJL SET JOBATTR=\"@ISCR=66\"\n"}},
};

// Resolutions the "*QZOutputMode" choices select, and the lines that set one.
struct ResolutionChoice {
  // The choice text of a "*QZOutputMode" comment, matched exactly.
  const char* choice;
  // Also the value that OutputResolutionOnce compares state.resolution against, so each resolution
  // must be unique in the table.
  int32_t resolution;
  // The line written for this resolution, ahead of the raster lines.
  const char* line;
};
// Any other "*QZOutputMode" choice, such as "HighSpeed", leaves the remembered resolution
// unchanged.
constexpr ResolutionChoice kResolutions[] = {
    {"600x600", 600, "@PJL SET RESOLUTION=600\n"},
    {"1200x1200", 1200, "@PJL SET RESOLUTION=1200\n"},
};
// These two lines follow each resolution line and are written only together with it.
constexpr const char* kRasterLines[] = {
    "@PJL SET BITSPERPIXEL=1\n",
    "@PJL SET JOBATTR=\"@DRDM=RASTER\"\n",
};

// The device kind from the PPD attribute ColorDevice, looked up once per job.
FeatureMappingState::Device DeviceOf(FilterJob& job, FeatureMappingState& state) {
  using Device = FeatureMappingState::Device;
  // The PPD attribute is read only while the state still says NotLookedUp, so each later feature
  // comment reuses the cached kind.
  if (state.device == Device::NotLookedUp) {
    // A null value from AttrValue is treated as an attribute the PPD does not state.
    const char* value = job.ppd.AttrValue("ColorDevice");
    // Unstated and Other devices get neither the halftone set nor the default lines, only the
    // resolution lines and the mapped lines.
    if (value == nullptr) state.device = Device::Unstated;
    else if (strcmp(value, "True") == 0) state.device = Device::Colour;
    else if (strcmp(value, "False") == 0) state.device = Device::Monochrome;
    else state.device = Device::Other;
  }
  // The cached kind stays valid only while job.featureMapping is kept for the whole job.
  return state.device;
}

// Remembers the resolution a "*QZOutputMode" choice selects.
void RememberResolution(FeatureMappingState& state, const char* keyword, const char* choice) {
  // The keyword still carries its asterisk here, because the comment text is passed through
  // unchanged.
  if (strcmp(keyword, "*QZOutputMode") != 0) return;
  // There is no break, but the choices are distinct, so at most one row matches.
  for (const ResolutionChoice& r : kResolutions) {
    // A later "*QZOutputMode" comment overwrites the remembered value, but once the lines have
    // been written the new value has no further effect.
    if (strcmp(choice, r.choice) == 0) state.resolution = r.resolution;
  }
}

// Writes the resolution lines once per job, as soon as a resolution is known.
void OutputResolutionOnce(FilterJob& job, FeatureMappingState& state) {
  // Once the lines are written the flag stays cleared, so a later resolution change writes
  // nothing.
  if (!state.resolutionPending) return;
  // The table is scanned for the remembered resolution instead of using the choice text, because
  // the choice may have arrived in an earlier comment.
  for (const ResolutionChoice& r : kResolutions) {
    // A resolution that is not in kResolutions writes nothing and leaves the flag set, so the
    // lines can still follow after a later "*QZOutputMode" comment.
    if (state.resolution != r.resolution) continue;
    OutputPrinterLine(job, r.line);
    // For example, 1200 writes "@PJL SET RESOLUTION=1200", then the bits-per-pixel line and the
    // raster attribute line.
    for (const char* line : kRasterLines) OutputPrinterLine(job, line);
    // Clearing the flag inside the match is what makes the lines appear only once.
    state.resolutionPending = false;
  }
}

}  // namespace

// Both pointers are borrowed, and the returned line points into the static table, so the caller
// must not free it.
const char* GetThePJLCommandfromKeywordsandMarkedValue(const char* keyword, const char* choice) {
  // Keywords without the leading asterisk never match, even when the name after it would.
  if (keyword == nullptr || choice == nullptr || keyword[0] != '*') return nullptr;
  // The asterisk is dropped because the rows store names without it. For example, "*Smoothing"
  // with "True" matches "Smoothing"/"True" and returns "@PJL SET RET=ON".
  const std::string_view name(keyword + 1);
  const std::string_view value(choice);
  // The scan runs in row order and is linear over all 123 rows.
  for (const FeatureMappingRow& row : FeaturePPDKeyNameandMarkedValuetoPJLCommand) {
    // The string_view comparison is exact and case-sensitive, so "true" does not match "True".
    if (row.keyword == name && row.choice == value) return row.line;
  }
  // Unmapped pairs, including the "*QZHalftone" and resolution choices, yield nullptr and no line.
  return nullptr;
}

// Keywords here carry no asterisk, because ppdFindOption takes the bare option name.
void OutputPJLCommandForPPDKeyArray(FilterJob& job, const PPDKeyDefault* keys, size_t count, ppd_file_t* ppd) {
  // Lines come out in the order of `keys`, not in the PPD's order.
  for (size_t i = 0; i < count; ++i) {
    // With a null `ppd` every line is written. For example, a PPD that defines every option but
    // QZBrightnes and QZTonerSaver gets "@PSBR=0" and then "ECONOMODE=OFF".
    if (ppd == nullptr || ppdFindOption(ppd, keys[i].keyword) == nullptr) OutputPrinterLine(job, keys[i].line);
  }
}

// `choice` must not be null because strcmp reads it; OutputPJLForFeature checks this before
// calling.
void OutputHalftoneSet(FilterJob& job, const char* choice) {
  // The sets have different names, so at most one set of six lines is written.
  for (const HalftoneSet& set : kHalftoneSets) {
    if (strcmp(choice, set.choice) != 0) continue;
    // Six lines are written for a match.
    for (const char* line : set.lines) OutputPrinterLine(job, line);
  }
}

// Keyword and choice are the asterisk-prefixed keyword and the choice taken from one document
// comment.
void OutputPJLForFeature(FilterJob& job, const char* keyword, const char* choice) {
  // Both texts are needed by strcmp in the helpers, so a comment missing either is ignored
  // completely.
  if (keyword == nullptr || choice == nullptr) return;
  // The state lives in the job so that the one-time flags survive from one comment to the next.
  FeatureMappingState& state = job.featureMapping;
  // The resolution is remembered before OutputResolutionOnce so that a "*QZOutputMode" comment
  // naming "600x600" writes its resolution lines in the same call.
  RememberResolution(state, keyword, choice);

  // This is looked up on every comment, but the attribute is read only the first time.
  const FeatureMappingState::Device device = DeviceOf(job, state);
  // Monochrome devices never get the colour default lines.
  if (device == FeatureMappingState::Device::Monochrome) {
    if (strcmp(keyword, "*QZHalftone") == 0) OutputHalftoneSet(job, choice);
  } else if (device == FeatureMappingState::Device::Colour && state.defaultsPending) {
    // A job without a PPD passes null here, which makes all six default lines be written.
    OutputPJLCommandForPPDKeyArray(job, PPDKeyArray, kPPDKeyArrayCount, job.ppd.Get());
    // The flag is cleared only on colour devices, so other kinds never reach the default lines.
    state.defaultsPending = false;
  }

  // This runs for every device kind and writes nothing until a known resolution has been
  // remembered.
  OutputResolutionOnce(job, state);

  // The mapped line is always written last for this comment, after any halftone, default and
  // resolution lines.
  const char* line = GetThePJLCommandfromKeywordsandMarkedValue(keyword, choice);
  // Pairs without a row write nothing beyond what the steps above already wrote.
  if (line != nullptr) OutputPrinterLine(job, line);
}

}  // namespace kq
