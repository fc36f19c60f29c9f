// The optional job copy: an exact copy of everything the write helpers send,
// kept for diagnosis while a flag file exists.
#pragma once
#include <cstdint>
#include <ctime>
#include <string>

namespace kq {

struct FilterJob;

inline constexpr const char* kFlagPath = "/Library/Printers/KORVANE/qzjobcopy";
inline constexpr const char* kJobFileNamePath = "/private/tmp/qz%s.job";
inline constexpr size_t kJobCopyPathLimit = 1034;

// Path of the job copy for the version value and local time, or empty when
// there is none (TMPDIR unset on newer systems, or the path is too long).
std::string JobCopyPath(int32_t osVersion, const char* tmpDir, time_t now);

// Opens the job copy when the flag file exists. The file is created new with
// mode 0600 and never follows a link or truncates an existing file: when the
// name is taken, "-<job id>" is put before ".job" (job ids of digits only).
// Sets job.gJobFilefp and job.jobCopyPath, or leaves no copy.
void OpenJobCopy(FilterJob& job);
// Closes the job copy, if one is open.
void CloseJobCopy(FilterJob& job);

}  // namespace kq
