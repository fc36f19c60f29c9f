// The open-file sheet: the user picks one file or cancels.
#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace kq::pde {

// What the sheet offers: the folder it starts in (empty: the user's home
// folder) and the file types (name endings without the dot) it lets the
// user pick; no types: any file.
struct FileChooserRequest {
  std::string directory;
  std::vector<std::string> fileTypes;
  bool operator==(const FileChooserRequest&) const = default;
};

class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // Runs the sheet modally; the chosen path, or nothing when cancelled.
  virtual std::optional<std::string> ChooseFile(const FileChooserRequest& request) = 0;
};

// Answers each sheet with the next of `answers` (a path, or nothing for a
// cancel); without answers the sheet is cancelled. Records the requests.
class HeadlessFileChooser : public FileChooser {
 public:
  std::deque<std::optional<std::string>> answers;
  std::vector<FileChooserRequest> asked;
  std::optional<std::string> ChooseFile(const FileChooserRequest& request) override;
};

}  // namespace kq::pde
