// Decomposition mode: "%%BeginFeature:" comments of the document, whose PPD
// keyword and choice are handed to the feature mapping.
#pragma once
#include <cstddef>
#include <string_view>

namespace kq {

inline constexpr std::string_view kBeginFeature = "%%BeginFeature:";
// Only this many bytes of a feature comment are looked at.
inline constexpr size_t kFeatureCommentLimit = 99;

struct FeatureComment {
  char keyword[kFeatureCommentLimit + 1] = {};  // with its leading asterisk
  char choice[kFeatureCommentLimit + 1] = {};
};

// True when the line begins with "%%BeginFeature:".
inline bool IsFeatureComment(std::string_view line) { return line.starts_with(kBeginFeature); }

// Splits the first 99 bytes of a feature comment (as a C text: a NUL byte
// ends it) at blanks (spaces and tabs) and keeps the second and third pieces.
// False when there are fewer than three pieces.
bool ParseFeatureComment(std::string_view line, FeatureComment& out);

}  // namespace kq
