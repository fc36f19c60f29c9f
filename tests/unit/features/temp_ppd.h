// A small PPD written to a private temporary file for one test: the fixed
// opening lines followed by the attributes and options the test gives.
#pragma once
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace kq::test {

class TempPpd {
 public:
  explicit TempPpd(std::string_view body) {
    char path[] = "/tmp/kq-test-ppd-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) abort();
    path_ = path;
    const std::string text = std::string(kOpening) + std::string(body);
    if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) abort();
    close(fd);
  }
  ~TempPpd() { unlink(path_.c_str()); }
  TempPpd(const TempPpd&) = delete;
  TempPpd& operator=(const TempPpd&) = delete;

  const std::string& path() const { return path_; }

 private:
  static constexpr std::string_view kOpening =
      "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
      "*LanguageEncoding: ISOLatin1\n*Manufacturer: \"Korvane\"\n*ModelName: \"Korvane VQ Test\"\n";
  std::string path_;
};

// The lines of a PickOne option with the given default and choices.
inline std::string PickOne(std::string_view keyword, std::string_view defaultChoice,
                           std::initializer_list<std::string_view> choices) {
  std::string k(keyword);
  std::string text = "*OpenUI *" + k + ": PickOne\n*Default" + k + ": " + std::string(defaultChoice) + "\n";
  for (std::string_view c : choices) text += "*" + k + " " + std::string(c) + ": \"\"\n";
  return text + "*CloseUI: *" + k + "\n";
}

}  // namespace kq::test
