/*
 * Reads a picture the user chose only through a private temporary copy, and writes the BMP that
 * goes with the job. ReadPicture opens the file, checks its size, copies it with CopyInto under
 * the same cap, decodes the copy, and lets the copy's TempFile remove it on return.
 * WriteBmpHandOver encodes a BMP, reverses its rows, and writes it into a TempFile the caller
 * owns. That file lasts as long as the caller keeps the object.
 */
#include "picture.h"

#include <cups/cups.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "common/system/regular_file.h"
#include "pde/framework/util/image_convert.h"

namespace kq::pde::watermarkpde {
namespace {

// Writes all of `data` to `fd`.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
  // The loop retries after an interrupt and continues after short writes. A zero-byte write counts
  // as failure so the loop cannot spin.
  for (size_t done = 0; done < size;) {
    const ssize_t n = write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Copies the open regular file `in` into `copy`, refusing more than the
// largest picture.
bool CopyInto(int in, TempFile* copy) {
  const int out = copy->Create();
  if (out < 0) return false;
  std::vector<uint8_t> buffer(64 * 1024);
  int64_t total = 0;
  bool ok = true;
  for (;;) {
    const ssize_t n = read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    // A read error ends the copy as failed, while a zero read is the end of the file.
    if (n < 0) ok = false;
    if (n <= 0) break;
    total += n;
    // The running total is checked again because the file can grow after fstat. A 64 MiB file plus
    // one byte fails on its last chunk.
    if (total > kMaxPictureBytes || !WriteAll(out, buffer.data(), static_cast<size_t>(n))) {
      ok = false;
      break;
    }
  }
  // A failed close fails the copy as well.
  return close(out) == 0 && ok;
}

}  // namespace

TempFile::~TempFile() {
  if (!path_.empty()) unlink(path_.c_str());
}

TempFile& TempFile::operator=(TempFile&& other) noexcept {
  if (this != &other) {
    // The file held before the move is removed first, and the source is cleared so only one object
    // ever unlinks a path.
    if (!path_.empty()) unlink(path_.c_str());
    path_ = std::move(other.path_);
    other.path_.clear();
  }
  return *this;
}

int TempFile::Create() {
  // Calling Create again drops the previous file, so one object holds at most one file.
  if (!path_.empty()) unlink(path_.c_str());
  path_.clear();
  char path[1024] = {};
  const int fd = cupsTempFd(path, sizeof path);
  if (fd < 0) return -1;
  fchmod(fd, 0600);
  path_ = path;
  return fd;
}

std::optional<Image> ReadPicture(const std::string& path, const ImageIO& images) {
  const int in = OpenRegularFile(path.c_str());
  if (in < 0) return std::nullopt;
  struct stat st {};
  TempFile copy;
  // Short-circuiting skips the copy when fstat fails or the file is already too large.
  const bool copied = fstat(in, &st) == 0 && st.st_size <= kMaxPictureBytes && CopyInto(in, &copy);
  close(in);
  if (!copied) return std::nullopt;
  Image image;
  // On every return path the copy is removed when `copy` goes out of scope.
  if (!images.Read(copy.Path(), &image)) return std::nullopt;
  return image;
}

bool WriteBmpHandOver(const Image& image, const ImageIO& images, TempFile* file) {
  std::vector<uint8_t> data;
  // A nonzero result from VerticalReverse counts as failure, and no file is created then.
  if (!images.Encode(image, ImageType::kBmp, &data) || VerticalReverse(&data) != 0) return false;
  const int fd = file->Create();
  if (fd < 0) return false;
  const bool written = WriteAll(fd, data.data(), data.size());
  return close(fd) == 0 && written;
}

std::string ShownFileName(const std::string& path) {
  // Gives "b.png" for "/a/b.png", the whole text when it has no slash, and an empty text after a
  // trailing slash.
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace kq::pde::watermarkpde
