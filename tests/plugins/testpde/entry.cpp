// The test plug-in's only exported symbol.
#include "test_panel.h"

KQ_PDE_DEFINE_PLUGIN_ENTRY(kq::pde::testpde::TestPDEPluginkvq27)
