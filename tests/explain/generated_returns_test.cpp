// The figure each derivation arrives at is the figure the screens stored, for returns of every shape: the
// returns are typed into the screens with random amounts, calculated as a user would, and explained from
// the files alone.
#include "core/amount_text.h"
#include "core/record_kinds.h"
#include "core/stored_return.h"
#include "core/taxpayer_record.h"
#include "deductions/deductions_screen.h"
#include "deductions/personal_deductions_screen.h"
#include "explain/explanation.h"
#include "income/income_screen.h"
#include "shell/app.h"
#include "shell/main_menu.h"
#include "tax/dividend_credit_screen.h"
#include "tax/housing_loan_screen.h"
#include "tax/tax_computation_screen.h"

#include "screen_fixture.h"

#include <random>

namespace kakutei {
namespace {

// Number of clients generated. Each client gets a RandomReturn seeded with its own code, so every
// run types the same returns.
constexpr int kReturns = 40;

// Wraps one mt19937, so each amount a client gets depends on the order of calls: adding or moving
// a draw changes every later field of that return.
class RandomReturn {
public:
    explicit RandomReturn(unsigned seed) : random_(seed) {}
    // Empty (0) once in `zeroIn` times, never when `zeroIn` is 1; otherwise up to `most`.
    std::string amount(int most, int zeroIn = 3) {
        if (zeroIn > 1 && pick(zeroIn) == 0)
            return "";
        return std::to_string(std::uniform_int_distribution<int>(1, most)(random_));
    }
    // Uniform over 0 to n − 1; n must be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

private:
    std::mt19937 random_;
};

// Drives a whole App over the fixture's store and ui. It types each client's return into the
// screens in a user's order: income, deductions, personal deductions, the breakdown record, then
// the tax computation.
struct GeneratedReturns : testing::DataScreenFixture {
    App app{store, ui};

    // The result is dereferenced without a check, so the screen must already be open in the App
    // when it is fetched.
    template <typename Screen> Screen& screen(ScreenId id) { return *app.screenAs<Screen>(id); }

    void registerClient(PersonCode code, const std::string& condition) {
        TaxpayerRecord record;
        record.personCode = code;
        record.name = "顧客" + std::to_string(code);
        record.condition = condition;
        // The writer's result must be false for the check to pass. An ASSERT failure returns only
        // from this helper, and the test goes on.
        ASSERT_FALSE(taxpayerRecordWriter(record).writeTo(store.path(names::taxpayerFile(code))));
    }

    // Salary revenue is empty only one time in two. Each of the three transfer rows is negative
    // one time in four, as a minus sign before an amount that is never empty. Salary and transfer
    // incomes are typed over one time in five and calculated otherwise, both before the screen
    // total.
    void typeIncome(RandomReturn& r) {
        auto& income = screen<IncomeScreen>(ScreenId::income);
        for (int row = 0; row < 5; ++row) {
            income.revenue[static_cast<std::size_t>(row)].text = r.amount(9'000'000);
            income.income[static_cast<std::size_t>(row)].text = r.amount(5'000'000);
        }
        income.revenue[income_screen::kSalaryRow].text = r.amount(15'000'000, 2);
        income.revenue[income_screen::kPensionRow].text = r.amount(9'000'000);
        for (int row :
             {income_screen::kShortTermRow, income_screen::kLongTermRow, income_screen::kOccasionalRow})
            income.revenue[static_cast<std::size_t>(row)].text =
                r.pick(4) == 0 ? "-" + r.amount(800'000, 1) : r.amount(3'000'000);
        // Income 6 and 8 are calculated, or typed over.
        if (r.pick(5) == 0)
            income.income[income_screen::kSalaryLine].text = r.amount(2'000'000, 1);
        else
            income.calculateSalary();
        if (r.pick(5) == 0)
            income.income[income_screen::kTransferLine].text = r.amount(2'000'000, 1);
        else
            income.calculateTransfer();
        income.calculate();
    }

    // Only the first social insurance row gets a kind. One time in six, direct life and non-life
    // amounts are entered after the calculation.
    void typeDeductions(RandomReturn& r) {
        app.mainMenu().deductions1();
        auto& d = screen<DeductionsScreen>(ScreenId::deductions1);
        d.lossAmount.text = r.amount(3'000'000, 4);
        d.lossReimbursed.text = r.amount(500'000, 2);
        d.disasterExpenses.text = r.amount(200'000, 3);
        d.medicalPaid.text = r.amount(2'600'000, 2);
        d.medicalReimbursed.text = r.amount(100'000, 2);
        for (std::size_t i = 0; i < 3; ++i) {
            d.socialKinds[i].text = i == 0 ? "国民年金" : "";
            d.socialPremiums[i].text = r.amount(400'000);
            d.mutualPremiums[i].text = r.amount(300'000, 4);
        }
        d.lifeGeneral.text = r.amount(150'000);
        d.lifePension.text = r.amount(150'000);
        d.nonLifeLong.text = r.amount(30'000);
        d.nonLifeShort.text = r.amount(6'000);
        d.specifiedDonation.text = r.amount(900'000, 3);
        d.calculate();
        if (r.pick(6) == 0) {
            d.directLife.text = "100000";
            d.directNonLife.text = "15000";
            d.directEntry();
        }
    }

    // Any of the seven self options may be picked by index. Each dependent gets empty, 38 or 63
    // (38 + 25), and the spouse deduction is filled one time in three, after calculateSpouse.
    void typePersonal(RandomReturn& r) {
        app.mainMenu().deductions2();
        auto& p = screen<PersonalDeductionsScreen>(ScreenId::personalDeductions);
        p.selectSelf(static_cast<std::size_t>(r.pick(7)));
        p.spouseSalaryRevenue.text = r.amount(2'500'000, 2);
        p.spouseOtherIncome.text = r.amount(300'000, 3);
        p.calculateSpouse();
        if (r.pick(3) == 0)
            p.fillSpouseDeduction();
        for (Dependent& dependent : p.dependents)
            dependent.amount.text = r.pick(2) == 0 ? "" : std::to_string(38 + 25 * r.pick(2));
        for (FamilyEmployee& employee : p.employees)
            employee.salary.text = r.amount(2'000'000, 4);
        p.calculate();
    }

    // As the breakdown screen stores it: the total of the withholding rows beside them.
    void writeBreakdown(PersonCode code, RandomReturn& r) {
        const std::string withheld = std::to_string(r.pick(900'000));
        testing::writeRecordFields(store, code, 4, 40, 25,
                                   {{19, "\"配　当\""},
                                    {56, r.amount(2'000'000, 2).empty() ? "0" : "450000"},
                                    {42, withheld},
                                    {53, withheld}});
    }

    void calculateTax(RandomReturn& r) {
        // The spouse figures the personal deductions screen handed over wait on this screen unstored; the
        // opening gathers them again from that screen's record, so they are let go when it asks.
        ui.choices = {Choice::discard};
        app.mainMenu().taxComputation();
        // Clearing keeps the discard answer from reaching any later dialogue.
        ui.choices.clear();
        auto& tax = screen<TaxComputationScreen>(ScreenId::taxComputation);
        if (r.pick(2) == 0) {
            tax.dividendCredit();
            DividendCreditScreen& dividend = *app.dividendCredit();
            dividend.calculate();
            dividend.confirm();
        }
        if (r.pick(3) == 0) {
            tax.housingLoanCredit();
            auto& housing = screen<HousingLoanScreen>(ScreenId::housingLoan);
            housing.balance.text = r.amount(60'000'000, 1);
            housing.calculatePeriod(static_cast<std::size_t>(r.pick(4)));
        }
        tax.line(31).text = r.amount(50'000, 4);
        tax.line(33).text = r.amount(80'000, 4);
        tax.line(39).text = r.amount(600'000, 2);
        tax.line(44).text = r.pick(2) == 0 ? "650000" : "";
        tax.calculate();
        if (tax.amount(28) > 0 && r.pick(2) == 0)
            tax.deferral();
    }
};

// The figure as the record file holds it, read on its own: the tax computation's line or another screen's
// record field.
double storedFigure(const DataStore& store, PersonCode code, LineRef ref) {
    const auto field = [&](int k, int n) {
        const RecordSchema& schema = screenRecordSchema(k);
        const StoredRecord read = readRecordFile(store.path(*names::screenFile(code, k, "H16")), schema);
        EXPECT_TRUE(read.readable()) << unreadableReason(read.check);
        return read.values.numbers.at(static_cast<std::size_t>(n - 1 - schema.textCount()));
    };
    switch (ref.screen) {
    case ExplainedScreen::income:
        return field(1, ref.number);
    case ExplainedScreen::deductions:
        return field(2, ref.number);
    case ExplainedScreen::personalDeductions:
        return field(3, ref.number);
    case ExplainedScreen::taxComputation:
        break;
    }
    if (ref.number == 9)
        return readAmount(formatAmount(field(1, 20)));
    // Other tax lines are found through kLines and read from screen 5's record. A number not
    // listed there fails the test and returns 0.
    for (const tax_computation::Line& line : tax_computation::kLines)
        if (line.number == ref.number)
            return field(5, line.recordField);
    ADD_FAILURE() << "no line " << ref.number;
    return 0;
}

// The figure the last sentence arrives at: its last amount, before any note in brackets.
std::string arrivedFigure(std::string sentence) {
    if (const auto note = sentence.rfind("（"); note != std::string::npos && sentence.ends_with("）"))
        sentence.erase(note);
    const auto start = sentence.find_last_of(' ');
    return start == std::string::npos ? sentence : sentence.substr(start + 1);
}

// Clients are registered with conditions cycling by code modulo 5 before app.start. Each is then
// called up from the main menu, typed and calculated, and explained from its stored files alone.
TEST_F(GeneratedReturns, EveryDerivationArrivesAtTheStoredFigure) {
    const char* conditions[] = {"該当なし", "老年者", "寡婦", "勤労学生", "特別障害者"};
    for (PersonCode code = 1; code <= kReturns; ++code)
        registerClient(code, conditions[code % 5]);
    app.start();
    int computedLines = 0;
    for (PersonCode code = 1; code <= kReturns; ++code) {
        SCOPED_TRACE("client " + std::to_string(code));
        RandomReturn r(static_cast<unsigned>(code));
        app.mainMenu().text3.text = std::to_string(code);
        app.mainMenu().callUp();
        typeIncome(r);
        typeDeductions(r);
        typePersonal(r);
        writeBreakdown(code, r);
        calculateTax(r);

        const Explanation explanation = explainReturn(readStoredReturn(store, code, "H16"));
        // gtest evaluates the streamed notes.front() only on failure, that is when notes is
        // non-empty.
        EXPECT_TRUE(explanation.notes.empty()) << explanation.notes.front();
        // Every tax computation line must be present in the explanation, whatever the return's
        // shape.
        for (const tax_computation::Line& line : tax_computation::kLines)
            EXPECT_NE(explanation.find({ExplainedScreen::taxComputation, line.number}), nullptr)
                << line.number;
        for (const ExplanationSection& section : explanation.sections) {
            for (const ExplainedLine& line : section.lines) {
                SCOPED_TRACE(line.label);
                const double stored = storedFigure(store, code, line.ref);
                // Both figures are compared as record-formatted text, so they match the way the
                // file writes numbers.
                EXPECT_EQ(formatRecordNumber(line.figure), formatRecordNumber(stored));
                // Calculated in order, nothing can have changed after it was computed.
                EXPECT_NE(line.provenance, Provenance::stale) << line.steps.front();
                ASSERT_FALSE(line.steps.empty());
                // Typed lines are left out of the count and of the sentence check. Every other
                // line must end its last sentence on the stored figure written by yenText.
                if (line.provenance == Provenance::typed)
                    continue;
                ++computedLines;
                EXPECT_EQ(arrivedFigure(line.steps.back()), yenText(stored)) << line.steps.back();
            }
        }
    }
    // Far more than the lines typed: the comparison above was made on the figures the rules compute.
    EXPECT_GT(computedLines, kReturns * 40);
}

} // namespace
} // namespace kakutei
