// UI choice records with conflict marks, and PDEChoiceEMF lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pde/framework/ppd/ui_choices.h"
#include "ppd_fixture.h"

namespace kq::pde {
namespace {

using test::OpenFixture;
using kq::PpdPtr;

// Each test starts from forms.ppd with its defaults marked and with a constraint map built over
// every option keyword, so conflict marks show only what the test marks on top.
class PpdUiChoices : public ::testing::Test {
 protected:
  void SetUp() override {
    ppd_ = OpenFixture("forms.ppd");
    ASSERT_NE(ppd_, nullptr);
    // The map must hold the constraint entries before any list is read, because GetUIListFromPPD
    // and InitializeValueFromPPD take their conflict marks from it.
    xSetxppd(ppd_.get(), &map_, test::AllKeywords(ppd_.get()));
    ppdMarkDefaults(ppd_.get());
  }
  ppd_file_t* ppd() { return ppd_.get(); }
  PpdPtr ppd_;
  XPPDMap map_{kXPPDBucketHint};
};

TEST_F(PpdUiChoices, RecordsCarryConflictMarksOfTheMarkedChoices) {
  ppdMarkOption(ppd(), "InputSlot", "Manual");
  UIChoiceList list;
  int counter = 5;
  // Each record holds four strings: keyword, choice name, translated text and conflict mark. The
  // counter goes up by one per record added, so 5 plus three Duplex choices gives 8.
  EXPECT_EQ(GetUIListFromPPD(ppd(), &map_, "Duplex", &list, &counter), 0);
  const UIChoiceList expected = {
      {"Duplex", "None", "Off", "ConflictFalse"},
      {"Duplex", "DuplexNoTumble", "Long Edge", "ConflictFalse"},
      {"Duplex", "DuplexTumble", "Short Edge", "ConflictTrue"},
  };
  EXPECT_EQ(list, expected);
  EXPECT_EQ(counter, 8);

  // Records are appended; the marks follow the PPD at the time of the call.
  ppdMarkOption(ppd(), "InputSlot", "Tray1");
  // A null counter is accepted. The new records go after the first three, so list[5] is
  // DuplexTumble again, now ConflictFalse because Tray1 is marked instead of Manual.
  GetUIListFromPPD(ppd(), &map_, "Duplex", &list, nullptr);
  ASSERT_EQ(list.size(), 6u);
  EXPECT_EQ(list[5][3], "ConflictFalse");
}

TEST_F(PpdUiChoices, MissingListOptionOrMapAddNothingOrNoMarks) {
  int counter = 0;
  // A null list or an unknown option returns 0, adds nothing and leaves the counter unchanged.
  // InitializeValueFromPPD reports true even when it adds nothing.
  EXPECT_EQ(GetUIListFromPPD(ppd(), &map_, "Duplex", nullptr, &counter), 0);
  UIChoiceList list;
  EXPECT_EQ(GetUIListFromPPD(ppd(), &map_, "NoSuchOption", &list, &counter), 0);
  EXPECT_TRUE(InitializeValueFromPPD(ppd(), &map_, &list, "NoSuchOption"));
  EXPECT_TRUE(InitializeValueFromPPD(nullptr, &map_, &list, "Duplex"));
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(counter, 0);

  ppdMarkOption(ppd(), "InputSlot", "Manual");
  // Without a map the records are still added, but every mark is ConflictFalse, even with the
  // constraining Manual slot marked.
  EXPECT_TRUE(InitializeValueFromPPD(ppd(), nullptr, &list, "Duplex"));
  ASSERT_EQ(list.size(), 3u);
  for (const UIChoiceRecord& r : list) EXPECT_EQ(r[3], "ConflictFalse");
}

TEST_F(PpdUiChoices, FindKeywordAndChoicePair) {
  UIChoiceList list;
  InitializeValueFromPPD(ppd(), &map_, &list, "Duplex");
  InitializeValueFromPPD(ppd(), &map_, &list, "QZPunch");
  // Duplex fills indexes 0 to 2 and QZPunch follows from 3, so 3Hole sits at 5. The match is exact
  // and case-sensitive; an empty list or no match gives -1.
  EXPECT_EQ(FindPPDKeyPairsMatch(list, "Duplex", "None"), 0);
  EXPECT_EQ(FindPPDKeyPairsMatch(list, "QZPunch", "3Hole"), 5);
  EXPECT_EQ(FindPPDKeyPairsMatch(list, "QZPunch", "None"), -1);
  EXPECT_EQ(FindPPDKeyPairsMatch(list, "duplex", "None"), -1);
  EXPECT_EQ(FindPPDKeyPairsMatch({}, "Duplex", "None"), -1);
}

TEST_F(PpdUiChoices, ChoiceObjectsPerOption) {
  ppd_option_t* slot = ppdFindOption(ppd(), "InputSlot");
  ASSERT_NE(slot, nullptr);
  // ArrayFromPPDOption gives one object per choice, in PPD order. Each object points at the
  // option's own choice record and carries the choice name and translated text. A null option
  // gives nullopt.
  auto choices = ArrayFromPPDOption(slot);
  ASSERT_TRUE(choices.has_value());
  ASSERT_EQ(choices->size(), 4u);
  const char* names[] = {"Auto", "Tray1", "Tray2", "Manual"};
  const char* titles[] = {"Automatic", "Tray 1", "Tray 2", "Bypass Tray"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ((*choices)[i].choice(), &slot->choices[i]);
    EXPECT_EQ((*choices)[i].ppdTitle(), names[i]);
    EXPECT_EQ((*choices)[i].userTitle(), titles[i]);
  }
  EXPECT_FALSE(ArrayFromPPDOption(nullptr).has_value());

  // Re-initialising forgets the titles of the earlier choice.
  PDEChoiceEMF one = PDEChoiceEMF::choiceWithChoice(&slot->choices[0]);
  EXPECT_EQ(one.ppdTitle(), "Auto");
  // initWithChoice replaces both titles together with the pointer.
  one.initWithChoice(&slot->choices[3]);
  EXPECT_EQ(one.ppdTitle(), "Manual");
  EXPECT_EQ(one.userTitle(), "Bypass Tray");
  PDEChoiceEMF empty;
  EXPECT_EQ(empty.choice(), nullptr);
  EXPECT_EQ(empty.ppdTitle(), "");
}

// Translation texts from a Latin-1 PPD arrive as UTF-8.
TEST(PpdUiChoicesText, TranslationsAreUtf8) {
  PpdPtr ppd = OpenFixture("lookups.ppd");
  ASSERT_NE(ppd, nullptr);
  UIChoiceList list;
  InitializeValueFromPPD(ppd.get(), nullptr, &list, "QZOutputMode");
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[1][2], "Qualit\xc3\xa9 normale");
  auto choices = ArrayFromPPDOption(ppdFindOption(ppd.get(), "QZOutputMode"));
  ASSERT_TRUE(choices.has_value());
  EXPECT_EQ((*choices)[1].userTitle(), "Qualit\xc3\xa9 normale");
}

// libcups finds an option without regard to case; the records carry the
// keyword the caller asked with, so its own lookups find them.
TEST(PpdUiChoiceKeys, RecordsAreKeyedByTheKeywordAskedFor) {
  PpdPtr ppd = OpenFixture("forms.ppd");
  ASSERT_NE(ppd, nullptr);
  UIChoiceList list;
  // libcups finds the option for "duplex", but the records carry the keyword as it was asked.
  GetUIListFromPPD(ppd.get(), nullptr, "duplex", &list, nullptr);
  ASSERT_EQ(list.size(), 3u);
  for (const UIChoiceRecord& r : list) EXPECT_EQ(r[0], "duplex");
  EXPECT_EQ(FindPPDKeyPairsMatch(list, "duplex", "DuplexTumble"), 2);
}

}  // namespace
}  // namespace kq::pde
