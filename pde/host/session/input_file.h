// The files a front end reads for the session: the settings of an earlier
// run, a script of steps.
#pragma once
#include <string>

namespace kq::pde::host {

// Reads `path` whole ("-": standard input); only a regular file is opened,
// so a FIFO or a device never blocks. False when it cannot be read.
bool ReadInputFile(const std::string& path, std::string* text);

}  // namespace kq::pde::host
