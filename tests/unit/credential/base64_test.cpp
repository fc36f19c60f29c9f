// Base64 codec: RFC 4648 vectors, capacity and argument codes, strictness.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/credential/base64.h"

namespace kq::credential {
namespace {

// One vector pairs the raw bytes, written as a C string, with their standard Base64 text; because
// both are NUL-terminated, no vector can hold a zero byte, and RoundTripsAllByteValues covers
// those.
struct Vector {
  const char* plain;
  const char* b64;
};

// RFC 4648, section 10, plus the codec's own examples.
const Vector kVectors[] = {
    {"f", "Zg=="},       {"fo", "Zm8="},         {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"abc", "YWJj"}, {"ab", "YWI="},
};

TEST(Base64, EncodesRfcVectors) {
  for (const Vector& v : kVectors) {
    SCOPED_TRACE(v.plain);
    char out[16];
    // Prefilling with '#' lets the check after the call see whether the encoder wrote a terminator
    // or anything else past the reported length.
    std::memset(out, '#', sizeof out);
    int length = -1;
    // For these inputs of at most 6 bytes the text is at most 8 characters, well inside the
    // 16-byte buffer.
    ASSERT_EQ(XSPBinToB64(reinterpret_cast<const unsigned char*>(v.plain), static_cast<int>(std::strlen(v.plain)),
                          out, &length, sizeof out),
              0);
    EXPECT_EQ(std::string(out, static_cast<size_t>(length)), v.b64);
    EXPECT_EQ(out[length], '#') << "no terminator is written";
  }
}

TEST(Base64, DecodesRfcVectors) {
  for (const Vector& v : kVectors) {
    SCOPED_TRACE(v.b64);
    unsigned char out[16];
    int length = -1;
    ASSERT_EQ(XSPB64ToBin(v.b64, static_cast<int>(std::strlen(v.b64)), out, &length, sizeof out), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), static_cast<size_t>(length)), v.plain);
  }
}

// Six bytes make two full 3-byte groups, so the text is exactly 8 characters with no padding; a
// capacity of 8 leaves no room for a terminator, and out[8] shows none was written.
TEST(Base64, EncodeFillsCapacityExactly) {
  // Capacity exactly the text size: no byte written past it.
  const unsigned char data[] = {0xff, 0xfe, 0xfd, 0x00, 0x01, 0x02};
  char out[9];
  out[8] = '#';
  int length = 0;
  ASSERT_EQ(XSPBinToB64(data, 6, out, &length, 8), 0);
  EXPECT_EQ(std::string(out, 8), "//79AAEC");
  EXPECT_EQ(out[8], '#');
}

// The table expects -1 for a missing pointer, -2 for a non-positive input length or a negative
// capacity, and -3 when the capacity cannot hold the text, with the needed size still stored
// through outLength.
TEST(Base64, EncodeCodes) {
  const unsigned char abc[] = {'a', 'b', 'c'};
  char out[8];
  int length = 0;
  // The capacity-0 row is a size query: 3 bytes need 4 characters, and a null output is accepted
  // there, while a null output with capacity 8 gives -1.
  struct Case {
    const char* what;
    const unsigned char* data;
    int length;
    char* out;
    int* outLength;
    int capacity;
    int code;
    int needed;  // checked when code is -3
  } cases[] = {
      {"capacity 3 is too small", abc, 3, out, &length, 3, -3, 4},
      {"capacity 0 asks for the size", abc, 3, nullptr, &length, 0, -3, 4},
      {"missing data", nullptr, 3, out, &length, 8, -1, 0},
      {"missing output with capacity", abc, 3, nullptr, &length, 8, -1, 0},
      {"missing length result", abc, 3, out, nullptr, 8, -1, 0},
      {"length 0", abc, 0, out, &length, 8, -2, 0},
      {"negative length", abc, -1, out, &length, 8, -2, 0},
      {"negative capacity", abc, 3, out, &length, -1, -2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Resetting to -7 before each call makes the -3 check prove the codec wrote the needed size
    // rather than leaving an earlier value in place.
    length = -7;
    EXPECT_EQ(XSPBinToB64(c.data, c.length, c.out, c.outLength, c.capacity), c.code);
    if (c.code == -3) {
      EXPECT_EQ(length, c.needed);
    }
  }
}

// Decoding is strict: a length that does not end on whole 4-character groups, characters outside
// the standard alphabet, padding before the third place, a third '=' without a fourth, data after
// padding, or an embedded NUL all give -2. Needed sizes account for padding: "Zm9vYmFy" needs 6
// bytes, "Zm9vYg==" needs 4.
TEST(Base64, DecodeCodes) {
  unsigned char out[8];
  int length = 0;
  struct Case {
    const char* what;
    const char* text;
    int length;
    unsigned char* out;
    int* outLength;
    int capacity;
    int code;
    int needed;  // checked when code is -3
  } cases[] = {
      {"5 characters", "YWJjY", 5, out, &length, 8, -2, 0},
      {"length 0", "", 0, out, &length, 8, -2, 0},
      {"negative capacity", "YWJj", 4, out, &length, -1, -2, 0},
      {"missing text", nullptr, 4, out, &length, 8, -1, 0},
      {"missing output with capacity", "YWJj", 4, nullptr, &length, 8, -1, 0},
      {"missing length result", "YWJj", 4, out, nullptr, 8, -1, 0},
      {"capacity too small", "Zm9vYmFy", 8, out, &length, 5, -3, 6},
      {"capacity 0 asks for the size", "Zm9vYg==", 8, nullptr, &length, 0, -3, 4},
      {"character outside the alphabet", "Zm9v!mFy", 8, out, &length, 8, -2, 0},
      {"URL-safe alphabet is not standard", "Zm9v_-Fy", 8, out, &length, 8, -2, 0},
      {"padding in the first place", "=m9v", 4, out, &length, 8, -2, 0},
      {"padding in the second place", "Z===", 4, out, &length, 8, -2, 0},
      {"third-place padding without the fourth", "Zm=v", 4, out, &length, 8, -2, 0},
      {"data after the padding", "Zg==Zm9v", 8, out, &length, 8, -2, 0},
      {"a terminator inside the length", "Zm9v\0mFy", 8, out, &length, 8, -2, 0},
      {"only white space", "    ", 4, out, &length, 8, -2, 0},
      {"white space leaves a group unfinished", "Zm9 ", 4, out, &length, 8, -2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    length = -7;
    EXPECT_EQ(XSPB64ToBin(c.text, c.length, c.out, c.outLength, c.capacity), c.code);
    if (c.code == -3) {
      EXPECT_EQ(length, c.needed);
    }
  }
}

// Spaces, tabs, CR and LF are dropped anywhere, even between data and padding as in "Zg\r\n==",
// before groups are counted; DecodeCodes shows that white space alone, or a group it leaves short,
// is still -2.
TEST(Base64, DecodeSkipsWhiteSpace) {
  const struct {
    const char* text;
    const char* plain;
  } cases[] = {
      {" Zm9vYmFy   ", "foobar"},
      {"Zm9v\nYmFy\n\n\n", "foobar"},
      {"Zg\r\n==\t\t", "f"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    unsigned char out[16];
    int length = 0;
    ASSERT_EQ(XSPB64ToBin(c.text, static_cast<int>(std::strlen(c.text)), out, &length, sizeof out), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), static_cast<size_t>(length)), c.plain);
  }
}

// Passing length 4 over an 8-character array shows the decoder stops at the given length and never
// reaches the '!' characters that would give -2.
TEST(Base64, DecodeUsesOnlyTheGivenLength) {
  // The text continues past `length` with characters that would be invalid.
  const char text[] = "YWJj!!!!";
  unsigned char out[8];
  int length = 0;
  ASSERT_EQ(XSPB64ToBin(text, 4, out, &length, sizeof out), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 3), "abc");
}

TEST(Base64, RoundTripsAllByteValues) {
  unsigned char data[256];
  for (int i = 0; i < 256; ++i) data[i] = static_cast<unsigned char>(i);
  // n takes the values 1, 38, 75, ..., 223, whose remainders mod 3 are 1, 2 and 0, so all three
  // padding cases occur; 223 bytes encode to 300 characters, inside the 400-character buffer.
  for (int n = 1; n <= 256; n += 37) {
    SCOPED_TRACE(n);
    char text[400];
    int textLength = 0;
    ASSERT_EQ(XSPBinToB64(data, n, text, &textLength, sizeof text), 0);
    unsigned char back[300];
    int backLength = 0;
    ASSERT_EQ(XSPB64ToBin(text, textLength, back, &backLength, sizeof back), 0);
    ASSERT_EQ(backLength, n);
    EXPECT_EQ(std::memcmp(back, data, static_cast<size_t>(n)), 0);
  }
}

}  // namespace
}  // namespace kq::credential
