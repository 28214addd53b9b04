/*
 * Exercises the personal deductions screen through a fixture that opens it for person code 7 and
 * registers that taxpayer. The tests drive its clear, data, calculate and selection methods and
 * check both the on-screen texts and what is stored. Spouse figures are checked on the screen and
 * in the host writes to named targets. Self options are checked against fields 32 to 34, 57 and 58
 * of screen file 3, and a full save must come back unchanged through a second screen instance.
 * Several tests first rewrite the taxpayer record or the screen 1 income file, because the elderly
 * judgement and the DATA call-up read them.
 */
#include "core/path_text.h"
#include "deductions/personal_deductions_screen.h"

#include "core/amount_text.h"
#include "core/taxpayer_record.h"

#include "screen_fixture.h"

namespace kakutei {
namespace {

namespace pd = personal_deductions;
using testing::DataScreenFixture;

// Every test starts from a screen opened for person 7 whose registered condition is 該当なし. A test
// that needs another condition calls registerAs again, which overwrites the same record file.
struct PersonalFixture : DataScreenFixture {
    // Member initializers run before the constructor body, so the screen already holds the
    // fixture's store, ui and host when openForSeven is called.
    PersonalDeductionsScreen screen{store, ui, host};
    PersonalFixture() {
        openForSeven(screen);
        registerAs("該当なし");
    }
    // Rewrites the taxpayer file for person 7 with only the code, name and condition set.
    // ensureBaseFolders is called first so the file's folders exist before the write.
    void registerAs(const std::string& condition) {
        TaxpayerRecord record;
        record.personCode = 7;
        record.name = "本人";
        record.condition = condition;
        store.ensureBaseFolders();
        taxpayerRecordWriter(record).writeTo(store.path(names::taxpayerFile(7)));
    }
    // Writes screen file 1 as 19 zero lines followed by the total, so the total is always its 20th
    // line; the elderly judgement shows it in totalIncome, as TheTenMillionLimit checks.
    void incomeRecord(const std::string& total) {
        std::vector<std::string> lines(19, "0");
        lines.push_back(total);
        writeScreenFile(1, lines);
    }
    // One-based access to the stored lines of screen file 3; at() throws if the save wrote fewer
    // than n lines.
    std::string field(int n) { return storedLines(3).at(n - 1); }
    // Returns the index of the single selected self option: 99 when none is on, 100 when two or
    // more are. A comparison with one option index therefore fails in both of those cases.
    std::size_t selectedSelf() const {
        std::size_t on = 99;
        for (std::size_t i = 0; i < screen.selfOptions.size(); ++i)
            if (screen.selfOptions[i].on)
                on = on == 99 ? i : 100; // 100: more than one
        return on;
    }
    // Scans the host writes newest first and returns the last value sent to target. "(none)" marks
    // a target never written, which is different from an empty write.
    std::string lastWrite(const std::string& target) const {
        for (auto it = host.writes.rbegin(); it != host.writes.rend(); ++it)
            if (it->first == target)
                return it->second;
        return "(none)";
    }
};

// Only the low end can be read straight from the table: 651,000 gives 1,000, which is revenue less
// 650,000, and 650,000 itself gives an empty text, not 0. The same text must appear as salary
// income, as total income and in the line42 write.
TEST_F(PersonalFixture, SpouseSalaryIncome) {
    const std::pair<const char*, const char*> cases[] = {
        {"650,000", ""},
        {"651,000", "1,000"},
        {"1,619,999", "969,000"},
        {"1,623,999", "972,000"},
        {"1,800,000", "1,080,000"},
        {"3,600,000", "2,340,000"},
        {"6,600,000", "4,740,000"},
        {"10,000,000", "7,800,000"},
        {"6,600,005", "4,740,004"}, // 4,740,004.5: half to even
    };
    for (const auto& [revenue, income] : cases) {
        // Clearing first keeps one case's revenue or results from leaking into the next
        // calculation.
        screen.clearSpouse();
        screen.spouseSalaryRevenue.text = revenue;
        screen.calculateSpouse();
        EXPECT_EQ(screen.spouseSalaryIncome.text, income) << revenue;
        EXPECT_EQ(screen.spouseTotalIncome.text, income) << revenue;
        // lastWrite returns "(none)" for a target never written, so an expected empty string here
        // means an empty value was actually written.
        EXPECT_EQ(lastWrite("line42"), income);
    }
}

// From the table: 380,001 to 399,999 give 380,000, 400,000 gives 360,000, 750,000 to 759,999 give
// 30,000, and from 760,000 nothing. Empty, 380,000 and below, and negative other income all give
// an empty text rather than 0.
TEST_F(PersonalFixture, SpecialSpouseDeductionBands) {
    // Up to 380,000 the spouse deduction alone applies: the stacked part was abolished for Heisei 16.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"49,999", ""},
        {"50,000", ""},
        {"349,999", ""},
        {"379,999", ""},
        {"380,000", ""},
        {"380,001", "380,000"},
        {"399,999", "380,000"},
        {"400,000", "360,000"},
        {"749,999", "60,000"},
        {"750,000", "30,000"},
        {"759,999", "30,000"},
        {"760,000", ""},
        {"5,000,000", ""},
        {"-100,000", ""},
    };
    for (const auto& [other, deduction] : cases) {
        screen.clearSpouse();
        screen.spouseOtherIncome.text = other;
        screen.calculateSpouse();
        EXPECT_EQ(screen.specialSpouseDeduction.text, deduction) << other;
        // line22 carries the special spouse deduction to the host; line21 must be written empty in
        // every case.
        EXPECT_EQ(lastWrite("line22"), deduction) << other;
        EXPECT_EQ(lastWrite("line21"), "");
    }
}

// The taxpayer is registered as 老年者 once, and each case rewrites only the income file, so the
// total income alone decides between 老年者 and 該当なし. At 10,000,000 the 老年者 choice stays and the
// 400,000 spouse band still gives 360,000; one yen more removes both.
TEST_F(PersonalFixture, TheTenMillionLimit) {
    struct Case {
        const char* income;
        const char* deduction;
        bool elderly;
        const char* selfKind;
    } cases[] = {
        {"10,000,000", "360,000", true, "老年者"},
        {"10,000,001", "", false, "該当なし"},
        // Beyond 32 bits still counts as above the limit. 該当なし is already selected, so its rule does not
        // run again and SelfKind stays empty.
        {"3,000,000,000", "", false, ""},
    };
    registerAs("老年者");
    for (const auto& [income, deduction, elderly, selfKind] : cases) {
        // readAmount parses the comma text and the file gets plain digits, so 3,000,000,000
        // reaches the income file as 3000000000, a value too large for a 32-bit int.
        incomeRecord(std::to_string(static_cast<long long>(readAmount(income))));
        screen.elderlyJudgement();
        EXPECT_EQ(screen.totalIncome.text, income);
        EXPECT_EQ(screen.selfOptions[pd::elderly].on, elderly) << income;
        EXPECT_EQ(screen.selfOptions[pd::none].on, !elderly) << income;
        EXPECT_EQ(screen.selfKind(), selfKind);
        screen.spouseOtherIncome.text = "400,000";
        screen.calculateSpouse();
        EXPECT_EQ(screen.specialSpouseDeduction.text, deduction) << income;
        // "DATA" runs the judgement and then the registered condition's call-up: the limit holds there too.
        screen.clear();
        // clear followed by data reloads the screen from the files, so the choice and its 500,000
        // self deduction must come back from the stored figures and the registered condition.
        screen.data();
        EXPECT_EQ(screen.selfOptions[pd::elderly].on, elderly) << income << " after DATA";
        EXPECT_EQ(screen.selfDeduction(), elderly ? 500'000 : 0) << income << " after DATA";
    }
}

// Selecting one self option turns the others off. The widow cause survives a move between 寡婦 and
// 特別寡婦 but is cleared by 老年者. The student and disability options leave selfKind empty and report
// through studentDisabilityKind. Picking a cause while 障害者 is on sets the cause text without
// touching the disability kind.
TEST_F(PersonalFixture, OptionRules) {
    screen.selectSelf(pd::widow);
    screen.selectCause(0); // 死別
    EXPECT_EQ(screen.selfKind(), "寡婦");
    EXPECT_EQ(screen.widowCause(), "死別");
    screen.selectSelf(pd::specialWidow);
    EXPECT_EQ(screen.widowCause(), "死別"); // the cause stays with the widow options
    EXPECT_TRUE(screen.causeOptions[0].on);
    screen.selectSelf(pd::elderly);
    EXPECT_EQ(screen.selfKind(), "老年者");
    EXPECT_EQ(screen.widowCause(), "");
    EXPECT_FALSE(screen.causeOptions[0].on);
    screen.selectSelf(pd::disabled);
    EXPECT_EQ(screen.selfKind(), "");
    EXPECT_EQ(screen.studentDisabilityKind(), "障害者");
    EXPECT_EQ(selectedSelf(), pd::disabled);
    screen.selectCause(3);
    EXPECT_EQ(screen.widowCause(), "未帰還");
    EXPECT_EQ(screen.studentDisabilityKind(), "障害者");
    screen.selectSelf(pd::none);
    EXPECT_EQ(screen.selfKind(), "該当なし");
    EXPECT_EQ(screen.widowCause() + screen.studentDisabilityKind(), "");
}

// Fields 32, 33 and 34 hold the quoted self kind, cause and student or disability kind. Fields 57
// and 58 hold unquoted amounts: 57 for 老年者 and the widow options, 58 for student and disability.
// The cases run in order on one screen, so each selection must replace the previous case's stored
// values.
TEST_F(PersonalFixture, CalculationStoresTheSelfDeductionAmounts) {
    struct Case {
        pd::SelfOption option;
        int cause; // -1: none
        const char* kind;
        const char* causeText;
        const char* student;
        const char* field57;
        const char* field58;
    } cases[] = {
        {pd::elderly, -1, "老年者", "", "", "500000", "0"},
        {pd::widow, 0, "寡婦", "死別", "", "270000", "0"},
        {pd::specialWidow, 1, "特別寡婦", "離婚", "", "350000", "0"},
        {pd::student, -1, "", "", "勤労学生", "0", "270000"},
        {pd::disabled, -1, "", "", "障害者", "0", "270000"},
        {pd::speciallyDisabled, -1, "", "", "特別障害者", "0", "400000"},
        {pd::none, -1, "該当なし", "", "", "0", "0"},
    };
    for (const Case& c : cases) {
        screen.selectSelf(c.option);
        if (c.cause >= 0)
            screen.selectCause(static_cast<std::size_t>(c.cause));
        screen.calculate();
        EXPECT_EQ(field(32), std::string("\"") + c.kind + "\"") << c.kind;
        EXPECT_EQ(field(33), std::string("\"") + c.causeText + "\"");
        EXPECT_EQ(field(34), std::string("\"") + c.student + "\"");
        EXPECT_EQ(field(57), c.field57) << c.kind << c.student;
        EXPECT_EQ(field(58), c.field58) << c.kind << c.student;
        // The stored choice survives DATA.
        EXPECT_TRUE(screen.selfOptions[c.option].on) << c.kind << c.student;
    }
}

// Born on or before 昭和15年1月1日, a taxpayer registered with another condition is 老年者 as well: the
// judgement chooses 老年者 and keeps the other condition, and the calculation stores both deductions.
TEST_F(PersonalFixture, TheJudgementKeepsTheOtherConditionOfATaxpayerOldEnough) {
    struct Case {
        int birthYear; // 昭和
        int birthDay;  // in January
        pd::SelfOption option;
        const char *field32, *field34, *field57, *field58;
    } cases[] = {
        {10, 5, pd::disabled, "老年者", "障害者", "500000", "270000"},
        {15, 1, pd::student, "老年者", "勤労学生", "500000", "270000"}, // 65 on 31 December 2004
        // At 64 the judgement chooses 該当なし, as it always has for anyone not 老年者.
        {15, 2, pd::disabled, "該当なし", "", "0", "0"},
    };
    // A total income of 3,000,000 keeps every case below the 10,000,000 limit, so only the birth
    // date decides the judgement.
    incomeRecord("3000000");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.birthYear) + "." + std::to_string(c.birthDay));
        TaxpayerRecord record;
        record.personCode = 7;
        record.name = "本人";
        record.condition = std::string(pd::kSelfCaptions[c.option]);
        record.birthEra = "昭和";
        record.birthYear = static_cast<std::int16_t>(c.birthYear);
        record.birthMonth = 1;
        record.birthDay = static_cast<std::int16_t>(c.birthDay);
        // The record is rewritten for each case, and clear followed by data reloads it before the
        // option is chosen.
        taxpayerRecordWriter(record).writeTo(store.path(names::taxpayerFile(7)));
        screen.clear();
        screen.data();
        // The option for the registered condition is on before the judgement runs. For a taxpayer
        // old enough, field 32 becomes 老年者 while field 34 keeps the student or disability kind,
        // and both 57 and 58 get amounts. At 64, field 34 is empty and both amounts are 0.
        screen.selectSelf(c.option);
        screen.elderlyJudgement();
        screen.calculate();
        EXPECT_EQ(field(32), std::string("\"") + c.field32 + "\"");
        EXPECT_EQ(field(34), std::string("\"") + c.field34 + "\"");
        EXPECT_EQ(field(57), c.field57);
        EXPECT_EQ(field(58), c.field58);
    }
}

// Each case starts from 該当なし, so the call-up itself must turn on the option for the registered
// condition. 寡夫 maps to the same widow option and 270,000 as 寡婦. A condition with no matching
// option, その他, leaves an existing 勤労学生 choice as it was.
TEST_F(PersonalFixture, SelfConditionCallUp) {
    // The third member is the expected selfDeduction and the fourth the expected
    // studentDisabilityDeduction.
    const std::tuple<const char*, pd::SelfOption, std::int32_t, std::int32_t> cases[] = {
        {"障害者", pd::disabled, 0, 270'000},  {"特別障害者", pd::speciallyDisabled, 0, 400'000},
        {"勤労学生", pd::student, 0, 270'000}, {"寡婦", pd::widow, 270'000, 0},
        {"寡夫", pd::widow, 270'000, 0},       {"老年者", pd::elderly, 500'000, 0},
    };
    for (const auto& [condition, option, elderlyOrWidow, studentOrDisability] : cases) {
        registerAs(condition);
        screen.selectSelf(pd::none);
        screen.selfConditionCallUp();
        EXPECT_EQ(selectedSelf(), option) << condition;
        EXPECT_EQ(screen.selfDeduction(), elderlyOrWidow) << condition;
        EXPECT_EQ(screen.studentDisabilityDeduction(), studentOrDisability) << condition;
    }
    registerAs("その他");
    screen.selectSelf(pd::student);
    screen.selfConditionCallUp();
    EXPECT_EQ(selectedSelf(), pd::student);
}

// Field 48 holds the first dependent's amount and field 52 the sum 38 + 45 = 83. Field 56 is the
// employee total 1,200,000 + 600,000 = 1,800,000 without separators, while the on-screen total
// keeps them. The untouched employees[1] row adds nothing.
TEST_F(PersonalFixture, DependentsAndFamilyEmployees) {
    screen.dependents[0].amount.text = "38";
    screen.dependents[1].amount.text = "45";
    screen.employees[0].salary.text = "1,200,000";
    screen.employees[2].salary.text = "600,000";
    screen.calculate();
    EXPECT_EQ(field(48), "38");
    EXPECT_EQ(field(52), "83");
    EXPECT_EQ(field(56), "1800000");
    EXPECT_EQ(screen.dependentsTotal.text, "83");
    EXPECT_EQ(screen.employeesTotal.text, "1,800,000");
}

// Each toggle raises the counter by one and flips the bracket pair: odd counts show "( " and ")",
// even counts clear both. After a third toggle, calculate stores the brackets quoted in fields 44
// and 45 and leaves the counter and brackets on screen.
TEST_F(PersonalFixture, SpecialDisabilityToggle) {
    screen.disabledNames.text = "山田花子";
    screen.toggleSpecialDisability();
    EXPECT_EQ(screen.counter.text, "1");
    EXPECT_EQ(screen.bracketOpen.text, "( ");
    EXPECT_EQ(screen.bracketClose.text, ")");
    screen.toggleSpecialDisability();
    EXPECT_EQ(screen.counter.text, "2");
    EXPECT_EQ(screen.bracketOpen.text + screen.bracketClose.text, "");
    screen.toggleSpecialDisability();
    screen.calculate();
    EXPECT_EQ(field(44), "\"( \"");
    EXPECT_EQ(field(45), "\")\"");
    EXPECT_EQ(screen.counter.text, "3"); // クリア leaves the counter
    EXPECT_EQ(screen.bracketOpen.text, "( ");
}

// The first save must hold 76 lines. A second screen on the same store, given "7" in text60 and
// "H16" in text100 before clear and data, must show the saved values and then save identical
// lines. Worked figures: spouse revenue 1,000,000 comes back as 350,000 income (1,000,000 −
// 650,000), and the dependents total is 38 + 63 = 101.
TEST_F(PersonalFixture, AFamilySurvivesCalculationDataAndARestart) {
    incomeRecord("6000000");
    screen.disabledNames.text = "山田一郎";
    screen.selectSelf(pd::widow);
    screen.selectCause(2);
    screen.schoolName.text = "";
    screen.spouseName.text = "山田花子";
    screen.spouseEra.text = "昭和";
    screen.spouseBirth.text = "35.04.01";
    screen.spouseDeductionChecked = true;
    screen.spouseSalaryRevenue.text = "1,000,000";
    screen.calculateSpouse();
    screen.fillSpouseDeduction();
    const std::tuple<const char*, const char*, const char*, const char*, const char*> family[] = {
        {"山田次郎", "長男", "平成", "02.05.05", "38"}, {"山田桃子", "長女", "平成", "05.03.03", "63"}};
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& [name, relation, era, birth, amount] = family[i];
        // Aggregate assignment replaces the whole row, with name, relation, era, birth and amount
        // in that order.
        screen.dependents[i] = {{name}, {relation}, {era}, {birth}, {amount}};
    }
    screen.employees[0] = {{"山田三郎"}, {"昭和"}, {"55.01.01"}, {"弟"}, {"12"}, {"店員"}, {"1,800,000"}};
    screen.specialProvisions.text = "法第57条";
    screen.calculate();
    const auto firstSave = storedLines(3);
    ASSERT_EQ(firstSave.size(), 76u);

    PersonalDeductionsScreen restarted(store, ui, host);
    restarted.text60.text = "7";
    restarted.text100.text = "H16";
    restarted.clear();
    restarted.data();
    EXPECT_EQ(restarted.spouseName.text, "山田花子");
    EXPECT_EQ(restarted.spouseEra.text, "昭和");
    EXPECT_EQ(restarted.spouseSalaryIncome.text, "350,000");
    EXPECT_EQ(restarted.spouseDeduction.text, "380,000");
    EXPECT_EQ(restarted.specialSpouseDeduction.text, ""); // 350,000 is within 380,000: none from Heisei 16
    EXPECT_TRUE(restarted.spouseDeductionChecked);
    EXPECT_FALSE(restarted.specialSpouseDeductionChecked);
    EXPECT_EQ(restarted.dependents[1].name.text, "山田桃子");
    EXPECT_EQ(restarted.dependents[1].era.text, "平成");
    // An unused dependent row shows the 年号 placeholder, not an empty era.
    EXPECT_EQ(restarted.dependents[2].era.text, "年号");
    EXPECT_EQ(restarted.dependentsTotal.text, "101");
    EXPECT_EQ(restarted.employees[0].work.text, "店員");
    EXPECT_EQ(restarted.employeesTotal.text, "1,800,000");
    EXPECT_EQ(restarted.totalIncome.text, "6,000,000");
    EXPECT_TRUE(restarted.selfOptions[pd::widow].on);
    EXPECT_TRUE(restarted.causeOptions[2].on);
    restarted.calculate();
    EXPECT_EQ(storedLines(3), firstSave);
}

// clear empties the typed fields, puts eras back to 年号, unchecks the spouse box and returns the
// self option to 該当なし alone. totalIncome and counter keep their values.
TEST_F(PersonalFixture, ClearButtons) {
    screen.spouseName.text = "x";
    screen.dependents[0].era.text = "昭和";
    screen.spouseDeductionChecked = true;
    screen.selectSelf(pd::student);
    screen.spouseSalaryRevenue.text = "1";
    screen.totalIncome.text = "5";
    screen.counter.text = "2";
    screen.clear();
    EXPECT_EQ(screen.spouseName.text, "");
    EXPECT_EQ(screen.dependents[0].era.text, "年号");
    EXPECT_FALSE(screen.spouseDeductionChecked);
    EXPECT_EQ(selectedSelf(), pd::none);
    EXPECT_EQ(screen.studentDisabilityKind(), "");
    EXPECT_EQ(screen.spouseSalaryRevenue.text, "");
    EXPECT_EQ(screen.totalIncome.text, "5");
    EXPECT_EQ(screen.counter.text, "2");
}

TEST_F(PersonalFixture, PreviousYearInRed) {
    std::vector<std::string> lines(47, "\"\"");
    lines[1] = "\"前年の配偶者\"";
    for (int i = 0; i < 17; ++i)
        lines.push_back("0");
    writeScreenFile(3, lines, kPreviousYearCode);
    screen.previousYearData();
    EXPECT_EQ(screen.spouseName.text, "前年の配偶者");
    EXPECT_EQ(screen.spouseName.colour, colours::red);
    EXPECT_FALSE(stored(3));
}

// With the H16 folder under 所得税 removed the save cannot be made, and calculate then raises exactly
// one warn dialogue asking for personal registration first.
TEST_F(PersonalFixture, SaveFailureMessage) {
    std::filesystem::remove_all(fsPath(root.path() + "/所得税/H16所得税"));
    screen.calculate();
    ASSERT_EQ(ui.dialogue(), (std::vector<std::string>{"warn"}));
    EXPECT_EQ(ui.calls[0].title, "まず、個人登録を行って下さい。個人登録がないと実行できません。");
}

} // namespace
} // namespace kakutei
