// Values of the control model: the ticket text and its escaped form (read
// back by the filter's own reader), encrypted fields, text filters and
// display widths, stepper ranges, 255-byte cuts, remembered values.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <cstring>

#include "common/credential/base64.h"
#include "common/text/utf8.h"
#include "tests/unit/credential/credential_test_support.h"
#include "filter/ticket/ticket.h"
#include "panel_fixture.h"
#include "pde/framework/controls/check_box.h"
#include "pde/framework/controls/little_array.h"
#include "pde/framework/controls/text_edit.h"
#include "pde/platform/system_version.h"

namespace kq::pde::test {
namespace {

using namespace testpde;

// Reads `key` from an options line the way the filter reads a text setting
// in UTF-8 mode (escaped form decoded).
std::string FilterReads(const std::string& optionsLine, const std::string& key) {
  // The line is split into n options. The filter's reader decodes the value into a zeroed 256-byte
  // field. The options are freed before the field is copied out up to its first NUL.
  cups_option_t* options = nullptr;
  const int n = cupsParseOptions(optionsLine.c_str(), 0, &options);
  char field[256] = {};
  GetTicketStringConvertedToPrtLangForUTF8(key.c_str(), n, options, field, sizeof field);
  cupsFreeOptions(n, options);
  return field;
}

// typed is what the user enters; written is the exact form stored in the print settings.
struct TicketCase {
  const char* name;
  const char* typed;
  const char* written;
};

class TicketText : public ::testing::TestWithParam<TicketCase> {};

// The text field's value as written by a print, and as the filter reads it.
TEST_P(TicketText, WrittenEscapedAndReadBackByTheFilter) {
  PanelHarness h;
  h.Open();
  ASSERT_TRUE(h.Type(kText, GetParam().typed));
  ASSERT_TRUE(h.panel->shouldPrint());
  EXPECT_EQ(h.Setting("TestTextTicketKey"), GetParam().written);
  // The settings are flattened into one options line, the form the filter receives.
  const std::string line = FlattenToCupsOptions(h.host.Settings());
  EXPECT_EQ(FilterReads(line, Key("TestTextTicketKey")), GetParam().typed);
}

// The escaped form writes every byte as "/" plus its decimal value: "a,b" becomes /97/44/98. It is
// used for a comma, apostrophe, backslash or leading slash, and then covers the whole text. An
// inner slash, plain text, empty text and kana stay unescaped.
INSTANTIATE_TEST_SUITE_P(Forms, TicketText,
                         ::testing::Values(TicketCase{"InnerSlashStaysPlain", "1/2", "1/2"},
                                           TicketCase{"Comma", "a,b", "/97/44/98"},
                                           TicketCase{"Apostrophe", "it's", "/105/116/39/115"},
                                           TicketCase{"Backslash", "a\\b", "/97/92/98"},
                                           TicketCase{"LeadingSlash", "/ab", "/47/97/98"},
                                           TicketCase{"Plain", "ab", "ab"},
                                           TicketCase{"Empty", "", ""},
                                           TicketCase{"Kana", "\xE3\x81\x82", "\xE3\x81\x82"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A control whose ticket value is always written empty.
class NullTicketText : public TicketTextEditCtrl {
 public:
  // Forcing this to true makes every ticket write empty, whatever the field holds.
  bool IsOutputNullToTicket() const override { return true; }
};

TEST(TicketTextNull, OutputNullWritesEmptyForEscapedAndPlainTexts) {
  // One text that would be escaped and one plain text, so both write paths are shown to yield "".
  for (const char* text : {"a,b", "ab"}) {
    HeadlessWidget widget(api::WidgetKind::Text, 1);
    // The ticket key is "k" and there is no preference key.
    static constexpr ControlAccessInfo access = {0, 0, "k", nullptr};
    NullTicketText field;
    field.CreateControl(&widget, nullptr, nullptr, &access, PreferenceScope::CurrentUser, nullptr);
    field.InitializeCtrl(nullptr, nullptr);
    widget.SetStringValue(text);
    // The widget text must first pass into the control; SetValueToTicket writes from the control's
    // value.
    field.GetValueFromUI();
    field.SetValueFromUIToControl();
    HeadlessPrintSettings settings;
    // Writing the empty value still counts as success.
    EXPECT_TRUE(field.SetValueToTicket(&settings, false));
    EXPECT_EQ(settings.GetValue("k"), "") << text;
  }
}

TEST(TicketTextRead, EscapedTicketTextIsDecodedIntoTheField) {
  PanelHarness h;
  // Only the escaped form is stored; Open must decode it into both the widget and the control's
  // Text.
  h.host.Settings().SetValue(Key("TestTextTicketKey"), "/97/44/98", false);
  h.Open();
  EXPECT_EQ(h.W(kText)->StringValue(), "a,b");
  EXPECT_EQ(static_cast<TextEditCtrlEMF*>(h.C(kText))->Text(), "a,b");
}

TEST(EncryptedField, TicketValueIsReEncryptedByTheFilterIntoABlobThatOpensToThePassword) {
  // A 2048-bit test device key is set up before the harness exists, so the password field encrypts
  // with it.
  credtest::UseTestDeviceKey(2048);
  PanelHarness h;
  h.Open();
  ASSERT_TRUE(h.Type(kPassword, "Secret7"));
  ASSERT_TRUE(h.panel->shouldPrint());
  const std::optional<std::string> stored = h.Setting("PrintTypePasswordTicketKey");
  ASSERT_TRUE(stored);
  // The stored ticket value must not contain the password in plain form, and must not be empty.
  EXPECT_EQ(stored->find("Secret7"), std::string::npos);
  EXPECT_NE(*stored, "");

  cups_option_t* options = nullptr;
  const std::string line = FlattenToCupsOptions(h.host.Settings());
  const int n = cupsParseOptions(line.c_str(), 0, &options);
  char field[2048] = {};
  // The filter re-encrypts the ticket value into the 2048-byte field as base64 text.
  GetTicketPasswordStringConvertedToEncryption(Key("PrintTypePasswordTicketKey").c_str(), n, options, field, sizeof field);
  cupsFreeOptions(n, options);
  credtest::Bytes blob(sizeof field);
  int length = 0;
  // XSPB64ToBin returns 0 on success and reports the decoded byte count in length.
  ASSERT_EQ(credential::XSPB64ToBin(field, static_cast<int>(strlen(field)), blob.data(), &length,
                                    static_cast<int>(blob.size())),
            0);
  // The buffer is trimmed to the decoded length before the blob is opened with the matching
  // private key.
  blob.resize(static_cast<size_t>(length));
  EXPECT_EQ(credtest::OpenBlobWithLibrary(blob, credtest::TestPrivateKey(2048)), "Secret7");
}

// With nothing typed, the password key is written as an empty string rather than an encrypted
// blob.
TEST(EncryptedField, EmptyPasswordIsWrittenEmpty) {
  PanelHarness h;
  h.Open();
  ASSERT_TRUE(h.panel->shouldPrint());
  EXPECT_EQ(h.Setting("PrintTypePasswordTicketKey"), "");
}

struct TypingCase {
  const char* name;
  const char* text;
  bool accepted;
};

class Typing : public ::testing::TestWithParam<TypingCase> {};

// The text field allows a display width of 4; kana and ideographs count 2.
TEST_P(Typing, FormatterAcceptsByFilterAndDisplayWidth) {
  PanelHarness h;
  h.Open();
  ASSERT_TRUE(h.Type(kText, "ok"));
  // Beeps are counted from here. A refused text adds exactly one beep and leaves the field at
  // "ok".
  const int beeps = h.Alerts().beeps;
  EXPECT_EQ(h.Type(kText, GetParam().text), GetParam().accepted);
  EXPECT_EQ(h.W(kText)->StringValue(), GetParam().accepted ? GetParam().text : "ok");
  EXPECT_EQ(h.Alerts().beeps, beeps + (GetParam().accepted ? 0 : 1));
}

// Traced: "abcd" has width 4 and is taken, while "abcde" has width 5. Two kanji are 2 + 2 = 4 and
// taken, three are 6 and refused. A combining accent, "é", a four-byte character and the width
// check for empty text are covered too; empty text is taken.
INSTANTIATE_TEST_SUITE_P(
    Texts, Typing,
    ::testing::Values(TypingCase{"FourLetters", "abcd", true}, TypingCase{"FiveLetters", "abcde", false},
                      TypingCase{"TwoKanji", "\xE6\x97\xA5\xE6\x9C\xAC", true},
                      TypingCase{"ThreeKanjiWidthSix", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", false},
                      TypingCase{"HalfWidthKanaWithVoicedMark", "\xEF\xBD\xB6\xEF\xBE\x9E", true},
                      TypingCase{"CombiningAccentSequence", "e\xCC\x81", false},
                      TypingCase{"OutsideTheFilter", "\xC3\xA9", false},
                      TypingCase{"SurrogatePair", "\xF0\x9F\x98\x80", false}, TypingCase{"Empty", "", true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Validation, TooShortOrFilteredTextShowsTheTranslatedAlertAndTakesFocus) {
  PanelHarness h;
  h.Open();
  auto* text = static_cast<TextEditCtrlEMF*>(h.C(kWinText));
  h.W(kWinText)->SetStringValue("caf\xC3\xA9");  // past the keystroke filter, as pasted text would be
  text->GetValueFromUI();
  // The check fails here without any alert; only InvalidateData below shows the alert.
  EXPECT_FALSE(text->InvalidateDataAndReturnError());
  EXPECT_TRUE(h.Alerts().shown.empty());
  EXPECT_FALSE(text->InvalidateData());
  ASSERT_EQ(h.Alerts().shown.size(), 1u);
  // The PPD selects table 2, which translates the message.
  EXPECT_EQ(h.Alerts().shown[0], (HeadlessAlerts::Alert{"", "Nur Buchstaben.", "OK"}));
  EXPECT_TRUE(h.W(kWinText)->HasFocus());
  // After CorrectCtrlUI, the same check passes.
  text->CorrectCtrlUI();
  EXPECT_TRUE(text->InvalidateData());
}

TEST(Stepper, ValueOutsideTheRangeIsNotWritten) {
  PanelHarness h;
  h.Open();
  // "keep" is stored directly, so any write of the stepper would replace it.
  h.host.Settings().SetValue(Key("TestStepperTicketKey"), "keep", false);
  h.Set(kStepper, 60);
  // The widget value must reach the control first, since SetValueToTicket writes from the control.
  h.panel->SetValueFromUIToControl();
  // 60 is outside the stepper's range: the write fails and the ticket is left untouched. 59 on the
  // next lines is inside the range and is written.
  EXPECT_FALSE(h.C(kStepper)->SetValueToTicket(h.host.printSettings(), false));
  EXPECT_EQ(h.Setting("TestStepperTicketKey"), "keep");
  h.Set(kStepper, 59);
  h.panel->SetValueFromUIToControl();
  EXPECT_TRUE(h.C(kStepper)->SetValueToTicket(h.host.printSettings(), false));
  EXPECT_EQ(h.Setting("TestStepperTicketKey"), "59");
}

struct CutCase {
  const char* name;
  // Positions are counted in bytes, with the three-byte character placed right after them.
  size_t asciiBefore;  // bytes of "a" before a three-byte character
  size_t kept;         // bytes the 255-byte cut keeps
};

class Cut : public ::testing::TestWithParam<CutCase> {};

// A widget text read into the 256-byte block keeps whole UTF-8 sequences.
TEST_P(Cut, TextReadFromTheWidgetNeverEndsInsideASequence) {
  HeadlessWidget widget(api::WidgetKind::Text, 1);
  static constexpr ControlAccessInfo access = {0, 0, "k", "p"};
  TextEditCtrlEMF field;
  field.CreateControl(&widget, nullptr, nullptr, &access, PreferenceScope::CurrentUser, nullptr);
  field.InitializeCtrl(nullptr, nullptr);
  // The text is asciiBefore 'a's, one three-byte character, then ten 'b's, so it always runs past
  // 255 bytes.
  widget.SetStringValue(std::string(GetParam().asciiBefore, 'a') + "\xE6\x97\xA5" + std::string(10, 'b'));
  field.GetValueFromUI();
  field.SetValueFromUIToControl();
  const std::string kept = field.Text();
  EXPECT_EQ(kept.size(), GetParam().kept);
  EXPECT_TRUE(text::IsValidUtf8(kept));
  HeadlessPrintSettings settings;
  ASSERT_TRUE(field.SetValueToTicket(&settings, false));
  EXPECT_TRUE(text::IsValidUtf8(*settings.GetValue("k")));
}

// Traced: with 252 'a's the character fills bytes 253 to 255 and is kept, giving 255. With 253 or
// 254 it would cross byte 255, so it and everything after is dropped. With 255 'a's it starts at
// byte 256, so the 255 'a's remain.
INSTANTIATE_TEST_SUITE_P(Lengths, Cut,
                         ::testing::Values(CutCase{"SequenceEndsAt255", 252, 255},
                                           CutCase{"SequenceCrosses255ByOne", 253, 253},
                                           CutCase{"SequenceCrosses255ByTwo", 254, 254},
                                           CutCase{"SequenceStartsAt256", 255, 255}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The system preference store acts only before 10.7.
struct StoreCase {
  const char* name;
  int32_t version;
  bool remembered;
};

class SystemStore : public ::testing::TestWithParam<StoreCase> {};

TEST_P(SystemStore, RemembersOnlyOnOlderSystems) {
  auto platform = Platform::Headless();
  platform->systemVersion = std::make_unique<FixedSystemVersion>(GetParam().version);
  // The raw pointer is taken before the platform is moved into the harness; the platform keeps
  // ownership of the store.
  auto* prefs = static_cast<MemoryPreferences*>(platform->preferences.get());
  platform->Bind();
  PanelHarness h("panel_controls.ppd", std::move(platform));
  h.Open();
  h.Set(kStepper, 42);
  h.panel->SetValueFromUIToControl();
  EXPECT_TRUE(h.panel->SetValueToPreference());
  // The remembered key is the printer name followed by the settings key.
  EXPECT_EQ(prefs->GetString("TestPrinter" + Key("TestStepperReference"), PreferenceScope::CurrentUser).has_value(),
            GetParam().remembered);
  // Moving the stepper away before reloading shows whether the stored 42 comes back; when nothing
  // is stored, the value reads 10 instead.
  h.Set(kStepper, 1);
  h.panel->GetValueFromPreference();
  EXPECT_EQ(static_cast<LittleArrayEMF*>(h.C(kStepper))->Value(), GetParam().remembered ? 42 : 10);
}

INSTANTIATE_TEST_SUITE_P(Versions, SystemStore,
                         ::testing::Values(StoreCase{"Before10_7", 0x1068, true}, StoreCase{"At10_7", 0x1070, false},
                                           StoreCase{"Newest", kOsVersionNewest, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(PrintSettingsStore, PasswordIsKeptEncryptedAndReadBack) {
  PanelHarness h;
  h.Open();
  ASSERT_TRUE(h.Type(kPassword, "Pw1234"));
  h.Set(kStepper, 33);
  h.panel->SetValueFromUIToControl();
  // Writes the remembered values into the print settings; the password is stored without its plain
  // text.
  EXPECT_TRUE(h.panel->SetValueToPreferenceWithPrinterSettings());
  const std::optional<std::string> stored = h.Setting("PrintTypePasswordReference");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->find("Pw1234"), std::string::npos);
  EXPECT_EQ(h.Setting("TestStepperReference"), "33");

  PanelHarness other;
  // A fresh harness is given only the two stored values, so reading them back depends on nothing
  // else from the first panel.
  other.host.Settings().SetValue(Key("PrintTypePasswordReference"), *stored, false);
  other.host.Settings().SetValue(Key("TestStepperReference"), "33", false);
  other.Open();
  other.panel->GetValueFromPreferenceWithPrinterSettings();
  // Reading fills the controls; SetCurrentValueToUI is what puts the decrypted password and 33
  // into the widgets.
  other.panel->SetCurrentValueToUI();
  EXPECT_EQ(other.W(kPassword)->StringValue(), "Pw1234");
  EXPECT_EQ(other.W(kStepper)->IntValue(), 33);
}

TEST(PrintSettingsStore, AnyUserValuesAreWrittenOnlyByAnAdministrator) {
  // There is no ticket key, and the preference key is already full, so Setting("SharedReference")
  // reads it back.
  static constexpr ControlAccessInfo access = {0, 0, nullptr, "com.korvane.vq.tqa.printsettings.SharedReference"};
  for (bool admin : {false, true}) {
    auto platform = Platform::Headless();
    auto* identity = static_cast<HeadlessIdentity*>(platform->identity.get());
    // Adding the login name to the admin members makes this user an administrator.
    if (admin) identity->adminMembers = {identity->loginName};
    PanelHarness h("panel_controls.ppd", std::move(platform));
    h.Open();
    HeadlessWidget widget(api::WidgetKind::CheckBox, 900);
    auto box = std::make_unique<CheckBoxEMF>();
    box->CheckBox(&widget, nullptr, nullptr, &access, PreferenceScope::AnyUser);
    CheckBoxEMF* raw = box.get();
    h.panel->RunTimeAddNewControl(std::move(box));
    raw->InitializeCtrl(&h.bundle, h.ppd.get());
    // The call reports success for both users; only the administrator's run actually stores the
    // value.
    EXPECT_TRUE(raw->SetValueToPreferenceWithPrinterSettings());
    EXPECT_EQ(h.Setting("SharedReference").has_value(), admin);
  }
}

}  // namespace
}  // namespace kq::pde::test
