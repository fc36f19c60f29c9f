// The skeleton plug-in's only exported symbol.
#include "skeleton_panel.h"

KQ_PDE_DEFINE_PLUGIN_ENTRY(kq::pde::skeletonpde::SkeletonPDEPluginkvq27)
