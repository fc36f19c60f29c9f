// The frame of every printer stream: universal exit language, job mode,
// string code set, enter language and trailer.
#pragma once
#include "filter/pjl/template.h"

namespace kq {

inline constexpr ParamRef kParaEscPercent[] = {CharParam(&CTRLSym_ESC), CharParam(&CTRLSym_PERCENTAGE)};
inline constexpr ParamRef kParaCrLf[] = {CharParam(&CTRLSym_CR), CharParam(&CTRLSym_LF)};
inline constexpr char kStringCodeSetUtf8[] = "UTF8";
inline constexpr ParamRef kParaStringCodeSet[] = {TextParam(kStringCodeSetUtf8)};

inline constexpr CmdParaTable paraTableEscPercent{2, kParaEscPercent};
inline constexpr CmdParaTable paraTableCrLf{2, kParaCrLf};
inline constexpr CmdParaTable paraTableStringCodeSet{1, kParaStringCodeSet};

inline constexpr PrtFmtEntry prtFmtTableXPJLHead[] = {{"%c%c-12345X", &paraTableEscPercent, nullptr}};
inline constexpr PrtFmtEntry prtFmtTableStringCodeSet[] = {{"@PJL SET STRINGCODESET=%s\n", &paraTableStringCodeSet, nullptr}};
inline constexpr PrtFmtEntry prtFmtTableXPJLJobMode[] = {{"@PJL JOB MODE=PRINTER%c%c", &paraTableCrLf, nullptr}};
inline constexpr PrtFmtEntry prtFmtTableEnterPS[] = {{"@PJL ENTER LANGUAGE=POSTSCRIPT\n", nullptr, nullptr}};
inline constexpr PrtFmtEntry prtFmtTableXPJLTrailer[] = {{"%c%c-12345X@PJL EOJ\n", &paraTableEscPercent, nullptr}};

// The STRINGCODESET line, written in UTF-8 mode only.
void OutputXPJLCommandLanguageEncodingForQRN7T2A(Output& output, bool utf8Mode);

}  // namespace kq
