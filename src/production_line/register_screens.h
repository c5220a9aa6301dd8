#pragma once
// What the production-line configuration offers the composition root.

namespace velta::production_line {

// Registers the production-line register (screen "LinhaProducao") with the frame.
void registerScreens();

}  // namespace velta::production_line
