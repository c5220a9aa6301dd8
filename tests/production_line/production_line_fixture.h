#pragma once
// The production-line screens over a fresh demo database, attached through the host's connection,
// with the lookup dialogs and the scripted dialog service.

#include "forms/lookup_dialogs.h"
#include "frame/frame_fixture.h"

#include <QString>

#include <ostream>

// Texts read as text in the failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace velta::production_line::test {

using velta::test::execOn;
using velta::test::scalarOn;

class ProductionLineTest : public velta::test::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        velta::forms::registerScreens();
        sync();
    }
};

}  // namespace velta::production_line::test
