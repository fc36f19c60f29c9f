// Base64 text form of the credential blobs: RFC 4648, standard alphabet,
// "=" padding, no line breaks.
#pragma once

namespace kq::credential {

// Encodes `length` bytes of `data` as Base64 into `output` (no terminator).
// On success *outputLength receives the text length, 4 * ceil(length / 3).
// Returns 0 on success; -1 when data or outputLength is missing, or output is
// missing with a non-zero capacity; -2 for a length below 1 or a negative
// capacity; -3 when the capacity is 0 or too small, with the needed size in
// *outputLength.
int XSPBinToB64(const unsigned char* data, int length, char* output, int* outputLength, int outputCapacity);

// Decodes `length` characters of Base64 `text` into `output`. White space is
// skipped; decoding ends at the "=" padding in the third or fourth place of a
// group, after which only the rest of that padding and white space may follow.
// The capacity must hold length / 4 * 3 minus the "=" at the end of the text.
// Returns 0 on success with the byte count in *outputLength; -1 for a missing
// pointer as above; -2 for a length that is not a positive multiple of 4, a
// negative capacity, or a text that is not Base64 (a character outside the
// alphabet, misplaced padding, a group left unfinished, no character at all); -3 when the capacity
// is 0 or too small, with the needed size in *outputLength.
int XSPB64ToBin(const char* text, int length, unsigned char* output, int* outputLength, int outputCapacity);

}  // namespace kq::credential
