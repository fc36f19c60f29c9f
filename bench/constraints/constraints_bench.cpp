// Constraint engine benchmark.
//
//   constraints_bench generate OUT.ppd [OPTIONS [CONSTRAINTS]]
//     writes a large PPD: OPTIONS options (default 300) in groups of 50, each
//     with "None" and 3 to 7 further choices, and CONSTRAINTS UIConstraints
//     lines (default 5000) written in pairs, one line each way, cycling
//     through the four forms (no choices, first choice only, second choice
//     only, both choices).
//
//   constraints_bench run PPD [ROUNDS]
//     marks a fixed set of choices, then answers "is this choice conflicted?"
//     for every choice of every option in two ways and prints both times:
//       map:     build the extended constraint map for all options, then one
//                IsPPDChoiceConflicted lookup per choice;
//       libcups: per choice, mark it, re-run ppdConflicts, read the option's
//                conflicted flag, and put the previous choice back.
//     The best of ROUNDS runs (default 3) is reported for each.
#include <cups/ppd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "pde/framework/ppd/xppd.h"

namespace {

using Clock = std::chrono::steady_clock;

// Small deterministic generator so every run makes the same PPD.
struct Lcg {
  uint64_t state = 0x2545F4914F6CDD1DULL;
  uint32_t Next(uint32_t bound) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>((state >> 33) % bound);
  }
};

int Generate(const char* path, int numOptions, int numConstraints) {
  FILE* out = fopen(path, "w");
  if (out == nullptr) {
    perror(path);
    return 1;
  }
  fprintf(out,
          "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
          "*LanguageEncoding: ISOLatin1\n*PCFileName: \"BENCH.PPD\"\n*Manufacturer: \"QZ\"\n"
          "*Product: \"(QZ Bench)\"\n*ModelName: \"QZ Bench\"\n*ShortNickName: \"QZ Bench\"\n"
          "*NickName: \"QZ Bench\"\n*PSVersion: \"(3010.000) 0\"\n*%% Last Edit Date: Jan 1 2024\n"
          "*QZXFeaturesSettings: \"Default02\"\n\n");
  Lcg rng;
  std::vector<int> choices(static_cast<size_t>(numOptions));
  for (int o = 0; o < numOptions; ++o) {
    if (o % 50 == 0) fprintf(out, "*OpenGroup: G%d/Group %d\n", o / 50, o / 50);
    choices[o] = 4 + static_cast<int>(rng.Next(5));
    fprintf(out, "*OpenUI *QZOpt%03d/Option %d: PickOne\n*DefaultQZOpt%03d: None\n", o, o, o);
    fprintf(out, "*QZOpt%03d None/None: \"\"\n", o);
    for (int c = 1; c < choices[o]; ++c) fprintf(out, "*QZOpt%03d C%d/Choice %d: \"\"\n", o, c, c);
    fprintf(out, "*CloseUI: *QZOpt%03d\n", o);
    if (o % 50 == 49 || o == numOptions - 1) fprintf(out, "*CloseGroup: G%d\n\n", o / 50);
  }
  for (int i = 0; i < numConstraints / 2; ++i) {
    const int a = static_cast<int>(rng.Next(static_cast<uint32_t>(numOptions)));
    int b = static_cast<int>(rng.Next(static_cast<uint32_t>(numOptions - 1)));
    if (b >= a) ++b;
    const int ca = 1 + static_cast<int>(rng.Next(static_cast<uint32_t>(choices[a] - 1)));
    const int cb = 1 + static_cast<int>(rng.Next(static_cast<uint32_t>(choices[b] - 1)));
    char sa[16] = "", sb[16] = "";
    const int form = i % 4;
    if (form == 1 || form == 3) snprintf(sa, sizeof sa, " C%d", ca);
    if (form == 2 || form == 3) snprintf(sb, sizeof sb, " C%d", cb);
    fprintf(out, "*UIConstraints: *QZOpt%03d%s *QZOpt%03d%s\n", a, sa, b, sb);
    fprintf(out, "*UIConstraints: *QZOpt%03d%s *QZOpt%03d%s\n", b, sb, a, sa);
  }
  fclose(out);
  return 0;
}

// Every option of the PPD, in file order.
std::vector<ppd_option_t*> Options(ppd_file_t* ppd) {
  std::vector<ppd_option_t*> out;
  for (int g = 0; g < ppd->num_groups; ++g) {
    for (int o = 0; o < ppd->groups[g].num_options; ++o) out.push_back(&ppd->groups[g].options[o]);
  }
  return out;
}

// The starting state: defaults, then the first active choice of every
// seventh option.
void MarkStart(ppd_file_t* ppd, const std::vector<ppd_option_t*>& options) {
  ppdMarkDefaults(ppd);
  for (size_t i = 0; i < options.size(); i += 7) {
    if (options[i]->num_choices > 1) ppdMarkOption(ppd, options[i]->keyword, options[i]->choices[1].choice);
  }
}

struct Result {
  double seconds;
  long conflicted;
  size_t entries;
};

Result RunMap(ppd_file_t* ppd, const std::vector<ppd_option_t*>& options) {
  const auto t0 = Clock::now();
  kq::pde::PPDKeywordList keywords;
  for (ppd_option_t* o : options) keywords.emplace_back(o->keyword);
  kq::pde::XPPDMap map(kq::pde::kXPPDBucketHint);
  kq::pde::xSetxppd(ppd, &map, keywords);
  long conflicted = 0;
  for (ppd_option_t* o : options) {
    for (int c = 0; c < o->num_choices; ++c) {
      if (kq::pde::IsPPDChoiceConflicted(ppd, &map, o->keyword, o->choices[c].choice)) ++conflicted;
    }
  }
  const auto t1 = Clock::now();
  return {std::chrono::duration<double>(t1 - t0).count(), conflicted, map.size()};
}

Result RunCups(ppd_file_t* ppd, const std::vector<ppd_option_t*>& options) {
  const auto t0 = Clock::now();
  long conflicted = 0;
  for (ppd_option_t* o : options) {
    ppd_choice_t* previous = ppdFindMarkedChoice(ppd, o->keyword);
    const std::string before = previous != nullptr ? previous->choice : "";
    for (int c = 0; c < o->num_choices; ++c) {
      ppdMarkOption(ppd, o->keyword, o->choices[c].choice);
      ppdConflicts(ppd);
      if (o->conflicted) ++conflicted;
    }
    if (!before.empty()) ppdMarkOption(ppd, o->keyword, before.c_str());
  }
  const auto t1 = Clock::now();
  return {std::chrono::duration<double>(t1 - t0).count(), conflicted, 0};
}

int Run(const char* path, int rounds) {
  ppd_file_t* ppd = ppdOpenFile(path);
  if (ppd == nullptr) {
    int line = 0;
    const ppd_status_t status = ppdLastError(&line);
    fprintf(stderr, "%s: %s on line %d\n", path, ppdErrorString(status), line);
    return 1;
  }
  const std::vector<ppd_option_t*> options = Options(ppd);
  long choices = 0;
  for (ppd_option_t* o : options) choices += o->num_choices;
  printf("PPD: %zu options, %ld choices, %d constraints\n", options.size(), choices, ppd->num_consts);

  Result bestMap{1e30, 0, 0}, bestCups{1e30, 0, 0};
  for (int r = 0; r < rounds; ++r) {
    MarkStart(ppd, options);
    const Result m = RunMap(ppd, options);
    if (m.seconds < bestMap.seconds) bestMap = m;
    MarkStart(ppd, options);
    const Result c = RunCups(ppd, options);
    if (c.seconds < bestCups.seconds) bestCups = c;
  }
  printf("map:     %.6f s  (build %zu entries + %ld lookups; %ld choices conflicted)\n", bestMap.seconds,
         bestMap.entries, choices, bestMap.conflicted);
  printf("libcups: %.6f s  (%ld x ppdConflicts; %ld choices conflicted)\n", bestCups.seconds, choices,
         bestCups.conflicted);
  printf("ratio:   libcups / map = %.1f\n", bestCups.seconds / bestMap.seconds);
  if (bestMap.conflicted != bestCups.conflicted) printf("note:    the two counts differ\n");
  ppdClose(ppd);
  return bestMap.seconds < bestCups.seconds ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && strcmp(argv[1], "generate") == 0) {
    const int options = argc > 3 ? atoi(argv[3]) : 300;
    const int constraints = argc > 4 ? atoi(argv[4]) : 5000;
    if (options < 2 || constraints < 0) {
      fprintf(stderr, "generate: need at least 2 options\n");
      return 1;
    }
    return Generate(argv[2], options, constraints);
  }
  if (argc >= 3 && strcmp(argv[1], "run") == 0) {
    const int rounds = argc > 3 ? atoi(argv[3]) : 3;
    return Run(argv[2], rounds > 0 ? rounds : 1);
  }
  fprintf(stderr, "usage: %s generate OUT.ppd [OPTIONS [CONSTRAINTS]] | run PPD [ROUNDS]\n", argv[0]);
  return 1;
}
