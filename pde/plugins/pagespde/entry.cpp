// The special pages plug-in's only exported symbol.
#include "pages_panel.h"

KQ_PDE_DEFINE_PLUGIN_ENTRY(kq::pde::pagespde::SpecialPagesPDEPluginkvq27)
