// Command template engine: PJL commands described as rows of a format text,
// a parameter list and a condition on the job's settings.
#pragma once
#include <cstddef>
#include <cstdint>

#include "common/text/pjl_value.h"
#include "filter/output/output.h"

namespace kq {

// Control-character constants used as %c parameters.
inline constexpr char CTRLSym_ESC = 0x1B;
inline constexpr char CTRLSym_PERCENTAGE = 0x25;
inline constexpr char CTRLSym_CR = 0x0D;
inline constexpr char CTRLSym_LF = 0x0A;
inline constexpr char CTRLSym_DOUBLE = 0x22;

// Placeholder kinds of the format language.
enum class CtrlSymKind : int { Dec = 0, Char = 1, String = 2 };

struct CtrlSymEntry {
  const char* placeholder;
  CtrlSymKind kind;
};
inline constexpr CtrlSymEntry ctrlSymTalbe[] = {
    {"%d", CtrlSymKind::Dec},
    {"%c", CtrlSymKind::Char},
    {"%s", CtrlSymKind::String},
};
inline constexpr int CtrlSymNum = 3;

// One value reference: what it points to must match the placeholder it fills
// (int32_t for %d, one char for %c, a terminated text for %s).
struct ParamRef {
  CtrlSymKind kind;
  const void* value;
};
constexpr ParamRef IntParam(const int32_t* p) { return {CtrlSymKind::Dec, p}; }
constexpr ParamRef CharParam(const char* p) { return {CtrlSymKind::Char, p}; }
constexpr ParamRef TextParam(const char* p) { return {CtrlSymKind::String, p}; }

struct CmdParaTable {
  int32_t count = 0;
  const ParamRef* list = nullptr;
};

// Compare function: 1 when the condition holds, else 0.
using CompareFunc = int (*)(const void* value, const void* reference);

struct ComparationItem {
  const void* value;
  const void* reference;
  CompareFunc compare;
};

struct ComparationTable {
  int32_t count = 0;
  const ComparationItem* items = nullptr;
};

struct PrtFmtEntry {
  const char* printCommandString;
  const CmdParaTable* parameters;
  const ComparationTable* condition;
};

inline constexpr size_t kCommandLimit = 2048;

// Compare functions. Integer compares read int32_t at both addresses; text
// compares read a terminated text at `value` and at `reference`;
// StrLengthLessThan reads an int32_t at `reference`.
int IntCampareFunc(const void* value, const void* reference);
int IntNoEqualCampareFunc(const void* value, const void* reference);
int StrEqualCampareFunc(const void* value, const void* reference);
int StrContainCampareFunc(const void* value, const void* reference);
int StrNotContainCampareFunc(const void* value, const void* reference);
int StrNoNULLCampareFunc(const void* value, const void* reference);
int StrIsNULLCampareFunc(const void* value, const void* reference);
int StrLengthLessThanCampareFunc(const void* value, const void* reference);

// Binds a count and a list into a parameter or condition table.
void InitializeCmdParaTable(CmdParaTable& table, int32_t count, const ParamRef* list);
void InitializeComparationTable(ComparationTable& table, int32_t count, const ComparationItem* items);

// Builds one command into `output` (capacity `limit`). The output stays empty
// when any placeholder expands to nothing (an empty text, or one unusable in a
// PJL line in the printer's `encoding`, a 0 character, a missing or
// mismatched parameter) or when the command would not fit. Returns the
// length of the command.
size_t BuildPrintComand(const char* format, const CmdParaTable* parameters, char* output, size_t limit,
                        text::TextEncoding encoding);

// 1 when every item holds (a missing table or a count below 1 holds), else 0.
int ConditionCompare(const ComparationTable* condition);

// Writes the rows of one format table whose conditions hold to the printer
// stream, each with a diagnostic line on the log.
void OutputXPJLCommandFromArray(Output& output, const PrtFmtEntry* table, int count);

}  // namespace kq
