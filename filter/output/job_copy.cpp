/*
 * Creates the job copy under a time-stamped name and owns its FILE, keeping the errno of the first
 * failure in error_. Once a write or the close fails, fp_ is null. After that, Write and Close
 * return true and do nothing, so only the first failure returns false.
 */
#include "filter/output/job_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "common/text/pjl_value.h"
#include "common/system/os_version.h"

namespace kq {
namespace {

std::string TimeText(time_t now) {
  struct tm local;
  char text[32] = {};
  if (localtime_r(&now, &local) == nullptr) return {};
  strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
  return text;
}

FILE* CreateNew(const std::string& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  FILE* fp = fdopen(fd, "wb");
  if (fp == nullptr) close(fd);
  return fp;
}

}  // namespace

std::string JobCopyPath(int32_t osVersion, const char* tmpDir, time_t now) {
  const std::string stamp = TimeText(now);
  std::string path;
  if (osVersion >= kOsVersionJobCopyInTmpDir) {
    if (tmpDir == nullptr || *tmpDir == '\0') return {};
    path = std::string(tmpDir) + "/qz" + stamp + ".job";
  } else {
    path = "/private/tmp/qz" + stamp + ".job";
  }
  if (path.size() > kJobCopyPathLimit) return {};
  return path;
}

// Closing first means a second Open drops the copy opened before.
bool JobCopyFile::Open(const std::string& flagPath, int32_t osVersion, const std::string& tmpDir,
                       std::string_view jobId, time_t now) {
  Close();
  path_.clear();
  error_ = 0;
  struct stat st;
  // No flag file means no copy is wanted, which counts as success.
  if (stat(flagPath.c_str(), &st) != 0) return true;

  std::string path = JobCopyPath(osVersion, tmpDir.empty() ? nullptr : tmpDir.c_str(), now);
  // ENAMETOOLONG is also reported when TMPDIR is unset on newer systems, because JobCopyPath
  // returns empty then too.
  if (path.empty()) {
    error_ = ENAMETOOLONG;
    return false;
  }

  FILE* fp = CreateNew(path);
  if (fp == nullptr && errno == EEXIST && text::IsAllDigits(jobId) && jobId.size() <= 20) {
    // Another job of the same second holds the name: keep both copies.
    path.insert(path.size() - 4, "-" + std::string(jobId));
    fp = path.size() <= kJobCopyPathLimit ? CreateNew(path) : nullptr;
  }
  // The path tried is kept even on failure, so the warning can name it.
  path_ = path;
  if (fp == nullptr) {
    // A creation that failed without setting errno is reported as EIO.
    error_ = errno != 0 ? errno : EIO;
    return false;
  }
  fp_ = fp;
  return true;
}

bool JobCopyFile::Write(const void* data, size_t size) {
  if (fp_ == nullptr) return true;
  // errno is cleared so that a short write which leaves it unset reads as EIO.
  errno = 0;
  if (fwrite(data, 1, size, fp_) == size) return true;
  error_ = errno != 0 ? errno : EIO;
  fclose(fp_);
  fp_ = nullptr;
  return false;
}

bool JobCopyFile::Close() {
  if (fp_ == nullptr) return true;
  errno = 0;
  // fflush pushes the buffered bytes; its failure means the copy is cut short.
  const bool ok = fflush(fp_) == 0 && !ferror(fp_);
  if (!ok) error_ = errno != 0 ? errno : EIO;
  fclose(fp_);
  fp_ = nullptr;
  return ok;
}

}  // namespace kq
