// Writing into the print settings, printer-qualified keys and the ticket
// text codec.
#include "pde/framework/store/settings_store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pde/framework/util/os_version.h"
#include "pde/platform/status.h"

namespace kq::pde {
namespace {

// kKey is the ticket key that every write in this file targets.
constexpr const char* kKey = "com.korvane.vq.tqa.printsettings.PrintTypeTicketKey";

// A settings store that refuses every write with its own status.
class RefusingSettings : public HeadlessPrintSettings {
 public:
  // Every write is refused with -4, so a test can see that the store's own status is passed
  // through unchanged.
  int SetValue(std::string_view, std::string_view, bool) override { return -4; }
};

TEST(SettingsStoreTest, StoresTextWithLockAndReplacesTheFullWidthBrokenBar) {
  HeadlessPrintSettings s;
  // Each three-byte broken-bar sequence becomes one ASCII '|', so 8 bytes become "a|b|". The
  // literal is split in two because \xA4b would otherwise be read as a single hex escape.
  EXPECT_EQ(SetValueToSettingsWithTicketKeyAndLock("a\xEF\xBF\xA4" "b\xEF\xBF\xA4", &s, kKey, true), kNoErr);
  EXPECT_EQ(s.GetValue(kKey), "a|b|");
  EXPECT_TRUE(s.IsLocked(kKey));
  // Writing again with lock false clears the lock that the earlier write set.
  EXPECT_EQ(SetValueToSettingsWithTicketKeyAndLock("\xE6\x97\xA5", &s, kKey, false), kNoErr);
  EXPECT_EQ(s.GetValue(kKey), "\xE6\x97\xA5");
  EXPECT_FALSE(s.IsLocked(kKey));
}

TEST(SettingsStoreTest, ResultCodes) {
  HeadlessPrintSettings s;
  RefusingSettings refusing;
  // A null text, store or key is rejected with kParamErr before anything is written.
  EXPECT_EQ(SetValueToSettingsWithTicketKeyAndLock(nullptr, &s, kKey, false), kParamErr);
  EXPECT_EQ(SetValueToSettingsWithTicketKeyAndLock("x", nullptr, kKey, false), kParamErr);
  EXPECT_EQ(SetValueToSettingsWithTicketKeyAndLock("x", &s, nullptr, false), kParamErr);
  // Invalid UTF-8 is reported as kMemFullErr, and the key is left absent.
  EXPECT_EQ(SetValueToSettingsWithTicketKeyAndLock("bad \xFF utf-8", &s, kKey, false), kMemFullErr);
  EXPECT_FALSE(s.GetValue(kKey).has_value());
  // A store's refusal is returned as it is, here -4.
  EXPECT_EQ(SetValueToSettingsWithTicketKeyAndLock("x", &refusing, kKey, false), -4);
  // Integers are written as signed decimal text.
  EXPECT_EQ(SetIntegerValueToSettings(-12, &s, kKey, false), kNoErr);
  EXPECT_EQ(s.GetValue(kKey), "-12");
}

// The cut keeps at most 255 bytes and backs off to a character start. For example, 254 'a' plus
// the two-byte é makes 256 bytes, so é is dropped and 254 bytes remain. 252 'a' plus a four-byte
// character also passes 255, so both that character and the 'z' after it are lost.
TEST(SettingsStoreTest, CStringIsCutAt255BytesWithoutSplittingACharacter) {
  struct Case {
    std::string text;
    size_t stored;
  } cases[] = {
      {std::string(300, 'a'), 255},
      {std::string(254, 'a') + "\xC3\xA9", 254},           // é would end at byte 256
      {std::string(253, 'a') + "\xC3\xA9", 255},           // é ends at byte 255
      {std::string(253, 'a') + "\xE6\x97\xA5", 253},       // three-byte character
      {std::string(252, 'a') + "\xF0\x9F\x98\x80z", 252},  // four-byte character
      {"short", 5},
  };
  for (const Case& c : cases) {
    HeadlessPrintSettings s;
    EXPECT_TRUE(SetCStringToTicket(&s, c.text.c_str(), kKey, false));
    // The length printed on failure identifies which case broke.
    EXPECT_EQ(s.GetValue(kKey), c.text.substr(0, c.stored)) << c.text.size();
  }
  HeadlessPrintSettings s;
  EXPECT_FALSE(SetCStringToTicket(&s, nullptr, kKey, false));
  EXPECT_FALSE(SetCStringToTicket(nullptr, "x", kKey, false));
}

TEST(SettingsStoreTest, PrinterQualifiedKeys) {
  std::string key = "pre:";
  // The printer name and then the key are appended to what the string already holds, so "pre:"
  // stays in front.
  EXPECT_TRUE(CreateKeyWithCurrentPrinter("com.korvane.vq.tqa.printsettings.WMARKNAMEARRAYReference",
                                          "Office_Printer", &key));
  EXPECT_EQ(key, "pre:Office_Printercom.korvane.vq.tqa.printsettings.WMARKNAMEARRAYReference");
  EXPECT_FALSE(CreateKeyWithCurrentPrinter(nullptr, "p", &key));
  EXPECT_FALSE(CreateKeyWithCurrentPrinter("k", nullptr, &key));
  EXPECT_FALSE(CreateKeyWithCurrentPrinter("k", "p", nullptr));

  HeadlessPrintSession session(std::string("Office_Printer"));
  std::string id;
  // SetPrinterString returns 0 on success and 1 on any failure, including a session that has no
  // printer.
  EXPECT_EQ(SetPrinterString(&session, &id), 0);
  EXPECT_EQ(id, "Office_Printer");
  HeadlessPrintSession noPrinter;
  EXPECT_EQ(SetPrinterString(&noPrinter, &id), 1);
  EXPECT_EQ(SetPrinterString(nullptr, &id), 1);
  EXPECT_EQ(SetPrinterString(&session, nullptr), 1);
}

// itoa writes the digits so they end just before the buffer's last byte, where the terminator
// goes, and returns the first digit. Zero and negative values give empty text. 12345 with size 4
// keeps only the last three digits, "345". Size 1 leaves room for nothing but the terminator.
TEST(SettingsStoreTest, ItoaWritesDigitsRightAligned) {
  struct Case {
    int value;
    size_t size;
    const char* text;
  } cases[] = {
      {123, 8, "123"}, {0, 8, ""}, {-5, 8, ""}, {255, 4, "255"}, {12345, 4, "345"}, {7, 1, ""},
  };
  for (const Case& c : cases) {
    char buffer[16];
    // Filling with 'x' makes any byte written outside the expected place visible.
    memset(buffer, 'x', sizeof buffer);
    const char* first = itoa(c.value, buffer, c.size);
    EXPECT_STREQ(first, c.text) << c.value;
    EXPECT_EQ(first + strlen(c.text), buffer + c.size - 1);  // right-aligned
  }
}

TEST(SettingsStoreTest, EscapedTextFormRoundTrips) {
  // In the escaped form each byte becomes '/' followed by its decimal value. A leading slash
  // forces the escaping too, so "/x" becomes "/47/120".
  EXPECT_EQ(kq::text::EscapeText("a,b"), "/97/44/98");
  EXPECT_EQ(kq::text::EscapeText("/x"), "/47/120");
  for (const char* value : {"a,b", "it's", "back\\slash", "/lead", "caf\xC3\xA9,\xE6\x97\xA5"}) {
    std::string text = kq::text::EscapeText(value);
    // The extra byte gives numstrtochar a terminator that lies inside the size it is handed.
    text.resize(text.size() + 1);
    numstrtochar(text.data(), text.size());
    EXPECT_STREQ(text.c_str(), value);
  }
}

TEST(SystemVersionQueryTest, Selectors) {
  // For 0x10A3 the selectors give the whole value, then 10, 10 and 3.
  const FixedSystemVersion version(0x10A3);
  struct Case {
    uint32_t selector;
    int32_t value;
  } cases[] = {{FourCC("sysv"), 0x10A3}, {FourCC("sys1"), 10}, {FourCC("sys2"), 10}, {FourCC("sys3"), 3}};
  for (const Case& c : cases) {
    int32_t v = -7;
    EXPECT_EQ(Gestalt_ALT(version, c.selector, &v), 0);
    EXPECT_EQ(v, c.value);
  }
  testing::internal::CaptureStderr();
  int32_t v = -7;
  // An unknown selector returns -1, leaves the output untouched, and logs the selector's four
  // bytes in hex.
  EXPECT_EQ(Gestalt_ALT(version, FourCC("abcd"), &v), -1);
  EXPECT_EQ(v, -7);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Gestalt_ALT : selector '61626364' not supported.\n");
}

}  // namespace
}  // namespace kq::pde
