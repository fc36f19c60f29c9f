// The watermark plug-in's only exported symbol.
#include "watermark_panel.h"

KQ_PDE_DEFINE_PLUGIN_ENTRY(kq::pde::watermarkpde::WatermarkPDEPlugInkvq27)
