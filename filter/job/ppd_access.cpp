/*
 * Opens the PPD file lazily, at most once per path, and answers attribute queries from it. SetPath
 * closes any open file and clears tried_, so the next Get parses the new path. parseCount_ counts
 * those parses. A path that failed to open is not tried again.
 */
#include "filter/job/ppd_access.h"

#include <cstring>

namespace kq {

// Returns the first attribute whose name starts with the keyword's characters.
ppd_attr_t* ppdFindAttr_ALT(ppd_file_t* ppd, const char* keyword) {
  if (ppd == nullptr || keyword == nullptr) return nullptr;
  const size_t n = strlen(keyword);
  for (int i = 0; i < ppd->num_attrs; ++i) {
    ppd_attr_t* attr = ppd->attrs[i];
    if (attr != nullptr && strncmp(attr->name, keyword, n) == 0) return attr;
  }
  return nullptr;
}

PpdFile::~PpdFile() {
  if (ppd_ != nullptr) ppdClose(ppd_);
}

void PpdFile::SetPath(std::string path) {
  if (ppd_ != nullptr) ppdClose(ppd_);
  ppd_ = nullptr;
  tried_ = false;
  path_ = std::move(path);
}

ppd_file_t* PpdFile::Get() {
  if (!tried_) {
    tried_ = true;
    if (!path_.empty()) {
      ++parseCount_;
      ppd_ = ppdOpenFile(path_.c_str());
    }
  }
  return ppd_;
}

const char* PpdFile::AttrValue(const char* keyword) {
  ppd_attr_t* attr = ppdFindAttr_ALT(Get(), keyword);
  return attr != nullptr ? attr->value : nullptr;
}

bool PpdFile::AttrIs(const char* keyword, const char* value) {
  const char* v = AttrValue(keyword);
  return v != nullptr && strcmp(v, value) == 0;
}

}  // namespace kq
