/*
 * Tests the registration window by driving the real App over a temporary data store with simulated
 * clicks and keys, then checking widgets, focus, colours and stored records. The fixture builds
 * the whole chain and opens the window through the main menu before each test. Tests type into
 * boxes found by object name, click buttons and options found by caption, and answer message boxes
 * in a fixed order. The last test also drives the year-end import window that the registration
 * window opens.
 */
#include "ui/registration_window.h"

#include "core/taxpayer_record.h"
#include "registry/registration_screen.h"
#include "registry/year_end_import_screen.h"
#include "shell/app.h"
#include "shell/main_menu.h"
#include "ui/qt_text.h"
#include "ui/qt_user_interface.h"
#include "ui/year_end_import_window.h"

#include "message_box_answerer.h"
#include "temp_root.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace kakutei {
namespace {

using testing::MessageBoxAnswerer;
using testing::TempRoot;
namespace reg = registration;

// Members are built in declaration order, and each one uses those above it (the store takes the
// root's path, the app takes the store and UI, the windows take the app). Reordering them would
// pass references to objects not yet built.
struct RegistrationWindowFixture : ::testing::Test {
    TempRoot root;
    DataStore store{root.path()};
    QtUserInterface ui;
    App app{store, ui};
    WindowRegistry windows;
    RegistrationWindow window{app, windows};
    YearEndImportWindow importWindow{app, windows};

    void SetUp() override {
        // Both windows are registered before the app starts and before the menu opens the
        // registration screen, so those screen ids resolve to these widgets.
        ui.registerWindow(ScreenId::registration, &window);
        ui.registerWindow(ScreenId::yearEndImport, &importWindow);
        app.start();
        app.mainMenu().registration(); // shows the window with its defaults
        // Key clicks and focus changes only take effect in an active, exposed window, so every
        // test waits for that first.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.refresh();
    }
    // Looks up a child by object name and gives nullptr when none matches.
    QLineEdit* box(const char* name) { return window.findChild<QLineEdit*>(name); }
    // Returns the first descendant of type T whose text equals the caption, or nullptr if there is
    // none. If two widgets share a caption, only the first one found is ever returned.
    template <typename T> T* captioned(QWidget& parent, std::string_view caption) {
        for (auto* widget : parent.findChildren<T*>())
            if (widget->text() == qt(caption))
                return widget;
        return nullptr;
    }
    QPushButton* button(std::string_view caption) { return captioned<QPushButton>(window, caption); }
    QRadioButton* option(std::string_view caption) { return captioned<QRadioButton>(window, caption); }
    // The window's background is how the kind of return is shown, so tests compare this colour.
    QColor background() const { return window.palette().color(QPalette::Window); }
    // keyClicks adds to whatever the box already holds, so a test that types twice into one box
    // relies on it having been cleared in between.
    void type(const char* name, const char* text) {
        box(name)->setFocus();
        QTest::keyClicks(box(name), text);
    }
};

// Expects 23 boxes, with no Text23, plus 12 buttons, every era and condition option and the notice
// label. It then checks the defaults: 昭和, 男 and 該当なし are on, and Text22 mirrors the condition.
TEST_F(RegistrationWindowFixture, ShowsEveryControl) {
    EXPECT_EQ(window.objectName(), "Form2");
    EXPECT_EQ(window.windowTitle(), "個人の登録");
    EXPECT_TRUE(window.isVisible());
    for (const char* name : {"Text1",  "Text2",  "Text3",  "Text4",  "Text5",  "Text6",  "Text7",  "Text8",
                             "Text9",  "Text10", "Text11", "Text12", "Text13", "Text14", "Text15", "Text16",
                             "Text17", "Text18", "Text19", "Text20", "Text21", "Text22", "Text24"})
        EXPECT_NE(box(name), nullptr) << name;
    for (std::string_view caption :
         {reg::kRegister, reg::kCallUp, reg::kClear, reg::kClearCode, reg::kData, reg::kSameAddress,
          reg::kSelf, reg::kWife, reg::kCompanyOfficer, reg::kBirth, reg::kTaxOffice, reg::kYearEndImport})
        EXPECT_NE(button(caption), nullptr) << caption;
    for (auto captions :
         {std::vector<std::string_view>(reg::kEras.begin(), reg::kEras.end()),
          std::vector<std::string_view>(reg::kConditionCaptions.begin(), reg::kConditionCaptions.end()),
          std::vector<std::string_view>{"男", "女", "青色申告", "白色申告", "普通", "当座"}})
        for (std::string_view caption : captions)
            EXPECT_NE(option(caption), nullptr) << caption;
    EXPECT_NE(captioned<QLabel>(window, reg::kNotice), nullptr);
    EXPECT_TRUE(option("昭和")->isChecked());
    EXPECT_TRUE(option("男")->isChecked());
    EXPECT_TRUE(option("該当なし")->isChecked());
    EXPECT_EQ(box("Text22")->text(), "該当なし");
}

// Blue return paints the window (0,192,192), white return uses the application's button colour,
// and clicking an option that is already on leaves it on.
TEST_F(RegistrationWindowFixture, KindOfReturnColoursTheScreen) {
    EXPECT_EQ(background(), QColor(0, 192, 192));
    QTest::mouseClick(option("白色申告"), Qt::LeftButton);
    EXPECT_EQ(background(), QApplication::palette().color(QPalette::Button));
    EXPECT_FALSE(option("青色申告")->isChecked());
    QTest::mouseClick(option("青色申告"), Qt::LeftButton);
    EXPECT_EQ(background(), QColor(0, 192, 192));
    QTest::mouseClick(option("青色申告"), Qt::LeftButton); // a second click keeps it on
    EXPECT_TRUE(option("青色申告")->isChecked());
}

// Enter from Text1 skips straight to Text17, and Enter from Text3 never lands on the same-address
// helper button.
TEST_F(RegistrationWindowFixture, EnterMovesFromBoxToBoxPastTheHelperButtons) {
    type("Text1", "15");
    QTest::keyClick(box("Text1"), Qt::Key_Return);
    EXPECT_EQ(window.focusWidget(), box("Text17"));
    box("Text3")->setFocus();
    QTest::keyClick(box("Text3"), Qt::Key_Return);
    EXPECT_NE(window.focusWidget(), button(reg::kSameAddress));
}

// Enter goes box to box, and a row of options is one stop, on the option that is on: a person typing a
// registration never lands on 明治 or 女 with the next figure.
TEST_F(RegistrationWindowFixture, EnterStopsOnceOnEachRowOfOptions) {
    // Boxes appear by object name and options or buttons by caption, matching what nameOf reports.
    const QStringList expected = {"Text5",  "Text13", "Text20", "Text2",  "Text24",   "Text3",   "昭和",
                                  "Text6",  "Text7",  "Text14", "男",     "Text8",    "Text9",   "Text10",
                                  "Text11", "Text12", "Text15", "Text16", "該当なし", "Text22",  "Text19",
                                  "Text18", "普通",   "Text21", "Text4",  "青色申告", "登録実行"};
    // Option rows are identified by their caption because their object names are not checked here.
    const auto nameOf = [](QWidget* focused) {
        auto* button = qobject_cast<QAbstractButton*>(focused);
        return button ? button->text() : focused->objectName();
    };
    QStringList stops;
    box("Text5")->setFocus();
    stops << nameOf(window.focusWidget());
    // One Enter fewer than stops: Enter on the last, 登録実行, would register.
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(window.focusWidget(), Qt::Key_Return);
        stops << nameOf(window.focusWidget());
    }
    EXPECT_EQ(stops, expected);
}

// Within a row the arrows choose; Enter and Tab leave it, Shift+Tab comes back onto the option now on, and
// what is typed next goes into the box after the row.
TEST_F(RegistrationWindowFixture, TheArrowsChooseWithinARowAndTypingGoesOnToTheNextBox) {
    box("Text3")->setFocus();
    QTest::keyClick(box("Text3"), Qt::Key_Return);
    ASSERT_EQ(window.focusWidget(), option("昭和"));
    // The Right arrow moves both focus and the checked state, and the model's fourth era option
    // follows the window.
    QTest::keyClick(option("昭和"), Qt::Key_Right);
    EXPECT_EQ(window.focusWidget(), option("平成"));
    EXPECT_TRUE(option("平成")->isChecked());
    EXPECT_FALSE(option("昭和")->isChecked());
    EXPECT_TRUE(app.registration().eraOptions[3].on);
    QTest::keyClick(option("平成"), Qt::Key_Tab);
    EXPECT_EQ(window.focusWidget(), box("Text6"));
    QTest::keyClicks(window.focusWidget(), "5");
    EXPECT_EQ(box("Text6")->text(), "5");
    QTest::keyClick(box("Text6"), Qt::Key_Backtab);
    EXPECT_EQ(window.focusWidget(), option("平成"));
}

TEST_F(RegistrationWindowFixture, RegisterTwiceAsksAndCancelKeeps) {
    type("Text1", "15");
    type("Text5", "Yamada");
    QTest::mouseClick(option("寡　婦"), Qt::LeftButton);
    EXPECT_EQ(box("Text22")->text(), "寡婦");
    QTest::mouseClick(button(reg::kRegister), Qt::LeftButton);
    EXPECT_EQ(box("Text1")->text(), ""); // cleared after writing
    EXPECT_EQ(readTaxpayerRecord(store, 15).record.condition, "寡婦");

    type("Text1", "15");
    type("Text5", "Other");
    // Answers are used in order, one for each message box shown.
    MessageBoxAnswerer answerer({QMessageBox::Ok, QMessageBox::Cancel});
    QTest::mouseClick(button(reg::kRegister), Qt::LeftButton);
    EXPECT_EQ(answerer.titles, (QStringList{"同じコード名があります", "書き換えますか"}));
    EXPECT_EQ(readTaxpayerRecord(store, 15).record.name, "Yamada");

    type("Text1", "15");
    // Calling code 15 up restores both the name and the checked condition option.
    QTest::mouseClick(button(reg::kCallUp), Qt::LeftButton);
    EXPECT_EQ(box("Text5")->text(), "Yamada");
    EXPECT_TRUE(option("寡　婦")->isChecked());
    EXPECT_FALSE(option("該当なし")->isChecked());
}

TEST_F(RegistrationWindowFixture, ImportWindowFillsTheRegistrationAndCloses) {
    // Typing company 3 and personal 7 reaches this file, 307.txt. Its third line fills Text5 and
    // its first number fills Text6.
    root.writeBytes("年末調整/個人名/307.txt",
                    "307\r\n\"kana\"\r\n\"name\"\r\n\"addr\"\r\n\"x\"\r\n1\r\n2\r\n3\r\n\"\"\r\n"
                    "\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n");
    QTest::mouseClick(button(reg::kYearEndImport), Qt::LeftButton);
    ASSERT_TRUE(importWindow.isVisible());
    EXPECT_EQ(importWindow.windowTitle(), "年末調整データより呼出");
    auto* company = importWindow.findChild<QLineEdit*>("Text1");
    auto* personal = importWindow.findChild<QLineEdit*>("Text2");
    QTest::keyClicks(company, "3");
    QTest::keyClick(company, Qt::Key_Return);
    QTest::keyClicks(personal, "7");
    QTest::mouseClick(captioned<QPushButton>(importWindow, year_end_import::kRun), Qt::LeftButton);
    // A successful run copies the fields and hides the import window.
    EXPECT_FALSE(importWindow.isVisible());
    EXPECT_EQ(box("Text5")->text(), "name");
    EXPECT_EQ(box("Text6")->text(), "1");

    // A run with an empty personal code warns and leaves the import window open.
    QTest::mouseClick(button(reg::kYearEndImport), Qt::LeftButton); // made anew: empty boxes
    EXPECT_EQ(importWindow.findChild<QLineEdit*>("Text1")->text(), "");
    MessageBoxAnswerer answerer({QMessageBox::Ok});
    QTest::mouseClick(captioned<QPushButton>(importWindow, year_end_import::kRun), Qt::LeftButton);
    EXPECT_EQ(answerer.titles, QStringList{"個人コードを記入して下さい"});
    EXPECT_TRUE(importWindow.isVisible());
}

} // namespace
} // namespace kakutei
