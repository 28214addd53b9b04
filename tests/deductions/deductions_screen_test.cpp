/*
 * Drives DeductionsScreen through the shared data-screen fixture. Tests type text into its Field
 * boxes, call calculate(), and then read back the formatted result boxes and the lines of record 2
 * that calculate() writes. data() and previousYearData() load record 1 for the total income and
 * record 2 for the screen's own fields. Refusals and overflow are checked through the warnings
 * recorded by ui, together with the absence of a stored file.
 */
#include "core/path_text.h"
#include "deductions/deductions_screen.h"

#include "core/amount_text.h"

#include "screen_fixture.h"

#include <filesystem>

namespace kakutei {
namespace {

using testing::DataScreenFixture;

// The screen is built on the fixture's store and ui and is opened for 7 before any test runs, so
// calculate() has a record number to write under.
struct DeductionsFixture : DataScreenFixture {
    DeductionsScreen screen{store, ui};
    DeductionsFixture() { openForSeven(screen); }
    // Record field n (1-based) as the file holds it.
    std::string field(int n) { return storedLines(2).at(n - 1); }
    // Record 1 gets 19 zero fields, then the total income as field 20, which is the only field
    // data() is expected to take from it. The year defaults to the current kYearCode.
    void incomeRecord(const std::string& total, std::string_view year = kYearCode) {
        std::vector<std::string> lines(19, "0");
        lines.push_back(total);
        writeScreenFile(1, lines, year);
    }
};

// A premium paid cannot be below 0, and it adds to the deduction as typed: 計算実行 refuses it, naming the
// box, stores nothing and leaves what was typed where it was, to be put right.
TEST_F(DeductionsFixture, ANegativePremiumPaidIsRefusedNamingItsBox) {
    struct Case {
        bool social; // else mutual aid
        int row;
        const char* named;
    };
    // There is one bad premium in each table, so the message must name the table and the 1-based
    // row, whether the row is 0 or 2.
    const Case cases[] = {
        {true, 0, "「社会保険料の支払保険料（1行目）」に -100,000"},
        {false, 2, "「小規模企業共済等掛金の支払掛金（3行目）」に -100,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        // Clearing the screen and the recorded calls each round stops the previous case's typed
        // premium or warning from leaking into this one.
        screen.clear();
        ui.calls.clear();
        Field& typed = c.social ? screen.socialPremiums[c.row] : screen.mutualPremiums[c.row];
        typed.text = "-100,000";
        // A valid premium in another row shows that one negative box refuses the whole
        // calculation, not just its own row.
        screen.socialPremiums[1].text = "50,000";
        screen.calculate();
        const auto warnings = ui.callsOf("warn");
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0].title, "計算できません");
        EXPECT_NE(warnings[0].body.find(c.named), std::string::npos) << warnings[0].body;
        // The refused text is left exactly as typed, not reformatted, and no record 2 file is
        // created.
        EXPECT_EQ(typed.text, "-100,000");
        EXPECT_FALSE(std::filesystem::exists(fsPath(store.path(*names::screenFile(7, 2, kYearCode)))));
    }
}

// Each case gives the general premium, the pension premium and the expected result box. The worked
// numbers follow from the table: 30,000 gives 25,000 plus half of the 5,000 above it, so 27,500.
// 100,000 or more gives the 50,000 cap, and the two caps together make 100,000. An empty expected
// result means an empty box.
TEST_F(DeductionsFixture, LifeInsuranceBrackets) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"25,000", "", "25,000"},
        {"25,001", "", "25,000"},
        {"50,000", "", "37,500"},
        {"50,001", "", "37,500"},
        {"100,000", "", "50,000"},
        {"100,001", "", "50,000"},
        {"200,000", "200,000", "100,000"},
        {"", "30,000", "27,500"},
        // A premium typed with a minus (a refund) gives no deduction, never a negative one.
        {"-1", "", ""},
        {"-50,000", "30,000", "27,500"},
    };
    // The screen is not cleared between cases, so every case sets both boxes. Field 36 must hold
    // the same amount as the result box, unformatted.
    for (const auto& [general, pension, expected] : cases) {
        screen.lifeGeneral.text = general;
        screen.lifePension.text = pension;
        screen.calculate();
        EXPECT_EQ(screen.lifeResult.text, expected) << general << " " << pension;
        EXPECT_EQ(field(36), std::to_string(readIntegerAmount(expected))) << general;
    }
}

// Long-term: 20,000 gives 10,000 plus half of the next 10,000, so 15,000, which is also the cap.
// Short-term: 4,000 gives 2,000 plus half of 2,000, so 3,000. Both together still stop at 15,000,
// and a negative premium alone leaves the box empty.
TEST_F(DeductionsFixture, NonLifeBracketsAndCap) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"10,000", "", "10,000"}, {"10,001", "", "10,000"},
        {"19,999", "", "14,999"}, {"20,000", "", "15,000"},
        {"", "2,000", "2,000"},   {"", "3,999", "2,999"},
        {"", "4,000", "3,000"},   {"20,000", "4,000", "15,000"},
        {"-1", "", ""},           {"-20,000", "3,000", "2,500"},
        {"", "-4,000", ""},
    };
    for (const auto& [longTerm, shortTerm, expected] : cases) {
        screen.nonLifeLong.text = longTerm;
        screen.nonLifeShort.text = shortTerm;
        screen.calculate();
        EXPECT_EQ(screen.nonLifeResult.text, expected) << longTerm << " " << shortTerm;
    }
}

// The expected values trace as follows. Medical is net paid minus a threshold, and the threshold
// is 50,000 at an income of 1,000,000 and 100,000 at 3,000,000. Casualty A is loss minus a tenth
// of income; B is disaster expenses minus 50,000. Donation is the specified amount, capped at a
// quarter of income, minus 10,000: 2,147,483,647 / 4 gives 536,870,911, and minus 10,000 that is
// 536,860,911.
TEST_F(DeductionsFixture, MedicalCasualtyAndDonation) {
    struct Case {
        const char* income;
        const char* medicalPaid;
        const char* medicalReimbursed;
        const char* loss;
        const char* disaster;
        const char* specified;
        const char* medical;
        const char* casualty;
        const char* donation;
    } cases[] = {
        {"1,000,000", "150,000", "", "", "", "", "100,000", "", ""},         // threshold 50,000
        {"3,000,000", "150,000", "", "", "", "", "50,000", "", ""},          // threshold 100,000
        {"1,000,000", "60,000", "20,000", "", "", "", "", "", ""},           // 40,000 net, below 50,000
        {"", "40,000", "", "", "", "", "40,000", "", ""},                    // no income: threshold 0
        {"3,000,000", "", "", "1,000,000", "", "", "", "700,000", ""},       // A = 700,000
        {"3,000,000", "", "", "100,000", "60,000", "", "", "10,000", ""},    // B = 10,000
        {"3,000,000", "", "", "100,000", "50,000", "", "", "", ""},          // B = 0
        {"100,000", "", "", "", "", "50,000", "", "", "15,000"},             // cap 25,000
        {"", "", "", "", "", "50,000", "", "", ""},                          // no income: cap 0
        {"100,000,000", "", "", "", "", "30,000,000", "", "", "24,990,000"}, // 25 % in 64 bits
        // The medical deduction is capped at 2,000,000: one below, at, one above.
        {"3,000,000", "2,099,999", "", "", "", "", "1,999,999", "", ""},
        {"3,000,000", "2,100,000", "", "", "", "", "2,000,000", "", ""},
        {"3,000,000", "2,100,001", "", "", "", "", "2,000,000", "", ""},
        {"3,000,000", "50,000,000", "", "", "", "", "2,000,000", "", ""},
        // A loss year: the thresholds are those of an income of 0, never below it.
        {"-1,000,000", "", "", "", "", "", "", "", ""},               // nothing spent, nothing deducted
        {"-1,000,000", "30,000", "", "", "", "", "30,000", "", ""},   // threshold 0, not −50,000
        {"-5,000,000", "", "", "100,000", "", "", "", "100,000", ""}, // A = 100,000 − 0
        {"-5,000,000", "", "", "", "", "", "", "", ""},               // no loss: no 500,000 out of nothing
        // An income beyond 32 bits keeps its threshold and its donation cap.
        {"3,000,000,000", "150,000", "", "", "", "", "50,000", "", ""},
        {"2,147,483,647", "", "", "", "", "600,000,000", "", "", "536,860,911"},
    };
    // Every case clears the screen, because each one fills a different set of boxes.
    for (const Case& c : cases) {
        screen.clear();
        screen.totalIncome.text = c.income;
        screen.medicalPaid.text = c.medicalPaid;
        screen.medicalReimbursed.text = c.medicalReimbursed;
        screen.lossAmount.text = c.loss;
        screen.disasterExpenses.text = c.disaster;
        screen.specifiedDonation.text = c.specified;
        // This box is stored as field 29, but the donation result must never include it.
        screen.donations.text = "999,999"; // recorded, never deducted
        screen.calculate();
        EXPECT_EQ(screen.medicalResult.text, c.medical) << c.income << " " << c.medicalPaid;
        EXPECT_EQ(screen.casualtyResult.text, c.casualty) << c.loss;
        EXPECT_EQ(screen.donationResult.text, c.donation) << c.specified;
        EXPECT_EQ(field(29), "999999");
    }
}

TEST_F(DeductionsFixture, RecordLayoutAndTotals) {
    screen.lossCause.text = "台風";
    screen.lossDate.text = "16.10.20";
    screen.lossAssets.text = "家屋";
    screen.socialKinds[0].text = "国民年金";
    screen.socialPremiums[0].text = "160,080";
    screen.socialPremiums[2].text = "20,000";
    screen.mutualKinds[1].text = "小規模企業共済";
    screen.mutualPremiums[1].text = "84,000";
    screen.donationPlace.text = "東京都";
    screen.donationName.text = "日本赤十字社";
    screen.lifePension.text = "１２，０００";
    screen.calculate();
    const auto lines = storedLines(2);
    ASSERT_EQ(lines.size(), 50u);
    EXPECT_EQ(lines[0], "\"台風\"");
    EXPECT_EQ(lines[3], "\"\""); // reserved
    EXPECT_EQ(lines[4], "\"国民年金\"");
    EXPECT_EQ(lines[8], "\"小規模企業共済\"");
    EXPECT_EQ(lines[11], "\"日本赤十字社\"");
    EXPECT_EQ(lines[12], "\"１２，０００\""); // the pension total exactly as typed
    EXPECT_EQ(lines[19], "180080");
    EXPECT_EQ(lines[23], "84000");
    EXPECT_EQ(lines[25], "12000");
    EXPECT_EQ(lines[38], "\"予備1\"");
    EXPECT_EQ(lines[49], "\"予備12\"");
    EXPECT_EQ(screen.socialTotal.text, "180,080");
    EXPECT_EQ(screen.socialResult.text, "180,080");
    EXPECT_EQ(screen.mutualResult.text, "84,000");
    EXPECT_EQ(screen.lifePension.text, "12,000");
}

// A loaded record of 13 text lines and 25 numbers is used, so that calculate() must carry field 4,
// which the screen never edits, into the record it rewrites.
TEST_F(DeductionsFixture, ReservedTextIsWrittenBackAsLoaded) {
    std::vector<std::string> lines{"\"a\"", "\"b\"", "\"c\"", "\"他のプログラムの値\""};
    for (int i = 0; i < 9; ++i)
        lines.push_back("\"\"");
    for (int i = 0; i < 25; ++i)
        lines.push_back("0");
    writeScreenFile(2, lines);
    screen.data();
    screen.calculate();
    EXPECT_EQ(field(4), "\"他のプログラムの値\"");
}

// A direct life amount wins over the premium boxes. It is stored as field 36, field 37 is stored
// as 0, premium fields 25–28 are zeroed and the premium boxes are emptied. After clear(), data()
// restores both the direct box and the life result from the record.
TEST_F(DeductionsFixture, DirectInsuranceEntryReplacesBothDeductions) {
    screen.lifeGeneral.text = "80,000";
    screen.nonLifeLong.text = "20,000";
    screen.directLife.text = "100,000";
    screen.calculate();
    EXPECT_EQ(field(36), "100000");
    EXPECT_EQ(field(37), "0");
    for (int premium = 25; premium <= 28; ++premium)
        EXPECT_EQ(field(premium), "0") << premium;
    EXPECT_EQ(screen.directLife.text, "100,000");
    EXPECT_EQ(screen.directNonLife.text, "");
    EXPECT_EQ(screen.lifeGeneral.text, "");
    screen.clear();
    screen.data();
    EXPECT_EQ(screen.directLife.text, "100,000");
    EXPECT_EQ(screen.lifeResult.text, "100,000");
}

// This is the reverse of direct entry: once premium totals are present, calculate() leaves both
// direct boxes empty.
TEST_F(DeductionsFixture, DataEmptiesDirectBoxesWhenPremiumTotalsArePresent) {
    screen.lifeGeneral.text = "30,000";
    screen.nonLifeShort.text = "1";
    screen.calculate();
    EXPECT_EQ(screen.lifeResult.text, "27,500");
    EXPECT_EQ(screen.directLife.text, "");
    EXPECT_EQ(screen.directNonLife.text, "");
}

// Before any record exists, directEntry() stores nothing and opens no dialogue.
TEST_F(DeductionsFixture, DirectEntryWithoutARecordWritesNothing) {
    screen.directLife.text = "50000";
    screen.directEntry();
    EXPECT_FALSE(stored(2));
    EXPECT_TRUE(ui.calls.empty());
}

// clear() empties both typed and result boxes but keeps the total income.
TEST_F(DeductionsFixture, PresetAndClearButtons) {
    screen.preset("100000", "15000");
    EXPECT_EQ(screen.directLife.text, "100000");
    EXPECT_EQ(screen.directNonLife.text, "15000");
    screen.clearDirectLife();
    EXPECT_EQ(screen.directLife.text, "");
    screen.clearDirectNonLife();
    EXPECT_EQ(screen.directNonLife.text, "");
    screen.totalIncome.text = "1,000";
    screen.socialPremiums[1].text = "5";
    screen.donationResult.text = "9";
    screen.clear();
    EXPECT_EQ(screen.socialPremiums[1].text + screen.donationResult.text, "");
    EXPECT_EQ(screen.totalIncome.text, "1,000");
}

// The stored 3500000.5 is rounded up and shown formatted as 3,500,001.
TEST_F(DeductionsFixture, DataTakesTheTotalIncomeFromTheIncomeRecord) {
    incomeRecord("3500000.5");
    screen.data();
    EXPECT_EQ(screen.totalIncome.text, "3,500,001");
    screen.text60.text = "8"; // no income record: never the previous taxpayer's income
    screen.data();
    EXPECT_EQ(screen.totalIncome.text, "");
}

// The previous-year record holds 13 text lines and then fields 14–38; field 17 feeds the first
// social premium row. The loaded values show in red and nothing is written. A later calculate()
// stores them for the current year and turns the boxes black again.
TEST_F(DeductionsFixture, PreviousYearInRedWritesNothing) {
    incomeRecord("2000000", kPreviousYearCode);
    std::vector<std::string> lines(13, "\"\"");
    for (int field = 14; field <= 38; ++field)
        lines.push_back(field == 17 ? "150000" : "0");
    writeScreenFile(2, lines, kPreviousYearCode);
    screen.previousYearData();
    EXPECT_EQ(screen.socialPremiums[0].text, "150,000");
    EXPECT_EQ(screen.socialPremiums[0].colour, colours::red);
    EXPECT_EQ(screen.totalIncome.text, "2,000,000");
    EXPECT_EQ(screen.totalIncome.colour, colours::red);
    EXPECT_FALSE(stored(2));
    screen.calculate();
    EXPECT_EQ(field(17), "150000");
    EXPECT_EQ(screen.socialPremiums[0].colour, colours::black);
}

// Two premiums of 2,000,000,000 add up past 2,147,483,647, so calculate() warns, naming 社会保険料控除,
// and stores nothing. A single typed amount beyond 32 bits instead reads as 0 without any warning.
TEST_F(DeductionsFixture, ResultsBeyondThirtyTwoBitsStopWithAMessage) {
    screen.socialPremiums[0].text = "2,000,000,000";
    screen.socialPremiums[1].text = "2,000,000,000";
    screen.calculate();
    ASSERT_EQ(ui.dialogue(), (std::vector<std::string>{"warn"}));
    EXPECT_NE(ui.calls[0].body.find("社会保険料控除"), std::string::npos);
    EXPECT_FALSE(stored(2));
    ui.calls.clear();
    screen.clear();
    screen.lifeGeneral.text = "9,999,999,999"; // beyond 32 bits: reads 0
    screen.calculate();
    EXPECT_TRUE(ui.calls.empty());
    EXPECT_EQ(field(25), "0");
}

// Removing the year's data folder makes the save fail, and the single warning asks for the
// personal registration first.
TEST_F(DeductionsFixture, SaveFailureMessage) {
    std::filesystem::remove_all(fsPath(root.path() + "/所得税/H16所得税"));
    screen.calculate();
    ASSERT_EQ(ui.dialogue(), (std::vector<std::string>{"warn"}));
    EXPECT_EQ(ui.calls[0].title, "まず、個人登録を行って下さい。個人登録がないと実行できません。");
}

} // namespace
} // namespace kakutei
