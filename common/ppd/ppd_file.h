// PPD access shared by the filter and the dialog side: the prefix attribute
// lookups, and a PPD file opened and parsed at most once.
#pragma once
#include <cups/ppd.h>

#include <memory>
#include <string>

namespace kq {

// First attribute, in file order, whose name begins with `keyword`; the
// specifier is not looked at. nullptr when there is none or the PPD is not
// open.
ppd_attr_t* ppdFindAttr_ALT(ppd_file_t* ppd, const char* keyword, const char* specifier = nullptr);

// First attribute, in file order, whose name begins with `keyword` and whose
// specifier begins with `specifier`; nullptr when there is none.
ppd_attr_t* ppdFindAttr_ALT_SPEC(ppd_file_t* ppd, const char* keyword, const char* specifier);

// An owning handle of a parsed PPD: closed on destruction.
struct PpdCloser {
  void operator()(ppd_file_t* ppd) const;
};
using PpdPtr = std::unique_ptr<ppd_file_t, PpdCloser>;

class PpdFile {
 public:
  PpdFile() = default;
  explicit PpdFile(std::string path) : path_(std::move(path)) {}
  ~PpdFile();
  PpdFile(const PpdFile&) = delete;
  PpdFile& operator=(const PpdFile&) = delete;

  void SetPath(std::string path);
  // The parsed PPD, or nullptr when it cannot be opened. Parsed on first use.
  // Only a regular file is read, opened without blocking: a FIFO or a
  // device named as the PPD counts as a PPD that cannot be opened.
  ppd_file_t* Get();
  // Why the PPD could not be used (empty while it can, or before Get).
  const std::string& problem() const { return problem_; }
  const std::string& path() const { return path_; }
  // Value text of the first attribute named with prefix `keyword`, or nullptr.
  const char* AttrValue(const char* keyword);
  // True when the attribute is present and its value is exactly `value`.
  bool AttrIs(const char* keyword, const char* value);
  // How many times the file was parsed (at most once per run).
  int parseCount() const { return parseCount_; }

 private:
  std::string path_;
  std::string problem_;
  ppd_file_t* ppd_ = nullptr;
  bool tried_ = false;
  int parseCount_ = 0;
};

}  // namespace kq
