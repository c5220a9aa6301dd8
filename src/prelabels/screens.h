#pragma once
// The pre-label subsystem's screens as the frame knows them (screen_registry.h): "PreEtiqueta",
// the pre-label screen of a line. The composition root calls registerScreens() once.

namespace velta::prelabels {

void registerScreens();

}  // namespace velta::prelabels
