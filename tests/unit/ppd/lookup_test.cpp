// PPD lookups: attribute prefix search, options, defaults, titles, numbers
// and the text encoding, as tables over the lookups fixture.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "pde/framework/ppd/ppd_lookup.h"
#include "pde/framework/ppd/ppd_text.h"
#include "ppd_fixture.h"

namespace kq::pde {
namespace {

using test::OpenFixture;
using kq::PpdPtr;

// Each test gets lookups.ppd freshly opened by SetUp, so marks made by one test (see
// MarkedElseDefaultPosition) never reach another.
class PpdLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    ppd_ = OpenFixture("lookups.ppd");
    // A fatal failure in SetUp keeps googletest from running the test body, so ppd() is never null
    // inside a test.
    ASSERT_NE(ppd_, nullptr);
  }
  ppd_file_t* ppd() { return ppd_.get(); }
  // Owns the opened file; ppd() hands out the raw pointer the lookup functions take.
  PpdPtr ppd_;
};

TEST_F(PpdLookup, AttributeByNamePrefixInFileOrder) {
  struct Row {
    const char* name;
    const char* expected;  // value, or nullptr for none
  };
  // Names are matched as case-sensitive prefixes, and the first attribute in file order wins; the
  // empty prefix therefore yields the first attribute of the file, whose value is "4.3".
  const std::vector<Row> rows = {
      {"QZXFeaturesSettings", "Default01-Office"},  // exact name: the first of two with this prefix
      {"QZXFeat", "Default01-Office"},
      {"QZXFeaturesSettingsE", "Other"},
      {"QZXLayout", "alpha"},  // the specifier is not looked at
      {"qzxfeat", nullptr},    // names are compared with their letter case
      {"QZNothing", nullptr},
      {"", "4.3"},  // the empty prefix matches the first attribute
  };
  for (const Row& row : rows) {
    // Passing a made-up specifier shows that this form does not filter on it: QZXLayout still
    // finds its first attribute.
    ppd_attr_t* attr = ppdFindAttr_ALT(ppd(), row.name, "ignored");
    if (row.expected == nullptr) {
      EXPECT_EQ(attr, nullptr) << row.name;
    } else {
      ASSERT_NE(attr, nullptr) << row.name;
      EXPECT_STREQ(attr->value, row.expected) << row.name;
    }
  }
  // A null file or a null name gives nullptr instead of a lookup.
  EXPECT_EQ(ppdFindAttr_ALT(nullptr, "QZX"), nullptr);
  EXPECT_EQ(ppdFindAttr_ALT(ppd(), nullptr), nullptr);
}

TEST_F(PpdLookup, AttributeByNameAndSpecifierPrefix) {
  struct Row {
    const char* name;
    const char* specifier;
    const char* expected;
  };
  // Both the name and the specifier are prefixes; an empty specifier matches the first QZXLayout
  // attribute, and a specifier no attribute begins with gives none.
  const std::vector<Row> rows = {
      {"QZXLayout", "Beta", "beta"},
      {"QZXLay", "Be", "beta"},
      {"QZXLayout", "A", "alpha"},
      {"QZXLayout", "", "alpha"},
      {"QZXLayout", "Gamma", nullptr},
      {"QZXFeat", "x", nullptr},
  };
  for (const Row& row : rows) {
    ppd_attr_t* attr = ppdFindAttr_ALT_SPEC(ppd(), row.name, row.specifier);
    if (row.expected == nullptr) {
      EXPECT_EQ(attr, nullptr) << row.name << " " << row.specifier;
    } else {
      ASSERT_NE(attr, nullptr) << row.name << " " << row.specifier;
      EXPECT_STREQ(attr->value, row.expected);
    }
  }
}

TEST_F(PpdLookup, OptionExistsAndAttributeValueBeginsWith) {
  // CheckPPDKeyIsExist looks for an option; the fixture has no Duplex option, and either null
  // argument gives false.
  EXPECT_TRUE(CheckPPDKeyIsExist(ppd(), "QZOutputMode"));
  EXPECT_FALSE(CheckPPDKeyIsExist(ppd(), "Duplex"));
  EXPECT_FALSE(CheckPPDKeyIsExist(nullptr, "QZOutputMode"));
  EXPECT_FALSE(CheckPPDKeyIsExist(ppd(), nullptr));

  // The value must begin with the given text: "Default01" begins "Default01-Office" but "Office"
  // only ends it, and an empty text matches any attribute found by name.
  EXPECT_TRUE(CheckIfPPDKeywordSupported(ppd(), "QZXFeat", "Default01"));
  EXPECT_TRUE(CheckIfPPDKeywordSupported(ppd(), "QZXFeat", ""));
  EXPECT_FALSE(CheckIfPPDKeywordSupported(ppd(), "QZXFeat", "Office"));
  EXPECT_FALSE(CheckIfPPDKeywordSupported(ppd(), "QZNothing", ""));
}

TEST_F(PpdLookup, DefaultsTitlesAndPositions) {
  struct Row {
    const char* keyword;
    std::optional<std::string> defaultName;
    int defaultPosition;
    std::optional<std::string> title;
    int count;
  };
  // Each row gives the default choice name, its position among the choices, the translated title
  // and the number of choices.
  const std::vector<Row> rows = {
      // The title is ISO Latin-1 in the file and UTF-8 here.
      {"QZOutputMode", "Fine", 2, "Qualit\xc3\xa9", 4},
      {"QZMinDigitPasscode", "Min4Digits", 0, "Minimum Passcode", 2},
      {"QZLostDefault", "Gone", -1, "Lost Default", 2},  // default names no choice
      {"QZMissing", std::nullopt, -1, std::nullopt, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.keyword);
    EXPECT_EQ(GetUIDefaultFromPPD(ppd(), row.keyword), row.defaultName);
    EXPECT_EQ(GetUIDefaultValueFromPPD(ppd(), row.keyword), row.defaultPosition);
    EXPECT_EQ(GetUITitleFromPPD(ppd(), row.keyword), row.title);
    EXPECT_EQ(GetPPDKeyOptionCount(ppd(), row.keyword), row.count);
  }
  EXPECT_EQ(GetUIDefaultFromPPD(nullptr, "QZOutputMode"), std::nullopt);
  EXPECT_EQ(GetPPDKeyOptionCount(nullptr, "QZOutputMode"), 0);
}

TEST_F(PpdLookup, ChoicePositions) {
  struct Row {
    const char* keyword;
    const char* choice;
    int choiceIndex;   // GetChoiceIndex
    int byKeyword;     // GetIndexFromPPDByKeyword
  };
  // GetChoiceIndex gives the first exact match or, with none, the choice count (4 here);
  // GetIndexFromPPDByKeyword gives 0 with none, so its 0 cannot be told apart from the first
  // choice.
  const std::vector<Row> rows = {
      {"QZOutputMode", "Draft", 0, 0},
      {"QZOutputMode", "Fine", 2, 2},      // the first of two choices with this name
      {"QZOutputMode", "fine", 4, 0},      // exact: no match gives the count / 0
      {"QZOutputMode", "Missing", 4, 0},
      {"QZMissing", "Fine", 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.keyword) + " " + row.choice);
    EXPECT_EQ(GetChoiceIndex(ppd(), row.keyword, row.choice), row.choiceIndex);
    // For QZMissing ppdFindOption returns null, and GetIndexFromPPDByKeyword answers 0 for a null
    // option.
    EXPECT_EQ(GetIndexFromPPDByKeyword(ppdFindOption(ppd(), row.keyword), row.choice), row.byKeyword);
  }
}

TEST_F(PpdLookup, ChoiceNameByPosition) {
  struct Row {
    const char* keyword;
    int index;
    size_t size;
    const char* expected;  // nullptr: destination untouched
  };
  // Size counts the terminating NUL: 41 fits the 40-character name, and 6 leaves five characters;
  // index 4 equals the choice count and -1 is negative, so neither copies.
  const std::vector<Row> rows = {
      {"QZOutputMode", 0, 41, "Draft"},
      {"QZOutputMode", 3, 41, "Fine"},
      {"QZOutputMode", 4, 41, nullptr},
      {"QZOutputMode", -1, 41, nullptr},
      {"QZMissing", 0, 41, nullptr},
      {"QZLongName", 0, 41, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn"},  // 40 characters
      {"QZLongName", 0, 6, "ABCDE"},  // cut to the destination
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.keyword) + " " + std::to_string(row.index));
    char destination[64];
    // Filling the buffer with 'x' lets the test see whether anything was written; the buffer is
    // larger than every size passed, so any cutting comes from the size argument.
    memset(destination, 'x', sizeof destination);
    destination[sizeof destination - 1] = '\0';
    const bool copied = GetValueFromPPDByIndex(ppd(), row.keyword, destination, row.size, row.index);
    if (row.expected == nullptr) {
      EXPECT_FALSE(copied);
      EXPECT_EQ(destination[0], 'x');
    } else {
      EXPECT_TRUE(copied);
      EXPECT_STREQ(destination, row.expected);
    }
  }
}

TEST_F(PpdLookup, DefaultPositionInAList) {
  const char* list[] = {"Draft", "Fine", "Normal"};
  // The default "Fine" is at position 1 of the list; with a count of 1 only "Draft" is searched,
  // so the result is -1.
  EXPECT_EQ(GetValueFromPPD(ppd(), "QZOutputMode", list, 3), 1);
  EXPECT_EQ(GetValueFromPPD(ppd(), "QZOutputMode", list, 1), -1);
  EXPECT_EQ(GetValueFromPPD(ppd(), "QZMissing", list, 3), -1);
  // A null list gives -1 instead of being searched.
  EXPECT_EQ(GetValueFromPPD(ppd(), "QZOutputMode", nullptr, 3), -1);
}

TEST_F(PpdLookup, MarkedElseDefaultPosition) {
  // Nothing marked yet: the default's position.
  EXPECT_EQ(GetIndexOfMarkedOptionWithKey(nullptr, ppd(), "QZOutputMode"), 2);
  // No choice is marked and the default names no choice, so there is no position to report.
  EXPECT_EQ(GetIndexOfMarkedOptionWithKey(nullptr, ppd(), "QZLostDefault"), -1);
  EXPECT_EQ(GetIndexOfMarkedOptionWithKey(nullptr, ppd(), "QZMissing"), -1);
  // These marks are made on this test's own copy of the file only.
  ppdMarkOption(ppd(), "QZOutputMode", "Normal");
  ppdMarkOption(ppd(), "QZLostDefault", "Two");
  EXPECT_EQ(GetIndexOfMarkedOptionWithKey(nullptr, ppd(), "QZOutputMode"), 1);
  // When an option is passed it is used directly and the keyword may be null; "Two" is the second
  // choice of QZLostDefault.
  EXPECT_EQ(GetIndexOfMarkedOptionWithKey(ppdFindOption(ppd(), "QZLostDefault"), ppd(), nullptr), 1);
}

TEST(PpdNumbers, IntFromString) {
  struct Row {
    const char* text;
    int length;
    int expected;
  };
  // Every digit within the first `length` bytes is appended and anything else is skipped: "1a2"
  // gives 12, but a length of 2 sees only "1a" and gives 1; no digits give 0, and too many digits
  // give INT_MAX.
  const std::vector<Row> rows = {
      {"Min4Digits", 10, 4},
      {"1a2", 3, 12},
      {"1a2", 2, 1},
      {"abc", 3, 0},
      {"123", 0, 0},
      {"12", 50, 12},  // stops at the end of the text
      {"-7", 2, 7},    // a sign is not a digit
      {"99999999999999", 14, INT_MAX},
  };
  for (const Row& row : rows) EXPECT_EQ(getIntFromString(row.text, row.length), row.expected) << row.text;
  EXPECT_EQ(getIntFromString(nullptr, 3), 0);
}

TEST_F(PpdLookup, NumbersFromOptionsAndAttributes) {
  // The option whose default is Min4Digits gives 4, an option with no digits 0, and a missing
  // option -1.
  EXPECT_EQ(GetPWMiniIntValueFromPPD(ppd(), "QZMinDigitPasscode"), 4);
  EXPECT_EQ(GetPWMiniIntValueFromPPD(ppd(), "QZNoDigits"), 0);
  EXPECT_EQ(GetPWMiniIntValueFromPPD(ppd(), "QZMissing"), -1);

  struct Row {
    const char* name;
    int tesmo;   // GetTesmoPWMiniIntValueFromPPD
    int mbMax;   // GetMBMaxNumberFromPPD
  };
  // The first column takes the first number with its sign, or -1 when there is none; the second
  // collects every digit, gives 0 when there are none and caps the result at 999, so "1a2" gives 1
  // in the first column and 12 in the second.
  const std::vector<Row> rows = {
      {"QZTesmoA", -12, 0},  // "len=-12 max 30": first number, with its sign
      {"QZTesmoB", 0, 0},    // "abc 0 x": a literal 0 counts
      {"QZTesmoC", -1, 0},   // "none"
      {"QZTesmoD", 5, 5},    // "- 5": a lone sign is no number
      {"QZTesmoE", 7, 7},    // "+7"
      {"QZTesmoF", INT_MAX, 999},
      {"QZTesmoG", -1, 0},   // empty value
      {"QZMBoxA", 100, 100},  // "100 boxes"
      {"QZMBoxB", 1, 12},     // "1a2"
      {"QZMBoxC", 12, 12},    // "X12"
      {"QZMBoxD", -1, 0},     // "abc"
      {"QZMBoxE", 99999, 999},
      {"QZMBoxF", 12, 12},    // Latin-1 "\xe9" "12": three characters, not bytes
      {"QZMissing", -1, 0},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(GetTesmoPWMiniIntValueFromPPD(ppd(), row.name), row.tesmo) << row.name;
    EXPECT_EQ(GetMBMaxNumberFromPPD(ppd(), row.name), row.mbMax) << row.name;
  }
}

TEST(PpdKeywordFix, VendorPrefixFollowsManufacturer) {
  // The rule depends on the exact manufacturer text: "QZ" turns on the case fix, while "QZ Labs"
  // does not.
  PpdPtr vendor = OpenFixture("lookups.ppd");  // *Manufacturer: "QZ"
  PpdPtr other = OpenFixture("quirks.ppd");    // *Manufacturer: "QZ Labs"
  ASSERT_NE(vendor, nullptr);
  ASSERT_NE(other, nullptr);
  struct Row {
    ppd_file_t* ppd;
    const char* keyword;
    const char* expected;
  };
  // With manufacturer "QZ", a keyword whose first two letters are q and z in any case gets them
  // upper-cased; "q" is too short, and other keywords, another manufacturer or a null file leave
  // the keyword as it is.
  const std::vector<Row> rows = {
      {vendor.get(), "qzColorMode", "QZColorMode"},
      {vendor.get(), "QzColorMode", "QZColorMode"},
      {vendor.get(), "QZColorMode", "QZColorMode"},
      {vendor.get(), "Duplex", "Duplex"},
      {vendor.get(), "q", "q"},
      {other.get(), "qzColorMode", "qzColorMode"},
      {nullptr, "qzColorMode", "qzColorMode"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(FixPPDKeywordAccordingToType(row.ppd, row.keyword), row.expected) << row.keyword;
    char destination[8];
    // The buffer form writes at most size - 1 characters, always adds a terminating NUL, and
    // returns the number of characters written: "QZColorMode" becomes "QZColor".
    const size_t n = FixPPDKeywordAccordingToType(row.ppd, row.keyword, destination, sizeof destination);
    EXPECT_EQ(std::string(destination, n), std::string(row.expected).substr(0, 7)) << row.keyword;
    EXPECT_EQ(destination[n], '\0');
  }
}

// Encodings from *LanguageEncoding, each checked on a PPD written for it.
TEST(PpdEncoding, FromLanguageEncoding) {
  struct Row {
    const char* declared;  // nullptr: no LanguageEncoding line
    PPDTextEncoding expected;
  };
  // Only these exact spellings are recognised; "utf-8" in lower case, an unknown name, a missing
  // line and a null file all fall back to MacRoman.
  const std::vector<Row> rows = {
      {"ISOLatin1", PPDTextEncoding::ISOLatin1},
      {"WindowsANSI", PPDTextEncoding::WindowsLatin1},
      {"JIS83-RKSJ", PPDTextEncoding::MacJapanese},
      {"UTF-8", PPDTextEncoding::UTF8},
      {"UTF8", PPDTextEncoding::UTF8},
      {"utf-8", PPDTextEncoding::MacRoman},  // exact comparison
      {"MacStandard", PPDTextEncoding::MacRoman},
      {nullptr, PPDTextEncoding::MacRoman},
  };
  test::TempDir dir;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.declared != nullptr ? row.declared : "(none)");
    // Each row writes its own one-option PPD to the same path, and the file is truncated each
    // time, so nothing carries over from the previous row.
    std::string text = "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n";
    if (row.declared != nullptr) text += std::string("*LanguageEncoding: ") + row.declared + "\n";
    text += "*ModelName: \"T\"\n*OpenUI *Duplex/Duplex: PickOne\n*DefaultDuplex: None\n*Duplex None/None: \"\"\n*CloseUI: *Duplex\n";
    test::WriteFile(dir.File("enc.ppd"), text);
    PpdPtr ppd = test::OpenPpd(dir.File("enc.ppd"));
    ASSERT_NE(ppd, nullptr);
    EXPECT_EQ(GetCFStringEncodingFromPPD(ppd.get()), row.expected);
  }
  EXPECT_EQ(GetCFStringEncodingFromPPD(nullptr), PPDTextEncoding::MacRoman);
}

TEST(PpdEncoding, DecodesEachEncodingToUtf8) {
  struct Row {
    const char* raw;
    PPDTextEncoding encoding;
    const char* expected;
  };
  // Each encoding is decoded to UTF-8; bytes that are not valid UTF-8 under UTF8 become "?", and
  // empty text stays empty.
  const std::vector<Row> rows = {
      {"\xe9t\xe9", PPDTextEncoding::ISOLatin1, "\xc3\xa9t\xc3\xa9"},
      {"\x80", PPDTextEncoding::WindowsLatin1, "\xe2\x82\xac"},       // euro sign
      {"\x8e", PPDTextEncoding::MacRoman, "\xc3\xa9"},                // e acute
      {"\x82\xa0", PPDTextEncoding::MacJapanese, "\xe3\x81\x82"},     // hiragana a
      {"\xc3\xa9", PPDTextEncoding::UTF8, "\xc3\xa9"},
      {"\xe9", PPDTextEncoding::UTF8, "?"},                           // not UTF-8
      {"", PPDTextEncoding::ISOLatin1, ""},
  };
  for (const Row& row : rows) EXPECT_EQ(DecodePPDText(row.raw, row.encoding), row.expected) << row.expected;
  // Null text gives an empty string rather than failing.
  EXPECT_EQ(DecodePPDText(nullptr, PPDTextEncoding::UTF8), "");
}

TEST(PpdText, CaseInsensitiveAscii) {
  // Only ASCII letters are compared without case; a null argument is never equal, and a text
  // shorter than the prefix never begins with it.
  EXPECT_TRUE(EqualNoCase("None", "nONE"));
  EXPECT_FALSE(EqualNoCase("None", "Non"));
  EXPECT_FALSE(EqualNoCase(nullptr, "x"));
  EXPECT_TRUE(BeginsWithNoCase("qzColor", "QZ"));
  EXPECT_FALSE(BeginsWithNoCase("q", "QZ"));
}

}  // namespace
}  // namespace kq::pde
