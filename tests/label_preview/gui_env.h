#pragma once
// The application the renderer's fonts need: made before a test program's tests and gone before
// its statics. A test file registers it once:
//   [[maybe_unused]] ::testing::Environment* const kGui = ::testing::AddGlobalTestEnvironment(new GuiEnv);

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

namespace velta::test {

class GuiEnv : public ::testing::Environment {
  public:
    void SetUp() override {
        static int argc = 1;
        static char nome[] = "label_preview_test";
        static char* argv[] = {nome, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

  private:
    std::unique_ptr<QApplication> app_;
};

}  // namespace velta::test
