// The job's print settings: text values by key, each with a lock flag, and
// their flattening into the job options the print system hands the filter.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq::pde {

class PrintSettings {
 public:
  virtual ~PrintSettings() = default;
  // Stores `value` under `key`; `locked` is kept with the value unchanged.
  // Returns 0 or a platform status.
  virtual int SetValue(std::string_view key, std::string_view value, bool locked) = 0;
  // The value under `key`, or nothing.
  virtual std::optional<std::string> GetValue(std::string_view key) const = 0;
  // The lock flag stored with `key` (false when absent).
  virtual bool IsLocked(std::string_view key) const = 0;
  // All keys, in byte order.
  virtual std::vector<std::string> Keys() const = 0;
};

// Per-job settings held in memory: the dialog host's and the tests' store.
class HeadlessPrintSettings : public PrintSettings {
 public:
  int SetValue(std::string_view key, std::string_view value, bool locked) override;
  std::optional<std::string> GetValue(std::string_view key) const override;
  bool IsLocked(std::string_view key) const override;
  std::vector<std::string> Keys() const override;

 private:
  struct Entry {
    std::string value;
    bool locked = false;
  };
  std::map<std::string, Entry, std::less<>> values_;
};

// A value that is a list of texts is stored as the texts joined by ","
// (an empty list: an empty value); reading splits it at ",".
int SetTextList(PrintSettings& settings, std::string_view key, const std::vector<std::string>& texts, bool locked);
std::optional<std::vector<std::string>> GetTextList(const PrintSettings& settings, std::string_view key);

// True when `key` can be an option name in the print system's option syntax:
// non-empty printable ASCII without blanks, "=", quotes, backslashes or braces.
bool IsCupsOptionName(std::string_view key);

// Flattens the settings into one job-options text (name=value pairs separated
// by blanks) that cupsParseOptions reads back to exactly the same pairs. Every
// value is double-quoted with backslashes before '"' and '\'. Keys that cannot
// be option names, and values holding a zero byte, are left out and listed
// in `skipped` when it is given.
std::string FlattenToCupsOptions(const PrintSettings& settings,
                                 std::vector<std::string>* skipped = nullptr);

}  // namespace kq::pde
