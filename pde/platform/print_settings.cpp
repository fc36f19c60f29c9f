/*
 * Keeps headless print settings in a byte-ordered map of value and lock flag, and builds two
 * things on any PrintSettings: the comma-joined list form and the job-options text.
 * FlattenToCupsOptions walks keys in the order Keys returns them, reads each through GetValue and
 * quotes it, so the options text follows that order.
 */
#include "pde/platform/print_settings.h"

namespace kq::pde {

int HeadlessPrintSettings::SetValue(std::string_view key, std::string_view value, bool locked) {
  auto it = values_.find(key);
  // A new key first gets an empty entry; an existing key keeps its place and has both its value
  // and its lock overwritten.
  if (it == values_.end()) it = values_.emplace(std::string(key), Entry{}).first;
  it->second.value.assign(value);
  it->second.locked = locked;
  return 0;
}

std::optional<std::string> HeadlessPrintSettings::GetValue(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second.value;
}

bool HeadlessPrintSettings::IsLocked(std::string_view key) const {
  const auto it = values_.find(key);
  return it != values_.end() && it->second.locked;
}

std::vector<std::string> HeadlessPrintSettings::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, entry] : values_) keys.push_back(key);
  return keys;
}

int SetTextList(PrintSettings& settings, std::string_view key, const std::vector<std::string>& texts, bool locked) {
  std::string value;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) value += ',';
    value += texts[i];
  }
  return settings.SetValue(key, value, locked);
}

std::optional<std::vector<std::string>> GetTextList(const PrintSettings& settings, std::string_view key) {
  const std::optional<std::string> value = settings.GetValue(key);
  if (!value) return std::nullopt;
  std::vector<std::string> texts;
  if (value->empty()) return texts;
  for (size_t start = 0;;) {
    const size_t comma = value->find(',', start);
    // When no comma is left, npos minus start still exceeds the remaining length, so substr takes
    // the rest; "a,,b" gives a, an empty text, and b.
    texts.push_back(value->substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return texts;
}

bool IsCupsOptionName(std::string_view key) {
  if (key.empty()) return false;
  for (unsigned char c : key) {
    // Reading through unsigned char makes bytes from 0x80 up fail here as well as blanks and
    // control bytes.
    if (c <= 0x20 || c >= 0x7F) return false;
    if (c == '=' || c == '"' || c == '\'' || c == '\\' || c == '{' || c == '}') return false;
  }
  return true;
}

std::string FlattenToCupsOptions(const PrintSettings& settings, std::vector<std::string>* skipped) {
  std::string out;
  for (const std::string& key : settings.Keys()) {
    const std::optional<std::string> value = settings.GetValue(key);
    // A key that Keys lists but that has no value is skipped without being reported in `skipped`.
    if (!value) continue;
    // A zero byte would end the options text, so such a value cannot travel.
    if (!IsCupsOptionName(key) || value->find('\0') != std::string::npos) {
      if (skipped != nullptr) skipped->push_back(key);
      continue;
    }
    if (!out.empty()) out += ' ';
    out += key;
    out += "=\"";
    for (char c : *value) {
      // Escaping only quote and backslash keeps the value inside its quotes; the value a"b is
      // written as "a\"b".
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    out += '"';
  }
  return out;
}

}  // namespace kq::pde
