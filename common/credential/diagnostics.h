// Where the credential library writes its one-line failure reports. Lines
// carry codes only: never a password, a key or any other secret.
#pragma once
#include <cstdio>

namespace kq::credential {

// Sends later diagnostics to `stream` (standard error when nullptr).
void SetDiagnosticStream(FILE* stream);

// The stream diagnostics currently go to.
FILE* DiagnosticStream();

// Writes one formatted diagnostic and flushes it.
void Diag(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace kq::credential
