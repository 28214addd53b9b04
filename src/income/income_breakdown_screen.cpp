#include "income/income_breakdown_screen.h"

#include "core/amount_text.h"
#include "core/wide_result.h"

#include <algorithm>

namespace kakutei {

namespace ib = income_breakdown;

namespace {

// Record number used to read and save this screen's data and to report a refused calculation.
constexpr int kRecord = 4;
constexpr int kWithholdingLine = 37; // "源泉徴収税額" of the tax computation screen
// 0-based positions in the amounts (record field 41 is amount 0).
constexpr int kTotal = 12; // field 53
int withholdingRevenue(int r) {
    return 2 * r;
} // fields 41, 43, …
int withholdingTax(int r) {
    return 2 * r + 1;
} // fields 42, 44, …
int detailRevenue(int d) {
    // Three amounts per detail row: row 1 holds revenue 16, expenses 17 and net 18.
    return 13 + 3 * d;
} // fields 54, 57, …
int detailExpenses(int d) {
    return 14 + 3 * d;
}
int detailNet(int d) {
    return 15 + 3 * d;
}
// 0-based positions in the texts.
int withholdingText(int r, int item) {
    // Each withholding row owns three texts, and the detail texts start at 18; for example, detail
    // row 0's first place line is text 19.
    return 3 * r + item;
} // item 0 kind, 1 and 2 place lines
int detailText(int d, int item) {
    return 18 + 3 * d + item;
}

// How a message names a detail row.
std::string detailCaption(int d) {
    // d is 0-based, so row 0 is reported as row 1.
    return "配当所得等に関する事項 " + std::to_string(d + 1) + " 行目";
}

} // namespace

IncomeBreakdownScreen::IncomeBreakdownScreen(DataStore& store, UserInterface& ui, ScreenHost& host)
    : DataScreen(store, ui), host_(host) {
    // Starts with blank fields and placeholder kinds, and tells the host at once to empty its
    // withholding line.
    clear();
}

void IncomeBreakdownScreen::clear() {
    for (WithholdingRow& row : withholding)
        for (Field* field : {&row.note, &row.place1, &row.place2, &row.revenue, &row.tax})
            field->text.clear();
    for (DetailRow& row : details)
        for (Field* field : {&row.note, &row.place1, &row.place2, &row.revenue, &row.expenses, &row.net})
            field->text.clear();
    // Kinds are never left blank after a clear: they go back to the placeholder.
    for (WithholdingRow& row : withholding)
        row.kind.text = ib::kKindPlaceholder;
    for (DetailRow& row : details)
        row.kind.text = ib::kKindPlaceholder;
    total.text.clear();
    // Cleared for the taxpayer in Text60, whose figures a load will bring next.
    host_.setTaxComputationLines({id(), text60.text, Handing::followUp}, {{kWithholdingLine, Field{}}});
}

void IncomeBreakdownScreen::calculate() {
    nenGO();
    // Without a file code, nothing is parsed or saved.
    if (!fileCode())
        return;
    std::int64_t taxSum = 0;
    WideResults results;
    for (int r = 0; r < ib::kWithholdingRows; ++r) {
        texts_[withholdingText(r, 1)] = withholding[r].place1.text;
        texts_[withholdingText(r, 2)] = withholding[r].place2.text;
        amounts_[withholdingRevenue(r)] = readIntegerAmount(withholding[r].revenue.text);
        // The tax is checked to be at least zero and reported with its 1-based row; the total
        // below sums whatever atLeastZero returns.
        amounts_[withholdingTax(r)] = results.atLeastZero(
            readIntegerAmount(withholding[r].tax.text), "源泉徴収税額（" + std::to_string(r + 1) + "行目）");
        taxSum += amounts_[withholdingTax(r)];
    }
    // Six 32-bit amounts can leave the 32-bit range together: such a total is refused, never stored as 0.
    amounts_[kTotal] = results.fit(taxSum, "源泉徴収税額の合計");
    for (int d = 0; d < ib::kDetailRows; ++d) {
        texts_[detailText(d, 1)] = details[d].place1.text;
        texts_[detailText(d, 2)] = details[d].place2.text;
        amounts_[detailRevenue(d)] = readIntegerAmount(details[d].revenue.text);
        amounts_[detailExpenses(d)] = readIntegerAmount(details[d].expenses.text);
        // Subtracting in 64 bits keeps the difference from wrapping before fit() checks its range;
        // for example, 3,000,000 revenue less 500,000 expenses gives a net of 2,500,000.
        const std::int64_t net = std::int64_t{amounts_[detailRevenue(d)]} - amounts_[detailExpenses(d)];
        amounts_[detailNet(d)] = results.fit(net, detailCaption(d) + " の所得金額");
    }
    // Every row is parsed before this single check, so the gathered results cover all of them. On
    // refusal, texts_ and amounts_ keep the parsed values, but no record is written.
    if (!results.ok()) {
        refuseCalculation(results, kRecord);
        return;
    }
    // Repaints the entries as the parsed amounts, so the screen shows what is about to be stored.
    showAmounts(colours::black);
    // Kinds enter texts_ only after the checks pass.
    for (int r = 0; r < ib::kWithholdingRows; ++r)
        texts_[withholdingText(r, 0)] = withholding[r].kind.text;
    for (int d = 0; d < ib::kDetailRows; ++d)
        texts_[detailText(d, 0)] = details[d].kind.text;

    // The record's order is fixed: every text in index order, then every amount, the order in
    // which load() copies them back.
    RecordWriter writer(screenRecordSchema(kRecord));
    for (const std::string& text : texts_)
        writer.text(text);
    for (std::int32_t amount : amounts_)
        writer.integer(amount);
    if (!saveRecord(writer, kRecord))
        return;
    // After a successful save the screen is blanked and reloaded from the stored record, so what
    // stays on screen is what was written.
    clear();
    data();
}

void IncomeBreakdownScreen::showAmounts(Colour colour) {
    for (int r = 0; r < ib::kWithholdingRows; ++r) {
        // Each amount field is rewritten with its formatted value and the given colour: black
        // after a calculation, the loading colour after a load.
        withholding[r].revenue = {formatAmount(amounts_[withholdingRevenue(r)]), colour};
        withholding[r].tax = {formatAmount(amounts_[withholdingTax(r)]), colour};
    }
    for (int d = 0; d < ib::kDetailRows; ++d) {
        details[d].revenue = {formatAmount(amounts_[detailRevenue(d)]), colour};
        details[d].expenses = {formatAmount(amounts_[detailExpenses(d)]), colour};
        details[d].net = {formatAmount(amounts_[detailNet(d)]), colour};
    }
    total = {formatAmount(amounts_[kTotal]), colour};
}

void IncomeBreakdownScreen::data() {
    nenGO();
    // A taxpayer without a record starts from an empty one, never from the figures last loaded.
    texts_ = {};
    amounts_ = {};
    // Reads the current year's record over the emptied arrays.
    load(currentYear());
}

void IncomeBreakdownScreen::previousYearData() {
    nenGO();
    // Unlike data(), this keeps texts_ and amounts_ as they are, so without a readable
    // previous-year record the fields and arrays stay unchanged.
    load(previousYear());
}

void IncomeBreakdownScreen::load(Loading loading) {
    if (!fileCode())
        return;
    // The year code is set before the read, so readOwnRecord fetches that year's record.
    setWorkingYearCode(std::string(loading.yearCode));
    const StoredRecord stored = readOwnRecord(kRecord);
    // An unreadable record leaves the fields, the arrays and the host's line untouched.
    if (!stored.readable())
        return;
    // Values are copied from the start of each array; positions past those stored keep what they
    // held, which after data() is empty or zero.
    std::copy(stored.values.texts.begin(), stored.values.texts.end(), texts_.begin());
    const std::vector<std::int32_t> amounts = int32Numbers(stored.values);
    std::copy(amounts.begin(), amounts.end(), amounts_.begin());
    const auto showText = [&](Field& field, int index) { field = {texts_[index], loading.colour}; };
    for (int r = 0; r < ib::kWithholdingRows; ++r) {
        showText(withholding[r].kind, withholdingText(r, 0));
        showText(withholding[r].place1, withholdingText(r, 1));
        showText(withholding[r].place2, withholdingText(r, 2));
    }
    for (int d = 0; d < ib::kDetailRows; ++d) {
        showText(details[d].kind, detailText(d, 0));
        showText(details[d].place1, detailText(d, 1));
        showText(details[d].place2, detailText(d, 2));
    }
    showAmounts(loading.colour);
    host_.setTaxComputationLines({id(), heldCode(), Handing::followUp}, {{kWithholdingLine, total}});
}

void IncomeBreakdownScreen::end() {
    // Quits only after the host has settled any unsaved input; otherwise the screen stays open.
    if (!host_.settleUnsavedInput())
        return;
    ui().beep();
    ui().quit();
}

} // namespace kakutei
