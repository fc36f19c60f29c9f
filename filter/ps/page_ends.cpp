#include "filter/ps/page_ends.h"

namespace kq {
namespace {

// A note is one 64-bit value: the offset in the low 56 bits, the kind above.
constexpr int kKindShift = 56;
constexpr uint64_t kOffsetMask = (uint64_t{1} << kKindShift) - 1;
constexpr size_t kNotesBuffer = 64 * 1024;

}  // namespace

bool PageEnds::Create() { return file_.Create(kNotesBuffer); }

void PageEnds::Add(uint64_t offset, PsLineKind kind) {
  const uint64_t note = (offset & kOffsetMask) | (static_cast<uint64_t>(kind) << kKindShift);
  fwrite(&note, sizeof note, 1, file_.stream());
}

bool PageEnds::Next(PageEnd& end) {
  uint64_t note = 0;
  if (fread(&note, sizeof note, 1, file_.stream()) != 1) return false;
  end.offset = note & kOffsetMask;
  end.kind = static_cast<PsLineKind>(note >> kKindShift);
  return true;
}

}  // namespace kq
