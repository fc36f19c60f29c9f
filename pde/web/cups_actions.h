// What the dialog asks of the CUPS scheduler through libcups: the job of
// the user's files with the dialog's options, and the user's own defaults
// for the queue.
#pragma once
#include <string>
#include <vector>

#include "pde/host/session/options_line.h"

namespace kq::pde::web {

// Opens every file of the job before anything is sent: each must be a
// regular file the user can read. False with the first problem in `error`.
bool CheckJobFiles(const std::vector<std::string>& files, std::string* error);

// Sends `files` to `queue` as one job titled `title`, with the options of
// `optionsLine` as cupsParseOptions reads them. The job id, or 0 with the
// scheduler's or the file's error in `error`.
int SubmitJob(const std::string& queue, const std::string& title, const std::vector<std::string>& files,
              const std::string& optionsLine, std::string* error);

// The user's default printer (lpoptions, else the scheduler's), "" when
// there is none.
std::string DefaultQueue();

// True for a key that holds a password (its name says so); such keys are
// never kept as defaults.
bool IsPasswordKey(const std::string& key);

// Makes `options`, without password keys, the user's defaults for `queue`
// (the user's lpoptions, which lp and every libcups application read);
// other options the user kept before stay. False with the reason in
// `error`. `kept` gets the keys written.
bool SaveUserDefaults(const std::string& queue, const host::OptionList& options, std::vector<std::string>* kept,
                      std::string* error);

}  // namespace kq::pde::web
