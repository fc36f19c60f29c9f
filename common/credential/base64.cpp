#include "common/credential/base64.h"

#include <openssl/evp.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

namespace kq::credential {
namespace {

// Bytes encoded per EVP_EncodeBlock call; a multiple of 3.
constexpr int kEncodeChunk = 48;
// Characters decoded per EVP_DecodeBlock call; a multiple of 4.
constexpr int kDecodeChunk = 64;

// True for a character of the standard alphabet (padding excluded).
bool IsBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// True for the white space that decoding skips.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Drops white space and checks the shape of the text. On success `clean`
// holds whole groups of four alphabet characters (the padding replaced by
// "A", whose zero bits fall into the dropped bytes) and `pads` the number of
// padding characters of the last group.
bool CleanBase64(const char* text, int length, std::string& clean, int& pads) {
  clean.clear();
  clean.reserve(static_cast<size_t>(length));
  pads = 0;
  for (int i = 0; i < length; ++i) {
    const char c = text[i];
    if (IsBlank(c)) continue;
    if (pads > 0) {
      // Inside the padding: only the fourth-place "=" may follow a third-place one.
      if (c != '=' || clean.size() % 4 == 0) return false;
      clean.push_back('A');
      ++pads;
      continue;
    }
    if (c == '=') {
      const size_t place = clean.size() % 4;
      if (place != 2 && place != 3) return false;
      clean.push_back('A');
      pads = 1;
      continue;
    }
    if (!IsBase64Char(c)) return false;
    clean.push_back(c);
  }
  return !clean.empty() && clean.size() % 4 == 0;
}

}  // namespace

int XSPBinToB64(const unsigned char* data, int length, char* output, int* outputLength, int outputCapacity) {
  if (data == nullptr || outputLength == nullptr || (output == nullptr && outputCapacity != 0)) return -1;
  if (length < 1 || outputCapacity < 0) return -2;
  const int64_t needed = (static_cast<int64_t>(length) + 2) / 3 * 4;
  if (needed > INT_MAX) return -2;
  if (outputCapacity == 0 || needed > outputCapacity) {
    *outputLength = static_cast<int>(needed);
    return -3;
  }
  // EVP_EncodeBlock writes a terminator, so each chunk goes through a small
  // buffer and only the text is copied out.
  unsigned char chunk[kEncodeChunk / 3 * 4 + 1];
  int written = 0;
  for (int at = 0; at < length; at += kEncodeChunk) {
    const int n = length - at < kEncodeChunk ? length - at : kEncodeChunk;
    const int got = EVP_EncodeBlock(chunk, data + at, n);
    std::memcpy(output + written, chunk, static_cast<size_t>(got));
    written += got;
  }
  *outputLength = written;
  return 0;
}

int XSPB64ToBin(const char* text, int length, unsigned char* output, int* outputLength, int outputCapacity) {
  if (text == nullptr || outputLength == nullptr || (output == nullptr && outputCapacity != 0)) return -1;
  if (length <= 0 || length % 4 != 0 || outputCapacity < 0) return -2;
  int trailing = 0;
  while (trailing < length && text[length - 1 - trailing] == '=') ++trailing;
  int needed = length / 4 * 3 - trailing;
  if (needed < 0) needed = 0;

  std::string clean;
  int pads = 0;
  if (!CleanBase64(text, length, clean, pads)) return -2;
  if (outputCapacity == 0 || needed > outputCapacity) {
    *outputLength = needed;
    return -3;
  }
  const int total = static_cast<int>(clean.size()) / 4 * 3 - pads;
  if (total > outputCapacity) {  // not reachable: total never exceeds needed
    *outputLength = total;
    return -3;
  }

  unsigned char chunk[kDecodeChunk / 4 * 3];
  int written = 0;
  for (size_t at = 0; at < clean.size(); at += kDecodeChunk) {
    const size_t n = clean.size() - at < kDecodeChunk ? clean.size() - at : kDecodeChunk;
    const int got = EVP_DecodeBlock(chunk, reinterpret_cast<const unsigned char*>(clean.data() + at),
                                    static_cast<int>(n));
    if (got < 0) return -2;
    const int keep = total - written < got ? total - written : got;
    std::memcpy(output + written, chunk, static_cast<size_t>(keep));
    written += keep;
  }
  *outputLength = written;
  return 0;
}

}  // namespace kq::credential
