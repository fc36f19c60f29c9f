/*
 * Wraps libcups option parsing: each Parse frees the previous option array and clears recorded
 * failures, and every lookup reads the parsed array.
 */
#include "filter/ticket/job_options.h"

namespace kq {

void JobOptions::Parse(const std::string& text) {
  Free();
  failures_.clear();
  raw_ = text;
  num_ = cupsParseOptions(raw_.c_str(), 0, &options_);
}

const char* JobOptions::Get(const char* key) const {
  return cupsGetOption(key, num_, options_);
}

void JobOptions::Free() {
  if (options_ != nullptr) cupsFreeOptions(num_, options_);
  options_ = nullptr;
  num_ = 0;
}

}  // namespace kq
