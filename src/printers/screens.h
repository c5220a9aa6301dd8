#pragma once
// The printers subsystem's screens, registered with the frame by the composition root:
// "Impressoras" (no arguments).

namespace velta::printers {

inline constexpr const char* kImpressorasScreenId = "Impressoras";

void registerScreens();

}  // namespace velta::printers
