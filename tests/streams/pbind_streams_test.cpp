// Perfect binding attributes in whole printer streams: position and
// rotation, trimming, sizes and image shift, adjustments, cover.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/streams/bindery_stream_helpers.h"

namespace kq::test {
namespace {

// The eight adjustments with the values 1 to 8, in the order of their lines.
const std::string kAdjustments = JoinOptions({
    "QZPBindCutPageAdjustmentFore=1", "QZPBindCutPageAdjustmentTB=2", "QZPBindRotationAdjustTop=3",
    "QZPBindRotationAdjustBot=4", "QZPBindRotationAdjustFore=5", "QZPBindCoverAdjustX=6", "QZPBindCoverAdjustY=7",
    "QZPBindCutPositionAdjustmentTB=8"});

class PBindStreams : public ::testing::TestWithParam<BinderyCase> {};

TEST_P(PBindStreams, WritesTheBindingAttributes) { ExpectBinderyStream(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Trimming, PBindStreams,
    ::testing::Values(
        // No trimming: the cut settings are dropped and the body size is the
        // trimmed size.
        BinderyCase{"left_untrimmed_a4",
                    JoinOptions({"QZPBindPosition=BindLeft", "QZPBindTrimming=None", "QZPBindPageSize=A4",
                                 "QZPBindCutPageSize=A5", "QZPBindCutPositionFore=7mm"}),
                    "pbind_left_untrimmed.txt"},
        BinderyCase{"three_edges_minimum",
                    JoinOptions({"QZPBindPosition=BindLeft", "QZPBindTrimming=3EdgeCutMinimum",
                                 "QZPBindPageSize=A4"}),
                    "pbind_three_edges_minimum.txt"},
        BinderyCase{"right_fore_edge_to_a5",
                    JoinOptions({"QZPBindPosition=BindRight", "QZPBindTrimming=1EdgeSpecifySize",
                                 "QZPBindCutPageSize=A5", "QZPBindPageSize=A4"}),
                    "pbind_right_fore_edge_to_a5.txt"},
        BinderyCase{"three_edges_cut",
                    JoinOptions({"QZPBindPosition=BindLeft", "QZPBindTrimming=3EdgeCut", "QZPBindPageSize=A4",
                                 "QZPBindCutPageSize=A5", "QZPBindCutPositionFore=10mm",
                                 "QZPBindCutPositionTop=5mm"}),
                    "pbind_three_edges_cut.txt"},
        BinderyCase{"fore_edge_cut",
                    JoinOptions({"QZPBindPosition=BindLeft", "QZPBindTrimming=1EdgeCut", "QZPBindPageSize=A4",
                                 "QZPBindCutPositionFore=10mm", "QZPBindCutPositionTop=5mm"}),
                    "pbind_fore_edge_cut.txt"},
        // A cut position without its unit reads the same number.
        BinderyCase{"fore_edge_cut_without_unit",
                    JoinOptions({"QZPBindPosition=BindLeft", "QZPBindTrimming=1EdgeCut", "QZPBindPageSize=A4",
                                 "QZPBindCutPositionFore=10"}),
                    "pbind_fore_edge_cut.txt"},
        // Lines that need a size the job does not have are left out.
        BinderyCase{"fore_edge_cut_without_body_size",
                    JoinOptions({"QZPBindPosition=BindLeft", "QZPBindTrimming=1EdgeCut",
                                 "QZPBindCutPositionFore=10mm"}),
                    "pbind_no_body_size.txt"},
        BinderyCase{"body_size_missing_from_ppd",
                    JoinOptions({"QZPBindPosition=BindLeft", "QZPBindTrimming=3EdgeSpecifySize",
                                 "QZPBindPageSize=SRA3", "QZPBindCutPageSize=A5"}),
                    "pbind_body_size_not_in_ppd.txt"},
        BinderyCase{"untrimmed_without_body_size",
                    JoinOptions({"QZPBindPosition=BindTop", "QZPBindTrimming=None"}),
                    "pbind_untrimmed_no_body_size.txt"}),
    BinderyCaseName);

INSTANTIATE_TEST_SUITE_P(
    AdjustmentsAndCover, PBindStreams,
    ::testing::Values(
        // Right binding: top and bottom change places; fore, X and V are
        // negated.
        BinderyCase{"right_adjustments",
                    JoinOptions({"QZPBindPosition=BindRight", "QZPBindTrimming=None", "QZPBindPageSize=A4",
                                 kAdjustments}),
                    "pbind_right_adjustments.txt"},
        // Left binding: only Y is negated.
        BinderyCase{"left_adjustments",
                    JoinOptions({"QZPBindPosition=BindLeft", "QZPBindTrimming=None", "QZPBindPageSize=A4",
                                 kAdjustments}),
                    "pbind_left_adjustments.txt"},
        BinderyCase{"top_cover_adjust_y",
                    JoinOptions({"QZPBindPosition=BindTop", "QZPBindTrimming=None", "QZPBindPageSize=A4",
                                 "QZPBindCoverAdjustY=5", "QZPBindCoverAdjustX=-2"}),
                    "pbind_top_cover_adjust_y.txt"},
        BinderyCase{"cover_dl_is_ledger",
                    JoinOptions({"QZPBindPosition=BindLeft", "QZPBindTrimming=None", "QZPBindPageSize=A4",
                                 "QZPBindCoverPageSize=DL", "QZPBindCoverMediaType=ThickPaper2",
                                 "QZPBindCoverMediaColor=Ivory", "QZPBindCoverPaperTray=PBindInserter"}),
                    "pbind_cover_dl.txt"},
        // A choice the keyword table does not know is sent as it is; one that
        // could end the quoted value counts as absent.
        BinderyCase{"cover_unknown_and_hostile_choices",
                    JoinOptions({"QZPBindPosition=BindLeft", "QZPBindTrimming=None", "QZPBindPageSize=A4",
                                 "QZPBindCoverPaperTray=Tray9",
                                 "QZPBindCoverMediaColor=" + ByteList(kInjection),
                                 "QZPBindCoverMediaType=" + ByteList("Thick\nPaper")}),
                    "pbind_cover_unknown_choice.txt"},
        BinderyCase{"position_none",
                    JoinOptions({"QZPBindPosition=None", "QZPBindTrimming=1EdgeCut", "QZPBindPageSize=A4",
                                 "QZPBindCoverPageSize=DL", kAdjustments}),
                    "bindery_plain.txt"},
        BinderyCase{"position_hostile",
                    JoinOptions({"QZPBindPosition=" + ByteList(kInjection), "QZPBindPageSize=A4"}),
                    "bindery_plain.txt"}),
    BinderyCaseName);

// The bindery sample: perfect binding and special pages in one header, in
// their fixed order.
TEST(BinderySample, SampleOptionsWriteBothFeatures) {
  std::ifstream in(SourcePath("examples/options/bindery.options"));
  std::string options;
  std::getline(in, options);
  ASSERT_FALSE(options.empty());
  const StreamRun run = RunBindery(options);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Printable(run.out), Printable(Expected("bindery_sample.txt")));
}

}  // namespace
}  // namespace kq::test
