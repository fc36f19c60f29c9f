/*
 * Turns the perfect binder's PPD options into PJL job attributes. PBindGetTicketFromPDE fills
 * job.psoptionpbind from job.options, and NormalisePBindOptions rewrites position, rotation and
 * trimming into the printer's words. OutputXPJLCommandforPerfectBind then writes position,
 * rotation and trimming, the sizes with trim and image shift, the fine adjustments, the cover and
 * a closing PBCI. While it writes, the output step replaces the size and cover fields in place by
 * printer keywords. Each page size is measured through the PPD before its name is converted.
 */
#include "filter/features/perfect_binding.h"

#include <cups/ppd.h>

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "filter/features/perfect_binding_values.h"
#include "filter/pjl/job_attribute.h"
#include "filter/record/filter_job.h"
#include "filter/ticket/ticket.h"

namespace kq {
namespace {

// The binding positions of the PPD and what they become.
struct PositionChoice {
  const char* choice;
  const char* position;
  // Empty for "None", which has no rotation.
  const char* rotation;
};
constexpr PositionChoice kPositionChoices[] = {
    {"None", "OFF", ""},
    {"BindLeft", "LEFT", "ROTSEFLAND"},
    {"BindRight", "RIGHT", "ROTLEFPORT"},
    {"BindTop", "TOP", "ROTSEFLAND"},
};

// The cut position the minimum cut sets.
constexpr const char* kMinimumCutPosition = "7mm";

// PBindticketData: every option as text, unusable in a PJL line counting as
// absent.
std::array<TicketDataEntry, 18> PBindticketData(PsOptionPBind& r) {
  const TicketReader text = GetTicketStringConvertedToPrtLang;
  const PjlValueRule q = PjlValueRule::Quoted;
  // Each entry pairs a PPD option key with the field of `r` it fills; all are read as text under
  // the quoted PJL rule.
  return {{
      TicketText("QZPBindPosition", r.position, text, q),
      TicketText("QZPBindTrimming", r.trimming, text, q),
      TicketText("QZPBindCutPageSize", r.cutPageSize, text, q),
      TicketText("QZPBindCutPositionTop", r.cutPositionTop, text, q),
      TicketText("QZPBindCutPositionFore", r.cutPositionFore, text, q),
      TicketText("QZPBindPageSize", r.pageSize, text, q),
      TicketText("QZPBindCoverPageSize", r.coverPageSize, text, q),
      TicketText("QZPBindCoverMediaType", r.coverMediaType, text, q),
      TicketText("QZPBindCoverMediaColor", r.coverMediaColor, text, q),
      TicketText("QZPBindCoverPaperTray", r.coverPaperTray, text, q),
      TicketText("QZPBindRotationAdjustTop", r.rotationAdjustTop, text, q),
      TicketText("QZPBindRotationAdjustBot", r.rotationAdjustBot, text, q),
      TicketText("QZPBindRotationAdjustFore", r.rotationAdjustFore, text, q),
      TicketText("QZPBindCutPageAdjustmentTB", r.cutPageAdjustmentTB, text, q),
      TicketText("QZPBindCutPageAdjustmentFore", r.cutPageAdjustmentFore, text, q),
      TicketText("QZPBindCutPositionAdjustmentTB", r.cutPositionAdjustmentTB, text, q),
      TicketText("QZPBindCoverAdjustX", r.coverAdjustX, text, q),
      TicketText("QZPBindCoverAdjustY", r.coverAdjustY, text, q),
  }};
}

// Position and rotation from the binding position choice; other choices stay.
void NormalisePosition(PsOptionPBind& r) {
  for (const PositionChoice& c : kPositionChoices) {
    // Exact matches only; once a choice matches, position and rotation are both set and the loop
    // ends. Example: "BindRight" gives position RIGHT and rotation ROTLEFPORT.
    if (r.position.view() != c.choice) continue;
    r.position.set(c.position);
    r.rotation.set(c.rotation);
    return;
  }
}

// Clears the cut settings the trimming choice does not use, sets the minimum
// cut, then names the trimming in the printer's words.
void NormaliseTrimming(PsOptionPBind& r) {
  // This is a copy, because the field is overwritten at the end while the tests still need the
  // original choice.
  const std::string trimming(r.trimming.view());
  if (trimming == "None") {
    r.cutPageSize.clear();
    r.cutPositionTop.clear();
    r.cutPositionFore.clear();
  } else if (trimming == "3EdgeSpecifySize" || trimming == "1EdgeSpecifySize") {
    r.cutPositionTop.clear();
    r.cutPositionFore.clear();
  } else {
    // Every other choice, including an empty trimming, drops the cut page size; "3EdgeCut" and
    // unlisted choices keep both positions.
    r.cutPageSize.clear();
    if (trimming == "1EdgeCut") {
      r.cutPositionTop.clear();
    } else if (trimming == "3EdgeCutMinimum") {
      // The minimum cut fixes the positions at 7mm and sets minimumCut, which later suppresses the
      // image shift lines.
      r.cutPositionTop.set(kMinimumCutPosition);
      r.cutPositionFore.set(kMinimumCutPosition);
      r.minimumCut = true;
    } else if (trimming == "1EdgeCutMinimum") {
      r.cutPositionFore.set(kMinimumCutPosition);
      r.cutPositionTop.clear();
      r.minimumCut = true;
    }
  }
  // Example: "1EdgeCutMinimum" becomes FACE and "3EdgeSpecifySize" becomes FULLBLEED; a choice
  // with neither prefix keeps its text.
  if (trimming == "None") r.trimming.set("OFF");
  else if (trimming.starts_with("1Edge")) r.trimming.set("FACE");
  else if (trimming.starts_with("3Edge")) r.trimming.set("FULLBLEED");
}

// Width and length in tenths of a millimetre.
struct PageExtent {
  int64_t width = 0;
  int64_t length = 0;
};

// The extent of a PPD page size by its choice name; none when the PPD has no
// such entry.
std::optional<PageExtent> PBindPageExtent(FilterJob& job, std::string_view name) {
  ppd_file_t* ppd = job.ppd.Get();
  // ppdPageSize reports points; both extents are converted with PBindTenthsOfMm.
  if (ppd == nullptr || name.empty()) return std::nullopt;
  const ppd_size_t* size = ppdPageSize(ppd, std::string(name).c_str());
  if (size == nullptr) return std::nullopt;
  return PageExtent{PBindTenthsOfMm(size->width), PBindTenthsOfMm(size->length)};
}

// Replaces a PPD choice by its printer keyword.
template <size_t N>
void ToPrinterKeyword(FixedText<N>& field) {
  // The name is copied first because convertPBindPPDValue returns an unknown name unchanged, and
  // that view would otherwise point into the field being set.
  const std::string name(field.view());
  field.set(convertPBindPPDValue(name));
}

// Trimmed width and height and the image shift, for trimming other than
// "OFF". A line whose size is unknown is left out.
void OutputPBindTrim(FilterJob& job, const std::optional<PageExtent>& body, const std::optional<PageExtent>& cut,
                     std::optional<int64_t> shift) {
  const PsOptionPBind& r = job.psoptionpbind;
  const std::optional<int64_t> fore = PBindCutPositionValue(r.cutPositionFore.view());
  const std::optional<int64_t> top = PBindCutPositionValue(r.cutPositionTop.view());
  if (fore) {
    // A fore cut position replaces any shift computed from the cut size with five times its value,
    // so "7mm" gives 35.
    shift = *fore * 5;
    // Only the fore edge is cut: the width minus ten times the value. Example: body width 2100
    // with fore 7 gives PBTW 2030.
    if (body) OutputJobAttribute(job.output, "PBTW", body->width - 10 * *fore);
  }
  if (top) {
    // Top and bottom are both cut: the length minus twenty times the value, so length 2970 with
    // top 7 gives PBTH 2830.
    if (body) OutputJobAttribute(job.output, "PBTH", body->length - 20 * *top);
  } else if (fore) {
    if (body) OutputJobAttribute(job.output, "PBTH", body->length);
  } else if (cut) {
    OutputJobAttribute(job.output, "PBTW", cut->width);
    OutputJobAttribute(job.output, "PBTH", cut->length);
  }
  // No shift lines are written after a minimum cut or when no shift could be computed.
  if (r.minimumCut || !shift) return;
  const bool right = r.position.view() == "RIGHT";
  // ISXO and ISXT carry opposite signs, and a right binding makes ISXO positive. Example: shift 35
  // with a left binding gives ISXO -35 and ISXT 35.
  OutputJobAttribute(job.output, "ISXO", right ? *shift : -*shift);
  OutputJobAttribute(job.output, "ISXT", right ? -*shift : *shift);
}

// Body size, trimmed size and image shift.
void OutputPBindSizes(FilterJob& job) {
  PsOptionPBind& r = job.psoptionpbind;
  std::optional<PageExtent> body;
  if (!r.pageSize.empty()) {
    // This is read before ToPrinterKeyword, because the PPD knows the size only by its choice
    // name.
    body = PBindPageExtent(job, r.pageSize.view());
    ToPrinterKeyword(r.pageSize);
    OutputXPJLCommandforPBindNormal(job, r.pageSize.view(), "PBBP");
  }
  const bool trimmingOff = r.trimming.view() == "OFF";
  std::optional<PageExtent> cut;
  std::optional<int64_t> shift;
  if (!r.cutPageSize.empty()) {
    cut = PBindPageExtent(job, r.cutPageSize.view());
    // Example: a body 2100 wide with a cut 1470 wide gives shift 315.
    if (body && cut) shift = PBindImageShift(body->width, cut->width);
    ToPrinterKeyword(r.cutPageSize);
  } else if (!trimmingOff) {
    // Trimming with no cut page size gives a custom cut of zero extent and no shift.
    r.cutPageSize.set("CUSTOM");
    cut = PageExtent{};
    shift = 0;
  } else {
    // Without trimming, the cut size is the body size, already converted to its printer keyword.
    r.cutPageSize.set(r.pageSize.view());
    cut = body;
    shift = 0;
  }
  // The cut page size is empty here only when both it and the body page size were empty.
  if (!r.cutPageSize.empty()) OutputJobAttribute(job.output, "PBTP", r.cutPageSize.view());
  if (!trimmingOff) OutputPBindTrim(job, body, cut, shift);
}

// The fine adjustments; top and bottom change places for a right binding.
void OutputPBindAdjustments(FilterJob& job) {
  const PsOptionPBind& r = job.psoptionpbind;
  const std::string_view position = r.position.view();
  // A right binding swaps the top and bottom codes and, through mode 1, negates the fore, X and
  // vertical adjustments. Mode 2 negates the cover's Y adjustment for top and left bindings.
  const bool right = position == "RIGHT";
  OutputXPJLCommandforPBindDigital(job, r.cutPageAdjustmentFore.view(), 1, "PBAW", position, 0);
  OutputXPJLCommandforPBindDigital(job, r.cutPageAdjustmentTB.view(), 1, "PBAH", position, 0);
  OutputXPJLCommandforPBindDigital(job, r.rotationAdjustTop.view(), 1, right ? "PBAB" : "PBAT", position, 0);
  OutputXPJLCommandforPBindDigital(job, r.rotationAdjustBot.view(), 1, right ? "PBAT" : "PBAB", position, 0);
  OutputXPJLCommandforPBindDigital(job, r.rotationAdjustFore.view(), 1, "PBAF", position, 1);
  OutputXPJLCommandforPBindDigital(job, r.coverAdjustX.view(), 1, "PBAX", position, 1);
  OutputXPJLCommandforPBindDigital(job, r.coverAdjustY.view(), 1, "PBAY", position, 2);
  OutputXPJLCommandforPBindDigital(job, r.cutPositionAdjustmentTB.view(), 1, "PBAV", position, 1);
}

// The cover's size, media type, colour and tray, each when given.
void OutputPBindCover(FilterJob& job) {
  PsOptionPBind& r = job.psoptionpbind;
  // DL is written as the Tabloid keyword, which the conversion below turns into LEDGER.
  if (r.coverPageSize.view() == "DL") r.coverPageSize.set("Tabloid");
  const std::pair<FixedText<256>*, const char*> cover[] = {
      {&r.coverPageSize, "PBCP"},
      {&r.coverMediaType, "PBCQ"},
      {&r.coverMediaColor, "PBCC"},
      {&r.coverPaperTray, "PBCT"},
  };
  for (const auto& [field, code] : cover) {
    // Absent cover fields write nothing and stay empty.
    if (field->empty()) continue;
    ToPrinterKeyword(*field);
    OutputXPJLCommandforPBindNormal(job, field->view(), code);
  }
}

}  // namespace

void NormalisePBindOptions(PsOptionPBind& record) {
  NormalisePosition(record);
  NormaliseTrimming(record);
}

void PBindGetTicketFromPDE(FilterJob& job) {
  // The reset empties every field, so options missing from job.options keep no values from an
  // earlier read.
  job.psoptionpbind = PsOptionPBind{};
  auto table = PBindticketData(job.psoptionpbind);
  GetTicketFromArray(job.options, table.data(), static_cast<int>(table.size()));
  NormalisePBindOptions(job.psoptionpbind);
}

void OutputXPJLCommandforPBindNormal(FilterJob& job, std::string_view value, std::string_view code) {
  OutputJobAttribute(job.output, code, value);
}

void OutputXPJLCommandforPBindDigital(FilterJob& job, std::string_view value, int factor, std::string_view code,
                                      std::string_view position, int mode) {
  // An empty value writes nothing.
  if (value.empty()) return;
  // The value is widened before being multiplied by factor, which every call in this file gives as
  // 1. Example: "-5" with mode 2 and position LEFT writes 5.
  int64_t n = static_cast<int64_t>(ParseTicketInteger(std::string(value).c_str())) * factor;
  if ((mode == 1 && position == "RIGHT") || (mode == 2 && (position == "TOP" || position == "LEFT"))) n = -n;
  OutputJobAttribute(job.output, code, n);
}

void OutputXPJLCommandforPerfectBind(FilterJob& job) {
  PsOptionPBind& r = job.psoptionpbind;
  // After normalisation a "None" position reads "OFF", so an unbound job writes no perfect binding
  // attributes.
  if (r.position.empty() || r.position.view() == "OFF") return;
  OutputXPJLCommandforPBindNormal(job, r.position.view(), "PBRE");
  OutputXPJLCommandforPBindNormal(job, r.rotation.view(), "MSDA");
  OutputXPJLCommandforPBindNormal(job, r.trimming.view(), "PBTC");
  // The size and cover steps replace record fields by printer keywords as they write.
  OutputPBindSizes(job);
  OutputPBindAdjustments(job);
  OutputPBindCover(job);
  // Every perfect binding block ends with PBCI=OFF.
  OutputJobAttribute(job.output, "PBCI", std::string_view("OFF"));
}

}  // namespace kq
