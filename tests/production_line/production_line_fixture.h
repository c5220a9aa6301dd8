#pragma once
// The production-line screens over a fresh demo database, attached through the host's connection,
// with the lookup dialogs and the scripted dialog service.

#include "forms/lookup_dialogs.h"
#include "frame/frame_fixture.h"

#include <QString>

#include <ostream>
#include <vector>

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
    // The message boxes and standard dialogs shown so far (not the modal screens), in order.
    std::vector<velta::test::DialogRecord> messages() const {
        std::vector<velta::test::DialogRecord> out;
        for (const velta::test::DialogRecord& r : script->records) {
            if (r.kind != velta::test::DialogRecord::Kind::Modal) {
                out.push_back(r);
            }
        }
        return out;
    }
};

}  // namespace velta::production_line::test
