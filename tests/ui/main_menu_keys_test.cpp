// The main menu answers the function keys of the screens' scheme, and each button shows its key.
#include "shell/main_menu.h"
#include "ui/qt_text.h"
#include "ui/year_comparison_window.h"

#include "window_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace kakutei {
namespace {

struct MainMenuKeys : testing::WindowFixture {
    void SetUp() override {
        callUpSeven();
        window(ScreenId::mainMenu).show();
        QApplication::setActiveWindow(&window(ScreenId::mainMenu));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window(ScreenId::mainMenu)));
    }
    // A key clicks its button the way the mouse does, a moment later.
    void pressKey(Qt::Key key) {
        QApplication::setActiveWindow(&window(ScreenId::mainMenu));
        QTest::keyClick(child<QWidget>(ScreenId::mainMenu, "Text3"), key);
        QTest::qWait(250);
        windows.refreshVisible();
    }
    QString hintOn(std::string_view caption) {
        auto* button = captioned<QPushButton>(ScreenId::mainMenu, caption);
        auto* hint = button ? button->findChild<QLabel*>("keyHint") : nullptr;
        return hint ? hint->text() : QString();
    }
};

TEST_F(MainMenuKeys, EachScreenHasItsKeyShownOnItsButton) {
    const struct {
        Qt::Key key;
        std::string_view caption;
        ScreenId screen;
    } keys[] = {
        {Qt::Key_F2, main_menu::kRegistration, ScreenId::registration},
        {Qt::Key_F3, main_menu::kIncome, ScreenId::income},
        {Qt::Key_F4, main_menu::kDeductions1, ScreenId::deductions1},
        {Qt::Key_F6, main_menu::kDeductions2, ScreenId::personalDeductions},
        {Qt::Key_F7, main_menu::kTaxCredits, ScreenId::incomeBreakdown},
        {Qt::Key_F10, main_menu::kTaxComputation, ScreenId::taxComputation},
        {Qt::Key_F11, main_menu::kPrint, ScreenId::printing},
    };
    for (const auto& wanted : keys) {
        SCOPED_TRACE(wanted.caption);
        window(wanted.screen).hide();
        pressKey(wanted.key);
        EXPECT_TRUE(window(wanted.screen).isVisible());
        EXPECT_EQ(hintOn(wanted.caption), QKeySequence(wanted.key).toString(QKeySequence::NativeText));
        window(wanted.screen).hide();
    }
    // A key pressed by mistake must not lose data or end the program.
    EXPECT_EQ(hintOn("データ"), QString());
    EXPECT_EQ(hintOn("終　　　了"), QString());
}

TEST_F(MainMenuKeys, F5CallsUpF9ListsAgainAndF8ComparesWithLastYear) {
    testing::registerTaxpayer(store, 12, "十二");
    pressKey(Qt::Key_F9);
    ASSERT_FALSE(app.mainMenu().list1.empty());
    EXPECT_EQ(app.mainMenu().list1.back(), "012 : 十二");
    app.mainMenu().text3.text = "12";
    pressKey(Qt::Key_F5);
    EXPECT_EQ(app.mainMenu().currentPersonCode(), 12);
    pressKey(Qt::Key_F8);
    QWidget* comparison = window(ScreenId::mainMenu).findChild<QWidget*>("YearComparisonWindow");
    ASSERT_NE(comparison, nullptr);
    EXPECT_TRUE(comparison->isVisible());
    comparison->hide();
    // A key's hint widens its button by the hint, and no more: the room left in the row stays between.
    auto* button = captioned<QPushButton>(ScreenId::mainMenu, year_comparison::kCaption);
    EXPECT_EQ(button->width(), button->minimumWidth());
    for (auto [caption, key] : {std::pair{main_menu::kCallUp, Qt::Key_F5},
                                {year_comparison::kCaption, Qt::Key_F8},
                                {main_menu::kDisplay, Qt::Key_F9}})
        EXPECT_EQ(hintOn(caption), QKeySequence(key).toString(QKeySequence::NativeText)) << caption;
}

} // namespace
} // namespace kakutei
