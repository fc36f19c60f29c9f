/*
 * Splits a comma-separated special page value into fields, read one at a time in order, and holds
 * keyword tables pairing panel values with the words the job attributes use.
 */
#include "filter/features/covers_inserts_values.h"

namespace kq {

// Each call takes the text up to the next comma. The last field is everything left, after which
// every call gives nullopt. For example, "0,,5" gives "0", "", "5", then nullopt.
std::optional<std::string_view> SpecialPageFields::getOneValue() {
  if (done_) return std::nullopt;
  std::string_view field;
  const size_t comma = rest_.find(',');
  if (comma == std::string_view::npos) {
    field = rest_;
    rest_ = {};
    done_ = true;
  } else {
    field = rest_.substr(0, comma);
    rest_.remove_prefix(comma + 1);
  }
  // An over-long field is still consumed, so the fields after it keep their positions.
  if (field.size() > kSpecialPageFieldLimit) return std::nullopt;
  return field;
}

// Skipping past the end is harmless, since each further read gives nullopt.
void SpecialPageFields::Skip(int count) {
  for (int i = 0; i < count; ++i) getOneValue();
}

const SpecialPageKeyword CoverTypeXPJLComm[4] = {
    {"print-none", "PRINTNONE"},
    {"print-front", "PRINTFRONT"},
    {"print-back", "PRINTBACK"},
    {"print-both", "PRINTBOTH"},
};

const SpecialPageKeyword MediaColorXPJLComm[18] = {
    {"white", "WHITE"},       {"blue", "BLUE"},         {"buff", "BUFF"},         {"goldenrod", "GOLDENROD"},
    {"gray", "GRAY"},         {"green", "GREEN"},       {"ivory", "IVORY"},       {"orange", "ORANGE"},
    {"pink", "PINK"},         {"red", "RED"},           {"yellow", "YELLOW"},     {"no-color", "CLEAR"},
    {"custom_1", "CUSTOM1"},  {"custom_2", "CUSTOM2"},  {"custom_3", "CUSTOM3"},  {"custom_4", "CUSTOM4"},
    {"custom_5", "CUSTOM5"},  {"other", "OTHER"},
};

const SpecialPageKeyword SidesXPJLComm[3] = {
    {"one-sided", "SIMPLEX"},
    {"two-sided-long-edge", "DUPLEX"},
    {"two-sided-short-edge", "TUMBLE"},
};

}  // namespace kq
