// Print settings: values with their lock flag, and the job-options text that
// the print system's own parser must read back exactly.
#include "pde/platform/print_settings.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <map>

namespace kq::pde {
namespace {

// Parses an options text with libcups into a map.
std::map<std::string, std::string> ParseWithCups(const std::string& text) {
  // cupsParseOptions allocates the option array and returns its count; when the text holds no
  // options the count is zero and the loop body never runs.
  cups_option_t* options = nullptr;
  const int count = cupsParseOptions(text.c_str(), 0, &options);
  std::map<std::string, std::string> out;
  // Map assignment keeps the last value when a name occurs more than once, so a duplicate in the
  // flattened text would show as a mismatch only if its values differ.
  for (int i = 0; i < count; ++i) out[options[i].name] = options[i].value;
  // Each name and value was copied into a std::string above, so releasing the libcups array here
  // leaves the returned map intact.
  cupsFreeOptions(count, options);
  return out;
}

// SetValue returns 0 on success; a key never set has no value and reads as unlocked rather than
// failing.
TEST(PrintSettingsTest, KeepsValueAndLockFlagPerKey) {
  HeadlessPrintSettings s;
  EXPECT_EQ(s.SetValue("a", "1", true), 0);
  EXPECT_EQ(s.SetValue("b", "2", false), 0);
  EXPECT_EQ(s.GetValue("a"), "1");
  EXPECT_TRUE(s.IsLocked("a"));
  EXPECT_FALSE(s.IsLocked("b"));
  EXPECT_FALSE(s.GetValue("c").has_value());
  EXPECT_FALSE(s.IsLocked("c"));
  s.SetValue("a", "3", false);  // replaced, lock flag follows the last write
  EXPECT_EQ(s.GetValue("a"), "3");
  EXPECT_FALSE(s.IsLocked("a"));
  // Rewriting "a" does not add a second entry: Keys still lists each key once, here in the order
  // a, b.
  EXPECT_EQ(s.Keys(), (std::vector<std::string>{"a", "b"}));
}

// Values that the options syntax treats specially: each must come back
// byte for byte from cupsParseOptions.
const char* const kAwkwardValues[] = {
    "plain",
    "",
    "two words",
    "  leading and trailing  ",
    "say \"hi\"",
    "it's",
    "'single'",
    "back\\slash",
    "trailing backslash\\",
    "\\\"",
    "a=b",
    "{braces}",
    "{",
    "tab\there",
    "line\nfeed",
    "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
    "/97/44/98",
    "no",
    "x,y,z",
};

TEST(PrintSettingsTest, FlatteningRoundTripsThroughCupsParseOptions) {
  HeadlessPrintSettings s;
  std::map<std::string, std::string> expected;
  int i = 0;
  for (const char* value : kAwkwardValues) {
    // Numbering the keys gives each awkward value its own option name built only of letters, dots
    // and digits, so every failure points at a value, not a name.
    const std::string key = "com.korvane.vq.tqa.printsettings.Key" + std::to_string(i++);
    s.SetValue(key, value, false);
    expected[key] = value;
  }
  // A key with two dots in a row is flattened and read back like any other.
  s.SetValue("com.apple.print.PrintSettings.PMCopies..n.", "2", false);
  expected["com.apple.print.PrintSettings.PMCopies..n."] = "2";

  const std::string text = FlattenToCupsOptions(s);
  // Streaming the flattened text into the failure message shows exactly what cupsParseOptions was
  // given.
  EXPECT_EQ(ParseWithCups(text), expected) << text;
}

// Each value on its own, so a value that breaks the quoting cannot be hidden by its neighbours;
// the size check catches a value that split into extra options.
TEST(PrintSettingsTest, EachAwkwardValueAloneRoundTrips) {
  for (const char* value : kAwkwardValues) {
    HeadlessPrintSettings s;
    s.SetValue("k", value, false);
    const auto parsed = ParseWithCups(FlattenToCupsOptions(s));
    ASSERT_EQ(parsed.size(), 1u) << value;
    EXPECT_EQ(parsed.at("k"), value);
  }
}

TEST(PrintSettingsTest, KeysThatCannotBeOptionNamesAreLeftOutAndReported) {
  HeadlessPrintSettings s;
  s.SetValue("good", "1", false);
  s.SetValue("with blank", "2", false);
  s.SetValue("a=b", "3", false);
  s.SetValue("quote\"d", "4", false);
  // The explicit length of 3 keeps the embedded NUL, which a plain C string would cut off; the
  // name "zero" is valid, but the key is still skipped because of its value.
  s.SetValue("zero", std::string_view("a\0b", 3), false);
  std::vector<std::string> skipped;
  const std::string text = FlattenToCupsOptions(s, &skipped);
  EXPECT_EQ(ParseWithCups(text), (std::map<std::string, std::string>{{"good", "1"}}));
  // The skipped keys are expected in byte order of the keys, not in the order they were set.
  EXPECT_EQ(skipped, (std::vector<std::string>{"a=b", "quote\"d", "with blank", "zero"}));
}

TEST(PrintSettingsTest, TextListsAreJoinedAtCommasAndSplitBack) {
  HeadlessPrintSettings settings;
  // The cases are an empty list, one item, an empty item between two others, and two empty items,
  // which are stored as a lone comma.
  const std::vector<std::vector<std::string>> lists = {{}, {"A4"}, {"A4", "", "Letter"}, {"", ""}};
  for (const auto& list : lists) {
    ASSERT_EQ(SetTextList(settings, "media", list, false), 0);
    EXPECT_EQ(GetTextList(settings, "media"), list);
  }
  SetTextList(settings, "media", {"A4", "A3"}, false);
  // Items are joined with a bare comma, with no spaces added.
  EXPECT_EQ(settings.GetValue("media"), "A4,A3");
  settings.SetValue("text", "a,b", false);
  EXPECT_EQ(GetTextList(settings, "text"), (std::vector<std::string>{"a", "b"}));
  // An absent key gives nullopt, which is distinct from the empty list the first case stores.
  EXPECT_EQ(GetTextList(settings, "absent"), std::nullopt);
}

TEST(PrintSettingsTest, OptionNameRule) {
  EXPECT_TRUE(IsCupsOptionName("com.korvane.vq.tqa.printsettings.PrintTypeTicketKey"));
  EXPECT_TRUE(IsCupsOptionName("number-up"));
  // Rejected: empty, blanks, tabs, '=', quotes, backslashes, braces and any non-ASCII byte.
  for (const char* bad : {"", "a b", "a=b", "a'b", "a\\b", "a{b", "caf\xC3\xA9", "a\tb"}) {
    EXPECT_FALSE(IsCupsOptionName(bad)) << bad;
  }
}

}  // namespace
}  // namespace kq::pde
