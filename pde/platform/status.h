// Status numbers of the platform kind, shared by the dialog side.
#pragma once

namespace kq::pde {

inline constexpr int kNoErr = 0;          // success
inline constexpr int kParamErr = -50;     // bad or missing argument
inline constexpr int kMemFullErr = -108;  // missing value or memory
inline constexpr int kFnfErr = -43;       // missing file or resource
inline constexpr int kIoErr = -36;        // a file could not be read or written

}  // namespace kq::pde
