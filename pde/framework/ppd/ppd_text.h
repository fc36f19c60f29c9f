// Texts read from the parsed PPD: the PPD's declared text encoding, decoding
// of raw attribute values to UTF-8, and ASCII-only name comparison.
#pragma once
#include <cups/ppd.h>

#include <string>

namespace kq::pde {

// Text encodings a PPD can declare with *LanguageEncoding.
enum class PPDTextEncoding {
  MacRoman,       // anything unrecognised, or no value
  ISOLatin1,      // "ISOLatin1"
  WindowsLatin1,  // "WindowsANSI" (code page 1252)
  MacJapanese,    // "JIS83-RKSJ" (Shift JIS family)
  UTF8,           // "UTF-8" or "UTF8"
};

// Encoding of the PPD's own texts, from the *LanguageEncoding value as
// written in the file (exact comparison); Mac Roman when absent or unknown.
PPDTextEncoding GetCFStringEncodingFromPPD(ppd_file_t* ppd);

// Converts `text` from `encoding` to UTF-8. Bytes that cannot be converted
// are dropped by the converter; an empty result is returned for a null text.
std::string DecodePPDText(const char* text, PPDTextEncoding encoding);

// A raw attribute value of the PPD as UTF-8, decoded with the PPD's encoding.
std::string PPDAttrValueToUTF8(ppd_file_t* ppd, const char* value);

// A text that libcups already delivers as UTF-8 (keywords, choice names,
// translation texts): returned unchanged when it is well-formed UTF-8,
// otherwise with every byte above 0x7F replaced by "?".
std::string TextAsUTF8(const char* text);

// ASCII comparison without regard to letter case, independent of the locale.
bool EqualNoCase(const char* a, const char* b);

// True when `text` begins with `prefix`, compared without regard to case.
bool BeginsWithNoCase(const char* text, const char* prefix);

}  // namespace kq::pde
