// The optional job copy: an exact copy of everything the write helpers send,
// kept for diagnosis while a flag file exists.
#pragma once
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

namespace kq {

// The flag file an administrator creates to switch the job copy on; a place
// in the system's configuration that only root can write.
inline constexpr const char* kFlagPath = "/etc/kqdriver/qzjobcopy";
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
  // (job ids of digits only). Leaves no copy when any of that fails, and
  // then returns false (error() says why; path() is the path tried, empty
  // when there was none); true when no copy is wanted or it is open.
  bool Open(const std::string& flagPath, int32_t osVersion, const std::string& tmpDir, std::string_view jobId,
            time_t now);
  // Writes bytes to the open copy. The first write that fails closes the
  // copy, keeps the reason and returns false; later writes are ignored.
  bool Write(const void* data, size_t size);
  // Closes the copy, if one is open. False when its last bytes could not be
  // written (the copy is cut short).
  bool Close();
  // errno of the last failure (creation, a write or the closing).
  int error() const { return error_; }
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
  int error_ = 0;
};

}  // namespace kq
