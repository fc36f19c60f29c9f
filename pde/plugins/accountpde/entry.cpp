// The account plug-in's only exported symbol.
#include "plugin.h"

KQ_PDE_DEFINE_PLUGIN_ENTRY(kq::pde::accountpde::PrintAccountPDEPlugInkvq27)
