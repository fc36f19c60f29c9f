// Decomposition mode: the PJL lines for the PPD choices a document invokes in
// its "%%BeginFeature:" comments, with the lines that stand for options the
// PPD lacks, the monochrome halftone sets and the raster resolution.
#pragma once
#include <cups/ppd.h>

#include <cstddef>
#include <string_view>

namespace kq {

struct FilterJob;

// One row of the feature mapping: PPD keyword (without its asterisk),
// choice, and the complete PJL line.
struct FeatureMappingRow {
  std::string_view keyword;
  std::string_view choice;
  const char* line;
};
inline constexpr size_t kFeatureMappingRows = 123;
extern const FeatureMappingRow FeaturePPDKeyNameandMarkedValuetoPJLCommand[kFeatureMappingRows];

// An option keyword and the line written for it when the PPD lacks it.
struct PPDKeyDefault {
  const char* keyword;
  const char* line;
};
inline constexpr size_t kPPDKeyArrayCount = 6;
extern const PPDKeyDefault PPDKeyArray[kPPDKeyArrayCount];

// The line of the first row whose asterisk-prefixed keyword and choice equal
// `keyword` and `choice` exactly, or nullptr.
const char* GetThePJLCommandfromKeywordsandMarkedValue(const char* keyword, const char* choice);

// Writes, in order, the line of every keyword of `keys` that `ppd` does not
// define as an option.
void OutputPJLCommandForPPDKeyArray(FilterJob& job, const PPDKeyDefault* keys, size_t count, ppd_file_t* ppd);

// Writes the six halftone attributes for a "*QZHalftone" choice: "Fineness"
// with 64, "Gradation" with 66, any other choice nothing.
void OutputHalftoneSet(FilterJob& job, const char* choice);

// Handles one feature comment: remembers the resolution, writes the halftone
// set (monochrome devices) or the missing-option defaults once (colour
// devices), the resolution lines once, then the mapped line.
void OutputPJLForFeature(FilterJob& job, const char* keyword, const char* choice);

}  // namespace kq
