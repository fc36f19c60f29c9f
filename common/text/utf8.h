// UTF-8 walks: conversion to the printer's encodings and safe byte cuts.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kq::text {

// Legacy conversion: clears all `size` bytes of `destination`, then appends
// `source` character by character converted to ISO Latin-1. Characters that
// Latin-1 cannot hold, and characters outside the Basic Multilingual Plane,
// are dropped. At most size-1 bytes are written. A source that is not valid
// UTF-8 gives an empty result. Returns the length of the result.
size_t ConvertUTF8ToEncoding(std::string_view source, char* destination, size_t size);

// UTF-8 conversion: the same walk, each character re-encoded as UTF-8.
// A character that would not fit whole in size-1 bytes ends the result, so
// the result never ends inside a UTF-8 sequence.
size_t ConvertUTF8ToEncodingForUTF8(std::string_view source, char* destination, size_t size);

// Decodes one well-formed UTF-8 character at text[i] into cp and returns its
// length, or 0 when the bytes there are not a well-formed sequence (overlong
// forms, surrogates and values past U+10FFFF included).
size_t DecodeUtf8Char(std::string_view text, size_t i, uint32_t& cp);

// Writes the UTF-8 form of code point cp (at most U+10FFFF) into out and
// returns its length (1 to 4).
size_t EncodeUtf8Char(uint32_t cp, char (&out)[4]);

// True when `text` is well-formed UTF-8 (no overlongs, no surrogates).
bool IsValidUtf8(std::string_view text);

// Largest length <= limit at which `text` can be cut without splitting a
// UTF-8 sequence (backs off over continuation bytes).
size_t Utf8CutLength(std::string_view text, size_t limit);

// Copies at most limit bytes of src into dst (capacity dstSize, terminated),
// backing off to the last whole UTF-8 character.
void CopyUtf8Prefix(char* dst, size_t dstSize, std::string_view src, size_t limit);

}  // namespace kq::text
