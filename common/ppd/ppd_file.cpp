/*
 * Looks up PPD attributes by name prefix and wraps one PPD file that is opened and parsed lazily,
 * at most once per path. Get caches failure as well as success through tried_, so later calls,
 * including those from AttrValue and AttrIs, return the same pointer without parsing again until
 * SetPath resets the state. problem_ records why the PPD could not be used.
 */
#include "common/ppd/ppd_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/system/regular_file.h"

namespace kq {

namespace {

bool BeginsWith(const char* text, const char* prefix) {
  // A prefix match: the keyword "Foo" also matches an attribute named "FooBar", and a null name
  // never matches.
  return text != nullptr && strncmp(text, prefix, strlen(prefix)) == 0;
}

}  // namespace

ppd_attr_t* ppdFindAttr_ALT(ppd_file_t* ppd, const char* keyword, const char* /*specifier*/) {
  if (ppd == nullptr || keyword == nullptr) return nullptr;
  for (int i = 0; i < ppd->num_attrs; ++i) {
    ppd_attr_t* attr = ppd->attrs[i];
    if (attr != nullptr && BeginsWith(attr->name, keyword)) return attr;
  }
  return nullptr;
}

ppd_attr_t* ppdFindAttr_ALT_SPEC(ppd_file_t* ppd, const char* keyword, const char* specifier) {
  if (ppd == nullptr || keyword == nullptr || specifier == nullptr) return nullptr;
  for (int i = 0; i < ppd->num_attrs; ++i) {
    ppd_attr_t* attr = ppd->attrs[i];
    if (attr != nullptr && BeginsWith(attr->name, keyword) && BeginsWith(attr->spec, specifier)) return attr;
  }
  return nullptr;
}

void PpdCloser::operator()(ppd_file_t* ppd) const {
  if (ppd != nullptr) ppdClose(ppd);
}

PpdFile::~PpdFile() {
  if (ppd_ != nullptr) ppdClose(ppd_);
}

void PpdFile::SetPath(std::string path) {
  if (ppd_ != nullptr) ppdClose(ppd_);
  ppd_ = nullptr;
  // Clearing tried_ makes the next Get parse the new path.
  tried_ = false;
  problem_.clear();
  path_ = std::move(path);
}

ppd_file_t* PpdFile::Get() {
  if (tried_) return ppd_;
  tried_ = true;
  if (path_.empty()) {
    problem_ = "no PPD file given";
    return nullptr;
  }
  // Counted before the open, so a file that fails to open or parse still counts as one parse.
  ++parseCount_;
  const int fd = OpenRegularFile(path_.c_str());
  if (fd < 0) {
    problem_ = errno == EINVAL ? "not a regular file" : strerror(errno);
    return nullptr;
  }
  cups_file_t* file = cupsFileOpenFd(fd, "r");
  if (file == nullptr) {
    close(fd);
    problem_ = "cannot be read";
    return nullptr;
  }
  ppd_ = ppdOpen2(file);
  cupsFileClose(file);  // closes the descriptor too
  if (ppd_ == nullptr) {
    int line = 0;
    const ppd_status_t status = ppdLastError(&line);
    problem_ = std::string(ppdErrorString(status)) + " on line " + std::to_string(line);
  }
  return ppd_;
}

const char* PpdFile::AttrValue(const char* keyword) {
  // Get parses the PPD on first use; when there is no PPD, ppdFindAttr_ALT returns nullptr.
  ppd_attr_t* attr = ppdFindAttr_ALT(Get(), keyword);
  return attr != nullptr ? attr->value : nullptr;
}

bool PpdFile::AttrIs(const char* keyword, const char* value) {
  const char* v = AttrValue(keyword);
  return v != nullptr && strcmp(v, value) == 0;
}

}  // namespace kq
