#pragma once
// The pre-label screens in this process over a fresh demo database: the library started on
// the host's own connection (DBSync), a scripted dialog service, a fake network printer and
// a settings file without the confirmation pause.

#include "data/database.h"
#include "fake_printer.h"
#include "support/scripted_dialogs.h"
#include "support/test_database.h"

#include <libpq-fe.h>

#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace velta::prelabels {
class TF_PreEtiqueta;
}

namespace velta::prelabels::test {

using Clock = std::chrono::milliseconds;

// Processes events (label threads run their screen steps on this thread) until pred holds.
bool waitUntil(const std::function<bool()>& pred, Clock timeout = Clock(20000));

class PreLabelTest : public velta::test::DatabaseTest {
  protected:
    PreLabelTest();
    ~PreLabelTest() override;  // where the screens' type is complete
    void SetUp() override;
    void TearDown() override;

    // A pre-label screen created and shown as the export does (non-modal here, so the test
    // keeps driving it); destroyed by TearDown.
    TF_PreEtiqueta* openScreen();
    // Chooses the line with that key in the lookup box, as the user does.
    void chooseLine(TF_PreEtiqueta* f, int idLinha);
    // Destroys a screen openScreen made (the user closed a non-modal screen).
    void destroyScreen(TF_PreEtiqueta* f);
    // Statements on the host's own session (the session-private tables are per session).
    void execOnHost(const std::string& sql) const;
    std::string scalarOnHost(const std::string& sql) const;
    // The port of the fake printer.
    QString printerPort() const;

    // What the modal screens do when they are up, by object name ("F_PreEtiquetaProduto").
    std::map<QString, std::function<int(QWidget*)>> onModal;

    std::string scalar(const std::string& sql) const { return db.scalar(sql); }
    std::vector<std::string> programs() const;
    std::vector<QString> messages(velta::test::DialogRecord::Kind kind) const;
    std::vector<QString> errors;  // failures that reached the exception handler

    PGconn* host = nullptr;
    std::shared_ptr<velta::test::DialogScript> script;
    velta::tools::FakePrinter printer;
    QTemporaryDir workDir;  // the process's current folder ("PORT.INI")

  private:
    std::vector<std::unique_ptr<TF_PreEtiqueta>> screens_;
    QString previousDir_;
};

}  // namespace velta::prelabels::test
