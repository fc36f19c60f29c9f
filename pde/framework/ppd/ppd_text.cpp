/*
 * Finds the text encoding a parsed PPD declares, turns raw PPD bytes into UTF-8 through libcups,
 * and compares names by ASCII case only. PPDAttrValueToUTF8 chains GetCFStringEncodingFromPPD into
 * DecodePPDText. DecodePPDText passes every result through TextAsUTF8, so callers always get
 * well-formed UTF-8.
 */
#include "pde/framework/ppd/ppd_text.h"

#include <cups/transcode.h>

#include <cstring>
#include <vector>

#include "common/text/utf8.h"

namespace kq::pde {
namespace {

// Only 'A' to 'Z' change, whatever the locale; bytes above 0x7F stay as they are.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The libcups character set that decodes a PPD encoding.
cups_encoding_t CupsEncodingFor(PPDTextEncoding encoding) {
  switch (encoding) {
    case PPDTextEncoding::ISOLatin1: return CUPS_ISO8859_1;
    case PPDTextEncoding::WindowsLatin1: return CUPS_WINDOWS_1252;
    case PPDTextEncoding::MacJapanese: return CUPS_WINDOWS_932;
    case PPDTextEncoding::UTF8: return CUPS_UTF8;
    case PPDTextEncoding::MacRoman: break;
  }
  // MacRoman leaves the switch and lands here, as does any value outside the enum.
  return CUPS_MAC_ROMAN;
}

}  // namespace

PPDTextEncoding GetCFStringEncodingFromPPD(ppd_file_t* ppd) {
  if (ppd == nullptr) return PPDTextEncoding::MacRoman;
  // libcups rewrites ppd->lang_encoding to "UTF-8" after converting the
  // translation texts; the attribute keeps the value the file declares.
  ppd_attr_t* attr = ppdFindAttr(ppd, "LanguageEncoding", nullptr);
  const char* value = attr != nullptr ? attr->value : nullptr;
  if (value == nullptr) return PPDTextEncoding::MacRoman;
  // The comparisons are exact, so "isolatin1" is not matched and gives MacRoman.
  if (strcmp(value, "ISOLatin1") == 0) return PPDTextEncoding::ISOLatin1;
  if (strcmp(value, "WindowsANSI") == 0) return PPDTextEncoding::WindowsLatin1;
  if (strcmp(value, "JIS83-RKSJ") == 0) return PPDTextEncoding::MacJapanese;
  if (strcmp(value, "UTF-8") == 0 || strcmp(value, "UTF8") == 0) return PPDTextEncoding::UTF8;
  return PPDTextEncoding::MacRoman;
}

std::string DecodePPDText(const char* text, PPDTextEncoding encoding) {
  if (text == nullptr || *text == '\0') return {};
  if (encoding == PPDTextEncoding::UTF8) return TextAsUTF8(text);
  const size_t in = strlen(text);
  // Every input byte gives at most three bytes of UTF-8.
  std::vector<cups_utf8_t> out(in * 3 + 1);
  const int n = cupsCharsetToUTF8(out.data(), text, static_cast<int>(out.size()), CupsEncodingFor(encoding));
  // A failed or empty conversion gives an empty string, not the raw bytes.
  if (n <= 0) return {};
  return TextAsUTF8(reinterpret_cast<const char*>(out.data()));
}

std::string PPDAttrValueToUTF8(ppd_file_t* ppd, const char* value) {
  return DecodePPDText(value, GetCFStringEncodingFromPPD(ppd));
}

std::string TextAsUTF8(const char* text) {
  if (text == nullptr) return {};
  std::string s(text);
  // Any malformed sequence replaces every byte above 0x7F, even in valid sequences elsewhere:
  // "caf\xE9" becomes "caf?".
  if (!kq::text::IsValidUtf8(s)) {
    for (char& c : s) {
      if (static_cast<unsigned char>(c) > 0x7F) c = '?';
    }
  }
  return s;
}

bool EqualNoCase(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return false;
  // The loop stops at the end of the shorter text. The strings are equal only when both end
  // together: "Off" against "OFFs" stops with 's' left and gives false.
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (LowerAscii(*a) != LowerAscii(*b)) return false;
  }
  return *a == *b;
}

bool BeginsWithNoCase(const char* text, const char* prefix) {
  if (text == nullptr || prefix == nullptr) return false;
  // An empty prefix matches any non-null text. A text shorter than the prefix fails when it
  // reaches its terminator.
  for (; *prefix != '\0'; ++text, ++prefix) {
    if (*text == '\0' || LowerAscii(*text) != LowerAscii(*prefix)) return false;
  }
  return true;
}

}  // namespace kq::pde
