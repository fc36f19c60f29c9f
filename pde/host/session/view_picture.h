// A drawing surface as the host reports it: its cells as JSON, and its
// picture (black frame, white inside, cells with one-point black borders)
// as pixels, one pixel per point.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "pde/api/drawing.h"
#include "pde/platform/images.h"

namespace kq::pde::host {

// {"cells": [{"column", "row", "x", "y", "width", "height", "fill": [r, g, b]}, ...]}
nlohmann::json DrawingJson(const api::Drawing& drawing);

// The picture of `drawing`, rows from the top.
Image DrawingImage(const api::Drawing& drawing);

// Writes the picture of `drawing` as a PNG file at `path`; false when it
// cannot be encoded or written.
bool WriteDrawingPng(const api::Drawing& drawing, const std::string& path);

}  // namespace kq::pde::host
