// CDF files: precomputed extended constraint maps, one section per panel,
// named by the PPD attribute QZXCDFSetting. CQuickXPPD reads one section
// into a map (checking every position against the PPD) and writes sections
// built from a PPD's constraints.
#pragma once
#include <cups/ppd.h>

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "pde/framework/ppd/xppd.h"

namespace kq::pde {

// The attribute whose value is the CDF file's path.
inline constexpr const char* kCDFSettingAttribute = "QZXCDFSetting";
// Marker of the PPD line copied as the file's stamp.
inline constexpr const char* STRPPDSTAMP = "*% Last Edit Date:";

// Section prefixes of the plug-ins that read CDF files, and full names.
inline constexpr const char* kSpecialPagesPDEPrefix = "SpecialPagesPDE";
inline constexpr const char* kPrintFeaturePDEPrefix = "PrintFeaturePDE";
inline constexpr const char* kImageOptionPDEPrefix = "ImageOptionPDE";
inline constexpr const char* kPrintFeaturePDETiger = "PrintFeaturePDETiger";
inline constexpr const char* kPrintFeaturePDEPanther = "PrintFeaturePDEPanther";
inline constexpr const char* kImageOptionPDETiger = "ImageOptionPDETiger";
inline constexpr const char* kImageOptionPDEPanther = "ImageOptionPDEPanther";

// System version value used when the caller has none: the newest system.
inline constexpr int32_t kPDESystemVersionNewest = 0x10FF;

// Largest CDF file read; a bigger file is not a map of any real PPD.
inline constexpr size_t kCDFMaxBytes = 32u * 1024u * 1024u;

// Results of GetXPPD.
inline constexpr int kCDFLoaded = 0;      // file read, section loaded (or not present)
inline constexpr int kCDFCannotOpen = 1;  // no such regular file, unreadable or too big
inline constexpr int kCDFRejected = 2;    // the section points outside the PPD; map unchanged

// One section to write: its name and the keyword filter list (ended by
// nullptr). A sequence of these ends with a record whose keywordList is null.
struct x_PDEConstr {
  const char* sectionName;
  const char* const* keywordList;
};

// Most sections a writer holds.
inline constexpr size_t kCDFMaxSections = 10;

class CQuickXPPD {
 public:
  // What the last read did.
  enum class ReadStatus { NotRead, Loaded, SectionNotFound, Rejected };

  // All fields empty: reading and writing do nothing.
  CQuickXPPD() = default;

  // Reader of section `sectionName` into `map`; every position read is
  // checked against `ppd`.
  CQuickXPPD(ppd_file_t* ppd, XPPDMap* map, std::string sectionName);

  // Writer of `sections` (up to the first record without keyword list, at
  // most kCDFMaxSections), built from `ppd`; the stamp comes from `ppdPath`.
  CQuickXPPD(ppd_file_t* ppd, XPPDMap* map, const x_PDEConstr* sections, std::string ppdPath);

  // Fills `map` from the PPD's constraints, filtered by the keyword list.
  void SetXppd(ppd_file_t* ppd, XPPDMap* map);

  // The builders of one constraint, on this object's PPD and map.
  void xConst2Hash_O1O2(int index);
  void xConst2Hash_O1O2C2(int index);
  void xConst2Hash_O1C1O2(int index);
  void xConst2Hash_O1C1O2C2(int index);

  // Loads this object's section from `in` into the map. A section holding a
  // position outside the PPD is rejected whole and leaves the map unchanged.
  ReadStatus Read(std::istream& in);

  // Writes every section and then the stamp.
  void Write(std::ostream& out);

  // Writes the PPD's "*% Last Edit Date:" line (no line end); nothing when
  // the PPD path is unset or unreadable or no line holds the marker.
  void SetFileStamp(std::ostream& out);

  // Writes nothing; kept for writers that expect a head. Returns 0.
  int SetFileHead(std::ostream& out, ppd_file_t* ppd);

  // Moves the text before the first `delimiter` from `source` to the end of
  // `destination` and removes it and the delimiter from `source`. Nothing
  // (false) when `source` holds no delimiter.
  static bool getoneline(std::string& source, std::string& destination, char delimiter);

  ReadStatus lastReadStatus() const { return lastRead_; }
  // Entries the last read added.
  size_t lastReadCount() const { return lastReadCount_; }

 private:
  XPPDMap* map_ = nullptr;
  ppd_file_t* ppd_ = nullptr;
  std::string sectionName_;
  std::string ppdPath_;
  PPDKeywordList keywordList_;
  std::vector<x_PDEConstr> sections_;
  ReadStatus lastRead_ = ReadStatus::NotRead;
  size_t lastReadCount_ = 0;
};

// Stream forms of Read and Write.
std::istream& operator>>(std::istream& in, CQuickXPPD& reader);
std::ostream& operator<<(std::ostream& out, CQuickXPPD& writer);

// True when the PPD has an attribute whose name begins with `name`.
bool CDFKeyExist(ppd_file_t* ppd, const char* name);

// Section name: `prefix` (at most 19 bytes) followed by "Panther" on system
// version 10.3.x, else by "Tiger".
std::string CDFSectionName(const char* prefix, int32_t systemVersion);

// Reads the CDF file named by the attribute `name` (prefix lookup, at most 19
// bytes) read-only into `out`; only a regular file of at most kCDFMaxBytes.
bool ReadCDFFile(ppd_file_t* ppd, const char* name, std::string& out);

// Loads the section `prefix` + Tiger/Panther of the PPD's CDF file into
// `map`: kCDFLoaded, kCDFCannotOpen or kCDFRejected.
int GetXPPD(ppd_file_t* ppd, XPPDMap* map, const char* prefix, const char* name,
            int32_t systemVersion = kPDESystemVersionNewest);

}  // namespace kq::pde
