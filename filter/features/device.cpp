#include "filter/features/device.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "filter/features/job_identity.h"
#include "filter/output/write_helpers.h"
#include "filter/record/filter_job.h"
#include "filter/ticket/ticket.h"

namespace kq {
namespace {

// The snapshot's option rows, in order.
std::array<TicketDataEntry, 15> CommentticketData(PsOptionComment& r) {
  const TicketReader text = GetTicketStringConvertedToPrtLang;
  const TicketReader integer = GetTicketInteger;
  return {{
      TicketText("sides", r.sides, text),
      TicketText("QZColorMode", r.colorMode, text),
      TicketText("number-up", r.numberUp, GetNumberUpTicketStringForComment),
      TicketText("QZStaple", r.staple, text),
      TicketText("QZPunch", r.punch, text),
      TicketText("QZNumPunchHoles", r.punchHoles, text),
      TicketText("QZSignature", r.signature, text),
      // Sent in the booklet line of the job information block.
      TicketText("QZSigVol", r.signatureVolume, text, PjlValueRule::Quoted),
      TicketText("QZLineWeightAdjustment", r.lineWeight, text),
      TicketText("QZTonerSaver", r.tonerSaver, text),
      TicketText("QZTonerReductionRate", r.tonerReductionRate, text),
      TicketInt("DuplexBindingEdge..n.", r.duplexBindingEdge, integer),
      TicketInt("com.apple.print.PrintSettings.PMCopies..n.", r.copies, integer),
      TicketInt("orientation-requested", r.orientation, integer),
      TicketInt("com.apple.print.PrintSettings.PMLayoutDirection..n.", r.layoutDirection, integer),
  }};
}

// Where the snapshot reads a setting of the macOS print dialog that CUPS on
// Linux does not send, it reads what CUPS sends instead, but only while the
// dialog's own setting is absent:
// - sides: the job's choice of the PPD's duplex option (a job option, the
//   user's lpoptions, or the queue's default in its PPD);
// - colour mode: the IPP colour mode when it asks for monochrome (desktop
//   dialogs send it; CUPS sends "color" by default, which says nothing).
constexpr const char* kDuplexOption = "Duplex";

struct DuplexChoiceSides {
  std::string_view choice;
  const char* sides;
};
constexpr DuplexChoiceSides kDuplexChoiceSides[] = {
    {"None", "one-sided"},
    {"DuplexNoTumble", "two-sided-long-edge"},
    {"DuplexTumble", "two-sided-short-edge"},
};

constexpr const char* kPrintColorMode = "print-color-mode";
constexpr std::string_view kMonochromeColorModes[] = {
    "monochrome", "process-monochrome", "auto-monochrome", "bi-level", "process-bi-level",
};
// The colour mode choice that stands for monochrome.
constexpr const char* kBlackColorMode = "Black";

// The sides of the job's duplex choice, or nullptr: the choice the job
// options name when the PPD has it, else the PPD's default (as CUPS marks
// it). The PPD is only read: marking it through libcups would build its IPP
// cache for options such as print-color-mode, which libcups does not free.
const char* SidesOfMarkedDuplex(FilterJob& job) {
  ppd_file_t* ppd = job.ppd.Get();
  if (ppd == nullptr) return nullptr;
  ppd_option_t* option = ppdFindOption(ppd, kDuplexOption);
  if (option == nullptr) return nullptr;
  const char* choice = job.options.Get(kDuplexOption);
  if (choice == nullptr || ppdFindChoice(option, choice) == nullptr) choice = option->defchoice;
  for (const DuplexChoiceSides& row : kDuplexChoiceSides) {
    if (row.choice == choice) return row.sides;
  }
  return nullptr;
}

bool AsksForMonochrome(const char* printColorMode) {
  if (printColorMode == nullptr) return false;
  for (std::string_view mode : kMonochromeColorModes) {
    if (mode == printColorMode) return true;
  }
  return false;
}

// Fills the sides and the colour mode from what CUPS sends, where the
// dialog's own settings are absent.
void ReadCupsForms(FilterJob& job, PsOptionComment& r) {
  if (job.options.Get("sides") == nullptr && job.options.Get("DuplexBindingEdge..n.") == nullptr) {
    if (const char* sides = SidesOfMarkedDuplex(job)) r.sides.set(sides);
  }
  if (job.options.Get("QZColorMode") == nullptr && AsksForMonochrome(job.options.Get(kPrintColorMode))) {
    r.colorMode.set(kBlackColorMode);
  }
}

// "nocollate" or "collate" when the raw options text holds that word.
std::string_view CollateFromOptionsText(std::string_view raw) {
  if (raw.find("nocollate") != std::string_view::npos) return "nocollate";
  if (raw.find("collate") != std::string_view::npos) return "collate";
  return "";
}

// Toner saver values and the line each selects (the reduction rate follows).
struct TonerSaverChoice {
  std::string_view value;
  const char* line;
};
constexpr TonerSaverChoice kTonerSaverChoices[] = {
    {"false", "@PJL SET ECONOMODE=OFF\n"},  {"true", "@PJL SET ECONOMODE=ON\n"},
    {"Mode1", "@PJL SET ECONOMODE=MODE1\n"}, {"Mode2", "@PJL SET ECONOMODE=MODE2\n"},
    {"Mode3", "@PJL SET ECONOMODE=MODE3\n"},
};
constexpr std::string_view kTonerSaverUserInput = "UserInput";
// The rate typed by the user is a PPD custom choice: "Custom." and the rate,
// read from at most seven characters.
constexpr size_t kCustomChoicePrefix = 7;
constexpr size_t kRateDigits = 7;
constexpr int32_t kMaxReductionRate = 99;

// The rate of a "Custom.<rate>" choice clamped to 99; false when the field
// is too short to hold one.
bool ReadCustomRate(std::string_view field, int32_t& rate) {
  if (field.size() <= kCustomChoicePrefix) return false;
  char digits[kRateDigits + 1] = {};
  field.substr(kCustomChoicePrefix, kRateDigits).copy(digits, kRateDigits);
  rate = ParseTicketInteger(digits);
  if (rate > kMaxReductionRate) rate = kMaxReductionRate;
  return true;
}

// Line weight: "Normal" is 0; otherwise the first digit of the value,
// negative for the "Strongly" choices. A value without a digit has no line.
void OutputLineWeight(FilterJob& job, std::string_view value) {
  if (value.empty()) return;
  if (value == "Normal") {
    OutputPrinterLine(job, "@PJL SET JOBATTR=\"@LWAD=0\"\n");
    return;
  }
  const size_t at = value.find_first_of("0123456789");
  if (at == std::string_view::npos) return;
  const char* format = nullptr;
  if (value.find("Strongly") != std::string_view::npos) format = "@PJL SET JOBATTR=\"@LWAD=-%c\"\n";
  else if (value.find("Weakly") != std::string_view::npos) format = "@PJL SET JOBATTR=\"@LWAD=%c\"\n";
  if (format == nullptr) return;
  char line[64];
  snprintf(line, sizeof line, format, value[at]);
  OutputPrinterLine(job, line);
}

}  // namespace

void CommentGetTicketFromPDE(FilterJob& job) {
  PsOptionComment& r = job.psoptioncomment;
  r = PsOptionComment{};
  const auto table = CommentticketData(r);
  GetTicketFromArray(job.options, table.data(), static_cast<int>(table.size()));
  r.collate.set(CollateFromOptionsText(job.options.raw()));
  ReadCupsForms(job, r);
  if (r.sides.empty() || r.duplexBindingEdge == 0) r.sides.set("one-sided");
  if (!r.signature.empty() && r.signature.view() != "None") r.sides.set("two-sided-short-edge");
  if (r.orientation == -1) r.orientation = 1;
  if (r.layoutDirection == -1) r.layoutDirection = 1;
}

void OutputPrinterLine(FilterJob& job, const char* line) { KQfputs(job.output, line, job.output.out); }

bool IsColorDeivce(FilterJob& job) { return job.ppd.AttrIs("ColorDevice", "True"); }

bool getDefaultColorMode(FilterJob& job) {
  ppd_file_t* ppd = job.ppd.Get();
  if (ppd == nullptr) return false;
  const ppd_option_t* option = ppdFindOption(ppd, "QZColorMode");
  return option != nullptr && strcmp(option->defchoice, "Color") == 0;
}

ColorModeLine ColorModeLineForJob(FilterJob& job) {
  const std::string_view mode = job.psoptioncomment.colorMode.view();
  if (mode == "Color") return ColorModeLine::Color;
  if (mode == "Black") return ColorModeLine::Grayscale;
  if (!mode.empty()) {
    ppd_file_t* ppd = job.ppd.Get();
    const bool defined = ppd != nullptr && ppdFindOption(ppd, "QZColorMode") != nullptr;
    return defined ? ColorModeLine::None : ColorModeLine::Grayscale;
  }
  return IsColorDeivce(job) && getDefaultColorMode(job) ? ColorModeLine::Color : ColorModeLine::Grayscale;
}

void OutputXPJLCommandForTonerSaver(FilterJob& job) {
  const PsOptionComment& r = job.psoptioncomment;
  const std::string_view saver = r.tonerSaver.view();
  if (saver.empty()) return;
  if (saver == kTonerSaverUserInput) {
    int32_t rate = 0;
    if (!ReadCustomRate(r.tonerReductionRate.view(), rate)) return;
    if (rate > 0) {
      char line[64];
      snprintf(line, sizeof line, "@PJL SET REDUCTIONRATE=%d\n", rate);
      OutputPrinterLine(job, "@PJL SET ECONOMODE=ON\n");
      OutputPrinterLine(job, line);
    } else {
      OutputPrinterLine(job, "@PJL SET ECONOMODE=OFF\n");
      OutputPrinterLine(job, "@PJL SET REDUCTIONRATE=0\n");
    }
    return;
  }
  for (const TonerSaverChoice& c : kTonerSaverChoices) {
    if (saver == c.value) OutputPrinterLine(job, c.line);
  }
  OutputPrinterLine(job, "@PJL SET REDUCTIONRATE=0\n");
}

void OutputXPJLCommandOthers(FilterJob& job) {
  OutputLineWeight(job, job.psoptioncomment.lineWeight.view());
  switch (ColorModeLineForJob(job)) {
    case ColorModeLine::Color: OutputPrinterLine(job, "@PJL SET RENDERMODE=COLOR\n"); break;
    case ColorModeLine::Grayscale: OutputPrinterLine(job, "@PJL SET RENDERMODE=GRAYSCALE\n"); break;
    case ColorModeLine::None: break;
  }
}

}  // namespace kq
