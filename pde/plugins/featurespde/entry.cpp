// The printing features plug-in's only exported symbol.
#include "features_panel.h"

KQ_PDE_DEFINE_PLUGIN_ENTRY(kq::pde::featurespde::PrintFeaturesPDEPluginkvq27)
