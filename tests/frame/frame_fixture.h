#pragma once
// A library attached to a fresh demo database through the host's own connection, with the
// scripted dialog service installed; torn down with LibExit.

#include "data/database.h"
#include "frame/library.h"
#include "support/scripted_dialogs.h"
#include "support/test_database.h"

#include <libpq-fe.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace velta::test {

class FrameTest : public DatabaseTest {
  protected:
    void SetUp() override {
        host = db.connect();
        script = std::make_shared<DialogScript>();
        velta::ui::DialogService::install(std::make_unique<ScriptedDialogs>(script));
    }
    void TearDown() override {
        velta::frame::LibExit();
        velta::ui::DialogService::install(nullptr);
        PQfinish(host);
    }
    // Session rows as the host writes them, then the hand-over.
    void sync(const std::string& rowsSql = {}) {
        if (!rowsSql.empty()) {
            execOn(host, rowsSql);
        }
        velta::frame::DBSync(host);
    }

    PGconn* host = nullptr;
    std::shared_ptr<DialogScript> script;
};

}  // namespace velta::test
