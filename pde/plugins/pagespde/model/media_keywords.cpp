/*
 * Maps PPD choice names to printer keywords and paper sizes through three constant tables, each
 * searched by a linear first-match scan. Compile-time checks guard the tables: no empty names or
 * keywords, positive sizes, a vendor size block made of two matching halves, and which of two rows
 * sharing a name wins. The three public lookups return none for any name not in their table.
 */
#include "pde/plugins/pagespde/model/media_keywords.h"

#include <array>
#include <cstddef>

namespace kq::pde::pagespde {
namespace {

struct KeywordRow {
  std::string_view choice;
  std::string_view keyword;
};

struct SizeRow {
  std::string_view choice;
  MediaSize size;
};

// First row whose choice name equals `choice`, or null.
template <typename Row, size_t N>
constexpr const Row* FindRow(const std::array<Row, N>& table, std::string_view choice) {
  // The first match wins, and the scan is constexpr so that the static_asserts below can run it.
  for (const Row& row : table) {
    if (row.choice == choice) return &row;
  }
  return nullptr;
}

template <typename Row, size_t N>
constexpr bool NoEmptyChoice(const std::array<Row, N>& table) {
  for (const Row& row : table) {
    if (row.choice.empty()) return false;
  }
  return true;
}

// Takes any range of KeywordRow; only the colour and type tables use it, since the size table has
// no keywords.
constexpr bool NoEmptyKeyword(const auto& table) {
  for (const KeywordRow& row : table) {
    if (row.keyword.empty()) return false;
  }
  return true;
}

// The left column is the PPD choice name and the right column is the keyword written into item
// values; MediaColorKeyword searches this table.
constexpr std::array<KeywordRow, 18> MediaColorXPIFComm = {{
    {"White", "white"},       {"Blue", "blue"},         {"Buff", "buff"},         {"Goldenrod", "goldenrod"},
    {"Gray", "gray"},         {"Green", "green"},       {"Ivory", "ivory"},       {"Orange", "orange"},
    {"Pink", "pink"},         {"Red", "red"},           {"Yellow", "yellow"},     {"Clear", "no-color"},
    {"Custom1", "custom_1"},  {"Custom2", "custom_2"},  {"Custom3", "custom_3"},  {"Custom4", "custom_4"},
    {"Custom5", "custom_5"},  {"Other", "other"},
}};

// First match wins: the second "PrePrintedPlainPaperS1" row is never reached.
constexpr std::array<KeywordRow, 46> MediaTypeXPIFComm = {{
    {"Stationary", "NORMAL"},
    {"StationaryS1", "NORMALS1"},
    {"StationaryBack", "NORMALREV"},
    {"StationaryBackS1", "USEDS1"},
    {"FinePaper", "HIGHQUALITY"},
    {"FinePaperS1", "FINES1"},
    {"RecyclePaper", "RECYCLE"},
    {"RecyclePaperS1", "RECYCLES1"},
    {"ThickPaper", "THICK"},
    {"ThickPaperS1", "THICK1S"},
    {"ThickPaper2", "SUPERTHICK"},
    {"ThickPaper2S1", "SUPERTHICKS1"},
    {"ThickPaper3", "THICK3"},
    {"ThickPaper3S1", "THICK3S1"},
    {"ThickPaper4", "THICK4"},
    {"ThickPaper4S1", "THICK4S1"},
    {"PrePrintedPaper", "PREPRINTED"},
    {"PrePrintedPlainPaperS1", "PREPRINTEDS1"},
    {"PrePrintedThinPaper", "PREPRINTEDTHIN"},
    {"PrePrintedThickPaper1", "PREPRINTEDTHICK1"},
    {"PrePrintedThickPaper1S1", "PREPRINTEDTHICK1S1"},
    {"PrePrintedThickPaper2", "PREPRINTEDTHICK2"},
    {"PrePrintedThickPaper2S1", "PREPRINTEDTHICK2S1"},
    {"PrePrintedThickPaper3", "PREPRINTEDTHICK3"},
    {"PrePrintedThickPaper3S1", "PREPRINTEDTHICK3S1"},
    {"PrePrintedThickPaper4", "PREPRINTEDTHICK4"},
    {"PrePrintedThickPaper4S1", "PREPRINTEDTHICK4S1"},
    {"PrePrintedPlainPaperS1", "PREPRINTED_S1"},
    {"CoatingPaper1", "COATEDPAPER"},
    {"CoatingPaper1A", "COATEDPAPERA"},
    {"CoatingPaper1B", "COATEDPAPERB"},
    {"CoatingPaper2", "COATEDPAPER2"},
    {"CoatingPaper3", "COATEDPAPER3"},
    {"CoatingPaper4", "COATEDPAPER4"},
    {"LabelPaper1", "LABELPAPER1"},
    {"LabelPaper2", "LABELPAPER2"},
    {"Transparency", "TRANSPARENCY"},
    {"TabbedPaper1", "TABTHICK1"},
    {"TabbedPaper2", "TABTHICK2"},
    {"ThinPaper", "THIN"},
    {"PrepunchedPaper", "PREPUNCHED"},
    {"CustomSizedPaper1", "USER1"},
    {"CustomSizedPaper2", "USER2"},
    {"CustomSizedPaper3", "USER3"},
    {"CustomSizedPaper4", "USER4"},
    {"CustomSizedPaper5", "USER5"},
}};

// Eighteen standard sizes, fifteen "QZ" sizes, and the same fifteen with
// the prefix "YH".
constexpr size_t kVendorSizes = 15;
// The QZ block starts at index 18, after the eighteen standard rows, and the YH block at 18 + 15 =
// 33, ending at 48, which is the table's size.
constexpr size_t kFirstQZSize = 18;
constexpr size_t kFirstYHSize = kFirstQZSize + kVendorSizes;

// Sizes are width and height in hundredths of a millimetre; A4 is 21000 by 29700, that is, 210 by
// 297 mm.
constexpr std::array<SizeRow, 48> MediaSizeXPIFComm = {{
    {"A3", {29700, 42000}},
    {"B4", {25700, 36400}},
    {"A4", {21000, 29700}},
    {"B5", {18200, 25700}},
    {"A5", {14800, 21000}},
    {"B6", {12800, 18200}},
    {"A6", {10500, 14800}},
    {"SRA3", {32000, 45000}},
    {"8x10", {20320, 25400}},
    {"9x11", {22860, 27940}},
    {"Legal", {21590, 35560}},
    {"Letter", {21590, 27940}},
    {"Tabloid", {27940, 43180}},
    {"Statement", {13970, 21590}},
    {"Executive", {18420, 26670}},
    {"TabloidExtra", {30480, 45720}},
    {"FanFoldGermanLegal", {21590, 33020}},
    {"DoublePostcardRotated", {14800, 20000}},
    {"QZ4x6", {10160, 15240}},
    {"QZ5x7", {12700, 17780}},
    {"QZ11x15", {27940, 38100}},
    {"QZ13x18", {33020, 45720}},
    {"QZ13x19", {33020, 48260}},
    {"QZ8-KAI", {26700, 38800}},
    {"QZ16-KAI", {19400, 26700}},
    {"QZ846x124", {21500, 31500}},
    {"QZ889x122", {22600, 31000}},
    {"QZ122x170", {31000, 43200}},
    {"QZ126x192", {32000, 48800}},
    {"QZA4Cover", {22300, 29700}},
    {"QZPostcard", {10000, 14800}},
    {"QZ8-KAI-GCO", {27000, 39000}},
    {"QZ16-KAI-GCO", {19500, 27000}},
    {"YH4x6", {10160, 15240}},
    {"YH5x7", {12700, 17780}},
    {"YH11x15", {27940, 38100}},
    {"YH13x18", {33020, 45720}},
    {"YH13x19", {33020, 48260}},
    {"YH8-KAI", {26700, 38800}},
    {"YH16-KAI", {19400, 26700}},
    {"YH846x124", {21500, 31500}},
    {"YH889x122", {22600, 31000}},
    {"YH122x170", {31000, 43200}},
    {"YH126x192", {32000, 48800}},
    {"YHA4Cover", {22300, 29700}},
    {"YHPostcard", {10000, 14800}},
    {"YH8-KAI-GCO", {27000, 39000}},
    {"YH16-KAI-GCO", {19500, 27000}},
}};

// Every "YH" row repeats the "QZ" row at the same place, with the same size.
constexpr bool VendorRowsAlike() {
  // Row 18 + i is paired with row 33 + i; for example, i = 0 pairs "QZ4x6" with "YH4x6", which
  // must match after the two-letter prefix and in size.
  for (size_t i = 0; i < kVendorSizes; ++i) {
    const SizeRow& qz = MediaSizeXPIFComm[kFirstQZSize + i];
    const SizeRow& yh = MediaSizeXPIFComm[kFirstYHSize + i];
    if (!qz.choice.starts_with("QZ") || !yh.choice.starts_with("YH")) return false;
    if (qz.choice.substr(2) != yh.choice.substr(2)) return false;
    if (qz.size.width != yh.size.width || qz.size.height != yh.size.height) return false;
  }
  return true;
}

constexpr bool SizesPositive() {
  for (const SizeRow& row : MediaSizeXPIFComm) {
    if (row.size.width <= 0 || row.size.height <= 0) return false;
  }
  return true;
}

// Any failed check stops the build, so a table edit that breaks one of these rules does not
// compile.
static_assert(NoEmptyChoice(MediaColorXPIFComm) && NoEmptyKeyword(MediaColorXPIFComm));
static_assert(NoEmptyChoice(MediaTypeXPIFComm) && NoEmptyKeyword(MediaTypeXPIFComm));
static_assert(NoEmptyChoice(MediaSizeXPIFComm) && SizesPositive() && VendorRowsAlike());
static_assert(kFirstYHSize + kVendorSizes == MediaSizeXPIFComm.size());
// Pins the first-match rule: this check fails if a lookup of the duplicated name ever returns the
// later row's keyword.
static_assert(FindRow(MediaTypeXPIFComm, "PrePrintedPlainPaperS1")->keyword == "PREPRINTEDS1",
              "the first of the two rows of a name is the one used");

}  // namespace

// The returned view points into a constant table, so it stays valid for the whole program.
std::optional<std::string_view> MediaColorKeyword(std::string_view choice) {
  const KeywordRow* row = FindRow(MediaColorXPIFComm, choice);
  if (row == nullptr) return std::nullopt;
  return row->keyword;
}

std::optional<std::string_view> MediaTypeKeyword(std::string_view choice) {
  const KeywordRow* row = FindRow(MediaTypeXPIFComm, choice);
  if (row == nullptr) return std::nullopt;
  return row->keyword;
}

// For "A5" the result is 14800 by 21000.
std::optional<MediaSize> MediaSizeOf(std::string_view choice) {
  const SizeRow* row = FindRow(MediaSizeXPIFComm, choice);
  if (row == nullptr) return std::nullopt;
  return row->size;
}

}  // namespace kq::pde::pagespde
