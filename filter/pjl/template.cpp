/*
 * Tests and expands rows of PJL command templates. OutputXPJLCommandFromArray walks a table of
 * rows and checks each row's condition with ConditionCompare. For each row whose condition holds,
 * BuildPrintComand fills the format's placeholders, in order, from the row's parameter list, and
 * the result goes to the printer stream. The initializers only store pointers, so the values read
 * are the fields' values at output time.
 */
#include "filter/pjl/template.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "common/text/pjl_value.h"
#include "filter/output/write_helpers.h"

namespace kq {

// Both addresses must point at an int32_t. A null on either side counts as not holding, so a
// missing field never matches.
int IntCampareFunc(const void* value, const void* reference) {
  if (value == nullptr || reference == nullptr) return 0;
  return *static_cast<const int32_t*>(value) == *static_cast<const int32_t*>(reference) ? 1 : 0;
}

int IntNoEqualCampareFunc(const void* value, const void* reference) {
  if (value == nullptr || reference == nullptr) return 0;
  return *static_cast<const int32_t*>(value) != *static_cast<const int32_t*>(reference) ? 1 : 0;
}

int StrEqualCampareFunc(const void* value, const void* reference) {
  if (value == nullptr || reference == nullptr) return 0;
  return strcmp(static_cast<const char*>(value), static_cast<const char*>(reference)) == 0 ? 1 : 0;
}

// An empty field never contains anything, not even an empty reference, which strstr alone would
// report as found.
int StrContainCampareFunc(const void* value, const void* reference) {
  const char* text = static_cast<const char*>(value);
  if (text == nullptr || *text == '\0' || reference == nullptr) return 0;
  return strstr(text, static_cast<const char*>(reference)) != nullptr ? 1 : 0;
}

// This mirrors the contain test: a null or empty field, or a null reference, counts as not
// containing, so the result is 1.
int StrNotContainCampareFunc(const void* value, const void* reference) {
  const char* text = static_cast<const char*>(value);
  if (text == nullptr || *text == '\0' || reference == nullptr) return 1;
  return strstr(text, static_cast<const char*>(reference)) == nullptr ? 1 : 0;
}

int StrNoNULLCampareFunc(const void* value, const void*) {
  const char* text = static_cast<const char*>(value);
  return text != nullptr && *text != '\0' ? 1 : 0;
}

int StrIsNULLCampareFunc(const void* value, const void*) {
  const char* text = static_cast<const char*>(value);
  return text == nullptr || *text == '\0' ? 1 : 0;
}

// A bound of 0 or below never holds, and a null field has length 0. With bound 3, "AB" holds and
// "ABC" does not.
int StrLengthLessThanCampareFunc(const void* value, const void* reference) {
  if (reference == nullptr) return 0;
  const char* text = static_cast<const char*>(value);
  const size_t len = text != nullptr ? strlen(text) : 0;
  const int32_t bound = *static_cast<const int32_t*>(reference);
  return bound > 0 && len < static_cast<size_t>(bound) ? 1 : 0;
}

void InitializeCmdParaTable(CmdParaTable& table, int32_t count, const ParamRef* list) {
  table.count = count;
  table.list = list;
}

void InitializeComparationTable(ComparationTable& table, int32_t count, const ComparationItem* items) {
  table.count = count;
  table.items = items;
}

namespace {

// Finds the next placeholder at or after `from`; returns its position and
// kind, or npos.
size_t FindPlaceholder(std::string_view work, size_t from, CtrlSymKind& kind) {
  // Only the byte after '%' is compared with each entry's second character. So "%d", "%c" and "%s"
  // are placeholders, while "%x" or a lone final '%' are copied as plain text.
  for (size_t p = work.find('%', from); p != std::string_view::npos; p = work.find('%', p + 1)) {
    if (p + 1 >= work.size()) break;
    for (const CtrlSymEntry& e : ctrlSymTalbe) {
      if (work[p + 1] == e.placeholder[1]) {
        kind = e.kind;
        return p;
      }
    }
  }
  return std::string_view::npos;
}

// Expands one parameter; an empty result means the command is not written.
std::string_view Expand(const ParamRef* ref, CtrlSymKind kind, text::TextEncoding encoding, char (&scratch)[16]) {
  // A parameter whose kind differs from the placeholder's is refused, so a %d never reads a text
  // as an int32_t.
  if (ref == nullptr || ref->value == nullptr || ref->kind != kind) return {};
  switch (kind) {
    case CtrlSymKind::Dec: {
      const int n = snprintf(scratch, sizeof scratch, "%d", *static_cast<const int32_t*>(ref->value));
      return {scratch, static_cast<size_t>(n)};
    }
    case CtrlSymKind::Char: {
      const char c = *static_cast<const char*>(ref->value);
      if (c == '\0') return {};
      scratch[0] = c;
      return {scratch, 1};
    }
    case CtrlSymKind::String: {
      std::string_view text(static_cast<const char*>(ref->value));
      // A text that could end the quoted value or start a new command is
      // unusable and counts as empty.
      if (!text::IsPjlSafeText(text, encoding)) return {};
      return text;
    }
  }
  return {};
}

}  // namespace

size_t BuildPrintComand(const char* format, const CmdParaTable* parameters, char* output, size_t limit,
                        text::TextEncoding encoding) {
  // The buffer is emptied first, so a dropped command leaves an empty string rather than stale
  // bytes.
  if (output == nullptr || limit == 0) return 0;
  output[0] = '\0';
  if (format == nullptr || *format == '\0') return 0;

  // A format too long for the work buffer would be cut: drop the command.
  const size_t formatLen = strnlen(format, kCommandLimit);
  if (formatLen > kCommandLimit - 1) return 0;
  const std::string_view work(format, formatLen);
  size_t len = 0;
  const auto append = [&](std::string_view piece) {
    // One byte of the limit is kept for the terminator: with a limit of 8, at most 7 bytes are
    // written.
    if (len + piece.size() > limit - 1) return false;
    std::memcpy(output + len, piece.data(), piece.size());
    len += piece.size();
    return true;
  };
  const auto fail = [&]() -> size_t {
    // On any failure the whole buffer is zeroed, so callers see an empty command.
    std::memset(output, 0, limit);
    return 0;
  };

  size_t pos = 0;
  int k = 0;
  for (;;) {
    CtrlSymKind kind = CtrlSymKind::Dec;
    const size_t ph = FindPlaceholder(work, pos, kind);
    if (ph == std::string_view::npos) {
      if (!append(work.substr(pos))) return fail();
      break;
    }
    const ParamRef* ref = nullptr;
    // The k-th placeholder takes the k-th parameter. Placeholders beyond the list's count get no
    // parameter, and the build fails.
    if (parameters != nullptr && parameters->list != nullptr && k < parameters->count) ref = &parameters->list[k];
    ++k;
    char scratch[16];
    const std::string_view value = Expand(ref, kind, encoding, scratch);
    // Example: "@PJL SET X=%c%s%c%c" with DQ, the text ABC, DQ and LF yields @PJL SET X="ABC" and
    // a line feed. An empty text instead drops the whole line.
    if (value.empty()) return fail();
    if (!append(work.substr(pos, ph - pos)) || !append(value)) return fail();
    // Each placeholder takes two bytes. A format that ends in a placeholder stops here, with
    // nothing left to copy.
    pos = ph + 2;
    if (pos >= work.size()) break;
  }
  output[len] = '\0';
  return len;
}

int ConditionCompare(const ComparationTable* condition) {
  // With no table or no items the condition holds. Otherwise all items must hold, and the check
  // stops at the first one that fails.
  if (condition == nullptr || condition->count < 1) return 1;
  if (condition->items == nullptr) return 0;
  for (int32_t i = 0; i < condition->count; ++i) {
    const ComparationItem& item = condition->items[i];
    if (item.compare == nullptr || item.compare(item.value, item.reference) != 1) return 0;
  }
  return 1;
}

void OutputXPJLCommandFromArray(Output& output, const PrtFmtEntry* table, int count) {
  if (table == nullptr || count < 1) return;
  char command[kCommandLimit];
  for (int i = 0; i < count; ++i) {
    const PrtFmtEntry& row = table[i];
    if (row.condition != nullptr && ConditionCompare(row.condition) != 1) continue;
    BuildPrintComand(row.printCommandString, row.parameters, command, sizeof command,
                     text::EncodingOf(output.utf8Mode));
    fprintf(output.err, "#######prtFmtTable[i].printCommandString=%s\n",
            row.printCommandString != nullptr ? row.printCommandString : "");
    // A failed build leaves the buffer empty, so nothing is written for that row.
    if (command[0] != '\0') KQfputs(output, command, output.out);
  }
}

}  // namespace kq
