// Writes a DSC-conforming PostScript document of about the asked size for the
// throughput benchmark: header comments, a prolog defining the bp/ep page
// procedures, a setup with feature comments, then pages until the size is
// reached, each with page comments, bp ... ep and some text and paths.
//
//   make_document OUTPUT MEBIBYTES
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Lines are built from these words, picked by (seed >> 8) % kWordCount.
const char* const kWords[] = {"Lorem", "ipsum", "dolor", "sit", "amet,", "consectetur", "adipiscing", "elit,",
                              "sed", "do", "eiusmod", "tempor", "incididunt", "ut", "labore", "et", "dolore",
                              "magna", "aliqua."};
constexpr int kWordCount = sizeof kWords / sizeof kWords[0];
// At 15 points per line the text runs from y = 780 down to 780 - 47 * 15 = 75.
constexpr int kLinesPerPage = 48;

void Header(FILE* f) {
  // Pages is deferred to the trailer because the count is only known after the loop; bp saves the
  // VM state and ep restores it before showpage, so no page leaks state into the next.
  fputs("%!PS-Adobe-3.0\n"
        "%%Title: Throughput benchmark\n"
        "%%Creator: kq bench/make_document\n"
        "%%Pages: (atend)\n"
        "%%BoundingBox: 0 0 595 842\n"
        "%%DocumentMedia: A4 595 842 0 () ()\n"
        "%%EndComments\n"
        "%%BeginProlog\n"
        "/pgsave 0 def\n"
        "/bp { /pgsave save store } bind def\n"
        "/ep { pgsave restore showpage } bind def\n"
        "/F { findfont exch scalefont setfont } bind def\n"
        "/L { moveto show } bind def\n"
        "/R { newpath moveto lineto lineto lineto closepath stroke } bind def\n"
        "%%EndProlog\n"
        "%%BeginSetup\n"
        "%%BeginFeature: *PageSize A4\n"
        "<</PageSize[595 842]/ImagingBBox null>>setpagedevice\n"
        "%%EndFeature\n"
        "%%BeginFeature: *QZOutputMode 600x600\n"
        "<</HWResolution[600 600]>>setpagedevice\n"
        "%%EndFeature\n"
        "%%EndSetup\n",
        f);
}

void Page(FILE* f, long page) {
  fprintf(f, "%%%%Page: %ld %ld\n%%%%BeginPageSetup\nbp\n%%%%EndPageSetup\n", page, page);
  fputs("10 /Helvetica F\n", f);
  // The seed depends only on the page number, so the same size always gives the same file.
  unsigned seed = static_cast<unsigned>(page) * 2654435761u;
  for (int line = 0; line < kLinesPerPage; ++line) {
    std::string text;
    // The word count, 6 to 12, uses the seed before the inner loop advances it.
    const int words = 6 + static_cast<int>(seed % 7);
    for (int w = 0; w < words; ++w) {
      seed = seed * 1103515245u + 12345u;
      if (w > 0) text += ' ';
      text += kWords[(seed >> 8) % kWordCount];
    }
    fprintf(f, "(%s) 72 %d L\n", text.c_str(), 780 - line * 15);
    if (line % 8 == 7) {
      fprintf(f, "%d %d %d %d %d %d %d %d R\n", 60, 790 - line * 15, 540, 790 - line * 15, 540, 776 - line * 15,
              60, 776 - line * 15);
    }
  }
  fputs("ep\n", f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s OUTPUT MEBIBYTES\n", argv[0]);
    return 2;
  }
  FILE* f = fopen(argv[1], "wb");
  if (f == nullptr) {
    perror(argv[1]);
    return 1;
  }
  // For 2 this is 2097152 bytes; the size is checked before each page, so the file can end up to
  // one page longer.
  const long target = atol(argv[2]) * 1024L * 1024L;
  Header(f);
  long page = 0;
  while (ftell(f) < target) Page(f, ++page);
  fprintf(f, "%%%%Trailer\n%%%%Pages: %ld\n%%%%EOF\n", page);
  if (fclose(f) != 0) return 1;
  // Only the page count goes to standard output, for the caller to read.
  printf("%ld\n", page);
  return 0;
}
