// The store of named watermarks: eighteen lists in the user's preferences
// per printer, a damaged store read as far as it goes, and the editor's ways
// of storing a watermark.
#include "pde/plugins/watermarkpde/model/watermark_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "pde/plugins/watermarkpde/model/watermark_keys.h"
#include "tests/support/case_name.h"

namespace kq::pde::watermarkpde {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr const char* kPrinter = "Office_C4500";

// Builds a text watermark named `name`, using Helvetica and otherwise the record's defaults. Every
// store test below makes its entries with it, so any damaged entry differs from a good one only in
// the list that was replaced.
WatermarkRecord Text(std::string name, std::string text = "DRAFT") {
  WatermarkRecord r;
  r.name = std::move(name);
  r.text = std::move(text);
  r.fontName = "Helvetica";
  return r;
}

std::vector<std::string> Names(const WatermarkStore& store) {
  std::vector<std::string> names;
  for (const WatermarkRecord& r : store.Records()) names.push_back(r.name);
  return names;
}

// Keys are the printer name followed by the list's key, in the current user's scope. A missing
// list reads as an empty vector, so a missing list and an empty one look alike here.
std::vector<std::string> List(const MemoryPreferences& prefs, const char* key) {
  return prefs.GetList(std::string(kPrinter) + key, PreferenceScope::CurrentUser).value_or(std::vector<std::string>{});
}

// Reals are written with six decimals and integers without any. The picture's colour, size, angle
// and density columns show the values MakePictureRecord gives it, and its text column holds the
// file name.
TEST(WatermarkStoreTest, SavesEighteenListsUnderThePrinterAndReadsThemBack) {
  WatermarkRecord text = Text("Draft", "Do not copy");
  text.red = 0.25;
  text.fontSize = 36.5;
  text.angle = 30;
  text.density = 80;
  text.unit = OffsetUnit::Inch;
  text.hOffsetInch = -15;
  text.vOffsetMm = 7;
  const WatermarkRecord picture = MakePictureRecord("Logo", "logo.png", "/home/u/logo.png", 250);
  WatermarkStore store;
  ASSERT_TRUE(store.Put(text));
  ASSERT_TRUE(store.Put(picture));
  MemoryPreferences prefs;
  ASSERT_TRUE(store.Save(prefs, kPrinter));

  // Eighteen values means one list per field and nothing else in the user's scope, whatever the
  // number of records.
  EXPECT_EQ(prefs.Values(PreferenceScope::CurrentUser).size(), 18u);
  EXPECT_THAT(List(prefs, kNameArray), ElementsAre("Draft", "Logo"));
  EXPECT_THAT(List(prefs, kTextArray), ElementsAre("Do not copy", "logo.png"));
  EXPECT_THAT(List(prefs, kPathArray), ElementsAre("", "/home/u/logo.png"));
  EXPECT_THAT(List(prefs, kTypeArray), ElementsAre("0", "1"));
  EXPECT_THAT(List(prefs, kRedArray), ElementsAre("0.250000", "0.000000"));
  EXPECT_THAT(List(prefs, kBlueArray), ElementsAre("0.000000", "1.000000"));
  EXPECT_THAT(List(prefs, kAlphaArray), ElementsAre("1.000000", "1.000000"));
  EXPECT_THAT(List(prefs, kFontNameArray), ElementsAre("Helvetica", ""));
  EXPECT_THAT(List(prefs, kSizeArray), ElementsAre("36.500000", "72.000000"));
  EXPECT_THAT(List(prefs, kAngleArray), ElementsAre("30", "45"));
  EXPECT_THAT(List(prefs, kDensityArray), ElementsAre("80", "25"));
  EXPECT_THAT(List(prefs, kScaleArray), ElementsAre("100", "250"));
  EXPECT_THAT(List(prefs, kUnitArray), ElementsAre("0", "0"));
  EXPECT_THAT(List(prefs, kHOffsetInchArray), ElementsAre("-15", "0"));
  EXPECT_THAT(List(prefs, kVOffsetMmArray), ElementsAre("7", "0"));

  EXPECT_EQ(WatermarkStore::Load(prefs, kPrinter).Records(), store.Records());
  // Every key carries the printer's name, so another printer finds none of these lists.
  EXPECT_EQ(WatermarkStore::Load(prefs, "Other_printer").Size(), 0u);  // a new printer starts empty
}

TEST(WatermarkStoreTest, FilePreferencesKeepTheStoreForALaterRun) {
  // mkdtemp overwrites the XXXXXX in place, so the template must be a writable array rather than a
  // string literal.
  char dir[] = "/tmp/kq-wmstore.XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  {
    FilePreferences prefs(dir, std::string(dir) + "/system", "host");
    WatermarkStore store;
    ASSERT_TRUE(store.Put(Text("Draft")));
    ASSERT_TRUE(store.Save(prefs, kPrinter));
  }
  // The inner block has ended the first object's life, so this second object has to read the store
  // back from the files in `dir`.
  FilePreferences again(dir, std::string(dir) + "/system", "host");
  EXPECT_THAT(Names(WatermarkStore::Load(again, kPrinter)), ElementsAre("Draft"));
  std::remove(again.FilePath(PreferenceScope::CurrentUser).c_str());
  rmdir(dir);
}

// One list of the damaged store replaced by `values` (the other seventeen
// hold three good entries A, B, C).
struct DamageCase {
  const char* name;
  const char* key;
  std::vector<std::string> values;
  std::vector<std::string> names;  // what is read
  const char* warning;             // part of the warning line, "" for none
};
KQ_CASE_PRINTS_AS_NAME(DamageCase)

class DamagedStore : public ::testing::TestWithParam<DamageCase> {};
TEST_P(DamagedStore, IsReadAsFarAsItGoesWithAWarning) {
  const DamageCase& c = GetParam();
  WatermarkStore good;
  for (const char* name : {"A", "B", "C"}) ASSERT_TRUE(good.Put(Text(name)));
  MemoryPreferences prefs;
  ASSERT_TRUE(good.Save(prefs, kPrinter));
  // A null key leaves the saved store as it is: the "whole" case, which must read back all three
  // entries with no warning.
  if (c.key != nullptr) prefs.SetList(std::string(kPrinter) + c.key, c.values, PreferenceScope::CurrentUser);
  const auto damaged = prefs.Values(PreferenceScope::CurrentUser);

  ::testing::internal::CaptureStderr();
  const WatermarkStore store = WatermarkStore::Load(prefs, kPrinter);
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Names(store), c.names);
  if (*c.warning == '\0') {
    EXPECT_EQ(log, "");
  } else {
    EXPECT_THAT(log, HasSubstr(c.warning));
  }
  // Load may drop entries from what it returns, but it must leave the stored lists exactly as the
  // damage left them.
  EXPECT_EQ(prefs.Values(PreferenceScope::CurrentUser), damaged);  // reading never rewrites
}
// Lists of unequal length are read up to the shortest. A shorter angle list of 2 gives A and B, a
// longer one still gives A, B and C, and a missing list counts as length 0, which gives nothing.
// Other damage drops only its own entry, counted from 1. For example, "x" at index 1 gives "entry
// 2 dropped". Values with trailing characters, colours above 1, sizes below 7 and a unit of "1.0"
// are all refused. When a name repeats, the later entry is dropped.
const DamageCase kDamageCases[] = {
    {"whole", nullptr, {}, {"A", "B", "C"}, ""},
    {"one_list_shorter", kAngleArray, {"45", "45"}, {"A", "B"}, "unequal length"},
    {"one_list_longer", kAngleArray, {"45", "45", "45", "45"}, {"A", "B", "C"}, "unequal length"},
    {"one_list_missing", kScaleArray, {}, {}, "unequal length"},
    {"angle_not_a_number", kAngleArray, {"45", "x", "45"}, {"A", "C"}, "entry 2 dropped: its angle is unreadable"},
    {"angle_out_of_range", kAngleArray, {"361", "45", "45"}, {"B", "C"}, "entry 1 dropped: its angle"},
    {"real_with_garbage", kRedArray, {"0.5", "0.5x", "1"}, {"A", "C"}, "its red is unreadable"},
    {"colour_above_one", kBlueArray, {"0", "0", "1.5"}, {"A", "B"}, "its blue is unreadable"},
    {"font_size_below_seven", kSizeArray, {"72", "6.9", "72"}, {"A", "C"}, "its font size"},
    {"type_unknown", kTypeArray, {"0", "2", "0"}, {"A", "C"}, "its type"},
    {"name_empty", kNameArray, {"A", "", "C"}, {"A", "C"}, "its name"},
    {"name_not_ascii", kNameArray, {"A", "B\xC3\xA9", "C"}, {"A", "C"}, "its name"},
    {"name_taken", kNameArray, {"A", "B", "A"}, {"A", "B"}, "entry 3 dropped: its name is taken"},
    {"text_control_byte", kTextArray, {"DRAFT", "a\nb", "DRAFT"}, {"A", "C"}, "its text"},
    {"unit_integer_as_real", kUnitArray, {"1", "1.0", "1"}, {"A", "C"}, "its unit"},
};
INSTANTIATE_TEST_SUITE_P(WatermarkStoreTest, DamagedStore, ::testing::ValuesIn(kDamageCases),
                         [](const ::testing::TestParamInfo<DamageCase>& i) { return std::string(i.param.name); });

TEST(WatermarkStoreTest, ReadsAtMostThirtyTwoAndRefusesTheThirtyThird) {
  WatermarkStore store;
  // Put returns the index where the record now sits: 0 to 31 for the appends.
  for (int i = 1; i <= 32; ++i) ASSERT_EQ(store.Put(Text("W" + std::to_string(i))), static_cast<size_t>(i - 1));
  EXPECT_TRUE(store.IsFull());
  EXPECT_EQ(store.Put(Text("W33")), std::nullopt);
  EXPECT_EQ(store.Size(), 32u);
  // Overwriting by name needs no new slot, so it is accepted when full and returns the existing
  // index 4.
  EXPECT_EQ(store.Put(Text("W5", "CHANGED")), 4u);  // the same name still overwrites when full

  MemoryPreferences prefs;
  ASSERT_TRUE(store.Save(prefs, kPrinter));
  // Appends a 33rd entry to all eighteen lists. It copies each list's last value, except for the
  // name "W33", so the entry is valid and its name is free, and only the size limit can refuse it.
  for (const char* key : {kNameArray, kTextArray, kPathArray, kTypeArray, kRedArray, kGreenArray, kBlueArray,
                          kAlphaArray, kFontNameArray, kSizeArray, kAngleArray, kDensityArray, kScaleArray,
                          kUnitArray, kHOffsetInchArray, kVOffsetInchArray, kHOffsetMmArray, kVOffsetMmArray}) {
    std::vector<std::string> list = List(prefs, key);
    list.push_back(std::string_view(key) == kNameArray ? std::string("W33") : list.back());
    prefs.SetList(std::string(kPrinter) + key, list, PreferenceScope::CurrentUser);
  }
  ::testing::internal::CaptureStderr();
  const WatermarkStore read = WatermarkStore::Load(prefs, kPrinter);
  EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("entry 33 dropped: the store is full"));
  EXPECT_EQ(read.Size(), 32u);
}

// The editor's OK on a store holding A, B, C.
struct PutCase {
  const char* name;
  const char* newName;
  // Index of the record being edited, or nullopt for a new watermark. `result` is the index Put is
  // expected to return.
  std::optional<size_t> edited;
  std::optional<size_t> result;
  std::vector<std::string> names;
  std::vector<std::string> texts;
};
KQ_CASE_PRINTS_AS_NAME(PutCase)

class EditorOk : public ::testing::TestWithParam<PutCase> {};
TEST_P(EditorOk, StoresTheWatermarkWhereTheNamesSay) {
  const PutCase& c = GetParam();
  WatermarkStore store;
  for (const char* name : {"A", "B", "C"}) ASSERT_TRUE(store.Put(Text(name, std::string("text ") + name)));
  EXPECT_EQ(store.Put(Text(c.newName, "new"), c.edited), c.result);
  std::vector<std::string> texts;
  for (const WatermarkRecord& r : store.Records()) texts.push_back(r.text);
  EXPECT_EQ(Names(store), c.names);
  EXPECT_EQ(texts, c.texts);
}
// When an edit renames a record to a name already taken, the record holding that name is replaced
// and the edited one is removed. For example, editing A at 0 to "C" replaces C and removes A, so C
// moves down to index 1. An edited position past the end, or an empty name, leaves the store
// unchanged and returns nullopt.
const PutCase kPutCases[] = {
    {"new_appends", "D", std::nullopt, 3, {"A", "B", "C", "D"}, {"text A", "text B", "text C", "new"}},
    {"new_with_a_taken_name_overwrites", "B", std::nullopt, 1, {"A", "B", "C"}, {"text A", "new", "text C"}},
    {"edit_keeps_its_place", "A", 0, 0, {"A", "B", "C"}, {"new", "text B", "text C"}},
    {"edit_renames", "Z", 1, 1, {"A", "Z", "C"}, {"text A", "new", "text C"}},
    {"edit_renamed_to_a_later_name_replaces_it", "C", 0, 1, {"B", "C"}, {"text B", "new"}},
    {"edit_renamed_to_an_earlier_name_replaces_it", "A", 2, 0, {"A", "B"}, {"new", "text B"}},
    {"edited_position_missing", "A", 3, std::nullopt, {"A", "B", "C"}, {"text A", "text B", "text C"}},
    {"name_not_whole", "", std::nullopt, std::nullopt, {"A", "B", "C"}, {"text A", "text B", "text C"}},
};
INSTANTIATE_TEST_SUITE_P(WatermarkStoreTest, EditorOk, ::testing::ValuesIn(kPutCases),
                         [](const ::testing::TestParamInfo<PutCase>& i) { return std::string(i.param.name); });

TEST(WatermarkStoreTest, RemoveMovesLaterWatermarksDown) {
  WatermarkStore store;
  for (const char* name : {"A", "B", "C"}) ASSERT_TRUE(store.Put(Text(name)));
  EXPECT_TRUE(store.Remove(0));
  // After the first removal only two records remain, so index 2 is out of range and Remove refuses
  // it.
  EXPECT_FALSE(store.Remove(2));
  EXPECT_THAT(Names(store), ElementsAre("B", "C"));
  EXPECT_EQ(store.FindName("C"), 1u);
  // With 1 as the second argument, the match at index 1 is not reported.
  EXPECT_EQ(store.FindName("C", 1), std::nullopt);
  EXPECT_EQ(store.FindName("c"), std::nullopt);  // exact comparison
}

}  // namespace
}  // namespace kq::pde::watermarkpde
