/*
 * Loads and writes CDF files, which hold precomputed constraint maps. GetXPPD finds the file path
 * through a PPD attribute and reads the file within size limits. It builds the section name and
 * streams the text into a CQuickXPPD reader. Read looks for the line equal to the section name and
 * splits the next line into "key@group@option@choice@" records. It checks every position against
 * the PPD before adding any entry. Write refills keywordList_ for each section, builds the map
 * through xSetxppd and writes the name line and the records line. It clears the map around each
 * section and ends with the PPD's stamp line.
 */
#include "pde/framework/ppd/quick_xppd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>
#include <string_view>
#include <utility>

#include "pde/framework/ppd/ppd_lookup.h"

namespace kq::pde {
namespace {

// Longest prefix or attribute name GetXPPD uses.
constexpr size_t kCDFNameMax = 19;

// Cuts the text before the next "@" from the front of `rest` into `field`;
// false when `rest` holds no further "@".
bool CutField(std::string_view& rest, std::string_view& field) {
  // For rest "A:B@0@1@2@", field becomes "A:B" and rest "0@1@2@". Text after the last "@" is never
  // returned as a field.
  const size_t at = rest.find('@');
  if (at == std::string_view::npos) return false;
  field = rest.substr(0, at);
  rest.remove_prefix(at + 1);
  return true;
}

// Reads a position field as a decimal integer (leading blanks and a sign
// allowed, no digits read as 0). False for a negative number or one that
// does not fit 16 bits.
bool ParsePosition(std::string_view field, uint16_t& out) {
  // Examples: " +12" gives 12, "-0" gives 0, "12x" gives 12 with the rest ignored. "70000" fails
  // once the value passes 65535. The value is checked at each digit, so the 32-bit sum cannot
  // overflow.
  size_t i = 0;
  while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  uint32_t value = 0;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
    value = value * 10 + static_cast<uint32_t>(field[i] - '0');
    if (value > UINT16_MAX) return false;
  }
  if (negative && value != 0) return false;
  out = static_cast<uint16_t>(value);
  return true;
}

// A key the record format can hold: no field end and no line end in it.
bool WritableKey(const std::string& key) { return key.find_first_of("@\n") == std::string::npos; }

// strnlen stops at kCDFNameMax bytes, so a longer name is cut to its first 19 bytes.
std::string CutName(const char* name) {
  if (name == nullptr) return {};
  return std::string(name, strnlen(name, kCDFNameMax));
}

}  // namespace

CQuickXPPD::CQuickXPPD(ppd_file_t* ppd, XPPDMap* map, std::string sectionName)
    : map_(map), ppd_(ppd), sectionName_(std::move(sectionName)) {}

CQuickXPPD::CQuickXPPD(ppd_file_t* ppd, XPPDMap* map, const x_PDEConstr* sections, std::string ppdPath)
    : map_(map), ppd_(ppd), ppdPath_(std::move(ppdPath)) {
  // Copies records up to the terminating one; a null `sections` gives a writer with no sections.
  for (const x_PDEConstr* s = sections; s != nullptr && s->keywordList != nullptr; ++s) {
    if (sections_.size() == kCDFMaxSections) break;
    sections_.push_back(*s);
  }
}

// The keyword filter is keywordList_, which only Write fills, not a parameter.
void CQuickXPPD::SetXppd(ppd_file_t* ppd, XPPDMap* map) { xSetxppd(ppd, map, keywordList_); }

// Each forwards to the free builder of the same name with this object's PPD and map; BuildOne does
// nothing when either is null.
void CQuickXPPD::xConst2Hash_O1O2(int index) { kq::pde::xConst2Hash_O1O2(ppd_, map_, index); }
void CQuickXPPD::xConst2Hash_O1O2C2(int index) { kq::pde::xConst2Hash_O1O2C2(ppd_, map_, index); }
void CQuickXPPD::xConst2Hash_O1C1O2(int index) { kq::pde::xConst2Hash_O1C1O2(ppd_, map_, index); }
void CQuickXPPD::xConst2Hash_O1C1O2C2(int index) { kq::pde::xConst2Hash_O1C1O2C2(ppd_, map_, index); }

CQuickXPPD::ReadStatus CQuickXPPD::Read(std::istream& in) {
  // Reset first, so a failed read never reports the previous read's result.
  lastRead_ = ReadStatus::NotRead;
  lastReadCount_ = 0;
  if (map_ == nullptr || !in.good()) return lastRead_;

  std::string line;
  bool found = false;
  while (std::getline(in, line)) {
    if (line == sectionName_) {
      found = true;
      break;
    }
  }
  if (!found) return lastRead_ = ReadStatus::SectionNotFound;

  std::string records;
  // A section name with no records line, or an empty one, loads zero entries.
  if (!std::getline(in, records) || records.empty()) return lastRead_ = ReadStatus::Loaded;

  // Every position is checked before any entry is added: a CDF made from
  // another PPD (or damaged) must not be followed into this one.
  std::vector<std::pair<std::string_view, x_constraints>> parsed;
  std::string_view rest(records);
  std::string_view key, group, option, choice;
  while (CutField(rest, key) && CutField(rest, group) && CutField(rest, option) && CutField(rest, choice)) {
    // An empty key is skipped without checking its three positions.
    if (key.empty()) continue;
    x_constraints at;
    if (!ParsePosition(group, at.group) || !ParsePosition(option, at.option) || !ParsePosition(choice, at.choice) ||
        LocateChoice(ppd_, at) == nullptr) {
      return lastRead_ = ReadStatus::Rejected;
    }
    // The views point into `records`, which lives until the entries are copied below.
    parsed.emplace_back(key, at);
  }
  for (const auto& [k, at] : parsed) map_->emplace(std::string(k), at);
  lastReadCount_ = parsed.size();
  return lastRead_ = ReadStatus::Loaded;
}

void CQuickXPPD::Write(std::ostream& out) {
  XPPDMap scratch(kXPPDBucketHint);
  // Without a caller map the scratch map is used. With one, the caller's map is cleared for each
  // section and left empty at the end.
  XPPDMap* map = map_ != nullptr ? map_ : &scratch;
  for (const x_PDEConstr& section : sections_) {
    keywordList_.clear();
    for (const char* const* k = section.keywordList; *k != nullptr; ++k) keywordList_.emplace_back(*k);
    map->clear();
    SetXppd(ppd_, map);
    out << (section.sectionName != nullptr ? section.sectionName : "") << '\n';
    for (const auto& [key, at] : *map) {
      // A key holding "@" or a line end would break the record fields or the line, so it is left
      // out.
      if (!WritableKey(key)) continue;
      out << key << '@' << at.group << '@' << at.option << '@' << at.choice << '@';
    }
    out << '\n';
    keywordList_.clear();
    map->clear();
  }
  SetFileStamp(out);
}

void CQuickXPPD::SetFileStamp(std::ostream& out) {
  if (ppdPath_.empty()) return;
  std::ifstream ppd(ppdPath_, std::ios::binary);
  if (!ppd) return;
  // PPD lines may end with CR, LF or both; the stamp is the line alone.
  std::string line;
  // A file with CR-only line ends reads as one long line, so each line is also cut at CR. With
  // "a\r*% Last Edit Date: x\r", only "*% Last Edit Date: x" is written, and the search stops at
  // the first match.
  while (std::getline(ppd, line)) {
    std::string_view rest(line);
    while (!rest.empty()) {
      const size_t cr = rest.find('\r');
      const std::string_view piece = rest.substr(0, cr);
      if (piece.find(STRPPDSTAMP) != std::string_view::npos) {
        out << piece;
        return;
      }
      if (cr == std::string_view::npos) break;
      rest.remove_prefix(cr + 1);
    }
  }
}

int CQuickXPPD::SetFileHead(std::ostream& /*out*/, ppd_file_t* /*ppd*/) { return 0; }

bool CQuickXPPD::getoneline(std::string& source, std::string& destination, char delimiter) {
  const size_t at = source.find(delimiter);
  if (at == std::string::npos) return false;
  // The text is appended, so `destination` keeps what it already held.
  destination.append(source, 0, at);
  source.erase(0, at + 1);
  return true;
}

std::istream& operator>>(std::istream& in, CQuickXPPD& reader) {
  // The stream itself is unchanged. The outcome is read from lastReadStatus().
  reader.Read(in);
  return in;
}

std::ostream& operator<<(std::ostream& out, CQuickXPPD& writer) {
  writer.Write(out);
  return out;
}

bool CDFKeyExist(ppd_file_t* ppd, const char* name) { return ppdFindAttr_ALT(ppd, name) != nullptr; }

std::string CDFSectionName(const char* prefix, int32_t systemVersion) {
  // The mask drops the last hex digit: 0x1039 gives "…Panther", while kPDESystemVersionNewest
  // (0x10FF) gives "…Tiger".
  return CutName(prefix) + ((systemVersion & 0xFFF0) == 0x1030 ? "Panther" : "Tiger");
}

bool ReadCDFFile(ppd_file_t* ppd, const char* name, std::string& out) {
  out.clear();
  const std::string attrName = CutName(name);
  ppd_attr_t* attr = ppdFindAttr_ALT(ppd, attrName.c_str());
  if (attr == nullptr || attr->value == nullptr || attr->value[0] == '\0') return false;

  // Read-only, and never a device or pipe that could block the dialog.
  const int fd = open(attr->value, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st;
  // The size is checked before reading and again while reading, because the file can grow in
  // between.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uintmax_t>(st.st_size) > kCDFMaxBytes) {
    close(fd);
    return false;
  }
  char buffer[65536];
  bool ok = true;
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    // An interrupted read is retried rather than treated as an error.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) { ok = false; break; }
    if (n == 0) break;
    if (out.size() + static_cast<size_t>(n) > kCDFMaxBytes) { ok = false; break; }
    out.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  // On failure `out` is emptied, so a partial file is never returned.
  if (!ok) out.clear();
  return ok;
}

int GetXPPD(ppd_file_t* ppd, XPPDMap* map, const char* prefix, const char* name, int32_t systemVersion) {
  std::string text;
  if (!ReadCDFFile(ppd, name, text)) return kCDFCannotOpen;
  std::istringstream in(text);
  CQuickXPPD reader(ppd, map, CDFSectionName(prefix, systemVersion));
  in >> reader;
  // Only a rejected section gives kCDFRejected. A section not found, or a null map (NotRead),
  // still reports kCDFLoaded.
  return reader.lastReadStatus() == CQuickXPPD::ReadStatus::Rejected ? kCDFRejected : kCDFLoaded;
}

}  // namespace kq::pde
