#include "pde/web/cups_actions.h"

#include <cups/cups.h>
#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/system/regular_file.h"

namespace kq::pde::web {
namespace {

// Closes the descriptor it holds.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) close(fd);
  }
};

std::string FileProblem(const std::string& path) {
  // Reads errno, so it must be called straight after the failing call. EINVAL becomes "not a
  // regular file"; any other errno gets strerror's text.
  return "cannot read " + path + ": " + (errno == EINVAL ? "not a regular file" : strerror(errno));
}

// Copies the open file to the job's current document.
bool SendDocument(int fd, const std::string& path, std::string* error) {
  // The file is copied in 64 KiB chunks.
  char buf[65536];
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    // A read interrupted by a signal is simply retried.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *error = FileProblem(path);
      return false;
    }
    // Reaching end of file ends the document successfully.
    if (n == 0) return true;
    // Each chunk goes into the document that cupsStartDocument opened on the default connection.
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, buf, static_cast<size_t>(n)) != HTTP_STATUS_CONTINUE) {
      *error = cupsLastErrorString();
      return false;
    }
  }
}

}  // namespace

bool CheckJobFiles(const std::vector<std::string>& files, std::string* error) {
  for (const std::string& path : files) {
    // This is only a probe: Fd closes each file at the end of its iteration.
    Fd f{OpenRegularFile(path.c_str())};
    if (f.fd < 0) {
      *error = FileProblem(path);
      return false;
    }
  }
  return true;
}

int SubmitJob(const std::string& queue, const std::string& title, const std::vector<std::string>& files,
              const std::string& optionsLine, std::string* error) {
  // Every file is opened before any job exists, so one unreadable file fails without creating a
  // job. The vector's Fds close all descriptors on every return.
  std::vector<Fd> opened(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    opened[i].fd = OpenRegularFile(files[i].c_str());
    if (opened[i].fd < 0) {
      *error = FileProblem(files[i]);
      return 0;
    }
  }
  cups_option_t* options = nullptr;
  // For example, "media=A4 sides=two-sided-long-edge" gives count 2.
  const int count = cupsParseOptions(optionsLine.c_str(), 0, &options);
  const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.c_str(), title.c_str(), count, options);
  // The options are freed right after the create call, whether or not it succeeded.
  cupsFreeOptions(count, options);
  if (job == 0) {
    *error = cupsLastErrorString();
    return 0;
  }
  for (size_t i = 0; i < files.size(); ++i) {
    // Keeps only the base name. "docs/report.pdf" becomes "report.pdf", and a path with no '/'
    // gives npos + 1 == 0, so the whole name is kept.
    const std::string name = files[i].substr(files[i].find_last_of('/') + 1);
    // Only the final document is flagged as last, which tells the scheduler the job is complete.
    const int last = i + 1 == files.size() ? 1 : 0;
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), job, name.c_str(), CUPS_FORMAT_AUTO, last) !=
            HTTP_STATUS_CONTINUE ||
        !SendDocument(opened[i].fd, files[i], error) ||
        cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str()) != IPP_STATUS_OK) {
      // SendDocument may already have set a file error; otherwise the libcups error text is used.
      if (error->empty()) *error = cupsLastErrorString();
      // Cancels the partly sent job so it is not left incomplete on the queue.
      cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
      return 0;
    }
  }
  return job;
}

std::string DefaultQueue() {
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  // A null name asks cupsGetDest for the default destination among those listed.
  const cups_dest_t* dest = cupsGetDest(nullptr, nullptr, count, dests);
  std::string queue = dest != nullptr ? dest->name : "";
  cupsFreeDests(count, dests);
  return queue;
}

bool IsPasswordKey(const std::string& key) {
  // Case-insensitive substring search at every offset. "AuthPassword" matches at offset 4, and a
  // key shorter than 8 characters never enters the loop.
  for (size_t i = 0; i + 8 <= key.size(); ++i) {
    if (strncasecmp(key.c_str() + i, "password", 8) == 0) return true;
  }
  return false;
}

bool SaveUserDefaults(const std::string& queue, const host::OptionList& options, std::vector<std::string>* kept,
                      std::string* error) {
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  cups_dest_t* dest = cupsGetDest(queue.c_str(), nullptr, count, dests);
  if (dest == nullptr) {
    *error = "no queue " + queue;
    cupsFreeDests(count, dests);
    return false;
  }
  for (const auto& [key, value] : options) {
    if (IsPasswordKey(key)) continue;
    // cupsAddOption replaces an option of the same name and leaves the others, which is how
    // earlier defaults survive.
    dest->num_options = cupsAddOption(key.c_str(), value.c_str(), dest->num_options, &dest->options);
    kept->push_back(key);
  }
  // cupsSetDests2 returns 0 on success and writes every destination in the list back.
  const bool saved = cupsSetDests2(CUPS_HTTP_DEFAULT, count, dests) == 0;
  if (!saved) *error = "cannot write the user's printer options";
  cupsFreeDests(count, dests);
  return saved;
}

}  // namespace kq::pde::web
