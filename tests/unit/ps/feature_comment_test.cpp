// Feature comments: the keyword and choice handed to the feature mapping.
#include "filter/ps/feature_comment.h"

#include <gtest/gtest.h>

#include <string>

namespace kq {
namespace {

// One table row: the comment line, whether ParseFeatureComment accepts it, and the keyword and
// choice expected when it does.
struct CommentCase {
  std::string line;
  bool handed;
  std::string keyword;
  std::string choice;
};

// The keyword is the piece after the colon and the choice the next one; a line without a choice,
// or without a blank after the colon, is refused. In the cut row the prefix "%%BeginFeature: *K "
// is 19 bytes, so 99 - 19 = 80 bytes of choice remain.
const CommentCase kCommentCases[] = {
    {"%%BeginFeature: *QZOutputMode 1200x1200", true, "*QZOutputMode", "1200x1200"},
    {"%%BeginFeature:   *Duplex\tDuplexNoTumble   extra", true, "*Duplex", "DuplexNoTumble"},
    {"%%BeginFeature: QZOutputMode 600x600", true, "QZOutputMode", "600x600"},
    {"%%BeginFeature: *QZOutputMode", false, "", ""},
    {"%%BeginFeature: *QZOutputMode   ", false, "", ""},
    {"%%BeginFeature:*QZOutputMode 600x600", false, "", ""},
    // Only the first 99 bytes count: the choice is cut at byte 99.
    {"%%BeginFeature: *K " + std::string(100, 'c'), true, "*K", std::string(99 - 19, 'c')},
    // A NUL byte ends the text.
    {std::string("%%BeginFeature: *K A\0B", 23), true, "*K", "A"},
    {std::string("%%BeginFeature: *K\0 A", 21), false, "", ""},
};

TEST(FeatureComment, HandsOnSecondAndThirdPiece) {
  for (const CommentCase& c : kCommentCases) {
    // Every row must first qualify, so refusals here come from parsing alone.
    ASSERT_TRUE(IsFeatureComment(c.line)) << c.line;
    FeatureComment fc;
    EXPECT_EQ(ParseFeatureComment(c.line, fc), c.handed) << c.line;
    // The fields of a refused line are not compared.
    if (!c.handed) continue;
    EXPECT_EQ(std::string(fc.keyword), c.keyword) << c.line;
    EXPECT_EQ(std::string(fc.choice), c.choice) << c.line;
  }
}

TEST(FeatureComment, OnlyLinesBeginningWithTheCommentQualify) {
  EXPECT_FALSE(IsFeatureComment(" %%BeginFeature: *A B"));
  EXPECT_FALSE(IsFeatureComment("%%BeginFeature"));
  EXPECT_FALSE(IsFeatureComment("%%EndFeature"));
  // The prefix, colon included, must open the line; nothing after it is needed.
  EXPECT_TRUE(IsFeatureComment("%%BeginFeature:"));
}

}  // namespace
}  // namespace kq
