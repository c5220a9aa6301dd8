// The screens' plumbing helpers: guarded handlers owned by their screen, hooks on a query's
// events that go with their owner, values and controls put back however a scope ends.

#include "ui/handlers.h"
#include "data/database.h"
#include "data/query.h"
#include "support/test_database.h"
#include "ui/exception_handler.h"
#include "ui/scoped.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace velta::ui::test {
namespace {

class QtApplication : public ::testing::Environment {
  public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "ui_handlers_test";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

  private:
    std::unique_ptr<QApplication> app_;
};
[[maybe_unused]] ::testing::Environment* const qtApplication =
    ::testing::AddGlobalTestEnvironment(new QtApplication);

// A screen with two handlers: one takes the signal's argument, one throws.
class Screen : public QWidget {
  public:
    void toggled(bool on) { last = on; }
    void fails() { throw std::runtime_error("falhou"); }
    std::optional<bool> last;
};

// The failures that reach the exception handler during a test.
class HandlerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = setExceptionHandler([this](const std::exception& e) { failures.emplace_back(e.what()); });
    }
    void TearDown() override { setExceptionHandler(previous_); }
    std::vector<std::string> failures;

  private:
    ExceptionHandler previous_;
};

TEST_F(HandlerTest, HandlersRunGuardedAndEndWithTheirScreen) {
    QCheckBox box;
    QPushButton button;
    auto screen = std::make_unique<Screen>();
    connectHandler(&box, &QCheckBox::toggled, screen.get(), &Screen::toggled);
    connectHandler(&button, &QPushButton::clicked, screen.get(), &Screen::fails);
    int plain = 0;
    connectHandler(&button, &QPushButton::clicked, screen.get(), [&] { ++plain; });

    box.setChecked(true);
    EXPECT_EQ(screen->last, true);
    button.click();  // the failure goes to the handler, never through Qt
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], "falhou");
    EXPECT_EQ(plain, 1);

    screen.reset();
    box.setChecked(false);  // nobody left to call
    button.click();
    EXPECT_EQ(failures.size(), 1u);
    EXPECT_EQ(plain, 1);
}

TEST(ScopedValue, PutsThePreviousValueBackOnEveryWayOut) {
    bool flag = true;
    {
        ScopedValue guard(flag, false);
        EXPECT_FALSE(flag);
    }
    EXPECT_TRUE(flag);
    try {
        ScopedValue guard(flag, false);
        throw std::runtime_error("x");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(flag);
}

TEST(ControlsDisabled, WidgetsGetBackTheStateTheyHad) {
    QPushButton on;
    QPushButton off;
    off.setEnabled(false);
    auto gone = std::make_unique<QPushButton>();
    try {
        ControlsDisabled guard{&on, &off, gone.get()};
        EXPECT_FALSE(on.isEnabled());
        EXPECT_FALSE(off.isEnabled());
        gone.reset();  // destroyed while disabled: skipped at the end
        throw std::runtime_error("x");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(on.isEnabled());
    EXPECT_FALSE(off.isEnabled());
}

class QueryHooksTest : public velta::test::DatabaseTest {
  protected:
    void SetUp() override {
        base.open(QString::fromStdString(db.conninfo()));
        q.setSql(QStringLiteral("select g from generate_series(1, 3) g order by g"));
    }
    data::Database base{QStringLiteral("Hooks_Test")};
    data::Query q{&base};
};

// A query walked under the guard tells nobody of its rows; after it, it tells again, also when
// the walk failed. Hooks are emptied with their owner.
TEST_F(QueryHooksTest, HooksGoWithTheirOwnerAndAGuardedWalkIsSilent) {
    int scrolls = 0;
    {
        Hooks hooks;
        hooks.connect(q.afterScroll, [&](data::Query&) { ++scrolls; });
        q.open();
        const int afterOpen = scrolls;
        try {
            ControlsDisabled guard(q);
            for (q.first(); !q.eof(); q.next()) {
            }
            throw std::runtime_error("x");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(scrolls, afterOpen);
        q.first();
        EXPECT_EQ(scrolls, afterOpen + 1);
    }
    EXPECT_FALSE(q.afterScroll);
    q.next();
    EXPECT_FALSE(q.afterScroll);
}

}  // namespace
}  // namespace velta::ui::test
