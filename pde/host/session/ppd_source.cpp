#include "pde/host/session/ppd_source.h"

#include <cups/cups.h>
#include <unistd.h>

#include <ctime>

namespace kq::pde::host {

bool OpenPpdFile(const std::string& path, PpdFile* file, std::string* error) {
  file->SetPath(path);
  if (file->Get() != nullptr) return true;
  *error = "cannot open the PPD " + path + ": " + file->problem();
  return false;
}

bool FetchQueuePpd(const std::string& queue, PpdFile* file, std::string* error) {
  // A temporary file of our own: libcups writes the PPD into it, or links
  // it to the scheduler's copy when that is readable; either way only our
  // name is removed.
  char path[1024];
  const int fd = cupsTempFd(path, sizeof path);
  if (fd < 0) {
    *error = "cannot make a temporary file for the PPD of queue " + queue;
    return false;
  }
  close(fd);
  time_t modified = 0;
  const http_status_t status = cupsGetPPD3(CUPS_HTTP_DEFAULT, queue.c_str(), &modified, path, sizeof path);
  bool ok = false;
  if (status != HTTP_STATUS_OK) {
    *error = "cannot fetch the PPD of queue " + queue + ": " + cupsLastErrorString();
  } else {
    file->SetPath(path);
    ok = file->Get() != nullptr;
    if (!ok) *error = "the PPD of queue " + queue + " cannot be read: " + file->problem();
  }
  unlink(path);
  return ok;
}

}  // namespace kq::pde::host
