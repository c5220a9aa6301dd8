// The composition root offers the preview screen to every layer.

#include "frame/screen_registry.h"
#include "root/exports.h"

#include <gtest/gtest.h>

TEST(PreviewRegistration, TheLibraryRegistersThePreviewScreen) {
    EXPECT_FALSE(velta::frame::screenRegistered(QStringLiteral("VisualizarEtiqueta")));
    velta::registerLayers();
    EXPECT_TRUE(velta::frame::screenRegistered(QStringLiteral("VisualizarEtiqueta")));
}
