// The baseline of the dialog benchmark: what any libcups print dialog does
// at least, open the PPD, mark its defaults and check the conflicts once.
#include <cups/ppd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: open_ppd FILE.ppd\n");
    return 2;
  }
  ppd_file_t* ppd = ppdOpenFile(argv[1]);
  if (ppd == nullptr) return 2;
  ppdMarkDefaults(ppd);
  const int conflicts = ppdConflicts(ppd);
  printf("%d\n", conflicts);
  ppdClose(ppd);
  return 0;
}
