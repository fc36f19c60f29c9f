/*
 * Builds the job copy's path from the local time and the system version value, then creates it
 * only when the flag file exists. The open FILE goes into job.gJobFilefp, where the write helpers
 * copy every byte into it, until CloseJobCopy. The path is kept in job.jobCopyPath.
 */
#include "filter/job/job_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "common/text/pjl_value.h"
#include "filter/job/filter_job.h"
#include "common/system/os_version.h"

namespace kq {
namespace {

// The stamp is 14 digits, year to second; it is empty if localtime_r fails, and the name then
// becomes just "qz.job".
std::string TimeText(time_t now) {
  struct tm local;
  char text[32] = {};
  if (localtime_r(&now, &local) == nullptr) return {};
  strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
  return text;
}

// O_EXCL with O_NOFOLLOW fails on any existing name or link, so an existing file is never opened
// or truncated. The descriptor is closed when fdopen fails, so nothing leaks.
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

void OpenJobCopy(FilterJob& job) {
  job.gJobFilefp = nullptr;
  job.jobCopyPath.clear();
  struct stat st;
  if (stat(job.flagPath.c_str(), &st) != 0) return;

  int32_t version = 0;
  Gestalt_ALT(FourCC("sysv"), &version, job.osVersion);
  std::string path = JobCopyPath(version, job.tmpDir.empty() ? nullptr : job.tmpDir.c_str(), time(nullptr));
  if (path.empty()) return;

  FILE* fp = CreateNew(path);
  // size() - 4 is where ".job" starts: for job id 42, ".../qz<stamp>.job" becomes
  // ".../qz<stamp>-42.job". The 20-digit cap keeps the suffix short, and the limit is checked
  // again after the insert.
  if (fp == nullptr && errno == EEXIST && text::IsAllDigits(job.jobId()) && job.jobId().size() <= 20) {
    // Another job of the same second holds the name: keep both copies.
    path.insert(path.size() - 4, "-" + std::string(job.jobId()));
    if (path.size() <= kJobCopyPathLimit) fp = CreateNew(path);
  }
  if (fp == nullptr) return;
  job.gJobFilefp = fp;
  job.jobCopyPath = path;
}

void CloseJobCopy(FilterJob& job) {
  if (job.gJobFilefp == nullptr) return;
  fclose(job.gJobFilefp);
  job.gJobFilefp = nullptr;
}

}  // namespace kq
