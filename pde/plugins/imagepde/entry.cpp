// The image options plug-in's only exported symbol.
#include "image_panel.h"

KQ_PDE_DEFINE_PLUGIN_ENTRY(kq::pde::imagepde::ImageOptionsPDEPluginkvq27)
