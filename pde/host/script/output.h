// What pde-host prints: the offered panels, the options line of a printed
// job, or the result document.
#pragma once
#include <cstdio>

#include "pde/host/session/dialog_session.h"

namespace kq::pde::script {

// One line per offered panel, in print order: kind, name and plug-in,
// separated by tabs.
void PrintPanelList(const host::DialogSession& session, FILE* out);

// The options line when the job was printed (nothing otherwise); every key
// that one line cannot carry is named on `err`.
void PrintOptionsLine(const host::DialogSession& session, FILE* out, FILE* err);

// The result document: printed, options, ppd, panels, events.
void PrintResultDocument(const host::DialogSession& session, FILE* out, FILE* err);

}  // namespace kq::pde::script
