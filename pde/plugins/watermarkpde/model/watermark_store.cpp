/*
 * Keeps the list of watermarks for one printer and moves it to and from the user's preferences as
 * eighteen parallel lists, one per record field; element k of every list together forms record k.
 * kArrays ties each list to its field's writer and reader, so Load and Save loop over it instead
 * of naming fields. Load keeps each readable, unique entry up to the limit and warns on stderr
 * about the rest. Put and Remove change only the records in memory, which reach the preferences
 * only when Save is called.
 */
#include "pde/plugins/watermarkpde/model/watermark_store.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "common/text/number_text.h"
#include "pde/framework/store/settings_store.h"
#include "pde/plugins/watermarkpde/model/watermark_keys.h"

namespace kq::pde::watermarkpde {
namespace {

constexpr int kRealDigits = 6;  // "%f"

// A whole decimal integer.
bool ParseInt(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty();
}

// A whole finite decimal number.
bool ParseReal(std::string_view text, double& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  return ec == std::errc() && ptr == end && !text.empty() && std::isfinite(value);
}

// Any integer is accepted and cast; an out-of-range type or unit is caught later by RecordProblem.
template <typename Enum>
bool ParseEnum(std::string_view text, Enum& value) {
  int n = 0;
  if (!ParseInt(text, n)) return false;
  value = static_cast<Enum>(n);
  return true;
}

// Text fields never fail here; their rules are checked by RecordProblem once the whole record is
// read.
bool SetText(std::string_view text, std::string& value) {
  value.assign(text);
  return true;
}

std::string Real(double v) { return kq::text::FormatFixed(v, kRealDigits); }
std::string Int(int v) { return std::to_string(v); }

// One of the eighteen lists: its key, and how an element is written from a
// record and read into one.
struct ArrayField {
  // Captureless lambdas convert to these function pointers, which keeps kArrays a constexpr table.
  const char* key;
  const char* field;  // named in warnings
  std::string (*format)(const WatermarkRecord&);
  bool (*parse)(std::string_view, WatermarkRecord&);
};

// The lists in their fixed order.
constexpr std::array<ArrayField, 18> kArrays = {{
    {kNameArray, "name", [](const WatermarkRecord& r) { return r.name; },
     [](std::string_view t, WatermarkRecord& r) { return SetText(t, r.name); }},
    {kTextArray, "text", [](const WatermarkRecord& r) { return r.text; },
     [](std::string_view t, WatermarkRecord& r) { return SetText(t, r.text); }},
    {kPathArray, "image path", [](const WatermarkRecord& r) { return r.imagePath; },
     [](std::string_view t, WatermarkRecord& r) { return SetText(t, r.imagePath); }},
    {kTypeArray, "type", [](const WatermarkRecord& r) { return Int(static_cast<int>(r.type)); },
     [](std::string_view t, WatermarkRecord& r) { return ParseEnum(t, r.type); }},
    {kRedArray, "red", [](const WatermarkRecord& r) { return Real(r.red); },
     [](std::string_view t, WatermarkRecord& r) { return ParseReal(t, r.red); }},
    {kGreenArray, "green", [](const WatermarkRecord& r) { return Real(r.green); },
     [](std::string_view t, WatermarkRecord& r) { return ParseReal(t, r.green); }},
    {kBlueArray, "blue", [](const WatermarkRecord& r) { return Real(r.blue); },
     [](std::string_view t, WatermarkRecord& r) { return ParseReal(t, r.blue); }},
    {kAlphaArray, "alpha", [](const WatermarkRecord& r) { return Real(r.alpha); },
     [](std::string_view t, WatermarkRecord& r) { return ParseReal(t, r.alpha); }},
    {kFontNameArray, "font name", [](const WatermarkRecord& r) { return r.fontName; },
     [](std::string_view t, WatermarkRecord& r) { return SetText(t, r.fontName); }},
    {kSizeArray, "font size", [](const WatermarkRecord& r) { return Real(r.fontSize); },
     [](std::string_view t, WatermarkRecord& r) { return ParseReal(t, r.fontSize); }},
    {kAngleArray, "angle", [](const WatermarkRecord& r) { return Int(r.angle); },
     [](std::string_view t, WatermarkRecord& r) { return ParseInt(t, r.angle); }},
    {kDensityArray, "density", [](const WatermarkRecord& r) { return Int(r.density); },
     [](std::string_view t, WatermarkRecord& r) { return ParseInt(t, r.density); }},
    {kScaleArray, "scale", [](const WatermarkRecord& r) { return Int(r.scale); },
     [](std::string_view t, WatermarkRecord& r) { return ParseInt(t, r.scale); }},
    {kUnitArray, "unit", [](const WatermarkRecord& r) { return Int(static_cast<int>(r.unit)); },
     [](std::string_view t, WatermarkRecord& r) { return ParseEnum(t, r.unit); }},
    {kHOffsetInchArray, "horizontal inch offset", [](const WatermarkRecord& r) { return Int(r.hOffsetInch); },
     [](std::string_view t, WatermarkRecord& r) { return ParseInt(t, r.hOffsetInch); }},
    {kVOffsetInchArray, "vertical inch offset", [](const WatermarkRecord& r) { return Int(r.vOffsetInch); },
     [](std::string_view t, WatermarkRecord& r) { return ParseInt(t, r.vOffsetInch); }},
    {kHOffsetMmArray, "horizontal millimetre offset", [](const WatermarkRecord& r) { return Int(r.hOffsetMm); },
     [](std::string_view t, WatermarkRecord& r) { return ParseInt(t, r.hOffsetMm); }},
    {kVOffsetMmArray, "vertical millimetre offset", [](const WatermarkRecord& r) { return Int(r.vOffsetMm); },
     [](std::string_view t, WatermarkRecord& r) { return ParseInt(t, r.vOffsetMm); }},
}};

// The preference key of one list for a printer.
std::string ArrayKey(std::string_view printerId, const char* key) {
  std::string full;
  // Copied into a string because a string_view need not end in a null, while c_str does.
  const std::string id(printerId);
  CreateKeyWithCurrentPrinter(key, id.c_str(), &full);
  return full;
}

void Warn(const char* what) { fprintf(stderr, "watermarkpde: watermark store: %s\n", what); }

// Entries are numbered from one in warnings: index 0 prints as entry 1.
void WarnEntry(size_t index, const char* why) {
  fprintf(stderr, "watermarkpde: watermark store: entry %zu dropped: %s\n", index + 1, why);
}

}  // namespace

WatermarkStore WatermarkStore::Load(const Preferences& preferences, std::string_view printerId) {
  std::array<std::vector<std::string>, kArrays.size()> lists;
  // Starts at the largest size_t so the first list sets it; a missing list stays empty and makes
  // count 0, so the store loads empty.
  size_t count = SIZE_MAX;
  size_t longest = 0;
  for (size_t f = 0; f < kArrays.size(); ++f) {
    std::optional<std::vector<std::string>> list =
        preferences.GetList(ArrayKey(printerId, kArrays[f].key), PreferenceScope::CurrentUser);
    if (list) lists[f] = std::move(*list);
    count = std::min(count, lists[f].size());
    longest = std::max(longest, lists[f].size());
  }
  // For example, seventeen lists of 5 and one of 3 read only entries 1 to 3.
  if (count != longest) Warn("lists of unequal length, read up to the shortest");

  WatermarkStore store;
  for (size_t k = 0; k < count; ++k) {
    // Continues rather than breaks, so each entry past the limit of 32 gets its own warning.
    if (store.records_.size() >= kMaxWatermarks) {
      WarnEntry(k, "the store is full");
      continue;
    }
    WatermarkRecord record;
    const char* problem = nullptr;
    // Stops at the first list whose element does not parse; the warning names that list's field.
    for (size_t f = 0; f < kArrays.size() && problem == nullptr; ++f) {
      if (!kArrays[f].parse(lists[f][k], record)) problem = kArrays[f].field;
    }
    if (problem == nullptr) problem = RecordProblem(record);
    if (problem != nullptr) {
      WarnEntry(k, (std::string("its ") + problem + " is unreadable").c_str());
      continue;
    }
    // On a duplicate name the earlier entry is kept.
    if (store.FindName(record.name)) {
      WarnEntry(k, "its name is taken by an earlier entry");
      continue;
    }
    store.records_.push_back(std::move(record));
  }
  return store;
}

bool WatermarkStore::Save(Preferences& preferences, std::string_view printerId) const {
  bool stored = true;
  for (const ArrayField& field : kArrays) {
    std::vector<std::string> list;
    list.reserve(records_.size());
    for (const WatermarkRecord& r : records_) list.push_back(field.format(r));
    // SetList is called before "&& stored", so a failed write does not skip the remaining lists;
    // the result is false if any write failed.
    stored = preferences.SetList(ArrayKey(printerId, field.key), list, PreferenceScope::CurrentUser) == 0 && stored;
  }
  return stored;
}

std::optional<size_t> WatermarkStore::FindName(std::string_view name, std::optional<size_t> except) const {
  for (size_t k = 0; k < records_.size(); ++k) {
    // A nullopt except compares unequal to every index, so no record is skipped; names match
    // exactly, case included.
    if (k != except && records_[k].name == name) return k;
  }
  return std::nullopt;
}

std::optional<size_t> WatermarkStore::Put(WatermarkRecord record, std::optional<size_t> edited) {
  // Returns nullopt and changes nothing for a record that breaks a field rule or an edited index
  // past the end.
  if (RecordProblem(record) != nullptr) return std::nullopt;
  if (edited && *edited >= records_.size()) return std::nullopt;
  // Another record already has this name, so it takes the new values. When editing, the edited
  // slot is then removed and the index corrected for the shift: edited 1 with same 3 gives 2, and
  // edited 2 with same 0 gives 0.
  if (const std::optional<size_t> same = FindName(record.name, edited)) {
    records_[*same] = std::move(record);
    if (!edited) return same;
    records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(*edited));
    return *same > *edited ? *same - 1 : *same;
  }
  if (edited) {
    records_[*edited] = std::move(record);
    return edited;
  }
  // Only appending grows the list, so only this path checks the limit; replacing in place works on
  // a full store.
  if (IsFull()) return std::nullopt;
  records_.push_back(std::move(record));
  return records_.size() - 1;
}

bool WatermarkStore::Remove(size_t index) {
  if (index >= records_.size()) return false;
  // Records after the index move down by one, so indices that callers hold past it go stale.
  records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}

}  // namespace kq::pde::watermarkpde
