#pragma once
// What the label engine's tests share: a QCoreApplication whose thread is the GUI thread
// (the test's main thread, which waits with an event loop), a test database with the
// "Data_Base" connection the host would hand over, an in-process fake printer, the
// operator messages as the frame would receive them, and settings with no confirmation
// pause and a short printer bound.

#include "data/database.h"
#include "fake_printer.h"
#include "labels/etiqueta.h"
#include "support/test_database.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velta::labels::test {

// Printer bound of the tests' settings file.
inline constexpr int kPrinterTimeoutMs = 1500;
// The workstation name the tests run as (environment ClientName).
inline constexpr const char* kEstacao = "ESTACAO_TESTE";

struct Message {
    QString text;
    int fontSize;
    bool errorSound;
};

// Runs the GUI thread's events until pred() holds or the time is up.
bool waitUntil(const std::function<bool()>& pred,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

// A printer port that takes no connection and never reads: a loopback socket listening with a
// small receive buffer, so a large program fills it. Closed with the object or by fechar().
class PortaQueNuncaLe {
  public:
    PortaQueNuncaLe();
    ~PortaQueNuncaLe() { fechar(); }
    PortaQueNuncaLe(const PortaQueNuncaLe&) = delete;
    PortaQueNuncaLe& operator=(const PortaQueNuncaLe&) = delete;
    bool aberta() const { return fd_ >= 0; }
    QString porta() const;  // "socket://127.0.0.1:<port>"
    void fechar();

  private:
    int fd_ = -1;
    unsigned short port_ = 0;
};

class LabelsTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A template layout whose data query and 203 dpi template are given; returns its id.
    int addLayout(const std::string& sql, const std::string& template203,
                  const std::string& template300 = "x", int novoLayout = 1);
    // A record-and-field layout (line mode) of one line "^XA^FD<box number>^FS^XZ", its record
    // keyed `registro`; returns its id.
    int addLayoutLinha(int registro);
    // A request that prints layout `id` to the fake printer, as the pre-label screens fill
    // it: printing switched on, port, layout, language, company, one label, a box number.
    velta::labels::TEtiqueta pedido(int layoutId) const;
    // A box-creating request of that layout: line 1, product 6, 12.345 kg in 5 pieces, produced
    // 2026-03-09 14:30, valid to 2026-04-09 10:00.
    velta::labels::TEtiqueta pedidoCaixa(int layoutId) const;
    QString printerPort() const;
    // Connections the fake printer has seen, waited for.
    std::vector<velta::tools::FakePrinter::Connection> jobs(std::size_t atLeast);
    std::vector<Message> messages() const { return messages_; }
    std::string scalar(const std::string& sql) const { return db.scalar(sql); }

    velta::test::TestDatabase db;
    std::unique_ptr<velta::data::Database> dataBase;  // the host's connection, alias "Data_Base"
    velta::tools::FakePrinter printer;
    std::vector<Message> messages_;
    // Runs inside the message function (on the GUI thread) before it returns, like a
    // modal dialog the user closes later.
    std::function<void(const Message&)> onMessage;
    int nextLayoutId_ = 900;
};

// Runs a CUPS administration command (lpadmin, cupsreject, cupsdisable) on the private daemon.
// They live in /usr/sbin, which is not on an ordinary user's PATH.
int cupsAdmin(const QString& command, const QStringList& args);

// Folder of the private CUPS daemon's fake printers; empty when the cups fixture is absent.
std::string cupsDir();
// Waits until a job of the named CUPS fake printer ("zebra", "office") holds `marker`;
// returns that job's bytes ("" when none came).
std::string cupsJobWith(const std::string& printerName, const std::string& marker,
                        std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace velta::labels::test
