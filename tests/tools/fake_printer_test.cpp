// The fake printer against its programming guide, over real sockets: formats held in its one
// receive buffer while it cannot print and printed when that clears, whichever connection brought
// them; the host status following the copies as they print; "~JA"; the states that do not answer
// "~HS"; the states that change by themselves; and the program's folder, state file and printed log.

#include "fake_printer.h"
#include "labels/printer_status.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace velta::tools::test {
namespace {

using namespace std::chrono_literals;
using State = FakePrinter::State;
using Clock = std::chrono::steady_clock;

bool waitFor(const std::function<bool()>& pred, std::chrono::milliseconds limit = 10s) {
    const auto end = Clock::now() + limit;
    while (!pred()) {
        if (Clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// A client connection to the printer.
class Client {
  public:
    explicit Client(std::uint16_t port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(port);
        EXPECT_EQ(::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    }
    ~Client() { close(); }
    void send(const std::string& bytes) {
        EXPECT_EQ(::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    }
    // The answer to one "~HS", or none within the limit.
    std::optional<labels::HostStatus> status(std::chrono::milliseconds limit = 1000ms) {
        send("~HS");
        labels::HostStatusReader r;
        const auto end = Clock::now() + limit;
        while (Clock::now() < end) {
            pollfd p{fd_, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
            if (::poll(&p, 1, static_cast<int>(left.count()) + 1) <= 0) {
                break;
            }
            char buf[256];
            const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n <= 0) {
                break;
            }
            if (r.feed(buf, n) != labels::HostStatusReader::State::Incomplete) {
                break;
            }
        }
        if (r.state() != labels::HostStatusReader::State::Complete) {
            return std::nullopt;
        }
        return r.status();
    }
    void close() {
        if (fd_ >= 0) {
            ::shutdown(fd_, SHUT_WR);
            ::close(fd_);
            fd_ = -1;
        }
    }

  private:
    int fd_ = -1;
};

class FakePrinterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        printer.onPrinted = [this](const FakePrinter::Printed& p) {
            std::lock_guard lock(mutex);
            printed.push_back(p.format + " " + std::to_string(p.copy) + "/" + std::to_string(p.copies));
        };
    }
    std::vector<std::string> printedSoFar() {
        std::lock_guard lock(mutex);
        return printed;
    }
    FakePrinter printer;
    std::mutex mutex;
    std::vector<std::string> printed;
};

// Paused, out of paper or ribbon, with the head open or the buffer full: what arrives stays in the
// buffer, also after its connection closed, and prints, in order and each copy, once the condition
// clears; the guide's no-answer states do not answer "~HS".
TEST_F(FakePrinterTest, HeldFormatsPrintWhenTheConditionClearsAndOutliveTheirConnection) {
    struct Case {
        State state;
        bool answers;
    } cases[] = {
        {State::Paused, true},     {State::BufferFull, true}, {State::PaperOut, false},
        {State::RibbonOut, false}, {State::HeadOpen, false},
    };
    printer.start();
    std::size_t antes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(FakePrinter::stateName(c.state));
        printer.setState(c.state);
        {
            Client a(printer.port());
            a.send("^XA^FDa^FS^XZ^XA^PQ2^FDb^FS^XZ");
            const std::optional<labels::HostStatus> s = a.status(300ms);
            EXPECT_EQ(s.has_value(), c.answers);
            if (s) {
                EXPECT_EQ(s->formatsInBuffer, 2);
                EXPECT_FALSE(s->printedAll());
            }
        }  // the connection closes with its formats unprinted
        ASSERT_TRUE(waitFor([&] { return printer.settledConnectionCount() == antes + 1; }));
        ++antes;
        std::this_thread::sleep_for(150ms);
        EXPECT_EQ(printer.heldFormats(), 2u);
        EXPECT_TRUE(printedSoFar().empty());
        printer.setState(State::Ready);
        ASSERT_TRUE(waitFor([&] { return printer.heldFormats() == 0; }));
        EXPECT_EQ(printedSoFar(), (std::vector<std::string>{"^XA^FDa^FS^XZ 1/1", "^XA^PQ2^FDb^FS^XZ 1/2",
                                                            "^XA^PQ2^FDb^FS^XZ 2/2"}));
        std::lock_guard lock(mutex);
        printed.clear();
    }
    EXPECT_EQ(printer.printedFormats(), 10u);
    EXPECT_EQ(printer.printedLabels(), 15u);
}

// "eee" formats in the buffer, "h" a partial format and "uuuuuuuu" the labels remaining of the
// batch follow the copies as they print, one label every 300 ms.
TEST_F(FakePrinterTest, TheHostStatusFollowsTheCopiesAsTheyPrint) {
    printer.setLabelMs(300);
    printer.setState(State::Paused);
    printer.start();
    Client c(printer.port());
    c.send("^XA^PQ3^FDx^FS^XZ^XA^FDy^FS^XZ^XA^FDhalf");
    std::optional<labels::HostStatus> s = c.status();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->formatsInBuffer, 2);
    EXPECT_EQ(s->labelsRemaining, 0);
    EXPECT_TRUE(s->partialFormat);
    EXPECT_TRUE(s->paused);
    printer.setState(State::Ready);
    ASSERT_TRUE(waitFor([&] { return printer.printedLabels() == 1; }));
    s = c.status();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->formatsInBuffer, 1);  // the batch printing has left the buffer
    EXPECT_EQ(s->labelsRemaining, 2);
    ASSERT_TRUE(waitFor([&] { return printer.printedLabels() == 3; }));
    s = c.status();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->formatsInBuffer, 1);
    EXPECT_EQ(s->labelsRemaining, 0);
    c.send("^FS^XZ");
    ASSERT_TRUE(waitFor([&] { return printer.printedLabels() == 5; }));
    s = c.status();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->printedAll());
    EXPECT_EQ(printer.printedFormats(), 3u);
}

// "~JA" cancels the formats in the buffer and the batch printing (the data before it): nothing
// of them prints when the pause clears, a format after it does; it is no part of the program.
TEST_F(FakePrinterTest, CancelAllDropsWhatHasNotPrinted) {
    printer.setState(State::Paused);
    printer.start();
    {
        Client c(printer.port());
        c.send("^XA^PQ5^FDa^FS^XZ^XA^FDb^FS^XZ^XA^FDhalf~JA^XA^FDdepois^FS^XZ");
        const std::optional<labels::HostStatus> s = c.status();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->formatsInBuffer, 1);
        EXPECT_FALSE(s->partialFormat);
    }
    ASSERT_TRUE(printer.waitForConnections(1, 5s));
    EXPECT_EQ(printer.connections()[0].bytes, "^XA^PQ5^FDa^FS^XZ^XA^FDb^FS^XZ^XA^FDhalf^XA^FDdepois^FS^XZ");
    printer.setState(State::Ready);
    ASSERT_TRUE(waitFor([&] { return printer.heldFormats() == 0; }));
    EXPECT_EQ(printedSoFar(), std::vector<std::string>{"^XA^FDdepois^FS^XZ 1/1"});
}

// The states that change by themselves: out of paper after N labels (the rest held, no answer),
// paused as the next format arrives, and answering late only once a format came on the connection.
TEST_F(FakePrinterTest, StatesThatChangeAsThePrinterWorks) {
    printer.setSlowAnswerMs(600);
    printer.start();
    printer.setPaperOutAfter(2);
    {
        Client c(printer.port());
        c.send("^XA^FD1^FS^XZ^XA^FD2^FS^XZ^XA^FD3^FS^XZ^XA^FD4^FS^XZ");
        ASSERT_TRUE(waitFor([&] { return printer.state() == State::PaperOut; }));
        EXPECT_FALSE(c.status(300ms));
    }
    EXPECT_EQ(printer.printedLabels(), 2u);
    EXPECT_EQ(printer.heldFormats(), 2u);
    printer.setState(State::Ready);
    ASSERT_TRUE(waitFor([&] { return printer.printedLabels() == 4; }));

    printer.setState(State::AcceptsPauses);
    {
        Client c(printer.port());
        std::optional<labels::HostStatus> s = c.status();
        ASSERT_TRUE(s);
        EXPECT_FALSE(s->paused);
        c.send("^XA^FD5^FS^XZ");
        s = c.status();
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->paused);
        EXPECT_EQ(s->formatsInBuffer, 1);
    }
    EXPECT_EQ(printer.state(), State::Paused);
    printer.setState(State::Ready);
    ASSERT_TRUE(waitFor([&] { return printer.printedLabels() == 5; }));

    printer.setState(State::AnswersLate);
    Client c(printer.port());
    auto t0 = Clock::now();
    ASSERT_TRUE(c.status());
    EXPECT_LT(Clock::now() - t0, 400ms);  // before any format: at once
    c.send("^XA^FD6^FS^XZ");
    EXPECT_FALSE(c.status(300ms));  // after one: late...
    t0 = Clock::now();
    ASSERT_TRUE(c.status(2000ms));  // ...the late answer of the first query comes
    EXPECT_EQ(printer.printedLabels(), 6u);
}

TEST(FakePrinterStates, NamesAndTheLinesOfTheStateFile) {
    for (const char* n : {"ready", "paused", "accepts-then-pauses", "answers-late", "holding"}) {
        const auto s = FakePrinter::parseState(n);
        ASSERT_TRUE(s) << n;
        EXPECT_STREQ(FakePrinter::stateName(s->first), n);
    }
    EXPECT_EQ(FakePrinter::parseState("paper-out-after 3"), (std::pair{State::PaperOutAfter, 3}));
    EXPECT_EQ(FakePrinter::parseState("  paused  \r"), (std::pair{State::Paused, 0}));
    for (const char* bad : {"", "paper-out-after", "paper-out-after -1", "pause", "bogus 3"}) {
        EXPECT_FALSE(FakePrinter::parseState(bad)) << bad;
    }
}

// The program: a folder that does not exist is an error at start; a label it holds appears in
// printed.log only when the state file lets it print.
TEST(FakePrinterProgram, AMissingFolderIsAnErrorAndPrintedLabelsAreLoggedWhenTheyPrint) {
    QProcess missing;
    missing.start(QStringLiteral(VELTA_FAKE_PRINTER),
                  {QStringLiteral("--dir"), QStringLiteral("/nonexistent/printer")});
    ASSERT_TRUE(missing.waitForFinished(10000));
    EXPECT_EQ(missing.exitCode(), 1);
    EXPECT_TRUE(missing.readAllStandardError().contains("/nonexistent/printer is not a folder"));

    QTemporaryDir dir;
    QProcess p;
    p.start(QStringLiteral(VELTA_FAKE_PRINTER),
            {QStringLiteral("--dir"), dir.path(), QStringLiteral("--state"), QStringLiteral("paused")});
    ASSERT_TRUE(p.waitForStarted());
    const QString portFile = dir.filePath(QStringLiteral("port"));
    ASSERT_TRUE(waitFor([&] { return QFile::exists(portFile); }));
    QFile f(portFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto port = static_cast<std::uint16_t>(f.readAll().trimmed().toUInt());
    {
        Client c(port);
        c.send("^XA^FDguardada^FS^XZ");
    }
    const QString received = dir.filePath(QStringLiteral("job-000001.prn"));
    const QString printedLog = dir.filePath(QStringLiteral("printed.log"));
    ASSERT_TRUE(waitFor([&] { return QFile::exists(received); }));
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(QFile::exists(printedLog));
    QFile state(dir.filePath(QStringLiteral("state")));
    ASSERT_TRUE(state.open(QIODevice::WriteOnly));
    state.write("ready\n");
    state.close();
    ASSERT_TRUE(waitFor([&] { return QFile::exists(printedLog); }));
    EXPECT_TRUE(waitFor([&] {
        QFile log(printedLog);
        return log.open(QIODevice::ReadOnly) &&
               log.readAll().contains("label 1 of 1 ===\n^XA^FDguardada^FS^XZ");
    }));
    p.terminate();
    EXPECT_TRUE(p.waitForFinished(5000));
}

}  // namespace
}  // namespace velta::tools::test
