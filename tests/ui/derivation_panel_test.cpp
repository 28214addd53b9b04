/*
 * Drives the return's windows through their buttons and checks what each derivation panel shows
 * for the focused box. The fixture stores client 7's records, calls the client up and presses 計算実行
 * on the income, first deductions, personal deductions and tax computation windows in that order.
 * Most tests swap each panel's explainer for storedFigures, so the expected label, figure and
 * steps can be rebuilt from the stored return. One test uses explainReturn instead. Other tests
 * cover Enter moving the focus, typed but uncalculated figures, last year's data, and clients
 * never calculated or not called up.
 */
#include "core/amount_text.h"
#include "core/stored_return.h"
#include "core/taxpayer_record.h"
#include "explain/explanation.h"
#include "tax/tax_computation_screen.h"
#include "ui/derivation_panel.h"

#include "screen_fixture.h"
#include "window_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <string>

namespace kakutei {
namespace {

// Expected after a typed figure differs from the stored one, and absent again once the calculation
// stores it.
constexpr const char* kUnsaved = "まだ保存されていません（計算実行で保存）";
// Expected only when the explanation's provenance is typed. The computed cases check that it is
// absent.
constexpr const char* kTyped = "入力された金額です";

// Every stored amount of the four screens as a line of its own, its figure the stored one, its label and
// steps made up here: what the panel shows must come from the explanation it is given, whatever words the
// program's own explanation uses.
Explanation storedFigures(const StoredReturn& stored, Provenance provenance) {
    ExplanationSection section{"見本", {}};
    // `number` is the line the label and steps name, `k` the record passed to stored.record, and
    // `index` the 0-based position of the figure among that record's numbers.
    const auto add = [&](ExplainedScreen screen, int number, int k, int index) {
        const std::vector<double>& numbers = stored.record(k).values.numbers;
        // A record with fewer numbers than the loops ask for simply contributes no line, rather
        // than being read past its end.
        if (static_cast<std::size_t>(index) >= numbers.size())
            return;
        const std::string n = std::to_string(number);
        section.lines.push_back({{screen, number},
                                 "見本の欄 " + n,
                                 numbers[static_cast<std::size_t>(index)],
                                 provenance,
                                 {"欄 " + n + " の一つ目の段階", "欄 " + n + " の二つ目の段階"}});
    };
    for (int field = 1; field <= 20; ++field)
        add(ExplainedScreen::income, field, 1, field - 1);
    for (int field = 14; field <= 38; ++field)
        add(ExplainedScreen::deductions, field, 2, field - 14);
    for (int field = 48; field <= 64; ++field)
        add(ExplainedScreen::personalDeductions, field, 3, field - 48);
    // Tax computation lines come from the program's own table. Lines whose recordField is 0 are
    // skipped, and the others read record 5 at recordField-1.
    for (const tax_computation::Line& line : tax_computation::kLines)
        if (line.recordField > 0)
            add(ExplainedScreen::taxComputation, line.number, 5, line.recordField - 1);
    return {stored.code, "", {section}, {}};
}

// A box of a window that is not the active one takes no focus yet: the user's click activates the window.
void activateAndClick(QWidget& form, QWidget* box) {
    form.activateWindow();
    // Because this is an ASSERT in a void helper, a failure returns from the helper only, and the
    // calling test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::mouseClick(box, Qt::LeftButton);
}

// Client 7, elderly, with income, a social insurance premium, a dependent and a spouse, each screen
// calculated through its window.
struct DerivationPanelFixture : testing::WindowFixture {
    void SetUp() override {
        TaxpayerRecord record;
        record.personCode = 7;
        record.name = "七";
        record.condition = "老年者"; // the personal deductions screen selects its option as it opens
        ASSERT_FALSE(taxpayerRecordWriter(record).writeTo(store.path(names::taxpayerFile(7))));
        testing::writeRecordFields(store, 7, 1, 0, 20, {{1, "8000000"}, {12, "5000000"}});
        testing::writeRecordFields(store, 7, 2, 13, 25, {{17, "600000"}});
        testing::writeRecordFields(store, 7, 3, 47, 17, {{48, "38"}, {63, "380000"}});
        testing::writeRecordFields(store, 7, 4, 40, 25, {}); // the tax computation gathers it too
        app.mainMenu().text3.text = "7";
        press(&MainMenu::callUp);
        // Each window is opened before it is calculated. The tax computation comes last, so its
        // gathering finds what the three screens before it stored.
        calculate(ScreenId::income);
        press(&MainMenu::deductions1);
        calculate(ScreenId::deductions1);
        press(&MainMenu::deductions2);
        calculate(ScreenId::personalDeductions);
        press(&MainMenu::taxComputation);
        calculate(ScreenId::taxComputation);
        press(&MainMenu::income); // its summary of the tax computation is read as it opens
    }
    void calculate(ScreenId id) { calculateOrLoad(id, "計算実行"); }
    // Presses the button with this caption on the window: 計算実行, 前年データ or DATA in these tests.
    void calculateOrLoad(ScreenId id, std::string_view caption) {
        QTest::mouseClick(captioned<QPushButton>(id, caption), Qt::LeftButton);
    }
    DerivationPanel& panel(ScreenId id) { return *child<DerivationPanel>(id, "derivationPanel"); }
    std::string shown(ScreenId id) { return utf8(panel(id).plainText()); }
    // Rebuilt from the current records each time, so the expectations follow whatever the latest
    // calculation stored.
    Explanation explanation(Provenance provenance = Provenance::computed) {
        return storedFigures(readStoredReturn(store, 7, "H16"), provenance);
    }
    // Covers the four panels the tests click in. The lambda captures `provenance` by value, so it
    // stays valid after this call returns.
    void explainStoredFigures(Provenance provenance) {
        for (ScreenId id : {ScreenId::income, ScreenId::deductions1, ScreenId::personalDeductions,
                            ScreenId::taxComputation})
            panel(id).setExplainer(
                [provenance](const StoredReturn& stored) { return storedFigures(stored, provenance); });
    }
    QWidget* box(ScreenId id, const char* name) { return child<QWidget>(id, name); }
    void click(ScreenId id, const char* name) { activateAndClick(window(id), box(id, name)); }
};

// One focused box: the window holding it, its object name, the explained line it should bring up,
// and its figure.
struct Case {
    ScreenId window;
    const char* box;
    LineRef ref;
    const char* figure; // as the box shows it after the calculation
};

const Case kCases[] = {
    {ScreenId::income, "income1", {ExplainedScreen::income, 12}, "5,000,000"},
    {ScreenId::income, "total", {ExplainedScreen::income, 20}, "5,000,000"}, // a result: reached by a click
    {ScreenId::income, "summary1", {ExplainedScreen::taxComputation, 25}, "2,240,000"},
    {ScreenId::deductions1, "socialPremium1", {ExplainedScreen::deductions, 17}, "600,000"},
    {ScreenId::deductions1, "socialResult", {ExplainedScreen::deductions, 20}, "600,000"},
    {ScreenId::personalDeductions, "dependentsTotal", {ExplainedScreen::personalDeductions, 52}, "38"},
    {ScreenId::personalDeductions, "spouseDeduction", {ExplainedScreen::personalDeductions, 63}, "380,000"},
    {ScreenId::personalDeductions, "totalIncome", {ExplainedScreen::income, 20}, "5,000,000"},
    {ScreenId::taxComputation, "line26", {ExplainedScreen::taxComputation, 26}, "2,760,000"},
};

// Lets gtest print a failing case by its box name instead of as raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.box;
}

struct FocusedLine : DerivationPanelFixture, ::testing::WithParamInterface<Case> {};

TEST_P(FocusedLine, ShowsItsLabelFigureAndSteps) {
    const Case& c = GetParam();
    explainStoredFigures(Provenance::computed);
    QWidget& form = window(c.window);
    ASSERT_TRUE(form.isVisible());
    QWidget* focused = box(c.window, c.box);
    ASSERT_NE(focused, nullptr);
    activateAndClick(form, focused);
    // The focus is checked first, so a click that missed is told apart from wrong panel text.
    ASSERT_EQ(form.focusWidget(), focused);

    const Explanation expected = explanation();
    const ExplainedLine* line = expected.find(c.ref);
    ASSERT_NE(line, nullptr);
    // Confirms the explanation carries the figure the box shows (for example 2,760,000 for line26)
    // before the panel is searched for it.
    EXPECT_EQ(formatAmount(line->figure), c.figure);
    const std::string text = shown(c.window);
    EXPECT_NE(text.find(line->label), std::string::npos) << text;
    EXPECT_NE(text.find(c.figure), std::string::npos) << text;
    EXPECT_NE(text.find("［計算］"), std::string::npos) << text;
    // Each step a paragraph of its own.
    EXPECT_NE(text.find(line->steps.at(0) + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find(line->steps.at(1)), std::string::npos) << text;
    // A computed, stored and unchanged line carries neither note.
    EXPECT_EQ(text.find(kUnsaved), std::string::npos) << text;
    EXPECT_EQ(text.find(kTyped), std::string::npos) << text;
}

// Each instance is named after its box, as in
// FourScreens/FocusedLine.ShowsItsLabelFigureAndSteps/line26, so box names must stay unique and
// valid as test names.
INSTANTIATE_TEST_SUITE_P(FourScreens, FocusedLine, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.box);
                         });

// No explainer is set here, and the expectation is built with explainReturn from the stored
// return.
TEST_F(DerivationPanelFixture, ShowsTheProgramsOwnExplanationOfATaxLine) {
    click(ScreenId::taxComputation, "line26");
    const Explanation expected = explainReturn(readStoredReturn(store, 7, "H16"));
    const ExplainedLine* line = expected.find({ExplainedScreen::taxComputation, 26});
    ASSERT_NE(line, nullptr);
    // Guards the steps.front() below against an empty list.
    ASSERT_FALSE(line->steps.empty());
    const std::string text = shown(ScreenId::taxComputation);
    EXPECT_NE(text.find(line->label), std::string::npos) << text;
    EXPECT_NE(text.find(formatAmount(line->figure)), std::string::npos) << text;
    EXPECT_NE(text.find(line->steps.front()), std::string::npos) << text;
}

TEST_F(DerivationPanelFixture, EnterMovesTheExplanationOnWithTheFocus) {
    explainStoredFigures(Provenance::computed);
    auto* first = child<QLineEdit>(ScreenId::deductions1, "socialPremium1");
    activateAndClick(window(ScreenId::deductions1), first);
    EXPECT_NE(shown(ScreenId::deductions1).find("見本の欄 17"), std::string::npos);
    QTest::keyClick(first, Qt::Key_Return); // to the second kind of social insurance: a text, no line
    // The second Enter is sent to whichever widget holds the focus after the first.
    QTest::keyClick(window(ScreenId::deductions1).focusWidget(), Qt::Key_Return);
    ASSERT_EQ(window(ScreenId::deductions1).focusWidget(), box(ScreenId::deductions1, "socialPremium2"));
    EXPECT_NE(shown(ScreenId::deductions1).find("見本の欄 18"), std::string::npos);
}

TEST_F(DerivationPanelFixture, ASelfOptionExplainsTheDeductionItGives) {
    explainStoredFigures(Provenance::computed);
    auto* elderly = captioned<QRadioButton>(ScreenId::personalDeductions, "老年者控除");
    // The option comes checked from the elderly condition set in SetUp, and clicking it leaves it
    // checked.
    ASSERT_TRUE(elderly->isChecked());
    activateAndClick(window(ScreenId::personalDeductions), elderly);
    const std::string text = shown(ScreenId::personalDeductions);
    EXPECT_NE(text.find("見本の欄 57"), std::string::npos) << text;
    EXPECT_NE(text.find("500,000"), std::string::npos) << text;
}

TEST_F(DerivationPanelFixture, ATypedLineSaysSo) {
    explainStoredFigures(Provenance::typed);
    // line24 serves only as a box with a line; the typed provenance comes from the explainer.
    click(ScreenId::taxComputation, "line24");
    const std::string text = shown(ScreenId::taxComputation);
    EXPECT_NE(text.find("［入力］"), std::string::npos) << text;
    EXPECT_NE(text.find(kTyped), std::string::npos) << text;
}

TEST_F(DerivationPanelFixture, AFigureTypedButNotCalculatedIsNamedUntilTheCalculation) {
    explainStoredFigures(Provenance::computed);
    auto* income = child<QLineEdit>(ScreenId::income, "income1");
    activateAndClick(window(ScreenId::income), income);
    // Selecting all first makes the typed digits replace 5,000,000 rather than join it.
    income->selectAll();
    QTest::keyClicks(income, "4000000");
    std::string text = shown(ScreenId::income);
    // The panel follows the keystrokes without any calculation.
    EXPECT_NE(text.find(std::string("画面の金額 4,000,000 は") + kUnsaved), std::string::npos) << text;
    EXPECT_NE(text.find("5,000,000"), std::string::npos) << text; // what is stored is still explained

    // Once 計算実行 stores 4,000,000, the note goes and the new figure is explained.
    calculate(ScreenId::income);
    text = shown(ScreenId::income);
    EXPECT_EQ(text.find(kUnsaved), std::string::npos) << text;
    EXPECT_NE(text.find("4,000,000"), std::string::npos) << text;
}

// After 前年データ the red figures and what the panel explains are last year's, and the panel says so
// until DATA brings this year's back.
TEST_F(DerivationPanelFixture, AfterPreviousYearDataThePanelSaysTheFiguresAreLastYears) {
    // Gives last year's record figures of its own, so 前年データ has something to load.
    testing::writeRecordFields(store, 7, 1, 0, 20, {{1, "6000000"}, {20, "4000000"}}, kPreviousYearCode);
    const std::string note = "赤い字は前年（平成14年分）の数字で";
    click(ScreenId::income, "total");
    EXPECT_EQ(shown(ScreenId::income).find(note), std::string::npos);
    calculateOrLoad(ScreenId::income, "前年データ");
    std::string text = shown(ScreenId::income);
    // The note opens the panel text, at position 0.
    EXPECT_EQ(text.find(note), 0u) << text;
    calculateOrLoad(ScreenId::income, "DATA");
    text = shown(ScreenId::income);
    EXPECT_EQ(text.find(note), std::string::npos) << text;
}

TEST_F(DerivationPanelFixture, ALineNeverStoredGetsAShortNeutralText) {
    // Registered, but no screen of theirs was ever calculated.
    testing::registerTaxpayer(store, 8, "八");
    // Client 8 has a taxpayer record only, so the total line has no stored figure to explain.
    app.mainMenu().text3.text = "8";
    press(&MainMenu::callUp);
    click(ScreenId::income, "total");
    const std::string text = shown(ScreenId::income);
    EXPECT_NE(text.find("この欄の説明はまだありません"), std::string::npos) << text;
}

struct WithoutClient : testing::WindowFixture {};

TEST_F(WithoutClient, ThePanelAsksForACallUp) {
    // No client is called up; the window is shown directly rather than through the menu.
    QWidget& form = window(ScreenId::taxComputation);
    form.show();
    activateAndClick(form, form.findChild<QWidget*>("line26"));
    const std::string text = utf8(form.findChild<DerivationPanel*>("derivationPanel")->plainText());
    EXPECT_NE(text.find("個人を呼び出すと"), std::string::npos) << text;
}

} // namespace
} // namespace kakutei
