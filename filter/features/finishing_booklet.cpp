// Booklet attributes: page direction, binding side and division.
#include <array>
#include <cstring>

#include "filter/features/finishing.h"
#include "filter/features/job_identity.h"
#include "filter/output/write_helpers.h"
#include "filter/record/filter_job.h"
#include "filter/ticket/ticket.h"

namespace kq {
namespace {

constexpr const char* kPortrait = "@PJL SET JOBATTR=\"@DIND=PORTRAIT\"\n";
constexpr const char* kLandscape = "@PJL SET JOBATTR=\"@DIND=LANDSCAPE\"\n";

// The direction line: the orientation codes that mean landscape depend on
// whether the sheet holds two or six pages.
const char* DirectionLine(const BookletSettings& s) {
  if (s.numberUp.empty()) return kPortrait;
  const std::string numberUp(s.numberUp);
  const int32_t n = ParseTicketInteger(numberUp.c_str());
  const int32_t o = s.orientation;
  const bool landscape = (n == 2 || n == 6) ? (o == 1 || o == 6) : (o == 4 || o == 5);
  return landscape ? kLandscape : kPortrait;
}

bool HasText(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

void WriteBookletAttributes(Output& output, const BookletSettings& s) {
  KQfputs(output, DirectionLine(s), output.out);
  if (s.signature.empty()) return;
  if (s.signature == "None") {
    KQfputs(output, "@PJL SET JOBATTR=\"@DIBB=OFF\"\n", output.out);
    KQfputs(output, "@PJL SET JOBATTR=\"@DIBK=OFF\"\n", output.out);
    return;
  }
  if (HasText(s.signature, "Left")) {
    KQfputs(output, "@PJL SET JOBATTR=\"@DIBB=LEFT\"\n", output.out);
  } else if (HasText(s.signature, "Right")) {
    KQfputs(output, "@PJL SET JOBATTR=\"@DIBB=RIGHT\"\n", output.out);
  }
  const bool divided = !s.signatureVolume.empty() && s.signatureVolume != "None";
  KQfputs(output, divided ? "@PJL SET JOBATTR=\"@DIBK=MANUALDIVIDE\"\n" : "@PJL SET JOBATTR=\"@DIBK=NONEDIVIDE\"\n",
          output.out);
}

void OutputXPJLCommandforBooklet(FilterJob& job) {
  if (!job.utf8Mode) return;
  // From the job option snapshot, read earlier in the fixed order.
  const PsOptionComment& r = job.psoptioncomment;
  WriteBookletAttributes(job.output, {r.numberUp.view(), r.orientation, r.signature.view(), r.signatureVolume.view()});
}

}  // namespace kq
