// Closing a screen: a failure in a close step never keeps the screen up.

#include "forms_fixture.h"

#include "ui/dialog_service.h"

namespace velta::test {
namespace {

// A browse screen whose close runs a statement the database refuses.
class FailingClose : public ItemBrowse {
  public:
    void FormClose(velta::ui::CloseAction& action) override {
        ItemBrowse::FormClose(action);
        ++closeRuns;
        velta::data::executeSql(*MainTable.database(), QStringLiteral("select 1 / 0"));
    }
    int closeRuns = 0;
};

TEST_F(FormsTest, AFailedCloseStepIsReportedAndTheModalScreenClosesAnyway) {
    FailingClose screen;
    int errorDialogs = 0;
    bool visibleAfterClose = true;
    script->onModal = [&](QWidget* w, DialogRecord&) {
        if (w == &screen) {
            screen.close();
            visibleAfterClose = screen.isVisible();
            return int(QDialog::Rejected);
        }
        ++errorDialogs;  // the error dialog reporting the close step's failure
        return int(QDialog::Accepted);
    };
    velta::ui::showModal(&screen);
    EXPECT_EQ(screen.closeRuns, 1);
    EXPECT_EQ(errorDialogs, 1);
    EXPECT_FALSE(visibleAfterClose);
    EXPECT_FALSE(screen.isVisible());
}

}  // namespace
}  // namespace velta::test
