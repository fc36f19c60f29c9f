// Command rows written as data and bound to one job's fields.
//
// A feature describes each row of its format table as a `RowDefinition`: the
// format text, the parameter list (quote, CR, LF or the row's value field)
// and the condition (tests on fields, against a number or a text). Fields are named by the feature's own
// enum; the feature's resolver maps a name to the field's address in the
// context it is given (the job). `BindRows` turns the definitions into the
// engine's parameter tables, condition tables and format rows, referring to
// the live fields, so the values read later are the ones the commands use.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "common/text/fixed_text.h"
#include "filter/pjl/template.h"

namespace kq {

// One parameter of a row: a control character, or the row's value field.
enum class Para : uint8_t { None = 0, DQ, CR, LF, Value };

// One test of a row's condition.
enum class Test : uint8_t {
  None = 0,
  Eq,           // integer field equals k
  Ne,           // integer field differs from k
  NonEmpty,     // text field is not empty
  Empty,        // text field is empty
  ShorterThan,  // text field is shorter than k bytes
  TextEq,       // text field equals the row's text
  Contains,     // text field is non-empty and contains the row's text
  NotContains,  // text field is empty or does not contain the row's text
};

inline constexpr size_t kMaxRowParams = 5;
inline constexpr size_t kMaxRowTests = 7;

template <typename Field>
struct ConditionDefinition {
  Field field{};
  Test test = Test::None;
  int32_t k = 0;
  const char* text = nullptr;  // what the text tests compare with
};

template <typename Field>
struct RowDefinition {
  const char* format;
  Field value;                                   // what Para::Value refers to
  std::array<Para, kMaxRowParams> params;        // ends at the first None
  std::array<ConditionDefinition<Field>, kMaxRowTests> conds;  // ends at the first None
};

template <typename Field>
constexpr ConditionDefinition<Field> Eq(Field f, int32_t k) { return {f, Test::Eq, k}; }
template <typename Field>
constexpr ConditionDefinition<Field> Ne(Field f, int32_t k) { return {f, Test::Ne, k}; }
template <typename Field>
constexpr ConditionDefinition<Field> NonEmpty(Field f) { return {f, Test::NonEmpty, 0}; }
template <typename Field>
constexpr ConditionDefinition<Field> Empty(Field f) { return {f, Test::Empty, 0}; }
template <typename Field>
constexpr ConditionDefinition<Field> ShorterThan(Field f, int32_t k) { return {f, Test::ShorterThan, k}; }
template <typename Field>
constexpr ConditionDefinition<Field> TextEq(Field f, const char* text) { return {f, Test::TextEq, 0, text}; }
template <typename Field>
constexpr ConditionDefinition<Field> Contains(Field f, const char* text) { return {f, Test::Contains, 0, text}; }
template <typename Field>
constexpr ConditionDefinition<Field> NotContains(Field f, const char* text) {
  return {f, Test::NotContains, 0, text};
}

// Where a field lives and what it holds.
enum class FieldKind : uint8_t { Missing = 0, Int, Text };
struct FieldRef {
  const void* address = nullptr;
  FieldKind kind = FieldKind::Missing;
};

// A text field or an integer field, for a feature's resolver.
template <size_t N>
FieldRef TextField(const FixedText<N>& field) { return {field.c_str(), FieldKind::Text}; }
inline FieldRef IntField(const int32_t& field) { return {&field, FieldKind::Int}; }

// Storage of one bound row: its parameter list, its condition items and the
// constants they compare with.
struct BoundRow {
  std::array<ParamRef, kMaxRowParams> params{};
  CmdParaTable para{};
  std::array<ComparationItem, kMaxRowTests> items{};
  std::array<int32_t, kMaxRowTests> constants{};
  ComparationTable cond{};
};

namespace row_binding_detail {

// The compare function of a test and the field kind it needs.
inline bool CompareFor(Test test, CompareFunc& compare, FieldKind& kind) {
  switch (test) {
    case Test::Eq: compare = IntCampareFunc; kind = FieldKind::Int; return true;
    case Test::Ne: compare = IntNoEqualCampareFunc; kind = FieldKind::Int; return true;
    case Test::NonEmpty: compare = StrNoNULLCampareFunc; kind = FieldKind::Text; return true;
    case Test::Empty: compare = StrIsNULLCampareFunc; kind = FieldKind::Text; return true;
    case Test::ShorterThan: compare = StrLengthLessThanCampareFunc; kind = FieldKind::Text; return true;
    case Test::TextEq: compare = StrEqualCampareFunc; kind = FieldKind::Text; return true;
    case Test::Contains: compare = StrContainCampareFunc; kind = FieldKind::Text; return true;
    case Test::NotContains: compare = StrNotContainCampareFunc; kind = FieldKind::Text; return true;
    case Test::None: break;
  }
  return false;
}

// Makes the row's condition one that never holds (a single item without a
// compare function fails ConditionCompare).
inline void NeverHolds(BoundRow& row) {
  row.items[0] = ComparationItem{nullptr, nullptr, nullptr};
  InitializeComparationTable(row.cond, 1, row.items.data());
}

}  // namespace row_binding_detail

// Binds one row given the resolved value field and the resolved fields of
// its tests (in order), with the number or text each test compares with. A
// test whose field is missing or of the wrong kind, a text test without its
// text, or a value parameter that is not a text or integer, makes the row one
// that never holds; the function then answers false.
inline bool BindRow(const char* format, FieldRef value, const Para* params, size_t paramCount, const Test* tests,
                    const FieldRef* testFields, const int32_t* constants, const char* const* texts, size_t testCount,
                    BoundRow& row, PrtFmtEntry& entry) {
  using namespace row_binding_detail;
  row = BoundRow{};
  entry = PrtFmtEntry{format, &row.para, &row.cond};
  bool ok = paramCount <= kMaxRowParams && testCount <= kMaxRowTests;
  if (!ok) {
    NeverHolds(row);
    return false;
  }

  for (size_t i = 0; i < paramCount; ++i) {
    switch (params[i]) {
      case Para::DQ: row.params[i] = CharParam(&CTRLSym_DOUBLE); break;
      case Para::CR: row.params[i] = CharParam(&CTRLSym_CR); break;
      case Para::LF: row.params[i] = CharParam(&CTRLSym_LF); break;
      case Para::Value:
        if (value.kind == FieldKind::Text) row.params[i] = TextParam(static_cast<const char*>(value.address));
        else if (value.kind == FieldKind::Int) row.params[i] = IntParam(static_cast<const int32_t*>(value.address));
        else ok = false;
        break;
      case Para::None: ok = false; break;
    }
  }
  InitializeCmdParaTable(row.para, static_cast<int32_t>(paramCount), row.params.data());

  for (size_t i = 0; i < testCount; ++i) {
    CompareFunc compare = nullptr;
    FieldKind kind = FieldKind::Missing;
    if (!CompareFor(tests[i], compare, kind) || testFields[i].address == nullptr || testFields[i].kind != kind) {
      ok = false;
      break;
    }
    row.constants[i] = constants[i];
    const void* reference = &row.constants[i];
    if (tests[i] == Test::NonEmpty || tests[i] == Test::Empty) {
      reference = nullptr;
    } else if (tests[i] == Test::TextEq || tests[i] == Test::Contains || tests[i] == Test::NotContains) {
      if (texts[i] == nullptr) {
        ok = false;
        break;
      }
      reference = texts[i];
    }
    row.items[i] = ComparationItem{testFields[i].address, reference, compare};
  }
  if (!ok) {
    NeverHolds(row);
    return false;
  }
  InitializeComparationTable(row.cond, static_cast<int32_t>(testCount), row.items.data());
  return true;
}

// Binds a whole table of definitions through the feature's resolver. Answers true
// when every row bound cleanly.
template <typename Context, typename Field, size_t N>
bool BindRows(Context& context, const RowDefinition<Field> (&definitions)[N], FieldRef (*resolve)(Context&, Field),
              std::array<BoundRow, N>& rows, PrtFmtEntry (&table)[N]) {
  bool ok = true;
  for (size_t i = 0; i < N; ++i) {
    const RowDefinition<Field>& definition = definitions[i];
    size_t paramCount = 0;
    while (paramCount < kMaxRowParams && definition.params[paramCount] != Para::None) ++paramCount;
    Test tests[kMaxRowTests];
    FieldRef fields[kMaxRowTests];
    int32_t constants[kMaxRowTests];
    const char* texts[kMaxRowTests];
    size_t testCount = 0;
    for (; testCount < kMaxRowTests && definition.conds[testCount].test != Test::None; ++testCount) {
      tests[testCount] = definition.conds[testCount].test;
      fields[testCount] = resolve(context, definition.conds[testCount].field);
      constants[testCount] = definition.conds[testCount].k;
      texts[testCount] = definition.conds[testCount].text;
    }
    const FieldRef value = resolve(context, definition.value);
    ok = BindRow(definition.format, value, definition.params.data(), paramCount, tests, fields, constants, texts,
                 testCount, rows[i], table[i]) &&
         ok;
  }
  return ok;
}

}  // namespace kq
