/*
 * Runs the jobfilter executable in a forked child with an argument list and environment built from
 * a case, sending its standard output and error to files in a fresh temporary directory, and
 * returns both with the exit status. RunFilter writes the document into a work directory, sets PPD
 * and TMPDIR, and hands the document over either as the seventh argument or on standard input;
 * RunFilterArgs passes arguments unchanged with standard input from /dev/null. Expected reads a
 * golden file and decodes it with Unescape, while Printable re-encodes raw bytes, so tests compare
 * both through the same readable form. Each temporary directory is removed with rm -rf once its
 * run is read.
 */
#include "tests/streams/harness.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

// The process environment that ChildEnv copies from.
extern char** environ;

namespace kq::test {
namespace {

// Reads in binary mode so carriage returns and NUL bytes survive exactly.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::string& path, const std::string& data) {
  std::ofstream out(path, std::ios::binary);
  out << data;
}

// The child's environment: ours without the variables the filter reads,
// then the case's own.
std::vector<std::string> ChildEnv(const std::map<std::string, std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string_view v(*e);
    // Drops inherited PPD, TMPDIR and every KQ_ variable so only the case decides them; for
    // example, a KQ_HOSTNAME in the developer's shell cannot change the output.
    if (v.starts_with("PPD=") || v.starts_with("TMPDIR=") || v.starts_with("KQ_")) continue;
    env.emplace_back(v);
  }
  for (const auto& [k, v] : extra) env.push_back(k + "=" + v);
  return env;
}

StreamRun Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                const std::string& stdinPath) {
  const std::string dir = MakeTempDir();
  const std::string outPath = dir + "/out", errPath = dir + "/err";
  // The pointers refer into `argv` and `env`, which live until execve. Both arrays are
  // null-terminated as execve requires, and they are built before fork so the child only opens,
  // duplicates and execs.
  std::vector<char*> cargv, cenv;
  for (const auto& a : argv) cargv.push_back(const_cast<char*>(a.c_str()));
  cargv.push_back(nullptr);
  for (const auto& e : env) cenv.push_back(const_cast<char*>(e.c_str()));
  cenv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open(stdinPath.c_str(), O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Exit code 126 means a redirection file could not be opened; 127 means execve returned. _exit
    // avoids flushing stdio buffers copied from the parent.
    if (in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    execve(JOBFILTER_PATH, cargv.data(), cenv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  StreamRun run;
  run.out = ReadFile(outPath);
  run.err = ReadFile(errPath);
  // A normal exit yields its code. A death by signal yields 128 plus the signal number, for
  // example 139 for signal 11.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // The path comes from mkdtemp's template and holds no quote, so single quotes suffice. A failed
  // removal is ignored.
  std::string cmd = "rm -rf '" + dir + "'";
  if (system(cmd.c_str()) != 0) { /* best effort */ }
  return run;
}

}  // namespace

// mkdtemp fills in the XXXXXX in place and creates the directory with owner-only access; a failure
// throws instead of returning a path.
std::string MakeTempDir() {
  char tmpl[] = "/tmp/kqtest.XXXXXX";
  if (mkdtemp(tmpl) == nullptr) throw std::runtime_error("mkdtemp failed");
  return tmpl;
}

// KQ_SOURCE_DIR is a macro supplied at build time.
std::string SourcePath(const std::string& relative) { return std::string(KQ_SOURCE_DIR) + "/" + relative; }

StreamRun RunFilter(const StreamCase& c, const std::string& tmpDir) {
  const std::string work = MakeTempDir();
  const std::string docPath = work + "/document.ps";
  WriteFile(docPath, c.document);
  std::map<std::string, std::string> env = c.env;
  // An empty `ppd` leaves PPD out entirely; because ChildEnv also strips any inherited PPD, the
  // filter then sees none.
  if (!c.ppd.empty()) env["PPD"] = c.ppd;
  // By default TMPDIR is the work directory, so files the filter leaves behind are deleted with
  // it.
  env["TMPDIR"] = tmpDir.empty() ? work : tmpDir;
  std::vector<std::string> argv = {"kq-queue", c.jobId, c.user, c.title, c.copies, c.options};
  // Stdin mode gives six arguments and feeds the document file as standard input; otherwise the
  // path is the seventh argument and standard input is /dev/null.
  if (!c.documentOnStdin) argv.push_back(docPath);
  StreamRun run = Spawn(argv, ChildEnv(env), c.documentOnStdin ? docPath : "/dev/null");
  std::string cmd = "rm -rf '" + work + "'";
  if (system(cmd.c_str()) != 0) { /* best effort */ }
  return run;
}

StreamRun RunFilterArgs(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env) {
  return Spawn(argv, ChildEnv(env), "/dev/null");
}

// Example: the text "#| note\nA\\x41\n\\e" decodes to "AA" followed by ESC. The comment line is
// skipped, "\\x41" becomes 'A', the literal newline is dropped and "\\e" becomes byte 0x1B.
std::string Unescape(std::string_view text) {
  std::string out;
  size_t i = 0;
  const auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  while (i < text.size()) {
    // "#|" counts as a comment only at the start of the text or right after a newline; anywhere
    // else it is kept as data.
    if ((i == 0 || text[i - 1] == '\n') && text.substr(i, 2) == "#|") {
      const size_t nl = text.find('\n', i);
      i = nl == std::string_view::npos ? text.size() : nl + 1;
      continue;
    }
    const char c = text[i++];
    // Literal line breaks carry no bytes, so a newline in the expected stream must be written as
    // \n.
    if (c == '\n') continue;
    // A backslash that ends the text is kept as a plain byte.
    if (c != '\\' || i >= text.size()) {
      out += c;
      continue;
    }
    const char e = text[i++];
    switch (e) {
      case 'e': out += '\x1b'; break;
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case '0': out += '\0'; break;
      case '\\': out += '\\'; break;
      case 'x':
        // Exactly two hex digits are required. Anything else, or an unknown escape, throws, so a
        // typo in a golden file fails the test loudly.
        if (i + 1 < text.size() && hex(text[i]) >= 0 && hex(text[i + 1]) >= 0) {
          out += static_cast<char>(hex(text[i]) * 16 + hex(text[i + 1]));
          i += 2;
          break;
        }
        throw std::runtime_error("bad \\x escape in expected text");
      default:
        throw std::runtime_error(std::string("unknown escape \\") + e);
    }
  }
  return out;
}

std::string Expected(const std::string& name) {
  const std::string path = SourcePath("tests/streams/expected/" + name);
  std::ifstream in(path, std::ios::binary);
  // A missing golden file throws rather than comparing against an empty string.
  if (!in) throw std::runtime_error("missing expected file " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return Unescape(s.str());
}

// Each newline becomes "\\n" followed by a real line break, so failure diffs break lines where the
// stream does. Other control and high bytes become \xHH, for example 0x07 becomes "\x07". Eight
// bytes of buffer hold the four characters plus the terminator.
std::string Printable(std::string_view bytes) {
  std::string out;
  char buf[8];
  for (unsigned char c : bytes) {
    if (c == '\n') out += "\\n\n";
    else if (c == '\r') out += "\\r";
    else if (c == 0x1B) out += "\\e";
    else if (c == '\\') out += "\\\\";
    else if (c < 0x20 || c >= 0x7F) {
      snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else out += static_cast<char>(c);
  }
  return out;
}

}  // namespace kq::test
