// Golden printer-stream harness: runs the real jobfilter program as the print
// system does (argv, PPD and TMPDIR in the environment, document as a file or
// on standard input) and compares the exact bytes it writes.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kq::test {

struct StreamCase {
  std::string ppd;                  // path of the PPD ("" leaves PPD unset)
  std::string jobId = "42";
  std::string user = "alice";
  std::string title = "Quarterly report";
  std::string copies = "1";
  std::string options;              // argument 5
  std::string document;             // document bytes
  bool documentOnStdin = false;     // six arguments instead of seven
  std::map<std::string, std::string> env;  // extra environment
};

struct StreamRun {
  std::string out;   // printer stream
  std::string err;   // log
  int status = -1;   // exit status, or 128+signal
};

// Runs jobfilter on the case. `tmpDir` becomes TMPDIR (a fresh directory is
// made when empty).
StreamRun RunFilter(const StreamCase& c, const std::string& tmpDir = "");

// Runs jobfilter with exactly these arguments (argv[0] included), stdin
// from /dev/null.
StreamRun RunFilterArgs(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env);

// Decodes the hand-written expected form: bytes as written, except that
// literal line breaks of the file are ignored and the escapes \e \r \n \t \0
// \\ and \xHH stand for their bytes. Lines starting with "#|" are comments.
std::string Unescape(std::string_view text);

// Reads tests/streams/expected/<name> and decodes it.
std::string Expected(const std::string& name);

// A path below the source tree.
std::string SourcePath(const std::string& relative);

// Lines of the frame every stream has.
inline const std::string kEnter = "@PJL ENTER LANGUAGE=POSTSCRIPT\n";
inline const std::string kTrailer = "\x1b%-12345X@PJL EOJ\n";

// The PPD fixture of the PostScript pass tests, normal or decomposition mode.
inline std::string PassPpd(bool decomposition) {
  return SourcePath(decomposition ? "tests/fixtures/ppd/ps_pass_decomposition.ppd"
                                  : "tests/fixtures/ppd/ps_pass_normal.ppd");
}

// Shows control bytes readably, for failure messages.
std::string Printable(std::string_view bytes);

// A new private directory under /tmp, removed by the caller.
std::string MakeTempDir();

}  // namespace kq::test
