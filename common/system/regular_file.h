// Opening configuration files (the PPD, the device key) without hanging: a
// FIFO, a device or a directory named where a file is expected must not
// block the program or feed it endless input.
#pragma once

namespace kq {

// Opens `path` for reading without blocking and without following it into
// a terminal, and keeps it only when it is a regular file. Returns the
// descriptor (close-on-exec, blocking again), or -1 with errno set (EINVAL
// for a file that is not regular).
int OpenRegularFile(const char* path);

}  // namespace kq
