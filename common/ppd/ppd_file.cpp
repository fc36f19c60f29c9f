#include "common/ppd/ppd_file.h"

#include <cstring>

namespace kq {

namespace {

bool BeginsWith(const char* text, const char* prefix) {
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
