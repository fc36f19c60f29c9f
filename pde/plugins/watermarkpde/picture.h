// The picture of a picture watermark: the file the user chose, read only
// through a private copy, and the BMP handed over with the job.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "pde/platform/images.h"

namespace kq::pde::watermarkpde {

// Largest picture file taken.
inline constexpr int64_t kMaxPictureBytes = 64ll * 1024 * 1024;

// A temporary file of the process (mode 0600, in TMPDIR), removed when the
// object goes.
class TempFile {
 public:
  TempFile() = default;
  ~TempFile();
  TempFile(TempFile&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
  TempFile& operator=(TempFile&& other) noexcept;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // Creates the file; its descriptor (the caller closes it), or -1.
  int Create();
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Reads the picture at `path`: a regular file of at most 64 MiB, opened
// without blocking and copied into a temporary file that is read and
// removed. Nothing for any other file or a picture that cannot be read.
std::optional<Image> ReadPicture(const std::string& path, const ImageIO& images);

// `image` as a BMP file (rows bottom-up) in a new temporary file; false
// when it cannot be written.
bool WriteBmpHandOver(const Image& image, const ImageIO& images, TempFile* file);

// The file name of `path` (after its last "/").
std::string ShownFileName(const std::string& path);

}  // namespace kq::pde::watermarkpde
