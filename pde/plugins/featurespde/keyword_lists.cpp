/*
 * Supplies the keyword tables the features panel works from, plus two lookups over them.
 * DeclaredKeywords joins a mode's own head list to the shared common list. The built-in group,
 * restriction and interposer lists are spans over fixed arrays in this unit, so they stay valid
 * for the whole run. ReadBundleList turns a text resource of the bundle into a keyword vector, and
 * the Contains overloads test membership in either form of list.
 */
#include "keyword_lists.h"

#include <algorithm>
#include <iterator>

#include "features_tags.h"

namespace kq::pde::featurespde {
namespace {

// The keywords every mode declares, after its own head.
constexpr const char* kCommon[] = {
    "MediaType", "OutputBin", "QZGrayBalance", "QZHalftone", "Smoothing", "QZTonerSaver", "QZTonerReductionRate",
    "QZSaveBlankSheet", "QZSlipSheet", "QZSlipSheetMediaType", "QZSlipSheetPrint", "QZStaple", "QZPunch",
    "QZNumPunchHoles", "QZIntCoverSheet", "QZIntCoverSheetPrint", "QZIntBackCoverSheet", "QZIntSheetMediaType",
    "QZFold", "QZIntTabbedPaper", "Jog", "QZCustomPageSizeCorrection", "QZMSILeadingEdge", "QZSubPaperSelection",
    "QZTwoRepeatPrint", "QZMixSizePrint", "QZMixSizeRotation", "QZTabMarginShift", "QZTabMarginShiftEx",
    "QZTrimming", "QZMTF", "QZFType", "QZIntSheet", "QZMediaColor", "QZInvalidateColorProfile",
    "QZUncollateSeparator", "QZForcedMediaType", "QZTabNumberInSequence", "QZJog", "QZSquareFold",
    "QZIgnoreTimeout", "QZFrameMode", "QZEjectOptions", "QZSetTrapMode", "QZSharpness", "QZPBindPosition",
    "QZPBindTrimming", "QZPBindCutPageSize", "QZPBindImagePosition", "QZPBindCutPositionTop",
    "QZPBindCutPositionFore", "QZPBindPageSize", "QZPBindCoverPageSize", "QZPBindCoverMediaType",
    "QZPBindCoverMediaColor", "QZPBindCoverPaperTray", "QZPBindRotationAdjustTop", "QZPBindRotationAdjustBot",
    "QZPBindRotationAdjustFore", "QZPBindCutPageAdjustmentTB", "QZPBindCutPageAdjustmentFore",
    "QZPBindCutPositionAdjustmentTB", "QZPBindCoverAdjustX", "QZPBindCoverAdjustY", "QZLineWeightAdjustment",
    "QZContrast", "QZFoldFirmly", "QZCrease", "QZCreaseDirection", "QZStapleFree", "QZHalftoneText",
    "QZHalftoneGraphics", "QZHalftonePhotos", "QZSubPaperLayout", "QZQuadBind"};
// Compile-time guard: adding or dropping a keyword in kCommon fails the build until this count is
// changed too.
static_assert(std::size(kCommon) == 75);

constexpr const char* kHead00[] = {"QZSignature", "QZSigDrawOutline", "QZSigSize", "QZSigVol", "QZSharpness",
                                   "QZMonochromePriority"};
constexpr const char* kHead01[] = {"QZOutputMode",           "QZColorBalanceAdjustment", "QZColorDensityBlackLow",
                                   "QZColorDensityBlackMid", "QZColorDensityBlackHigh",  "QZBrightness",
                                   "QZSignature",            "QZSigDrawOutline",         "QZSigSize",
                                   "QZSigVol",               "QZEngineScreen"};
constexpr const char* kHead03[] = {"QZOutputMode",           "QZColorBalanceAdjustment", "QZColorDensityBlackLow",
                                   "QZColorDensityBlackMid", "QZColorDensityBlackHigh",  "QZBrightness"};

constexpr const char* kCovers[] = {"QZIntCoverSheet", "QZIntBackCoverSheet", "QZIntSheet", "QZIntSheetMediaType"};
constexpr const char* kLayout[] = {"QZSignature", "QZSigDrawOutline", "QZSigSize", "QZSigVol"};
constexpr const char* kToner[] = {"QZTonerSaver", "QZTonerReductionRate"};
constexpr const char* kAdvanced[] = {"QZTabMarginShiftEx", "QZTabNumberInSequence", "QZJog", "QZTrimming"};
constexpr const char* kTabMedia[] = {"MediaType", "QZIntSheetMediaType", "QZSlipSheetMediaType"};
constexpr const char* kMbDisable[] = {"QZMixSizePrint", "QZMSILeadingEdge",     "QZSubPaperSelection", "Jog",
                                      "QZSlipSheetPrint", "QZSlipSheetMediaType", "QZIntTabbedPaper",    "Smoothing",
                                      "QZMediaColor",   "QZJog",                "QZSubPaperLayout"};
constexpr const char* kMbRestore[] = {
    "MediaType",       "OutputBin",           "QZSignature", "QZSigSize",           "QZSigVol",
    "QZSigDrawOutline", "QZTabMarginShift",   "QZTabMarginShiftEx", "QZStaple",      "QZPunch",
    "QZNumPunchHoles", "QZSlipSheet",         "QZIntCoverSheet",    "QZIntBackCoverSheet", "QZIntSheet",
    "QZIntSheetMediaType", "QZTwoRepeatPrint", "QZUncollateSeparator", "QZOutputMode", "QZLineWeightAdjustment"};
constexpr const char* kSpRestore[] = {"QZSignature",          "QZSigSize",        "QZSigVol",         "QZSigDrawOutline",
                                      "QZSlipSheet",          "QZSlipSheetMediaType", "QZSlipSheetPrint", "QZSaveBlankSheet",
                                      "QZTwoRepeatPrint",     "QZJog"};
constexpr const char* kWmRestore[] = {"QZLineWeightAdjustment"};
constexpr KeywordChoice kInterposer[] = {{"QZNumPunchHoles", "CoilPunch"}};

}  // namespace

// Each exported list is a span over one of the namespace-scope arrays above, which live for the
// whole program, so callers may keep the spans.
const KeywordList kCoversSeparatorKeys = kCovers;
const KeywordList kLayoutKeys = kLayout;
const KeywordList kTonerSaverKeys = kToner;
const KeywordList kAdvancedKeys = kAdvanced;
const KeywordList kTabMediaCheckKeys = kTabMedia;
const KeywordList kMailboxDisable = kMbDisable;
const KeywordList kMailboxRestore = kMbRestore;
const KeywordList kSpecialPagesRestore = kSpRestore;
const KeywordList kWatermarkRestore = kWmRestore;
const std::span<const KeywordChoice> kInterposerExclusions = kInterposer;

// Default00, Default01 and Default03 put their own head first, so the head keywords lead the
// result; Default02 has no head; any other mode string gets an empty vector.
std::vector<std::string> DeclaredKeywords(std::string_view mode) {
  KeywordList head;
  if (mode == "Default00") head = kHead00;
  else if (mode == "Default01") head = kHead01;
  else if (mode == "Default03") head = kHead03;
  else if (mode != "Default02") return {};
  // For example, Default03 yields its 6 head keywords followed by the 75 common ones, 81 in all.
  std::vector<std::string> keys(head.begin(), head.end());
  keys.insert(keys.end(), std::begin(kCommon), std::end(kCommon));
  return keys;
}

// Whole, case-sensitive keyword match; an empty list never contains anything.
bool Contains(KeywordList list, std::string_view keyword) {
  return std::any_of(list.begin(), list.end(), [&](const char* k) { return keyword == k; });
}

bool Contains(const std::vector<std::string>& list, std::string_view keyword) {
  return std::find(list.begin(), list.end(), keyword) != list.end();
}

// A missing bundle or resource gives nullopt, which is kept apart from a resource that exists but
// holds no keywords and gives an empty vector.
std::optional<std::vector<std::string>> ReadBundleList(const Bundle* bundle, std::string_view name) {
  if (bundle == nullptr) return std::nullopt;
  std::optional<std::string> text = bundle->ResourceText(kListsFolder, name, "txt");
  if (!text) return std::nullopt;
  std::vector<std::string> keys;
  size_t start = 0;
  // The `<=` lets the last line be read when the text does not end in a newline; a text ending in
  // "\n" makes one final pass over an empty line, which adds nothing.
  while (start <= text->size()) {
    size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    std::string line = text->substr(start, end - start);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    // Leading spaces and tabs are skipped; blank lines and lines whose first non-blank is '#' are
    // dropped, but a '#' later in a line stays part of the keyword. Example: "  QZStaple\r\n#
    // note\n\nJog" yields {"QZStaple", "Jog"}.
    const size_t first = line.find_first_not_of(" \t");
    if (first != std::string::npos && line[first] != '#') keys.push_back(line.substr(first));
    // Steps past the newline; after the last line this goes beyond size() and ends the loop.
    start = end + 1;
  }
  return keys;
}

}  // namespace kq::pde::featurespde
