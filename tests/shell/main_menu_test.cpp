/*
 * Tests the main menu through an App built on a temporary data folder and a fake user interface
 * that records every dialogue, show and open call. The fixture writes registration records
 * straight into the store, starts the app, presses menu buttons, then reads back the list, the
 * current code and the boxes of the screens. RecordingScreen stands in for work screens, so the
 * order of their clear, data and calculate presses can be compared as plain strings. Each test
 * that needs the recorders installs them before start, and start runs before the menu is read,
 * since the menu's list and year come from it.
 */
#include "shell/main_menu.h"

#include "core/taxpayer_record.h"
#include "deductions/deductions_screen.h"
#include "income/actual_amount_screen.h"
#include "income/income_screen.h"
#include "registry/registration_screen.h"
#include "registry/year_end_import_screen.h"
#include "shell/app.h"
#include "shell/internet_addresses.h"

#include "fake_user_interface.h"
#include "temp_root.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kakutei {
namespace {

using testing::FakeUserInterface;
using testing::TempRoot;

// Stands in for a data screen: records the buttons pressed on it.
class RecordingScreen : public DataScreen {
public:
    // The log is held by reference, so the vector must outlive the screen; the fixture's pressed
    // member does, as it lives as long as the app that owns the screens.
    RecordingScreen(DataStore& store, UserInterface& ui, ScreenId id, std::vector<std::string>& log)
        : DataScreen(store, ui), id_(id), log_(log) {}
    ScreenId id() const override { return id_; }
    // Each entry is form name, button, then box text: the income screen with 7 in text60 logs
    // "Form3 clear 7".
    void clear() override { log_.push_back(std::string(formName(id_)) + " clear " + text60.text); }
    // Logs the working year code rather than text60, which is how a load shows which year it read,
    // as in "Form3 data H16".
    void data() override { log_.push_back(std::string(formName(id_)) + " data " + workingYearCode()); }
    void calculate() override { log_.push_back(std::string(formName(id_)) + " calculate " + text60.text); }

private:
    ScreenId id_;
    std::vector<std::string>& log_;
};

// Members are built in declaration order, and the order matters: the store takes the temporary
// root's path, and the app takes both the store and the fake interface.
struct MainMenuFixture : ::testing::Test {
    TempRoot root;
    DataStore store{root.path()};
    FakeUserInterface ui;
    App app{store, ui};
    std::vector<std::string> pressed;

    // Five ids get recorders; the tests that compare pressed call this before start so the app's
    // buttons reach the recorders instead of real screens.
    void installScreens() {
        for (ScreenId id : {ScreenId::income, ScreenId::deductions1, ScreenId::personalDeductions,
                            ScreenId::incomeBreakdown, ScreenId::taxComputation})
            app.install(std::make_unique<RecordingScreen>(store, ui, id, pressed));
    }
    // The base folders must exist before the record is written, so registering works before start.
    // An ASSERT here only leaves this helper, so the calling test goes on after a failed write.
    void registerTaxpayer(PersonCode code, const std::string& name,
                          const std::string& condition = "該当なし") {
        TaxpayerRecord record;
        record.personCode = code;
        record.name = name;
        record.condition = condition;
        ASSERT_FALSE(store.ensureBaseFolders());
        ASSERT_FALSE(taxpayerRecordWriter(record).writeTo(store.path(names::taxpayerFile(code))));
    }
    MainMenu& menu() { return app.mainMenu(); }
    // Any show of the id since the calls were last cleared counts, which is why several tests
    // clear ui.calls before the step they check.
    bool shown(ScreenId id) const {
        for (const auto& call : ui.calls)
            if (call.kind == "show" && call.screen == id)
                return true;
        return false;
    }
};

// Start makes the 個人名 and H16 folders, writes the year into each screen's text100, and with nobody
// registered leaves the list empty, code 0 and no dialogue.
TEST_F(MainMenuFixture, StartUpMakesTheTreeAndSetsTheYear) {
    installScreens();
    app.start();
    EXPECT_TRUE(std::filesystem::is_directory(root.path() + "/所得税/個人名"));
    EXPECT_TRUE(std::filesystem::is_directory(root.path() + "/所得税/H16所得税"));
    EXPECT_EQ(menu().windowCaption(), "平成 16 年分の所得税申告書");
    EXPECT_EQ(menu().label1(), "平成 16 年分");
    EXPECT_EQ(app.screen(ScreenId::income)->text100.text, "H16");
    EXPECT_EQ(app.screen(ScreenId::taxComputation)->text100.text, "H16");
    EXPECT_TRUE(menu().list1.empty());
    EXPECT_EQ(menu().currentPersonCode(), 0);
    EXPECT_TRUE(menu().runAllVisible());
    EXPECT_TRUE(ui.dialogue().empty());
}

// Only codes 1 to 1000 are listed, so 2000 and 0 drop out; the rest come in numeric order 3, 42,
// 100, 1000, not the order written. Codes below one hundred get a leading zero, and the last
// listed code, 1000, becomes current.
TEST_F(MainMenuFixture, ListsCodesOneToThousandWithPaddingAndKeepsTheLastCurrent) {
    registerTaxpayer(1000, "千");
    registerTaxpayer(3, "三");
    registerTaxpayer(42, "四十二");
    registerTaxpayer(100, "百");
    registerTaxpayer(2000, "二千"); // registered, listed nowhere
    registerTaxpayer(0, "零");
    app.start();
    EXPECT_EQ(menu().list1, (std::vector<std::string>{"03 : 三", "042 : 四十二", "100 : 百", "1000 : 千"}));
    EXPECT_EQ(menu().currentPersonCode(), 1000);
    EXPECT_EQ(menu().currentName(), "千");
    EXPECT_EQ(menu().text2.text, "");
}

// A damaged registration is a client whose file needs mending, not a client who is gone.
TEST_F(MainMenuFixture, ListsDamagedRegistrationsWithAMark) {
    registerTaxpayer(5, "五");
    root.writeBytes("所得税/個人名/6.txt", "");                      // empty
    root.writeBytes("所得税/個人名/7.txt", "7\r\n");                 // truncated after the code
    root.writeBytes("所得税/個人名/8.txt", "\"x\"\r\n\"y\"");        // text where the code stands
    root.writeBytes("所得税/個人名/9.txt", "9\n\"\x82\xA0\x80\"\n"); // LF only, one bad byte
    app.start();
    EXPECT_EQ(menu().list1,
              (std::vector<std::string>{"05 : 五", "06 : ※登録を読めません", "07 : ※登録を読めません",
                                        "08 : ※登録を読めません", "09 : ※登録を読めません"}));
    EXPECT_EQ(menu().currentPersonCode(), 5);
}

// pressed is cleared after start so only callUp's presses remain: the income screen is cleared
// under code 7, then loaded for H16.
TEST_F(MainMenuFixture, CallUpOpensTheIncomeScreenOnTheTaxpayer) {
    installScreens();
    registerTaxpayer(7, "七", "老年者");
    app.start();
    pressed.clear();
    // A full-width digit must be read as the same code 7.
    menu().text3.text = "７"; // typed through the input method
    menu().callUp();
    EXPECT_EQ(menu().currentPersonCode(), 7);
    EXPECT_EQ(menu().text2.text, "七");
    for (ScreenId id : {ScreenId::deductions1, ScreenId::personalDeductions, ScreenId::incomeBreakdown,
                        ScreenId::taxComputation})
        EXPECT_EQ(app.screen(id)->text60.text, "7") << formName(id);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Form3 clear 7", "Form3 data H16"}));
    EXPECT_TRUE(shown(ScreenId::income));
    EXPECT_FALSE(menu().runAllVisible());
    EXPECT_EQ(ui.callsOf("beep").size(), 0u);
}

// A code that cannot be read changes nothing; one without a readable registration is said, and the client
// called up before stays current, so that no screen opens a return under a code nobody is registered with.
TEST_F(MainMenuFixture, CallUpFailures) {
    // Codes that cannot be read at all (empty, letters, 32768) say nothing; any other unregistered
    // code asks; a registration cut short after its code warns.
    struct Case {
        const char* typed;
        const char* said;         // part of the message; nothing when nothing is said
        const char* how = "warn"; // or "ask": whether to register the code, answered no here
    } cases[] = {
        {"", nullptr},
        {"abc", nullptr},
        {"32768", nullptr},
        {"7", "登録されていません", "ask"},
        {"0", "登録されていません", "ask"},
        {"-3", "登録されていません", "ask"},
        {"3277", "登録されていません", "ask"},
        {"2.5", "登録されていません", "ask"},
        {"6", "登録が壊れています"},
    };
    installScreens();
    registerTaxpayer(1, "一");
    root.writeBytes("所得税/個人名/6.txt", "6\r\n");
    // Each round starts the app again, so code 1, the last listed, is current before callUp, and
    // text2 holds a marker that a failed callUp must leave as it is.
    for (const Case& c : cases) {
        app.start();
        menu().text2.text = "前の名前";
        ui.calls.clear();
        menu().text3.text = c.typed;
        menu().callUp();
        // pressed is cleared after callUp so only the income button's presses are compared,
        // proving it still opens code 1.
        pressed.clear();
        menu().income();
        EXPECT_EQ(menu().currentPersonCode(), 1) << c.typed;
        EXPECT_EQ(pressed, (std::vector<std::string>{"Form3 clear 1", "Form3 data H16"})) << c.typed;
        EXPECT_EQ(menu().text2.text, "前の名前") << c.typed;
        EXPECT_FALSE(shown(ScreenId::registration)) << c.typed;
        // A case that says something must raise exactly one dialogue of its kind, titled 個人呼出,
        // whose body holds the expected words.
        if (c.said) {
            EXPECT_EQ(ui.dialogue(), std::vector<std::string>{c.how}) << c.typed;
            ASSERT_EQ(ui.callsOf(c.how).size(), 1u) << c.typed;
            EXPECT_EQ(ui.callsOf(c.how)[0].title, "個人呼出");
            EXPECT_NE(ui.callsOf(c.how)[0].body.find(c.said), std::string::npos) << ui.callsOf(c.how)[0].body;
        } else {
            EXPECT_TRUE(ui.dialogue().empty()) << c.typed;
        }
    }
}

// Answered yes, the question opens the registration screen on the new code; the client called up before stays
// current, so that what the other screens hold is never stored under the new code.
TEST_F(MainMenuFixture, CallingUpANewCodeOffersToRegisterIt) {
    installScreens();
    registerTaxpayer(1, "一");
    app.start();
    // Code 1 is called up first so that it is the current client when the new code 4 is offered.
    menu().text3.text = "1";
    menu().callUp();
    ui.calls.clear();
    // One queued yes answers the single question callUp asks.
    ui.answers = {true};
    menu().text3.text = "4";
    menu().callUp();
    EXPECT_EQ(ui.dialogue(), std::vector<std::string>{"ask"});
    EXPECT_EQ(ui.callsOf("ask")[0].body,
              "個人コード 4 は登録されていません。\nこのコードで「個人登録」を開いて登録しますか。");
    EXPECT_TRUE(shown(ScreenId::registration));
    // Both the call-up box and the code box of the registration screen hold 4, while its name box
    // stays empty.
    EXPECT_EQ(app.registration().text25.text, "4");
    EXPECT_EQ(app.registration().text1.text, "4"); // the registration opens on the code the question named
    EXPECT_EQ(app.registration().text5.text, "");
    EXPECT_EQ(menu().currentPersonCode(), 1);
    EXPECT_EQ(menu().text2.text, "一");
    EXPECT_EQ(app.screen(ScreenId::deductions1)->text60.text, "1");
}

TEST_F(MainMenuFixture, CallUpHandsTheCodeToTheRegistrationScreen) {
    registerTaxpayer(9, "九");
    app.start();
    // Registered or not, the typed code reaches the registration screen's text25.
    for (const char* typed : {"9", "12"}) { // registered or not, the code goes over
        menu().text3.text = typed;
        menu().callUp();
        EXPECT_EQ(app.registration().text25.text, typed);
    }
    // data loads the record named in text25: 12 has none, so the name box is empty; after calling
    // up 9 it holds 九.
    app.registration().data();
    EXPECT_EQ(app.registration().text5.text, ""); // 12 has no record
    menu().text3.text = "9";
    menu().callUp();
    app.registration().data();
    EXPECT_EQ(app.registration().text5.text, "九");
}

// The list shows a client as soon as his registration is stored, without a press of 表示.
TEST_F(MainMenuFixture, ANewRegistrationIsListedAtOnce) {
    registerTaxpayer(5, "五");
    app.start();
    menu().registration();
    app.registration().text1.text = "12";
    app.registration().text5.text = "十二";
    app.registration().registerTaxpayer();
    // registerTaxpayer alone rebuilds the list; the new code 12 is listed after 5 with its
    // padding.
    EXPECT_EQ(menu().list1, (std::vector<std::string>{"05 : 五", "012 : 十二"}));
}

// The list is made again on 表示 and after 登録実行; the client called up stays the one the buttons open,
// whose name the menu shows, however the list ends.
TEST_F(MainMenuFixture, RefreshingTheListNeverMovesTheButtonsToAnotherClient) {
    installScreens();
    registerTaxpayer(1, "一");
    registerTaxpayer(5, "五");
    app.start();
    menu().text3.text = "1";
    menu().callUp();
    // display rebuilds the list; the current code must not move to the last listed entry as it
    // does on start.
    menu().display();
    EXPECT_EQ(menu().currentPersonCode(), 1);
    menu().registration();
    app.registration().text1.text = "12";
    app.registration().text5.text = "十二";
    app.registration().registerTaxpayer();
    EXPECT_EQ(menu().list1, (std::vector<std::string>{"01 : 一", "05 : 五", "012 : 十二"}));
    EXPECT_EQ(menu().currentPersonCode(), 1);
    EXPECT_EQ(menu().currentName(), "一");
    // After both refreshes the deductions button still opens the client called up, code 1, not 12.
    menu().deductions1();
    EXPECT_EQ(app.screen(ScreenId::deductions1)->text60.text, "1");
}

TEST_F(MainMenuFixture, RegistrationOpensClearWithItsDefaults) {
    app.start();
    RegistrationScreen& registration = app.registration();
    // Typing a name and switching the return kind and sex first shows that opening registration
    // resets them to their defaults.
    registration.text5.text = "前の入力";
    registration.switchWhiteReturn();
    registration.switchSex(1);
    menu().registration();
    EXPECT_EQ(registration.text5.text, "");
    EXPECT_EQ(registration.workingYearCode(), "H16");
    EXPECT_TRUE(registration.eraOptions[registration::kShowa].on);
    EXPECT_TRUE(registration.blueReturnOption.on);
    EXPECT_TRUE(registration.sexOptions[registration::kMale].on);
    EXPECT_EQ(registration.text22.text, "該当なし");
    EXPECT_TRUE(shown(ScreenId::registration));
}

TEST_F(MainMenuFixture, YearEndImportIsMadeAnewAfterEachSuccess) {
    app.start();
    // No import screen exists before the first open; discardScreen drops it, so the next open
    // starts with empty boxes.
    EXPECT_EQ(app.yearEndImport(), nullptr);
    app.registration().openYearEndImport();
    ASSERT_NE(app.yearEndImport(), nullptr);
    EXPECT_TRUE(shown(ScreenId::yearEndImport));
    app.yearEndImport()->text1.text = "0";
    app.yearEndImport()->text2.text = "1";
    app.discardScreen(ScreenId::yearEndImport);
    EXPECT_EQ(app.yearEndImport(), nullptr);
    app.registration().openYearEndImport();
    EXPECT_EQ(app.yearEndImport()->text1.text, "");
}

TEST_F(MainMenuFixture, IncomeScreensAreWiredTogether) {
    registerTaxpayer(7, "七", "老年者");
    app.start();
    menu().text3.text = "7";
    menu().callUp();
    auto* income = app.screenAs<IncomeScreen>(ScreenId::income);
    ASSERT_NE(income, nullptr);
    EXPECT_EQ(income->text98.text, "老年者");
    EXPECT_TRUE(income->elderly());
    // Salary revenue 5,000,000 less expenses 1,200,000 gives income 3,800,000 on the salary line
    // once confirmed.
    income->revenue[income_screen::kSalaryRow].text = "5,000,000";
    income->actualAmount();
    EXPECT_EQ(app.actualAmount().revenue.text, "5,000,000");
    app.actualAmount().expenses.text = "1,200,000";
    app.actualAmount().calculate();
    app.actualAmount().confirm();
    EXPECT_EQ(income->income[income_screen::kSalaryLine].text, "3,800,000");
    EXPECT_TRUE(shown(ScreenId::actualAmount));
    income->calculate(); // loading hands the total income to the deductions (1) screen
    EXPECT_EQ(app.screenAs<DeductionsScreen>(ScreenId::deductions1)->totalIncome.text, "3,800,000");
}

// With 12 and 30 registered, 30 is the last listed and so current after start; each button clears
// and loads its form under 30.
TEST_F(MainMenuFixture, MenuButtonsOpenOnTheLastListedTaxpayer) {
    installScreens();
    registerTaxpayer(12, "十二");
    registerTaxpayer(30, "三十");
    app.start();
    struct Case {
        void (MainMenu::*button)();
        const char* form;
    } cases[] = {{&MainMenu::income, "Form3"},
                 {&MainMenu::deductions1, "Form4"},
                 {&MainMenu::deductions2, "Form5"},
                 {&MainMenu::taxCredits, "Form6"}};
    for (const Case& c : cases) {
        pressed.clear();
        (menu().*c.button)();
        EXPECT_EQ(pressed, (std::vector<std::string>{std::string(c.form) + " clear 30",
                                                     std::string(c.form) + " data H16"}));
    }
}

TEST_F(MainMenuFixture, ListClickCallsUpTheEntrysCode) {
    installScreens();
    registerTaxpayer(3, "三");
    registerTaxpayer(42, "四十二");
    registerTaxpayer(1000, "千");
    app.start();
    // The index counts from zero over the list 3, 42, 1000, so index 1 calls up 42 and index 2
    // calls up 1000.
    menu().clickList(1);
    EXPECT_EQ(menu().text3.text, "42");
    EXPECT_EQ(menu().currentPersonCode(), 42);
    EXPECT_EQ(menu().text2.text, "四十二");
    menu().clickList(2);
    EXPECT_EQ(menu().currentPersonCode(), 1000);
    EXPECT_EQ(app.screen(ScreenId::income)->text60.text, "1000");
}

TEST_F(MainMenuFixture, ClearEmptiesTheBoxesButKeepsTheTaxpayer) {
    registerTaxpayer(8, "八");
    app.start();
    menu().text3.text = "8";
    menu().callUp();
    // clearCode empties both boxes while the current code, 8, stays for the buttons.
    menu().clearCode();
    EXPECT_EQ(menu().text3.text, "");
    EXPECT_EQ(menu().text2.text, "");
    EXPECT_EQ(menu().currentPersonCode(), 8);
}

TEST_F(MainMenuFixture, RunAllPanelHidesForGoodUntilTheInitialScreen) {
    installScreens();
    app.start();
    // The tax computation button and the run buttons leave the panel visible; hideRunAll hides it
    // until the initial screen.
    menu().taxComputation();
    EXPECT_TRUE(menu().runAllVisible()); // the tax computation button leaves it
    menu().runIncome();
    EXPECT_TRUE(menu().runAllVisible());
    menu().hideRunAll();
    EXPECT_FALSE(menu().runAllVisible());
    menu().initialScreen();
    EXPECT_TRUE(menu().runAllVisible());
    // The initial screen is pressed before each button so the panel is visible again before the
    // button is checked to hide it.
    for (auto button :
         {&MainMenu::income, &MainMenu::registration, &MainMenu::print, &MainMenu::dataManagement}) {
        menu().initialScreen();
        (menu().*button)();
        EXPECT_FALSE(menu().runAllVisible());
    }
}

TEST_F(MainMenuFixture, RunAllButtonsCalculateThenReopenTheTaxComputation) {
    installScreens();
    registerTaxpayer(4, "四");
    app.start();
    menu().text3.text = "4";
    menu().callUp();
    struct Case {
        void (MainMenu::*button)();
        const char* form;
    } cases[] = {{&MainMenu::runIncome, "Form3"},
                 {&MainMenu::runDeductions1, "Form4"},
                 {&MainMenu::runDeductions2, "Form5"},
                 {&MainMenu::runTaxCredits, "Form6"}};
    // Each run button clears, loads and calculates its form for code 4, then clears and loads the
    // tax computation screen, whose load logs an empty year.
    for (const Case& c : cases) {
        pressed.clear();
        (menu().*c.button)();
        // The stand-ins never load a record of their own, so each is first loaded for the current taxpayer.
        const std::string form = c.form;
        EXPECT_EQ(pressed, (std::vector<std::string>{form + " clear 4", form + " data H16",
                                                     form + " calculate 4", "Form7 clear 4", "Form7 data "}));
    }
}

TEST_F(MainMenuFixture, InitialScreenRunsStartUpAgain) {
    registerTaxpayer(5, "五");
    app.start();
    menu().text3.text = "5";
    menu().callUp();
    // Code 6 is registered after start, so only the initial screen's new start can list it; as the
    // last listed it becomes current.
    registerTaxpayer(6, "六");
    menu().initialScreen();
    EXPECT_EQ(menu().text3.text, "");
    EXPECT_EQ(menu().text2.text, "");
    EXPECT_EQ(menu().list1.size(), 2u);
    EXPECT_EQ(menu().currentPersonCode(), 6);
    EXPECT_TRUE(shown(ScreenId::mainMenu));
    EXPECT_TRUE(ui.callsOf("quit").empty());
}

TEST_F(MainMenuFixture, QuitBeepsAndEnds) {
    app.start();
    menu().quit();
    // Quit beeps before it quits, and nothing else is said.
    EXPECT_EQ(ui.dialogue(), (std::vector<std::string>{"beep", "quit"}));
}

TEST_F(MainMenuFixture, CloseScreensHidesEveryWorkScreen) {
    app.start();
    ui.calls.clear();
    // All calls after the clear are counted, so ten calls must be made, none for the main menu and
    // exactly one for dividendCredit.
    menu().closeScreens();
    std::vector<ScreenId> hidden;
    for (const auto& call : ui.calls)
        hidden.push_back(call.screen);
    EXPECT_EQ(hidden.size(), 10u);
    EXPECT_EQ(std::count(hidden.begin(), hidden.end(), ScreenId::mainMenu), 0);
    EXPECT_EQ(std::count(hidden.begin(), hidden.end(), ScreenId::dividendCredit), 1);
}

TEST_F(MainMenuFixture, StartUpOnARootThatCannotBeMadeStillShowsTheMenu) {
    // A plain file stands where the root folder would be made, so the folders cannot be created;
    // start must still caption the menu and raise no dialogue.
    root.writeBytes("blocked", "a file where the root should be");
    DataStore blocked(root.path() + "/blocked");
    App blockedApp(blocked, ui);
    blockedApp.start();
    EXPECT_TRUE(blockedApp.mainMenu().list1.empty());
    EXPECT_EQ(blockedApp.mainMenu().windowCaption(), "平成 16 年分の所得税申告書");
    EXPECT_TRUE(ui.dialogue().empty());
}

TEST_F(MainMenuFixture, InternetButtonsOpenTheProjectsOwnAddresses) {
    app.start();
    menu().openHomePage();
    menu().sendMail();
    menu().openSupportCentre();
    // With the desktop opening everything, the two guide buttons open file addresses and the mail
    // button a mailto address, with no warning.
    const auto opened = ui.callsOf("open");
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_TRUE(opened[0].title.starts_with("file://"));
    EXPECT_TRUE(opened[1].title.starts_with("mailto:"));
    EXPECT_TRUE(opened[2].title.starts_with("file://"));
}

// A desktop with no browser or mail program: each button says what it tried to open and what to do.
TEST_F(MainMenuFixture, InternetButtonsSayWhatTheyTriedWhenNothingOpensIt) {
    app.start();
    // Every open now fails, so each button must follow its open with one warning whose body names
    // the address it tried.
    ui.desktopOpens = false;
    menu().openHomePage();
    menu().sendMail();
    menu().openSupportCentre();
    const auto opened = ui.callsOf("open");
    const auto warned = ui.callsOf("warn");
    ASSERT_EQ(opened.size(), 3u);
    ASSERT_EQ(warned.size(), 3u);
    const std::string_view titles[] = {main_menu::kNoBrowserTitle, main_menu::kNoMailProgramTitle,
                                       main_menu::kNoBrowserTitle};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(warned[i].title, titles[i]);
        EXPECT_NE(warned[i].body.find(opened[i].title), std::string::npos) << warned[i].body;
    }
    // The mail warning also gives the support address to write to by hand.
    EXPECT_NE(warned[1].body.find("あてさきへ送って下さい: " + supportMailAddress()), std::string::npos)
        << warned[1].body;
}

// The guide is looked for beside the running program, wherever it was installed, and a guide that is
// nowhere is said rather than opened as a dead address.
TEST_F(MainMenuFixture, TheGuideIsFoundBesideTheProgramOrNamedAsMissing) {
    app.start();
    std::error_code error;
    // The running program's path comes from the Linux process link; the first guide candidate is
    // share/doc/kakutei/guide.html under its folder's parent.
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    ASSERT_FALSE(error);
    const auto beside = program.parent_path().parent_path() / "share" / "doc" / "kakutei" / "guide.html";
    ASSERT_FALSE(userGuideCandidates().empty());
    EXPECT_EQ(userGuideCandidates().front(), beside.string());

    root.writeBytes("guide.html", "<html></html>");
    // KAKUTEI_GUIDE points at a guide that exists, which is opened as a file address; pointed next
    // at a missing path, the button warns naming it and opens nothing.
    const std::string guide = root.path() + "/guide.html";
    ::setenv("KAKUTEI_GUIDE", guide.c_str(), 1);
    menu().openHomePage();
    const std::string missing = root.path() + "/no-guide.html";
    ::setenv("KAKUTEI_GUIDE", missing.c_str(), 1);
    menu().openSupportCentre();
    ::unsetenv("KAKUTEI_GUIDE");

    const auto opened = ui.callsOf("open");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].title, "file://" + guide);
    const auto warned = ui.callsOf("warn");
    ASSERT_EQ(warned.size(), 1u);
    EXPECT_EQ(warned[0].title, "使い方ガイドが見つかりません");
    EXPECT_NE(warned[0].body.find(missing), std::string::npos) << warned[0].body;
}

// The prefix check ignores case, so MailTo: is kept as typed, and a string without @ still gets
// the prefix.
TEST(MailUrl, AddsThePrefixOnlyWhenMissing) {
    EXPECT_EQ(mailUrl("a@b.jp"), "mailto:a@b.jp");
    EXPECT_EQ(mailUrl("mailto:a@b.jp"), "mailto:a@b.jp");
    EXPECT_EQ(mailUrl("MailTo:a@b.jp"), "MailTo:a@b.jp");
    EXPECT_EQ(mailUrl("mail"), "mailto:mail");
}

// A single leading zero goes before codes below one hundred: 5 becomes 05, 42 becomes 042, 99
// becomes 099, and 100 stays as it is.
TEST(PersonListEntry, PadsCodesBelowOneHundred) {
    EXPECT_EQ(personListEntry(5, "a"), "05 : a");
    EXPECT_EQ(personListEntry(42, "a"), "042 : a");
    EXPECT_EQ(personListEntry(99, "a"), "099 : a");
    EXPECT_EQ(personListEntry(100, "a"), "100 : a");
}

} // namespace
} // namespace kakutei
