#pragma once
// The composition root: the one place that knows every layer. exports.cpp holds it and the
// library's C entry points.

namespace velta {

// Registers every layer's screens and parts in the library's life with the frame
// (screen_registry.h). Runs once; the entry points call it before anything else.
void registerLayers();

}  // namespace velta
