/*
 * Keeps one process-wide diagnostic stream in an atomic pointer, falling back to standard error,
 * and writes each formatted line there with an immediate flush.
 */
#include "common/credential/diagnostics.h"

#include <atomic>
#include <cstdarg>

namespace kq::credential {
namespace {
std::atomic<FILE*> g_stream{nullptr};
}  // namespace

void SetDiagnosticStream(FILE* stream) { g_stream.store(stream); }

FILE* DiagnosticStream() {
  FILE* s = g_stream.load();
  return s != nullptr ? s : stderr;
}

void Diag(const char* format, ...) {
  FILE* s = DiagnosticStream();
  va_list ap;
  va_start(ap, format);
  vfprintf(s, format, ap);
  va_end(ap);
  fflush(s);
}

}  // namespace kq::credential
