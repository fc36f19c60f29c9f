// The optional job copy: an exact copy of everything the write helpers send,
// kept for diagnosis while a flag file exists.
#pragma once
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

namespace kq {

inline constexpr const char* kFlagPath = "/Library/Printers/KORVANE/qzjobcopy";
inline constexpr const char* kJobFileNamePath = "/private/tmp/qz%s.job";
inline constexpr size_t kJobCopyPathLimit = 1034;

// Path of the job copy for the version value and local time, or empty when
// there is none (TMPDIR unset on newer systems, or the path is too long).
std::string JobCopyPath(int32_t osVersion, const char* tmpDir, time_t now);

// Owning handle of the job copy file: closed on destruction.
class JobCopyFile {
 public:
  JobCopyFile() = default;
  ~JobCopyFile() { Close(); }
  JobCopyFile(const JobCopyFile&) = delete;
  JobCopyFile& operator=(const JobCopyFile&) = delete;

  // Opens the job copy when the flag file `flagPath` exists. The file is
  // created new with mode 0600 and never follows a link or truncates an
  // existing file: when the name is taken, "-<job id>" is put before ".job"
  // (job ids of digits only). Leaves no copy when any of that fails.
  void Open(const std::string& flagPath, int32_t osVersion, const std::string& tmpDir, std::string_view jobId,
            time_t now);
  // Closes the copy, if one is open.
  void Close();
  // Takes `fp` as the copy (closing any copy open before), or gives the
  // open copy up without closing it.
  void Adopt(FILE* fp) {
    Close();
    fp_ = fp;
  }
  FILE* Release() {
    FILE* fp = fp_;
    fp_ = nullptr;
    return fp;
  }

  // The open copy, or nullptr.
  FILE* get() const { return fp_; }
  // Path of the copy (empty when none was opened).
  const std::string& path() const { return path_; }

 private:
  FILE* fp_ = nullptr;
  std::string path_;
};

}  // namespace kq
