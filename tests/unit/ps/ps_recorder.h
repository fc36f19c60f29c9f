// Test hooks for the passes: each event and feature comment is recorded and
// leaves a visible marker in the stream it was given, so expected outputs
// show where insertions land. One event can be chosen to cancel the job.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "filter/record/filter_job.h"
#include "filter/output/signals.h"
#include "filter/output/write_helpers.h"
#include "filter/ps/ps_engine.h"

namespace kq::test {

struct Recorder {
  static inline std::vector<std::string> seen;
  static inline std::vector<std::string> prologLines;
  static inline int cancelEvent = 0;
  static inline int cancelPage = 0;

  static void Reset() {
    seen.clear();
    prologLines.clear();
    cancelEvent = cancelPage = 0;
    CancelJob = 0;
  }
  // Writes "<event:page>" where the event is raised.
  static void OnEvent(FilterJob& job, int event, int page, FILE* stream) {
    const std::string mark = "<" + std::to_string(event) + ":" + std::to_string(page) + ">";
    seen.push_back(mark);
    KQfputs(job.output, mark.c_str(), stream);
    if (event == cancelEvent && page == cancelPage) CancelJob = 1;
  }
  // Writes "<F keyword choice>\n" to the printer stream.
  static void OnFeature(FilterJob& job, const char* keyword, const char* choice) {
    const std::string mark = std::string("<F ") + keyword + " " + choice + ">\n";
    seen.push_back(mark);
    KQfputs(job.output, mark.c_str(), job.output.out);
  }
  // Keeps the lines of the document's prolog.
  static void OnPrologLine(FilterJob&, std::string_view line) { prologLines.emplace_back(line); }
  // Every event may insert (the recorder writes a marker at each).
  static bool AtEveryEvent(const FilterJob&, int) { return true; }
  static PsPassConfig Hooks(size_t block = kPsReadBlock) {
    return PsPassConfig{OnEvent, OnFeature, block, OnPrologLine, AtEveryEvent};
  }
};

inline void NoEvent(FilterJob&, int, int, FILE*) {}
inline void NoFeature(FilterJob&, const char*, const char*) {}
inline void NoPrologLine(FilterJob&, std::string_view) {}
inline bool AtNoEvent(const FilterJob&, int) { return false; }
// Hooks that insert nothing, and say so: the document goes on in whole
// spans.
inline PsPassConfig QuietHooks(size_t block = kPsReadBlock) {
  return PsPassConfig{NoEvent, NoFeature, block, NoPrologLine, AtNoEvent};
}

}  // namespace kq::test
