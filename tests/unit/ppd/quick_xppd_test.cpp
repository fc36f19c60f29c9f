// CDF files: reading a section (with every position checked against the
// PPD), writing sections and the stamp, and loading through the PPD's
// QZXCDFSetting attribute.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "pde/framework/ppd/quick_xppd.h"
#include "ppd_fixture.h"

namespace kq::pde {
namespace {

using test::OpenFixture;
using kq::PpdPtr;

// Every entry as "KEY@group@option@choice", sorted.
std::vector<std::string> Positions(const XPPDMap& map) {
  // Numbers are written into each entry, so equal keys at different positions stay separate
  // entries.
  std::vector<std::string> out;
  for (const auto& [key, at] : map) {
    out.push_back(key + "@" + std::to_string(at.group) + "@" + std::to_string(at.option) + "@" +
                  std::to_string(at.choice));
  }
  // Sorting makes comparisons independent of the order in which the map yields its entries.
  return test::Sorted(out);
}

using Status = CQuickXPPD::ReadStatus;

struct ReadCase {
  const char* name;
  std::string text;
  Status status;
  // For a rejected section the map is preloaded with one entry, and this lists what must remain.
  std::vector<std::string> entries;  // for a rejected section: what the map keeps
};

// Positions refer to forms.ppd: group 0 has 4 options (the first with 4
// choices), group 1 has 3 options; 1/2/3 is QZOutputBin's fourth choice.
const std::vector<ReadCase>& ReadCases() {
  // The header line must equal the section name exactly, and only the line right after it holds
  // records of the form KEY@group@option@choice@; a field without digits reads as 0, a record cut
  // short is dropped, a record with an empty key is skipped, and one out-of-range position refuses
  // the whole section, good records included.
  static const std::vector<ReadCase> cases = {
      {"one record", "PrintFeaturePDETiger\nA:B@1@2@3@\n", Status::Loaded, {"A:B@1@2@3"}},
      {"empty record line", "PrintFeaturePDETiger\n\nOther\nX:Y@0@0@0@\n", Status::Loaded, {}},
      {"no record line", "PrintFeaturePDETiger", Status::Loaded, {}},
      {"fields without digits", "PrintFeaturePDETiger\nA:B@x@@y@\n", Status::Loaded, {"A:B@0@0@0"}},
      {"section absent", "Other\nA:B@1@2@3@\n", Status::SectionNotFound, {}},
      {"name must be the whole line", "PrintFeaturePDETigerX\nA:B@1@2@3@\n", Status::SectionNotFound, {}},
      {"second of three sections",
       "Other\nA:B@1@1@1@\nPrintFeaturePDETiger\nC:D@0@1@3@E:F@1@0@0@\nThird\nG:H@0@0@0@\n", Status::Loaded,
       {"C:D@0@1@3", "E:F@1@0@0"}},
      {"equal keys accumulate", "PrintFeaturePDETiger\nA:B@1@2@3@A:B@0@0@1@\n", Status::Loaded,
       {"A:B@0@0@1", "A:B@1@2@3"}},
      {"unfinished record at the end", "PrintFeaturePDETiger\nA:B@1@2@3@C:D@1@\n", Status::Loaded, {"A:B@1@2@3"}},
      {"no field end at all", "PrintFeaturePDETiger\ngarbage\n", Status::Loaded, {}},
      {"empty key skipped", "PrintFeaturePDETiger\n@1@2@3@A:B@0@0@0@\n", Status::Loaded, {"A:B@0@0@0"}},
      {"stamp after the last section", "PrintFeaturePDETiger\nA:B@0@0@0@\n*% Last Edit Date: Mar 14 2024",
       Status::Loaded, {"A:B@0@0@0"}},
      // Positions outside the PPD: the whole section is refused and the map
      // keeps what it held.
      {"group outside", "PrintFeaturePDETiger\nA:B@2@0@0@\n", Status::Rejected, {"Keep:Me@0@0@0"}},
      {"option outside", "PrintFeaturePDETiger\nA:B@0@4@0@\n", Status::Rejected, {"Keep:Me@0@0@0"}},
      {"choice outside", "PrintFeaturePDETiger\nA:B@1@2@4@\n", Status::Rejected, {"Keep:Me@0@0@0"}},
      {"16-bit wrap", "PrintFeaturePDETiger\nA:B@65536@0@0@\n", Status::Rejected, {"Keep:Me@0@0@0"}},
      {"huge number", "PrintFeaturePDETiger\nA:B@0@0@99999999999999999999@\n", Status::Rejected, {"Keep:Me@0@0@0"}},
      {"negative", "PrintFeaturePDETiger\nA:B@-1@0@0@\n", Status::Rejected, {"Keep:Me@0@0@0"}},
      {"good then bad", "PrintFeaturePDETiger\nA:B@0@0@0@C:D@9@9@9@\n", Status::Rejected, {"Keep:Me@0@0@0"}},
  };
  return cases;
}

TEST(PpdCdfRead, SectionTable) {
  PpdPtr ppd = OpenFixture("forms.ppd");
  ASSERT_NE(ppd, nullptr);
  for (const ReadCase& c : ReadCases()) {
    SCOPED_TRACE(c.name);
    XPPDMap map(kXPPDBucketHint);
    // Preloading "Keep:Me" shows that a refused section leaves the map as it was rather than
    // clearing it.
    if (c.status == Status::Rejected) map.emplace("Keep:Me", x_constraints{0, 0, 0});
    CQuickXPPD reader(ppd.get(), &map, "PrintFeaturePDETiger");
    std::istringstream in(c.text);
    in >> reader;
    EXPECT_EQ(reader.lastReadStatus(), c.status);
    EXPECT_EQ(Positions(map), test::Sorted(c.entries));
  }
}

// Damaged files: whatever the record line holds, every entry that reaches
// the map locates a choice of the PPD.
TEST(PpdCdfRead, RandomRecordLinesNeverPointOutside) {
  PpdPtr ppd = OpenFixture("forms.ppd");
  ASSERT_NE(ppd, nullptr);
  // '@' appears four times and ':' twice, so record-like text turns up often.
  const std::string alphabet = "0123456789@@@@::AB- x";
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t bound) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % bound;
  };
  int loaded = 0, rejected = 0;
  for (int round = 0; round < 2000; ++round) {
    std::string line;
    const uint32_t length = next(60);
    for (uint32_t i = 0; i < length; ++i) line += alphabet[next(static_cast<uint32_t>(alphabet.size()))];
    XPPDMap map(kXPPDBucketHint);
    CQuickXPPD reader(ppd.get(), &map, "S");
    std::istringstream in("S\n" + line + "\n");
    // Read returns the status directly, as an alternative to the stream operator.
    const Status status = reader.Read(in);
    ASSERT_TRUE(status == Status::Loaded || status == Status::Rejected) << line;
    (status == Status::Loaded ? loaded : rejected)++;
    // Whatever the outcome, every entry left in the map must locate a real choice.
    for (const auto& [key, at] : map) ASSERT_NE(LocateChoice(ppd.get(), at), nullptr) << line;
  }
  // Both outcomes occur, so the table above is not one-sided.
  EXPECT_GT(loaded, 0);
  EXPECT_GT(rejected, 0);
}

TEST(PpdCdfRead, NothingWithoutMapStreamOrPpd) {
  PpdPtr ppd = OpenFixture("forms.ppd");
  ASSERT_NE(ppd, nullptr);
  XPPDMap map(kXPPDBucketHint);
  std::istringstream bad("PrintFeaturePDETiger\nA:B@0@0@0@\n");
  // A stream already in the fail state is not read at all (NotRead); neither is one given to a
  // reader built without a map.
  bad.setstate(std::ios::failbit);
  CQuickXPPD reader(ppd.get(), &map, "PrintFeaturePDETiger");
  EXPECT_EQ(reader.Read(bad), Status::NotRead);

  CQuickXPPD empty;
  std::istringstream in("PrintFeaturePDETiger\nA:B@0@0@0@\n");
  EXPECT_EQ(empty.Read(in), Status::NotRead);

  // Without a PPD no position can be checked, so none is taken.
  CQuickXPPD blind(nullptr, &map, "PrintFeaturePDETiger");
  std::istringstream again("PrintFeaturePDETiger\nA:B@0@0@0@\n");
  // With a null file the section is found but refused, and nothing is added to the map.
  EXPECT_EQ(blind.Read(again), Status::Rejected);
  EXPECT_TRUE(map.empty());
}

// Builds the sections of `sections` from `ppdPath` into text.
std::string WriteCdf(ppd_file_t* ppd, const x_PDEConstr* sections, const std::string& ppdPath, XPPDMap* map) {
  // This constructor takes the section list and the PPD path for the stamp; the stream operator
  // then writes the file text.
  CQuickXPPD writer(ppd, map, sections, ppdPath);
  std::ostringstream out;
  out << writer;
  return out.str();
}

TEST(PpdCdfWrite, HandWrittenBytes) {
  PpdPtr ppd = OpenFixture("quirks.ppd");
  ASSERT_NE(ppd, nullptr);
  // A line naming an unknown option (QZGhost) adds nothing, as libcups
  // ignores it; the sub-group option's lines do.
  const char* const ghost[] = {"QZGhost", nullptr};
  const char* const sub[] = {"QZSub", nullptr};
  // Each section is written as its name line followed by its record line, and the text ends with
  // the stamp line copied from the PPD, with no newline after it.
  const x_PDEConstr sections[] = {
      {kImageOptionPDETiger, ghost}, {kImageOptionPDEPanther, sub}, {nullptr, nullptr}};
  XPPDMap map(kXPPDBucketHint);
  // QZSub:On is constrained by the first choice Standard, Booklet and Saddle
  // of QZFinisher (group 0, option 0); QZFold:Half by QZSub On, which libcups
  // files as option 2 of group 0.
  EXPECT_EQ(WriteCdf(ppd.get(), sections, test::FixturePath("quirks.ppd"), &map),
            "ImageOptionPDETiger\n\nImageOptionPDEPanther\n"
            "QZSub:On@0@0@0@QZSub:On@0@0@2@QZSub:On@0@0@3@QZFold:Half@0@2@1@\n*% Last Edit Date: Apr 1 2024");
  // The map passed to the writer is empty again after writing.
  EXPECT_TRUE(map.empty());
}

TEST(PpdCdfWrite, RoundTripGivesTheSameMaps) {
  PpdPtr ppd = OpenFixture("forms.ppd");
  ASSERT_NE(ppd, nullptr);
  std::vector<std::string> all = test::AllKeywords(ppd.get());
  std::vector<const char*> allList;
  for (const std::string& k : all) allList.push_back(k.c_str());
  allList.push_back(nullptr);
  const char* const duplex[] = {"Duplex", nullptr};
  const char* const nothing[] = {"Nothing", nullptr};
  const x_PDEConstr sections[] = {{kPrintFeaturePDETiger, allList.data()},
                                  {kImageOptionPDETiger, duplex},
                                  {"SpecialPagesPDETiger", nothing},
                                  {nullptr, nullptr}};
  XPPDMap scratch(kXPPDBucketHint);
  const std::string cdf = WriteCdf(ppd.get(), sections, test::FixturePath("forms.ppd"), &scratch);
  // The stamp is the last text of the file, preceded by the newline that ends the last record
  // line.
  const std::string stamp = "\n*% Last Edit Date: Mar 14 2024";
  ASSERT_GE(cdf.size(), stamp.size());
  EXPECT_EQ(cdf.substr(cdf.size() - stamp.size()), stamp);

  // The list ends at the terminating entry, whose keywordList is null.
  for (const x_PDEConstr& s : sections) {
    if (s.keywordList == nullptr) break;
    SCOPED_TRACE(s.sectionName);
    PPDKeywordList keywords;
    for (const char* const* k = s.keywordList; *k != nullptr; ++k) keywords.emplace_back(*k);
    XPPDMap built(kXPPDBucketHint);
    // Building the section directly with xSetxppd gives the reference that reading the written
    // text must reproduce; lastReadCount must equal the number of entries.
    xSetxppd(ppd.get(), &built, keywords);

    XPPDMap read(kXPPDBucketHint);
    CQuickXPPD reader(ppd.get(), &read, s.sectionName);
    std::istringstream in(cdf);
    in >> reader;
    EXPECT_EQ(reader.lastReadStatus(), Status::Loaded);
    EXPECT_EQ(Positions(read), Positions(built));
    EXPECT_EQ(reader.lastReadCount(), built.size());
  }
  // The first section is the whole map of the fixture.
  EXPECT_EQ(cdf.find(kPrintFeaturePDETiger), 0u);
}

TEST(PpdCdfWrite, SectionListEndsAtFirstRecordWithoutKeywordsAndHoldsTen) {
  PpdPtr ppd = OpenFixture("quirks.ppd");
  ASSERT_NE(ppd, nullptr);
  const char* const nothing[] = {"Nothing", nullptr};
  std::vector<std::string> names;
  std::vector<x_PDEConstr> sections;
  for (int i = 0; i < 12; ++i) names.push_back("S" + std::to_string(i));
  for (int i = 0; i < 12; ++i) sections.push_back({names[i].c_str(), nothing});
  sections.push_back({nullptr, nullptr});
  // Twelve sections are given but only ten are written; the empty PPD path adds no stamp.
  std::string cdf = WriteCdf(ppd.get(), sections.data(), "", nullptr);
  EXPECT_EQ(cdf, "S0\n\nS1\n\nS2\n\nS3\n\nS4\n\nS5\n\nS6\n\nS7\n\nS8\n\nS9\n\n");

  // A null keyword list at position 2 ends the list after two sections.
  sections[2].keywordList = nullptr;
  cdf = WriteCdf(ppd.get(), sections.data(), "", nullptr);
  EXPECT_EQ(cdf, "S0\n\nS1\n\n");
  // A null section list writes nothing.
  EXPECT_EQ(WriteCdf(ppd.get(), nullptr, "", nullptr), "");
}

TEST(PpdCdfWrite, StampIsTheMarkedLineWhateverTheLineEnds) {
  test::TempDir dir;
  struct Row {
    const char* name;
    std::string ppd;
    std::string expected;
  };
  // The stamp is the first line starting "*% Last Edit Date:", taken without its LF, CR or CRLF
  // ending; a final line without an ending still counts, and a file without such a line, or a
  // missing file, writes nothing.
  const std::vector<Row> rows = {
      {"LF", "*PPD-Adobe: \"4.3\"\n*% Last Edit Date: May 5 2020\n*ModelName: \"T\"\n", "*% Last Edit Date: May 5 2020"},
      {"CR", "*PPD-Adobe: \"4.3\"\r*% Last Edit Date: May 5 2020\r*ModelName: \"T\"\r", "*% Last Edit Date: May 5 2020"},
      {"CRLF", "*PPD-Adobe: \"4.3\"\r\n*% Last Edit Date: May 5 2020\r\n*ModelName: \"T\"\r\n",
       "*% Last Edit Date: May 5 2020"},
      {"last line without end", "*PPD-Adobe: \"4.3\"\n*% Last Edit Date: X", "*% Last Edit Date: X"},
      {"first of two", "*% Last Edit Date: A\n*% Last Edit Date: B\n", "*% Last Edit Date: A"},
      {"no stamp line", "*PPD-Adobe: \"4.3\"\n*ModelName: \"T\"\n", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    test::WriteFile(dir.File("stamp.ppd"), row.ppd);
    CQuickXPPD writer(nullptr, nullptr, nullptr, dir.File("stamp.ppd"));
    std::ostringstream out;
    writer.SetFileStamp(out);
    EXPECT_EQ(out.str(), row.expected);
    // With no section given, SetFileHead returns 0.
    EXPECT_EQ(writer.SetFileHead(out, nullptr), 0);
  }
  CQuickXPPD missing(nullptr, nullptr, nullptr, dir.File("absent.ppd"));
  std::ostringstream out;
  missing.SetFileStamp(out);
  EXPECT_EQ(out.str(), "");
}

TEST(PpdCdfText, GetOneLine) {
  struct Row {
    std::string source;
    std::string destination;
    char delimiter;
    bool moved;
    std::string sourceAfter;
    std::string destinationAfter;
  };
  // Text before the delimiter is appended to the destination and removed from the source together
  // with the delimiter; without a delimiter the call returns false and both strings stay as they
  // were.
  const std::vector<Row> rows = {
      {"A:B@1@", "", '@', true, "1@", "A:B"},
      {"@rest", "x", '@', true, "rest", "x"},
      {"no delimiter", "keep", '@', false, "no delimiter", "keep"},
      {"line\nnext", "pre-", '\n', true, "next", "pre-line"},
      {"", "", '@', false, "", ""},
  };
  // Taken by value because getoneline changes both strings in place.
  for (Row row : rows) {
    EXPECT_EQ(CQuickXPPD::getoneline(row.source, row.destination, row.delimiter), row.moved);
    EXPECT_EQ(row.source, row.sourceAfter);
    EXPECT_EQ(row.destination, row.destinationAfter);
  }
}

TEST(PpdCdfText, SectionNames) {
  // 0x1030 and 0x1039 give the Panther-suffixed name, while 0x1020, 0x1040 and 0x10A0 give the
  // Tiger suffix.
  EXPECT_EQ(CDFSectionName(kPrintFeaturePDEPrefix, kPDESystemVersionNewest), kPrintFeaturePDETiger);
  EXPECT_EQ(CDFSectionName(kPrintFeaturePDEPrefix, 0x1039), kPrintFeaturePDEPanther);
  EXPECT_EQ(CDFSectionName(kImageOptionPDEPrefix, 0x1030), kImageOptionPDEPanther);
  EXPECT_EQ(CDFSectionName(kImageOptionPDEPrefix, 0x1040), kImageOptionPDETiger);
  EXPECT_EQ(CDFSectionName(kSpecialPagesPDEPrefix, 0x1020), "SpecialPagesPDETiger");
  // A long prefix is cut to its first 20 characters before the suffix is added.
  EXPECT_EQ(CDFSectionName("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0x10A0), "ABCDEFGHIJKLMNOPQRSTiger");
}

// A copy of forms.ppd naming `cdfPath` in QZXCDFSetting, in `dir`.
std::string PpdWithCdf(const test::TempDir& dir, const std::string& cdfPath) {
  std::string text = test::ReadFile(test::FixturePath("forms.ppd"));
  const std::string anchor = "*PSVersion:";
  // forms.ppd must hold a "*PSVersion:" line: otherwise find returns npos and insert throws
  // std::out_of_range.
  text.insert(text.find(anchor), "*QZXCDFSetting: \"" + cdfPath + "\"\n");
  const std::string path = dir.File("withcdf.ppd");
  test::WriteFile(path, text);
  return path;
}

class PpdGetXppd : public ::testing::Test {
 protected:
  // Open returns void because googletest's ASSERT macros only work in void functions; the CDF file
  // does not have to exist yet when the PPD is opened.
  void Open(const std::string& cdfPath) {
    ppd_ = test::OpenPpd(PpdWithCdf(dir_, cdfPath));
    ASSERT_NE(ppd_, nullptr);
  }
  test::TempDir dir_;
  PpdPtr ppd_;
  XPPDMap map_{kXPPDBucketHint};
};

TEST_F(PpdGetXppd, LoadsItsSectionFromTheNamedFile) {
  const std::string cdf = dir_.File("forms.cdf");
  Open(cdf);
  // The attribute name is matched as a prefix: "QZXCDF" finds QZXCDFSetting, but the longer
  // "QZXCDFOther" does not.
  ASSERT_TRUE(CDFKeyExist(ppd_.get(), "QZXCDF"));
  EXPECT_FALSE(CDFKeyExist(ppd_.get(), "QZXCDFOther"));

  PPDKeywordList all = test::AllKeywords(ppd_.get());
  std::vector<const char*> allList;
  for (const std::string& k : all) allList.push_back(k.c_str());
  allList.push_back(nullptr);
  const char* const duplex[] = {"Duplex", nullptr};
  const x_PDEConstr sections[] = {
      {kPrintFeaturePDETiger, allList.data()}, {kPrintFeaturePDEPanther, duplex}, {nullptr, nullptr}};
  // The file is written after Open, since the PPD only holds its path.
  test::WriteFile(cdf, WriteCdf(ppd_.get(), sections, dir_.File("withcdf.ppd"), nullptr));

  XPPDMap built(kXPPDBucketHint);
  xSetxppd(ppd_.get(), &built, all);
  EXPECT_EQ(GetXPPD(ppd_.get(), &map_, kPrintFeaturePDEPrefix, kCDFSettingAttribute), kCDFLoaded);
  EXPECT_EQ(Positions(map_), Positions(built));
  EXPECT_FALSE(map_.empty());

  XPPDMap panther(kXPPDBucketHint), builtDuplex(kXPPDBucketHint);
  xSetxppd(ppd_.get(), &builtDuplex, {"Duplex"});
  // Passing 0x1039 selects the Panther section instead of the default one.
  EXPECT_EQ(GetXPPD(ppd_.get(), &panther, kPrintFeaturePDEPrefix, "QZXCDFSetting", 0x1039), kCDFLoaded);
  EXPECT_EQ(Positions(panther), Positions(builtDuplex));

  // A prefix whose section is not in the file leaves the map empty.
  XPPDMap none(kXPPDBucketHint);
  // Unlike the reader's SectionNotFound, GetXPPD reports a section missing from the file as
  // loaded, with an empty map.
  EXPECT_EQ(GetXPPD(ppd_.get(), &none, kImageOptionPDEPrefix, kCDFSettingAttribute), kCDFLoaded);
  EXPECT_TRUE(none.empty());
}

TEST_F(PpdGetXppd, OutOfRangePositionsAreRejectedWithoutHarm) {
  const std::string cdf = dir_.File("stale.cdf");
  Open(cdf);
  // The first record is in range, but the second is not, so the whole section is refused and
  // neither record is kept.
  test::WriteFile(cdf, "PrintFeaturePDETiger\nDuplex:DuplexTumble@0@1@3@InputSlot:Manual@7@300@65535@\n");
  EXPECT_EQ(GetXPPD(ppd_.get(), &map_, kPrintFeaturePDEPrefix, kCDFSettingAttribute), kCDFRejected);
  EXPECT_TRUE(map_.empty());
  ppdMarkDefaults(ppd_.get());
  // With the map empty, no conflict is reported for the stale record's choice.
  EXPECT_FALSE(IsPPDChoiceConflicted(ppd_.get(), &map_, "InputSlot", "Manual"));
}

TEST_F(PpdGetXppd, OnlyAReadableRegularFileIsOpened) {
  struct Row {
    const char* name;
    void (*make)(const std::string& path);
  };
  // A missing path, a directory, a FIFO and a file one byte over kCDFMaxBytes all give
  // kCDFCannotOpen.
  const std::vector<Row> rows = {
      {"missing", [](const std::string&) {}},
      {"directory", [](const std::string& p) { std::filesystem::create_directory(p); }},
      {"pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
      {"too big", [](const std::string& p) {
         test::WriteFile(p, "PrintFeaturePDETiger\nA:B@0@0@0@\n");
         // The file is extended with zero bytes after valid content, so only its size rules it
         // out.
         std::filesystem::resize_file(p, kCDFMaxBytes + 1);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string cdf = dir_.File(std::string(row.name) + ".cdf");
    row.make(cdf);
    Open(cdf);
    XPPDMap map(kXPPDBucketHint);
    EXPECT_EQ(GetXPPD(ppd_.get(), &map, kPrintFeaturePDEPrefix, kCDFSettingAttribute), kCDFCannotOpen);
    EXPECT_TRUE(map.empty());
  }
}

TEST(PpdGetXppdNoAttribute, CannotOpen) {
  PpdPtr ppd = OpenFixture("forms.ppd");
  ASSERT_NE(ppd, nullptr);
  XPPDMap map(kXPPDBucketHint);
  EXPECT_FALSE(CDFKeyExist(ppd.get(), kCDFSettingAttribute));
  // Without a QZXCDFSetting attribute, or with a null file, nothing is opened and the map stays
  // empty.
  EXPECT_EQ(GetXPPD(ppd.get(), &map, kPrintFeaturePDEPrefix, kCDFSettingAttribute), kCDFCannotOpen);
  EXPECT_EQ(GetXPPD(nullptr, &map, kPrintFeaturePDEPrefix, kCDFSettingAttribute), kCDFCannotOpen);
  EXPECT_TRUE(map.empty());
}

}  // namespace
}  // namespace kq::pde
