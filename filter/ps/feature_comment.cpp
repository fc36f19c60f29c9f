/*
 * Splits a feature comment at blanks and copies its second and third pieces, the PPD keyword and
 * choice, into fixed arrays as C texts.
 */
#include "filter/ps/feature_comment.h"

#include <cstring>

namespace kq {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool ParseFeatureComment(std::string_view line, FeatureComment& out) {
  std::string_view head = line.substr(0, kFeatureCommentLimit);
  head = head.substr(0, head.find('\0'));
  std::string_view pieces[3];
  size_t found = 0;
  size_t i = 0;
  while (found < 3) {
    while (i < head.size() && IsBlank(head[i])) ++i;
    if (i == head.size()) break;
    const size_t start = i;
    while (i < head.size() && !IsBlank(head[i])) ++i;
    pieces[found++] = head.substr(start, i - start);
  }
  if (found < 3) return false;
  // Each piece comes from at most 99 bytes, so it and its NUL fit the 100-byte arrays; for
  // "%%BeginFeature: *PageSize A4" the keyword is "*PageSize".
  memcpy(out.keyword, pieces[1].data(), pieces[1].size());
  out.keyword[pieces[1].size()] = '\0';
  memcpy(out.choice, pieces[2].data(), pieces[2].size());
  out.choice[pieces[2].size()] = '\0';
  return true;
}

}  // namespace kq
