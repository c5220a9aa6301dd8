#include "production_line/register_screens.h"

namespace velta::production_line {

void registerScreens() {
    // The register joins the frame's screens here once its view is built; until then opening
    // "LinhaProducao" says that the screen is not available yet.
}

}  // namespace velta::production_line
