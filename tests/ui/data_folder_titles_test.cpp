// Every window of the running program says which data it shows, the sample says it is the sample, and a
// client that can only be looked at is marked so wherever his figures are shown.
#include "shell/app.h"
#include "shell/client_access.h"
#include "shell/data_folder_mark.h"
#include "shell/main_menu.h"
#include "tax/tax_computation_screen.h"
#include "ui/program_windows.h"
#include "ui/qt_text.h"

#include "fake_user_interface.h"
#include "message_box_answerer.h"
#include "sample_taxpayer.h"
#include "temp_root.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kakutei {
namespace {

using testing::TempRoot;

struct DataFolderTitles : ::testing::Test {
    TempRoot root;
    std::string home = utf8(QDir::homePath());

    DataFolderTitles() {
        const DataStore store(root.path());
        EXPECT_FALSE(store.ensureFolders(kYearCode));
        testing::registerTaxpayer(store, 7, "七海　太郎");
    }
    ~DataFolderTitles() override {
        for (QWidget* window : QApplication::topLevelWidgets())
            window->hide();
    }
    static void callUp(ProgramWindows& program, const char* code) {
        program.app.mainMenu().text3.text = code;
        program.app.mainMenu().callUp();
        program.windows.refreshVisible();
    }
    // Every window a user can open on one client: the data windows, the roster and the year comparison.
    static void openEveryWindow(ProgramWindows& program) {
        MainMenu& menu = program.app.mainMenu();
        for (void (MainMenu::*button)() :
             {&MainMenu::registration, &MainMenu::income, &MainMenu::deductions1, &MainMenu::deductions2,
              &MainMenu::taxCredits, &MainMenu::taxComputation, &MainMenu::print, &MainMenu::dataManagement})
            (menu.*button)();
        program.windows.refreshVisible();
        QWidget* mainWindow = program.windows.window(ScreenId::mainMenu);
        for (const char* name : {"RosterButton", "YearComparisonButton"})
            QTest::mouseClick(mainWindow->findChild<QPushButton*>(name), Qt::LeftButton);
    }
    static std::vector<QWidget*> shownWindows() {
        std::vector<QWidget*> shown;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && !qobject_cast<QDialog*>(window))
                shown.push_back(window);
        return shown;
    }
};

TEST_F(DataFolderTitles, EveryWindowNamesTheDataFolderAndTheSampleSaysItIsTheSample) {
    for (const bool sample : {false, true}) {
        SCOPED_TRACE(sample);
        ProgramWindows program(root.path(), sample);
        callUp(program, "7");
        openEveryWindow(program);
        const std::string mark = " — " + dataFolderMark(root.path(), home, sample);
        const std::vector<QWidget*> shown = shownWindows();
        // The menu, registration, five data windows, printing, data, the roster and the comparison.
        EXPECT_GE(shown.size(), 11u);
        for (QWidget* window : shown) {
            const std::string title = utf8(window->windowTitle());
            EXPECT_TRUE(title.ends_with(mark)) << title;
            EXPECT_EQ(title.find(mark), title.size() - mark.size()) << "marked once: " << title;
            EXPECT_EQ(title.find(kSampleDataMark) != std::string::npos, sample) << title;
        }
        // A title set afresh (the next client) is marked again.
        testing::registerTaxpayer(program.store, 8, "八木　花子");
        callUp(program, "8");
        const std::string income = utf8(program.windows.window(ScreenId::income)->windowTitle());
        EXPECT_NE(income.find("08 八木　花子" + mark), std::string::npos) << income;

        auto* banner = program.windows.window(ScreenId::mainMenu)->findChild<QLabel*>("Banner");
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->isVisible(), sample);
        EXPECT_EQ(utf8(banner->text()), sample ? sampleBanner(root.path(), home) : std::string());
        for (QWidget* window : QApplication::topLevelWidgets())
            window->hide();
    }
}

TEST_F(DataFolderTitles, AClientOpenToLookAtOnlyIsMarkedInEveryTitleAndOnTheMenu) {
    // Another program has 7 open; this one answers キャンセル to the take-over: look only.
    DataStore otherStore(root.path());
    testing::FakeUserInterface otherUi;
    App other(otherStore, otherUi);
    other.start();
    other.mainMenu().text3.text = "7";
    other.mainMenu().callUp();

    ProgramWindows program(root.path());
    {
        testing::MessageBoxAnswerer answers({QMessageBox::Cancel});
        callUp(program, "7");
    }
    ASSERT_TRUE(program.app.clients().lookingOnly(7));
    openEveryWindow(program);
    for (ScreenId id : {ScreenId::income, ScreenId::deductions1, ScreenId::personalDeductions,
                        ScreenId::incomeBreakdown, ScreenId::taxComputation}) {
        const std::string title = utf8(program.windows.window(id)->windowTitle());
        EXPECT_NE(title.find("07 七海　太郎" + std::string(kLookingOnlyMark)), std::string::npos) << title;
    }
    QWidget* menu = program.windows.window(ScreenId::mainMenu);
    auto* note = menu->findChild<QLabel*>("LookingOnly");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(utf8(note->text()), kLookingOnlyNote);

    // Another client, open to nobody else: the marks go.
    testing::registerTaxpayer(program.store, 8, "八木　花子");
    callUp(program, "8");
    EXPECT_FALSE(note->isVisible());
    const std::string income = utf8(program.windows.window(ScreenId::income)->windowTitle());
    EXPECT_EQ(income.find(kLookingOnlyMark), std::string::npos) << income;
}

} // namespace
} // namespace kakutei
