#include "common/ppd/custom_page_size.h"

#include <cstring>

namespace kq {
namespace {

// The field value taken for a custom sheet when there is no PPD to ask.
constexpr const char* kCustomFieldWithoutPpd = "33";

}  // namespace

std::optional<int> CustomPageSizePosition(ppd_file_t* ppd) {
  const ppd_option_t* option = ppd != nullptr ? ppdFindOption(ppd, "PageSize") : nullptr;
  if (option == nullptr) return std::nullopt;
  for (int i = option->num_choices - 1; i >= 0; --i) {
    if (std::strcmp(option->choices[i].choice, "Custom") == 0) return i;
  }
  return std::nullopt;
}

std::optional<std::string> CustomPageSizeField(ppd_file_t* ppd) {
  if (ppd == nullptr) return std::string(kCustomFieldWithoutPpd);
  const std::optional<int> position = CustomPageSizePosition(ppd);
  if (!position) return std::nullopt;
  return std::to_string(*position);
}

}  // namespace kq
