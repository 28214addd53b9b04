// Whole returns computed from their four screen records through `kakutei recalc`, checked against figures
// worked out by hand.
#include "app/batch_commands.h"

#include "core/derivation.h"
#include "core/path_text.h"
#include "core/record_kinds.h"
#include "core/stored_return.h"
#include "core/taxpayer_record.h"
#include "core/this_system.h"
#include "explain/explanation.h"
#include "shell/app.h"
#include "tax/tax_computation_screen.h"

#include "fake_user_interface.h"
#include "screen_fixture.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace kakutei {
namespace {

using testing::writeRecordFields;

struct ReturnRecords {
    PersonCode code;
    std::string condition; // registered own condition
    std::map<int, std::string> income, deductions, personal, breakdown, tax;
};

// The hand-worked returns; the tests below give the working.
ReturnRecords salaryEarner() {
    return {101,
            "該当なし",
            {{6, "5000000"}, {17, "3460000"}},
            {{17, "700000"}, {25, "100000"}},
            {{32, "\"該当なし\""}},
            {{1, "\"給　与\""}, {2, "\"株式会社サンプル\""}, {41, "5000000"}, {42, "200000"}},
            {}};
}

ReturnRecords elderlyPensioner() {
    return {102,
            "老年者",
            {{7, "5000000"}},
            {{31, "300000"}, {17, "150000"}},
            {{2, "\"山田花子\""}, {63, "380000"}},
            {{1, "\"雑\""}, {42, "30000"}},
            {}};
}

ReturnRecords blueReturnShopOwner() {
    std::map<int, std::string> earlierTax;
    earlierTax[27] = "200000"; // 予定納税額 typed on an earlier visit
    earlierTax[32] = "650000"; // 青色申告特別控除
    return {103,
            "該当なし",
            {{1, "20000000"}, {12, "10000000"}},
            {{17, "600000"}, {21, "840000"}, {25, "120000"}, {27, "30000"}},
            {{48, "38"}, {49, "63"}, {53, "1800000"}, {63, "380000"}},
            {},
            earlierTax};
}

struct RecalcFixture : testing::DataScreenFixture {
    void write(const ReturnRecords& r) {
        TaxpayerRecord taxpayer;
        taxpayer.personCode = r.code;
        taxpayer.name = "納税者" + std::to_string(r.code);
        taxpayer.condition = r.condition;
        taxpayerRecordWriter(taxpayer).writeTo(store.path(names::taxpayerFile(r.code)));
        writeRecordFields(store, r.code, 1, 0, 20, r.income);
        writeRecordFields(store, r.code, 2, 13, 25, r.deductions);
        writeRecordFields(store, r.code, 3, 47, 17, r.personal);
        writeRecordFields(store, r.code, 4, 40, 25, r.breakdown);
        if (!r.tax.empty())
            writeRecordFields(store, r.code, 5, 0, 41, r.tax);
    }
    int run(std::vector<std::string> words, std::string* out = nullptr, std::string* err = nullptr) {
        std::vector<const char*> argv = {"kakutei", "--root", root.path().c_str()};
        for (const std::string& word : words)
            argv.push_back(word.c_str());
        std::ostringstream output;
        std::ostringstream errors;
        const int status =
            runBatchCommand(parseCommandLine(static_cast<int>(argv.size()), argv.data()), output, errors);
        if (out)
            *out = output.str();
        if (err)
            *err = errors.str();
        return status;
    }
    // Field n of screen record `kind` of taxpayer `code`.
    double recordField(PersonCode code, int kind, int n) {
        const StoredRecord read =
            readRecordFile(store.path(*names::screenFile(code, kind, kYearCode)), screenRecordSchema(kind));
        return read.readable() ? read.values.numbers.at(static_cast<std::size_t>(n - 1)) : -1;
    }
    // The tax record's field n of taxpayer `code`.
    double taxField(PersonCode code, int n) { return recordField(code, 5, n); }
    // The steps `explain` gives for a line, one per line of text.
    // The line as `explain` tells it; a figure of −1 and no steps when it tells nothing of it.
    ExplainedLine explained(PersonCode code, LineRef line) {
        const Explanation explanation = explainReturn(readStoredReturn(store, code, kYearCode));
        const ExplainedLine* found = explanation.find(line);
        return found ? *found : ExplainedLine{line, {}, -1, Provenance::typed, {}};
    }
    static std::string joined(const std::vector<std::string>& steps) {
        std::string text;
        for (const std::string& step : steps)
            text += step + "\n";
        return text;
    }
    std::string explainedSteps(PersonCode code, LineRef line) { return joined(explained(code, line).steps); }
};

TEST_F(RecalcFixture, SalaryEarnerWithARefund) {
    // Salary 5,000,000: table amount 5,000,000 → income 6 = 5,000,000 × 0.8 − 540,000 = 3,460,000.
    // Deductions: social insurance 700,000, life 100,000 premiums → 50,000, basic 380,000 = 1,130,000.
    // Taxable (3,460,000 − 1,130,000) = 2,330,000 → tax 10 % = 233,000; reduction 20 % = 46,600.
    // 233,000 − 46,600 − withheld 200,000 = −13,600: refunded 13,600.
    write(salaryEarner());
    ASSERT_EQ(run({"recalc", "101"}), 0);
    EXPECT_EQ(taxField(101, 14), 1'130'000);
    EXPECT_EQ(taxField(101, 15), 2'330'000);
    EXPECT_EQ(taxField(101, 16), 233'000);
    EXPECT_EQ(taxField(101, 24), 46'600);
    EXPECT_EQ(taxField(101, 25), 200'000);
    EXPECT_EQ(taxField(101, 26), -13'600);
    EXPECT_EQ(taxField(101, 28), 0);
    EXPECT_EQ(taxField(101, 29), 13'600);
}

TEST_F(RecalcFixture, ElderlyPensionerWithMedicalExpensesAndASpouse) {
    // Pension 5,000,000, elderly table: T(5,000,000 × 0.85) − 1,210,000 = 3,040,000 (line 9).
    // Medical 300,000 less min(5 % of 3,040,000, 100,000) = 200,000; social insurance 150,000;
    // 老年者 500,000 (registered 老年者, income under 10,000,000); spouse 380,000; basic 380,000 → 1,610,000.
    // Taxable 1,430,000 → tax 143,000; reduction 28,600; less withheld 30,000 = 84,400 → to pay 84,400.
    write(elderlyPensioner());
    ASSERT_EQ(run({"recalc", "102"}), 0);
    EXPECT_EQ(taxField(102, 2), 200'000);
    EXPECT_EQ(taxField(102, 8), 500'000);
    EXPECT_EQ(taxField(102, 10), 380'000);
    EXPECT_EQ(taxField(102, 14), 1'610'000);
    EXPECT_EQ(taxField(102, 15), 1'430'000);
    EXPECT_EQ(taxField(102, 16), 143'000);
    EXPECT_EQ(taxField(102, 24), 28'600);
    EXPECT_EQ(taxField(102, 26), 84'400);
    EXPECT_EQ(taxField(102, 28), 84'400);
    EXPECT_EQ(taxField(102, 29), 0);
}

// 老年者控除 keeps to its income limit at every recalculation, whatever the slot holds from an earlier one,
// and comes back when the income falls within it again; `explain` agrees and names the limit for a 0.
// Business income alone (line 1 = line 9), basic 380,000, 定率減税 capped at 250,000, nothing withheld:
// line 40 = tax − 250,000.
TEST_F(RecalcFixture, TheElderlyDeductionKeepsToItsIncomeLimitAtEveryRecalculation) {
    struct Case {
        const char* income;
        const char* storedSlot; // what an earlier calculation left
        double elderly, taxable, tax, due;
    };
    const Case cases[] = {
        // 9,119,999 → 9,119,000 × 30 % − 1,230,000
        {"9999999", "\"老年者\"", 500'000, 9'119'000, 1'505'700, 1'255'700},
        {"10000000", "\"老年者\"", 500'000, 9'120'000, 1'506'000, 1'256'000}, // at the limit
        {"10000001", "\"老年者\"", 0, 9'620'000, 1'656'000, 1'406'000},       // one yen above it
        {"10000001", "\"\"", 0, 9'620'000, 1'656'000, 1'406'000},
        {"10000000", "\"\"", 500'000, 9'120'000, 1'506'000, 1'256'000}, // back within it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.income) + " " + c.storedSlot);
        write({107, "老年者", {{12, c.income}}, {}, {{32, c.storedSlot}, {57, "500000"}}, {}, {}});
        ASSERT_EQ(run({"recalc", "107"}), 0);
        EXPECT_EQ(taxField(107, 8), c.elderly);
        EXPECT_EQ(taxField(107, 15), c.taxable);
        EXPECT_EQ(taxField(107, 16), c.tax);
        EXPECT_EQ(taxField(107, 24), 250'000);
        EXPECT_EQ(taxField(107, 26), c.due);
        const Explanation explanation = explainReturn(readStoredReturn(store, 107, kYearCode));
        const ExplainedLine* line = explanation.find(LineRef{ExplainedScreen::personalDeductions, 57});
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->figure, c.elderly);
        EXPECT_NE(line->provenance, Provenance::stale);
        std::string steps;
        for (const std::string& step : line->steps)
            steps += step + "\n";
        EXPECT_EQ(steps.find("所得制限") != std::string::npos, c.elderly == 0) << steps;
    }
    // Above the limit, then within it again: the deduction comes back with the income.
    write({107, "老年者", {{12, "10000001"}}, {}, {{32, "\"老年者\""}, {57, "500000"}}, {}, {}});
    ASSERT_EQ(run({"recalc", "107"}), 0);
    EXPECT_EQ(taxField(107, 8), 0);
    writeRecordFields(store, 107, 1, 0, 20, {{12, "10000000"}});
    ASSERT_EQ(run({"recalc", "107"}), 0);
    EXPECT_EQ(taxField(107, 8), 500'000);
    // A registration changed to 老年者 after the slot was judged 該当なし: `explain` shows the stored 0 out
    // of date, and the next calculation gives the deduction.
    write({107, "老年者", {{12, "10000000"}}, {}, {{32, "\"該当なし\""}}, {}, {}});
    EXPECT_EQ(explained(107, {ExplainedScreen::personalDeductions, 57}).provenance, Provenance::stale);
    ASSERT_EQ(run({"recalc", "107"}), 0);
    EXPECT_EQ(taxField(107, 8), 500'000);
    EXPECT_EQ(explained(107, {ExplainedScreen::personalDeductions, 57}).provenance, Provenance::computed);
}

// Age decides 老年者 where the registered birth date tells it: 65 or more at the end of 2004 (born on or
// before 昭和15年1月1日) takes the elderly pension table and 老年者控除 beside the one condition registered;
// without a birth date the registered condition decides. Pension alone, basic 380,000, 定率減税 20 %.
TEST_F(RecalcFixture, AgeByTheRegisteredBirthDateDecidesTheElderlyTableAndDeduction) {
    struct Case {
        const char* what;
        const char* pension;
        const char* condition; // registered
        const char* era;
        std::int16_t year, month, day;
        const char *slot32, *slot34; // as the last calculation left them
        double income, line17, line18, tax, due;
    };
    const Case cases[] = {
        // 2,000,000 − 1,400,000 = 600,000 against 500,000 + 270,000 + 380,000: no tax.
        {"disabled, born 昭和10", "2000000", "障害者", "昭和", 10, 5, 5, "", "障害者", 600'000, 500'000,
         270'000, 0, 0},
        // 5,000,000 × 0.85 − 1,210,000 = 3,040,000; 3,040,000 − 1,150,000 = 1,890,000 → 189,000 − 37,800.
        {"disabled, 65 on the last day", "5000000", "障害者", "昭和", 15, 1, 1, "", "障害者", 3'040'000,
         500'000, 270'000, 189'000, 151'200},
        // 5,000,000 − (750,000 + 785,000) = 3,465,000; − 650,000 = 2,815,000 → 281,500 − 56,300.
        {"disabled, 64", "5000000", "障害者", "昭和", 15, 1, 2, "", "障害者", 3'465'000, 0, 270'000, 281'500,
         225'200},
        {"disabled, no birth date", "5000000", "障害者", "", 1, 1, 1, "", "障害者", 3'465'000, 0, 270'000,
         281'500, 225'200},
        {"disabled, as the issue's taxpayer", "2000000", "障害者", "", 1, 1, 1, "", "障害者", 1'125'000, 0,
         270'000, 47'500, 38'000},
        // Registered 老年者 without a birth date: as before. 3,040,000 − 880,000 = 2,160,000.
        {"registered elderly, no birth date", "5000000", "老年者", "", 1, 1, 1, "老年者", "", 3'040'000,
         500'000, 0, 216'000, 172'800},
        // A widow of 69: both deductions on line 17, 500,000 + 270,000.
        {"widow, born 昭和10", "5000000", "寡婦", "昭和", 10, 5, 5, "寡婦", "", 3'040'000, 770'000, 0,
         189'000, 151'200},
        // A student of 64 has no 老年者控除.
        {"student, 64", "5000000", "勤労学生", "昭和", 15, 1, 2, "", "勤労学生", 3'465'000, 0, 270'000,
         281'500, 225'200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write({108,
               c.condition,
               {{7, c.pension}},
               {},
               {{32, "\"" + std::string(c.slot32) + "\""}, {34, "\"" + std::string(c.slot34) + "\""}},
               {},
               {}});
        // Left empty, the registration screen stores 1.1.1 with no era.
        TaxpayerRecord registered = readTaxpayerRecord(store, 108).record;
        registered.birthEra = c.era;
        registered.birthYear = c.year;
        registered.birthMonth = c.month;
        registered.birthDay = c.day;
        taxpayerRecordWriter(registered).writeTo(store.path(names::taxpayerFile(108)));
        // Again over what the first calculation stored: both slots filled then.
        for (int pass = 1; pass <= 2; ++pass) {
            SCOPED_TRACE(pass);
            ASSERT_EQ(run({"recalc", "108"}), 0);
            EXPECT_EQ(recordField(108, 1, 20), c.income);
            EXPECT_EQ(taxField(108, 8), c.line17);
            EXPECT_EQ(taxField(108, 9), c.line18);
            EXPECT_EQ(taxField(108, 16), c.tax);
            EXPECT_EQ(taxField(108, 26), c.due);
            const Explanation explanation = explainReturn(readStoredReturn(store, 108, kYearCode));
            for (const auto& [ref, figure] :
                 {std::pair{LineRef{ExplainedScreen::personalDeductions, 57}, c.line17},
                  std::pair{LineRef{ExplainedScreen::income, 20}, c.income}}) {
                const ExplainedLine* line = explanation.find(ref);
                ASSERT_NE(line, nullptr);
                EXPECT_EQ(line->figure, figure);
                EXPECT_NE(line->provenance, Provenance::stale);
            }
        }
    }
}

// `explain` says why a taxpayer registered with another condition is 老年者, and marks the deduction stored
// before the birth date was registered (or the registration changed) as out of date until the next
// calculation.
TEST_F(RecalcFixture, ExplainTellsTheAgeThatMakesATaxpayerElderly) {
    write({108, "障害者", {{7, "2000000"}}, {}, {{34, "\"障害者\""}, {58, "270000"}}, {}, {}});
    TaxpayerRecord registered = readTaxpayerRecord(store, 108).record;
    registered.birthEra = "昭和";
    registered.birthYear = 10;
    registered.birthMonth = 5;
    registered.birthDay = 5;
    taxpayerRecordWriter(registered).writeTo(store.path(names::taxpayerFile(108)));
    const std::string age = "生年月日 昭和10年5月5日 から平成16年12月31日の年齢は 69 歳（65歳以上）";
    const LineRef elderly{ExplainedScreen::personalDeductions, 57};
    EXPECT_EQ(explained(108, elderly).provenance, Provenance::stale);
    ASSERT_EQ(run({"recalc", "108"}), 0);
    for (const LineRef ref : {elderly, LineRef{ExplainedScreen::income, 18}}) {
        const ExplainedLine line = explained(108, ref);
        EXPECT_EQ(line.provenance, Provenance::computed) << joined(line.steps);
        EXPECT_NE(joined(line.steps).find(age), std::string::npos) << joined(line.steps);
    }
}

// Line 30 as `explain` tells it: worked out from the housing screen's record when it agrees, out of date
// when that record now gives another figure (never "typed"), the reason when the credit was refused, and
// typed only where the housing screen was never used.
TEST_F(RecalcFixture, TheHousingLineIsExplainedFromTheHousingRecordEvenWhenItNoLongerAgrees) {
    const auto explainedLine30 = [this](const char* income, double line30) {
        write({109,
               "該当なし",
               {{12, income}, {20, income}},
               {},
               {},
               {},
               {{19, std::to_string(static_cast<long long>(line30))}}});
        return explained(109, LineRef{ExplainedScreen::taxComputation, 30});
    };
    struct Case {
        const char* what;
        const char* income;                              // line 9
        const char *moveInYear, *balance, *storedCredit; // the housing record
        double line30;                                   // as the tax record holds it
        Provenance provenance;
        const char* told; // how the housing record gives its figure now
    };
    const Case cases[] = {
        {"agrees", "5000000", "15", "12345678", "123400", 123'400, Provenance::computed,
         "12,345,678 × 1% = 123,456.8 → 123,400（100円未満切捨て）"},
        {"balance changed since", "5000000", "15", "20000000", "200000", 123'400, Provenance::stale,
         "20,000,000 × 1% = 200,000"},
        {"income above the limit since", "30000001", "15", "12345678", "123400", 123'400, Provenance::stale,
         "を超えるため、住宅借入金等特別控除はありません。 → 0"},
        {"refused by the move-in year", "5000000", "10", "12345678", "0", 0, Provenance::computed,
         "平成15年分で終わっています。平成16年分の住宅借入金等特別控除はありません。 → 0"},
        {"refused by the income", "30000001", "15", "12345678", "0", 0, Provenance::computed,
         "を超えるため、住宅借入金等特別控除はありません。 → 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeRecordFields(store, 109, 6, 0, 8,
                          {{1, c.moveInYear}, {2, "4"}, {3, "1"}, {4, c.balance}, {8, c.storedCredit}});
        const ExplainedLine line = explainedLine30(c.income, c.line30);
        EXPECT_EQ(line.figure, c.line30);
        EXPECT_EQ(line.provenance, c.provenance);
        EXPECT_NE(joined(line.steps).find(c.told), std::string::npos) << joined(line.steps);
    }
    // Without the housing screen's record the line is what was typed.
    ASSERT_TRUE(std::filesystem::remove(fsPath(store.path(*names::recordFile(109, 6, kYearCode)))));
    const ExplainedLine typed = explainedLine30("5000000", 50'000);
    EXPECT_EQ(typed.figure, 50'000);
    EXPECT_EQ(typed.provenance, Provenance::typed);
    EXPECT_NE(joined(typed.steps).find("入力された金額です"), std::string::npos) << joined(typed.steps);
}

// Line 37 as `explain` tells it: the sum of the breakdown's withholding rows, out of date once a row
// changed after the total was worked out, even though the stored total still agrees with the line.
TEST_F(RecalcFixture, TheWithholdingLineIsExplainedFromTheBreakdownRows) {
    struct Case {
        const char* what;
        const char *firstRow, *secondRow, *storedTotal;
        Provenance provenance;
        const char* told;
    };
    const Case cases[] = {
        {"agrees", "200000", "50000", "250000", Provenance::computed, "= 250,000"},
        {"a row changed since", "230000", "50000", "250000", Provenance::stale, "= 280,000"},
        {"a row taken away since", "200000", "0", "250000", Provenance::stale, "200,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write({110,
               "該当なし",
               {{12, "5000000"}, {20, "5000000"}},
               {},
               {},
               {{42, c.firstRow}, {44, c.secondRow}, {53, c.storedTotal}},
               {{25, "250000"}}});
        const ExplainedLine line = explained(110, LineRef{ExplainedScreen::taxComputation, 37});
        EXPECT_EQ(line.figure, 250'000);
        EXPECT_EQ(line.provenance, c.provenance);
        EXPECT_NE(joined(line.steps).find(c.told), std::string::npos) << joined(line.steps);
    }
}

// A loss of lines 1 to 7 is taken from the short-term gain, then the long-term, then the occasional one,
// each after its special deduction and before the half; a line 8 typed without ケ・コ・サ is added as it
// stands. Basic deduction 380,000 only, 定率減税 20 %, nothing withheld.
TEST_F(RecalcFixture, ALossOffsetsTheTransferAndOccasionalGainsBeforeTheirHalf) {
    struct Case {
        const char *business, *shortTerm, *longTerm, *occasional, *line8;
        double total, due;
    };
    const Case cases[] = {
        // (6,000,000 − 500,000 − 1,000,000) / 2 = 2,250,000; taxable 1,870,000 → 187,000 − 37,400
        {"-1000000", "0", "6000000", "0", "2750000", 2'250'000, 149'600},
        {"-5500000", "0", "6000000", "0", "2750000", 0, 0},  // the gain just covers the loss
        {"-5500001", "0", "6000000", "0", "2750000", -1, 0}, // one yen of loss is left
        {"-5499999", "0", "6000000", "0", "2750000", 0, 0},  // Int(1 / 2)
        // Short-term first: 200,000 after its deduction, then 100,000 of the loss from the long-term gain.
        {"-300000", "700000", "1000000", "0", "700000", 450'000, 5'600},
        {"-200000", "0", "0", "1000000", "250000", 150'000, 0},          // (500,000 − 200,000) / 2
        {"-1000000", "0", "0", "0", "2750000", 1'750'000, 109'600},      // line 8 typed: added as it stands
        {"1000000", "0", "6000000", "0", "2750000", 3'750'000, 275'200}, // no loss: the sum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.business) + " " + c.shortTerm + "/" + c.longTerm + "/" + c.occasional);
        write({108,
               "該当なし",
               {{9, c.shortTerm}, {10, c.longTerm}, {11, c.occasional}, {12, c.business}, {19, c.line8}},
               {},
               {},
               {},
               {}});
        ASSERT_EQ(run({"recalc", "108"}), 0);
        EXPECT_EQ(recordField(108, 1, 20), c.total);
        EXPECT_EQ(taxField(108, 26), c.due);
        const std::string steps = explainedSteps(108, LineRef{ExplainedScreen::income, 20});
        EXPECT_NE(steps.find(yenText(c.total)), std::string::npos) << steps;
    }
}

// 特別寡婦 is a special widow only within a total income of 5,000,000; above it she keeps the ordinary
// 寡婦控除. Business income alone, basic 380,000, 定率減税 20 %.
TEST_F(RecalcFixture, ASpecialWidowAboveTheIncomeLimitGetsTheOrdinaryWidowsDeduction) {
    struct Case {
        const char* income;
        double widow, due;
    };
    const Case cases[] = {
        {"4999999", 350'000, 419'000}, // 4,269,000 × 20 % − 330,000 = 523,800, less 20 %, in hundreds
        {"5000000", 350'000, 419'200}, // (5,000,000 − 730,000) × 20 % − 330,000 = 524,000, less 20 %
        {"5000001", 270'000, 432'000}, // 4,350,000 × 20 % − 330,000 = 540,000, less 20 %
        {"6000000", 270'000, 592'000}, // 5,350,000 × 20 % − 330,000 = 740,000, less 20 %
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.income);
        write({109, "特別寡婦", {{12, c.income}}, {}, {{32, "\"特別寡婦\""}, {57, "350000"}}, {}, {}});
        ASSERT_EQ(run({"recalc", "109"}), 0);
        EXPECT_EQ(taxField(109, 8), c.widow);
        EXPECT_EQ(taxField(109, 26), c.due);
        const std::string steps = explainedSteps(109, LineRef{ExplainedScreen::personalDeductions, 57});
        EXPECT_EQ(steps.find("所得制限") != std::string::npos, c.widow == 270'000) << steps;
    }
}

// A housing loan credit worked out while the income was lower is none once line 9 is above 30,000,000.
// Business income alone, basic 380,000, 定率減税 capped at 250,000.
TEST_F(RecalcFixture, TheHousingLoanCreditKeepsToItsIncomeLimitAtEveryRecalculation) {
    const struct {
        const char* income;
        double credit, due;
    } cases[] = {
        {"29999999", 500'000, 7'719'000}, // 29,619,000 × 37 % − 2,490,000 − 500,000 − 250,000, in hundreds
        {"30000000", 500'000, 7'719'400},
        {"30000001", 0, 8'219'400}, // 29,620,000 × 37 % − 2,490,000 − 250,000
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.income);
        write({110, "該当なし", {{12, c.income}}, {}, {}, {}, {{19, "500000"}}});
        ASSERT_EQ(run({"recalc", "110"}), 0);
        EXPECT_EQ(taxField(110, 19), c.credit);
        EXPECT_EQ(taxField(110, 26), c.due);
    }
}

// A negative amount where the law has none, stored by an earlier version or typed, is refused by the screen
// that holds it, naming the box: the taxpayer's recalculation stops and nothing of the return changes.
TEST_F(RecalcFixture, ANegativeAmountWhereTheLawHasNoneIsRefusedNamingItsBox) {
    const struct {
        const char* what;
        std::map<int, std::string> deductions, personal, breakdown, tax;
        int screen; // the file that names the refusal
        const char* box;
    } cases[] = {
        {"line 28 -50,000 and line 33 -20,000",
         {},
         {},
         {},
         {{17, "-50000"}, {22, "-20000"}},
         5,
         "「28 配当控除」に -50,000"},
        {"line 33 -20,000", {}, {}, {}, {{22, "-20000"}}, 5, "「33 災害減免額・外国税額控除」に -20,000"},
        {"housing loan credit -1", {}, {}, {}, {{19, "-1"}}, 5, "「30 住宅借入金等控除」に -1"},
        {"prepaid tax -10,000", {}, {}, {}, {{27, "-10000"}}, 5, "「39 予定納税額」に -10,000"},
        {"social insurance -100,000",
         {{17, "-100000"}},
         {},
         {},
         {},
         2,
         "「社会保険料の支払保険料（1行目）」に -100,000"},
        {"mutual aid -1", {{23, "-1"}}, {}, {}, {}, 2, "「小規模企業共済等掛金の支払掛金（3行目）」に -1"},
        {"a dependent of -38", {}, {{48, "-38"}}, {}, {}, 3, "「扶養控除（1人目）」に -38"},
        {"a spouse deduction of -380,000", {}, {{63, "-380000"}}, {}, {}, 3, "「配偶者控除」に -380,000"},
        {"withholding -30,000",
         {},
         {},
         {{1, "\"給　与\""}, {44, "-30000"}},
         {},
         4,
         "「源泉徴収税額（2行目）」に -30,000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<int, std::string> tax = c.tax;
        tax[15] = "999000";
        write({111, "該当なし", {{12, "5000000"}}, c.deductions, c.personal, c.breakdown, tax});
        const std::string taxBefore = root.readBytes("所得税/H16所得税/1115.txt");
        const std::string refusingBefore =
            root.readBytes("所得税/H16所得税/111" + std::to_string(c.screen) + ".txt");
        std::string err;
        EXPECT_EQ(run({"recalc", "111"}, nullptr, &err), 1);
        EXPECT_NE(err.find("計算できません"), std::string::npos) << err;
        EXPECT_NE(err.find(c.box), std::string::npos) << err;
        EXPECT_NE(err.find(store.path(*names::screenFile(111, c.screen, kYearCode))), std::string::npos)
            << err;
        EXPECT_EQ(root.readBytes("所得税/H16所得税/1115.txt"), taxBefore);
        EXPECT_EQ(root.readBytes("所得税/H16所得税/111" + std::to_string(c.screen) + ".txt"), refusingBefore);
    }
}

TEST_F(RecalcFixture, BlueReturnShopOwnerWithADeferral) {
    // Business income 10,000,000 (line 1). Deductions: social 600,000, mutual aid 840,000, life
    // 120,000 → 50,000, long-term non-life 30,000 → 15,000, spouse 380,000, dependents 38 + 63 = 101 →
    // 1,010,000, basic 380,000 = 3,275,000. Taxable 6,725,000 → tax 20 % − 330,000 = 1,015,000; reduction
    // 203,000; 812,000 less the prepayment 200,000 typed earlier = 612,000 to pay.
    // Deferral: 612,000 / 2,000 → 306,000 deferred, 306,000 by the deadline.
    write(blueReturnShopOwner());
    ASSERT_EQ(run({"recalc", "103"}), 0);
    EXPECT_EQ(taxField(103, 14), 3'275'000);
    EXPECT_EQ(taxField(103, 15), 6'725'000);
    EXPECT_EQ(taxField(103, 16), 1'015'000);
    EXPECT_EQ(taxField(103, 24), 203'000);
    EXPECT_EQ(taxField(103, 26), 812'000);
    EXPECT_EQ(taxField(103, 28), 612'000);
    EXPECT_EQ(taxField(103, 31), 1'800'000);
    EXPECT_EQ(taxField(103, 32), 650'000);

    // The user presses 延納届出額 on the tax computation screen; a later recalc keeps the deferral.
    testing::FakeUserInterface ui;
    App app(store, ui);
    app.start();
    auto* tax = app.screenAs<TaxComputationScreen>(ScreenId::taxComputation);
    tax->text60.text = "103";
    tax->data();
    tax->deferral();
    EXPECT_EQ(taxField(103, 38), 306'000);
    EXPECT_EQ(taxField(103, 39), 306'000);
    ASSERT_EQ(run({"recalc", "103"}), 0);
    EXPECT_EQ(taxField(103, 39), 306'000);

    std::string shown;
    ASSERT_EQ(run({"show", "103"}, &shown), 0);
    EXPECT_NE(shown.find("40\t納める税金\t612,000\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("51\t延納届出額\t306,000\n"), std::string::npos);
    EXPECT_NE(shown.find("9\t所得金額\t10,000,000\n"), std::string::npos);
    EXPECT_NE(shown.find("33\t災害減免額 外国税額控除\t\n"), std::string::npos);
}

TEST_F(RecalcFixture, UnregisteredCodesFailButTheOthersAreDone) {
    write({104, "該当なし", {{12, "1000000"}}, {}, {}, {}, {}});
    std::string err;
    EXPECT_EQ(run({"recalc", "999", "104", "abc"}, nullptr, &err), 1);
    EXPECT_NE(err.find("999"), std::string::npos);
    EXPECT_NE(err.find("abc"), std::string::npos);
    EXPECT_EQ(taxField(104, 15), 620'000);
    EXPECT_EQ(run({"show", "999"}, nullptr, &err), 1);
}

TEST_F(RecalcFixture, ShowWithoutATaxComputationSaysSo) {
    write({105, "該当なし", {}, {}, {}, {}, {}});
    std::string out;
    std::string err;
    EXPECT_EQ(run({"show", "105"}, &out, &err), 1);
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find("recalc"), std::string::npos);
}

// `show` never prints an empty return with success: a missing or unreadable income or tax record is named.
TEST_F(RecalcFixture, ShowNamesAMissingOrUnreadableRecord) {
    write({106, "該当なし", {{12, "1000000"}}, {}, {}, {}, {}});
    ASSERT_EQ(run({"recalc", "106"}), 0);
    const std::string income = store.path(*names::screenFile(106, 1, kYearCode));
    const std::string tax = store.path(*names::screenFile(106, 5, kYearCode));
    const std::string taxBytes = root.readBytes("所得税/H16所得税/1065.txt");
    const std::string incomeBytes = root.readBytes("所得税/H16所得税/1061.txt");
    struct Case {
        const char* what;
        std::string file;  // below the root
        std::string bytes; // empty: removed
        std::string named;
    } cases[] = {
        {"tax cut short", "所得税/H16所得税/1065.txt", "1\r\n2\r\n", tax},
        {"tax garbled", "所得税/H16所得税/1065.txt", "\"x\"\r\n", tax},
        {"income missing", "所得税/H16所得税/1061.txt", "", income},
        {"income cut short", "所得税/H16所得税/1061.txt", "0\r\n", income},
    };
    for (const Case& c : cases) {
        if (c.bytes.empty())
            std::filesystem::remove(fsPath(root.path() + "/" + c.file));
        else
            root.writeBytes(c.file, c.bytes);
        std::string out;
        std::string err;
        EXPECT_EQ(run({"show", "106"}, &out, &err), 1) << c.what;
        EXPECT_EQ(out, "") << c.what;
        EXPECT_NE(err.find(c.named), std::string::npos) << c.what << ": " << err;
        root.writeBytes("所得税/H16所得税/1065.txt", taxBytes);
        root.writeBytes("所得税/H16所得税/1061.txt", incomeBytes);
    }
    std::string out;
    EXPECT_EQ(run({"show", "106"}, &out), 0);
    EXPECT_NE(out.find("26\t課税所得金額\t620,000\n"), std::string::npos) << out;
}

// A calculation that cannot be stored stops that taxpayer before the tax is worked out from the stale record:
// two social insurance premiums whose total leaves 32 bits make the deductions (1) save refuse, and no file
// of that taxpayer changes after it.
TEST_F(RecalcFixture, AFailedSaveStopsTheTaxpayerAndNamesTheFile) {
    write({107,
           "該当なし",
           {{12, "1000000"}},
           {{17, "2000000000"}, {18, "2000000000"}},
           {},
           {},
           {{15, "999000"}}});
    const std::string before = root.readBytes("所得税/H16所得税/1075.txt");
    const std::string deductionsBefore = root.readBytes("所得税/H16所得税/1072.txt");
    write({108, "該当なし", {{12, "1000000"}}, {}, {}, {}, {}});
    std::string err;
    EXPECT_EQ(run({"recalc", "107", "108"}, nullptr, &err), 1);
    EXPECT_NE(err.find("個人コード 107（納税者107）: 「" + store.path(*names::screenFile(107, 2, kYearCode)) +
                       "」に保存できなかった"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("計算できません"), std::string::npos) << err;
    EXPECT_EQ(root.readBytes("所得税/H16所得税/1075.txt"), before);
    EXPECT_EQ(root.readBytes("所得税/H16所得税/1072.txt"), deductionsBefore);
    EXPECT_EQ(taxField(108, 15), 620'000);
}

// Each taxpayer's reserved texts come from that taxpayer's own files, never from the one done before.
TEST_F(RecalcFixture, ReservedTextsStayWithTheirTaxpayer) {
    write({111, "該当なし", {}, {{4, "\"一の予備\""}}, {}, {{31, "\"一の予備\""}}, {}});
    write({112, "該当なし", {}, {{4, "\"二の予備\""}}, {}, {}, {}});
    std::filesystem::remove(fsPath(root.path() + "/所得税/H16所得税/1124.txt"));
    ASSERT_EQ(run({"recalc", "111", "112"}), 0);
    const auto lines = [&](int file) {
        return testing::recordLines(root, "所得税/H16所得税/" + std::to_string(file) + ".txt");
    };
    EXPECT_EQ(lines(1112).at(3), "\"一の予備\"");
    EXPECT_EQ(lines(1122).at(3), "\"二の予備\"");
    EXPECT_EQ(lines(1114).at(30), "\"一の予備\"");
    EXPECT_EQ(lines(1124).at(30), "\"\"");
}

// The files of the whole tree are part of the program's promise: the same bytes on every platform and in
// every version. The expected tree was written by this test (KAKUTEI_RECORD_GOLDEN=1 writes it afresh into
// the source folder; look at the difference before committing it). KAKUTEI_KEEP_TREE_IN keeps a copy of the
// tree written here, for checking that another platform's program reads it.
TEST_F(RecalcFixture, TheWholeTreeOfTheHandWorkedReturnsIsTheRecordedBytes) {
    std::filesystem::remove(fsPath(store.path(names::taxpayerFile(7)))); // the fixture's own taxpayer
    for (const ReturnRecords& r : {salaryEarner(), elderlyPensioner(), blueReturnShopOwner()})
        write(r);
    ASSERT_EQ(run({"recalc", "101", "102", "103"}), 0);
    // `show` reads what was written; its text is recorded too.
    std::string shown;
    ASSERT_EQ(run({"show", "103"}, &shown), 0);
    root.writeBytes("show-103.txt", shown);

    const std::filesystem::path written = fsPath(root.path());
    const std::filesystem::path golden = fsPath(KAKUTEI_GOLDEN_TREE);
    const auto copyTree = [&](const std::filesystem::path& to) {
        std::filesystem::remove_all(to);
        std::filesystem::create_directories(to);
        std::filesystem::copy(written, to, std::filesystem::copy_options::recursive);
    };
    if (const auto keep = environmentText("KAKUTEI_KEEP_TREE_IN"))
        copyTree(fsPath(*keep));
    if (environmentText("KAKUTEI_RECORD_GOLDEN")) {
        copyTree(golden);
        GTEST_SKIP() << "recorded " << KAKUTEI_GOLDEN_TREE;
    }
    const auto filesBelow = [](const std::filesystem::path& top) {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(top))
            if (entry.is_regular_file()) {
                std::ifstream in(entry.path(), std::ios::binary);
                std::ostringstream bytes;
                bytes << in.rdbuf();
                const std::u8string name = entry.path().lexically_relative(top).generic_u8string();
                files[std::string(name.begin(), name.end())] = bytes.str();
            }
        return files;
    };
    const auto expected = filesBelow(golden);
    const auto actual = filesBelow(written);
    ASSERT_GE(expected.size(), 15u) << "the recorded tree is missing";
    for (const auto& [name, bytes] : expected) {
        const auto found = actual.find(name);
        ASSERT_NE(found, actual.end()) << name << " was not written";
        EXPECT_EQ(found->second, bytes) << name;
    }
    for (const auto& [name, bytes] : actual)
        EXPECT_TRUE(expected.contains(name)) << name << " was written but is not in the recorded tree";
}

} // namespace
} // namespace kakutei
