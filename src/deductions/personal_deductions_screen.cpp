/*
 * Runs the personal deductions screen. It copies the on-screen fields into a record of 47 texts
 * and 17 amounts (texts_ and amounts_, reached by record field number through text() and
 * amount()), saves it as screen record 3 and loads it back. The taxpayer's own condition lives in
 * text slots 32 (elderly or widow kind), 33 (widow cause) and 34 (student or disability kind), and
 * applySelfRule keeps these in step with the option buttons; its amounts go to fields 57 and 58.
 * The total income from income record 1, held against kIncomeLimit, decides whether 老年者 applies
 * and what the special spouse deduction is. data() and previousYearData() judge the registration,
 * load a record and replay its slots, while calculate() checks, saves, clears and reloads through
 * data().
 */
#include "deductions/personal_deductions_screen.h"

#include "core/amount_text.h"
#include "core/taxpayer_record.h"
#include "core/wide_result.h"
#include "deductions/deduction_rules.h"

#include <algorithm>
#include <vector>

namespace kakutei {

namespace pd = personal_deductions;

namespace {

// Screen file numbers: 1 is read only for the taxpayer's total income, and 3 is this screen's own
// record.
constexpr int kIncomeRecord = 1;
constexpr int kPersonalRecord = 3;
// A 1-based field number, so readTotalIncome reads index 19 of the income record's numbers.
constexpr int kIncomeTotalField = 20;
constexpr double kIncomeLimit = kOwnIncomeLimit; // above it: no 老年者控除 and no special spouse deduction
// Tax computation lines that calculateSpouse hands to the host: 21 is always sent empty, 22 gets
// the special spouse deduction and 42 gets the spouse's total income.
constexpr int kSpouseDeductionLine = 21;
constexpr int kSpecialSpouseDeductionLine = 22;
constexpr int kSpouseTotalIncomeLine = 42;

// The registered own condition (TaxpayerRecord field 3) and the option it calls up.
struct ConditionRow {
    std::string_view condition;
    pd::SelfOption option;
};
// selfConditionCallUp searches these in order and takes the first match. Both 寡婦 and 寡夫 call up
// the widow option, and its rule writes 寡婦 into slot 32.
constexpr ConditionRow kConditions[] = {
    {"老年者", pd::elderly},
    {"寡婦", pd::widow},
    {"寡夫", pd::widow},
    {"該当なし", pd::none},
    {"特別寡婦", pd::specialWidow},
    {"勤労学生", pd::student},
    {"障害者", pd::disabled},
    {"特別障害者", pd::speciallyDisabled},
};

// These options put their kind in text 32 and their amount in field 57. The rest (student,
// disabled, speciallyDisabled) use text 34 and field 58.
bool inFirstSlot(pd::SelfOption option) {
    return option == pd::elderly || option == pd::widow || option == pd::specialWidow || option == pd::none;
}

} // namespace

// Every era box (the spouse, four dependents and three employees) starts at the placeholder, as
// clear() sets it again.
PersonalDeductionsScreen::PersonalDeductionsScreen(DataStore& store, UserInterface& ui, ScreenHost& host)
    : DataScreen(store, ui), selfOptions(makeOptions(pd::kSelfCaptions)),
      causeOptions(makeOptions(pd::kCauses)), host_(host) {
    for (Field* era : {&spouseEra, &dependents[0].era, &dependents[1].era, &dependents[2].era,
                       &dependents[3].era, &employees[0].era, &employees[1].era, &employees[2].era})
        era->text = pd::kEraPlaceholder;
}

// A click on an option that is already on does nothing, so its slots and amounts stay as they are.
void PersonalDeductionsScreen::selectSelf(std::size_t option) {
    if (!selfOptions[option].on)
        applySelfRule(option);
}

// Turning one cause on turns the others off. Its text goes to slot 33, where applySelfRule keeps
// it for widow kinds and applySelfSlots reads it back.
void PersonalDeductionsScreen::selectCause(std::size_t cause) {
    if (causeOptions[cause].on)
        return;
    switchOff(causeOptions);
    causeOptions[cause].on = true;
    text(33) = pd::kCauses[cause];
}

// Leaves exactly one self option on. Widow kinds keep slot 33 and the cause buttons, and every
// other option clears them. Example: choosing 障害者 empties slot 32, writes 障害者 into slot 34 and
// empties slot 33.
void PersonalDeductionsScreen::applySelfRule(std::size_t option) {
    switchOff(selfOptions);
    selfOptions[option].on = true;
    switch (option) {
    case pd::widow:
    case pd::specialWidow:
        // The cause of widowhood stays: it belongs to these two.
        text(32) = option == pd::widow ? "寡婦" : "特別寡婦";
        text(34).clear();
        return;
    case pd::elderly:
    case pd::none:
        text(32) = option == pd::elderly ? "老年者" : "該当なし";
        break;
    default:
        text(32).clear();
        text(34) = pd::kSelfCaptions[option];
        break;
    }
    // Only the default branch keeps the text it has just written into slot 34.
    if (option == pd::elderly || option == pd::none)
        text(34).clear();
    text(33).clear();
    switchOff(causeOptions);
}

// Overwrites both amounts at once; callers pass 0 for the slot that does not apply.
void PersonalDeductionsScreen::setSelfAmounts(std::int32_t elderlyOrWidow, std::int32_t studentOrDisability) {
    amount(57) = elderlyOrWidow;
    amount(58) = studentOrDisability;
}

void PersonalDeductionsScreen::setSelfAmounts(std::string_view kind, pd::SelfOption option) {
    // A kind of the first slot leaves the second slot's amount at 0, and the other way round.
    if (inFirstSlot(option))
        setSelfAmounts(elderlyOrWidowDeduction(kind, readAmount(totalIncome.text), nullptr), 0);
    else
        setSelfAmounts(0, studentOrDisabilityDeduction(kind));
}

// Replays the stored slot texts through the option buttons, so the selection, the emptied slots
// and amounts 57 and 58 follow the rules. A match in slot 32 runs applySelfRule, which empties
// slot 34, so a student or disability kind is found only when slot 32 matched nothing. Example:
// with 32 = 寡婦 and 34 = 障害者, only the widow option ends up on and 58 = 0.
void PersonalDeductionsScreen::applySelfSlots() {
    // The slots as the record holds them; each test reads them as the rules before it left them.
    struct SlotTest {
        int field; // 32 SelfKind, 34 StudentDisabilityKind
        ConditionRow row;
    };
    static constexpr SlotTest kSelfKindTests[] = {
        {32, {"老年者", pd::elderly}},
        {32, {"寡婦", pd::widow}},
        {32, {"該当なし", pd::none}},
        {32, {"特別寡婦", pd::specialWidow}},
    };
    static constexpr SlotTest kStudentTests[] = {
        {34, {"勤労学生", pd::student}},
        {34, {"障害者", pd::disabled}},
        {34, {"特別障害者", pd::speciallyDisabled}},
    };
    // The elderly slot of a taxpayer who is 老年者 by the registration is worked out again below; left in, it
    // would push the other condition out of its slot as a second choice does.
    const bool elderly = elderlyTaxpayer();
    // Example: for an elderly registrant with 32 = 老年者 and 34 = 勤労学生, slot 32 is emptied, so only
    // the student test matches (57 = 0, 58 set). addElderly then writes 老年者 back and recomputes
    // 57.
    if (elderly && text(32) == "老年者" && !text(34).empty())
        text(32).clear();
    // A test fires only on an exact text match. It selects the option and recomputes both amounts
    // from that kind.
    const auto run = [this](const SlotTest& test) {
        if (text(test.field) == test.row.condition) {
            selectSelf(test.row.option);
            setSelfAmounts(test.row.condition, test.row.option);
        }
    };
    for (const SlotTest& test : kSelfKindTests)
        run(test);
    // Any slot-32 match other than a widow kind has emptied slot 33 by this point, so no cause
    // gets selected beside it.
    for (std::size_t cause = 0; cause < pd::kCauses.size(); ++cause)
        if (widowCause() == pd::kCauses[cause])
            selectCause(cause);
    for (const SlotTest& test : kStudentTests)
        run(test);
    // Runs last, so the elderly amount is added after whichever slot-34 condition the tests kept.
    if (elderly)
        addElderly();
}

// False when no person code is set or the registration cannot be read.
bool PersonalDeductionsScreen::elderlyTaxpayer() const {
    const auto code = personCode();
    if (!code)
        return false;
    const TaxpayerRead registered = readTaxpayerRecord(store(), *code);
    return registered.readable() && countsAsElderly(registered.record);
}

// 老年者控除 goes with the taxpayer's age, beside whichever condition of his own he has besides
// (所得税法80条): a widow's deduction adds to it on line 17, a disability or student's deduction stays on
// line 19.
void PersonalDeductionsScreen::addElderly() {
    const double income = readAmount(totalIncome.text);
    // A widow kind in slot 32 stays, and the elderly deduction is worked out together with it. Any
    // other content is replaced by 老年者 within the limit, or by an empty slot above it, and the
    // amount is then computed with an empty kind.
    const bool widowed = isWidowKind(text(32));
    if (!widowed)
        text(32) = income <= kIncomeLimit ? "老年者" : "";
    amount(57) = ownConditionDeduction(widowed ? text(32) : "", true, income, nullptr);
}

// Returns false only when no file code is set. An unreadable income record still returns true,
// with the income left empty. The working year stays set to yearCode afterwards.
bool PersonalDeductionsScreen::readTotalIncome(std::string_view yearCode, Colour colour) {
    if (!fileCode())
        return false;
    setWorkingYearCode(std::string(yearCode));
    const StoredRecord income = readScreenRecord(kIncomeRecord);
    // Without an income record the income is unknown: an empty field, never the previous taxpayer's.
    totalIncome = {income.readable() ? formatAmount(income.values.numbers.at(kIncomeTotalField - 1))
                                     : std::string(),
                   colour};
    return true;
}

// Sets the self options from the registration and the current year's income: 老年者 within the limit,
// otherwise 該当なし with slot 32 empty. Slot 34 survives only for an elderly registrant, and slot 33
// and the causes are always cleared.
void PersonalDeductionsScreen::elderlyJudgement() {
    nenGO();
    if (!readTotalIncome(text100.text, colours::black))
        return;
    const TaxpayerRead registered = readTaxpayerRecord(store(), *personCode());
    if (!registered.readable())
        return;
    // Read wide: an income beyond 32 bits must not count as 0 and pass the limit.
    const double income = readAmount(totalIncome.text);
    // A 老年者 (by age or registered so) keeps a student's or disability condition beside it.
    const bool elderly = countsAsElderly(registered.record);
    // Saved before selectSelf, because the rules for 老年者 and 該当なし empty slot 34.
    const std::string besides = elderly ? text(34) : std::string();
    std::size_t kept;
    if (elderly && income <= kIncomeLimit) {
        text(32) = "老年者";
        selectSelf(pd::elderly);
        selfOptions[pd::none].on = false;
        kept = pd::elderly;
    } else {
        text(32).clear();
        selfOptions[pd::elderly].on = false;
        selectSelf(pd::none);
        kept = pd::none;
    }
    text(33).clear();
    text(34) = besides;
    // Needed because selectSelf skips applySelfRule when the kept option was already on, and other
    // options could then still be on.
    for (std::size_t i = 0; i < selfOptions.size(); ++i)
        if (i != kept)
            selfOptions[i].on = false;
    switchOff(causeOptions);
}

// Handles a freshly loaded slot that claimsElderly accepts for the slot and the registration. It
// becomes 老年者 within the limit. Above the limit, slot 32 and amount 57 are emptied, and if slot 34
// is empty too, 該当なし is turned on directly so that applySelfRule does not touch the texts.
void PersonalDeductionsScreen::judgeElderlySlot() {
    const TaxpayerRead registered = readTaxpayerRecord(store(), *personCode());
    // A widow's slot keeps its kind: an elderly widow's line 17 is worked out with it.
    if (isWidowKind(text(32)) ||
        !claimsElderly(text(32), registered.readable() ? registered.record : TaxpayerRecord{}))
        return;
    // Read wide: an income beyond 32 bits must not count as 0 and pass the limit. Above it the slot is left
    // empty, not 該当なし, so that the registration is judged again once the income is within it.
    if (readAmount(totalIncome.text) <= kIncomeLimit) {
        text(32) = "老年者";
        return;
    }
    text(32).clear();
    amount(57) = 0;
    if (!text(34).empty())
        return; // the other condition stays chosen
    switchOff(selfOptions);
    selfOptions[pd::none].on = true;
}

// Selects the option for the registered condition text and sets its amount. An unknown condition,
// or a missing code or record, changes nothing.
void PersonalDeductionsScreen::selfConditionCallUp() {
    const auto code = personCode();
    if (!code)
        return;
    const TaxpayerRead registered = readTaxpayerRecord(store(), *code);
    if (!registered.readable())
        return;
    for (const ConditionRow& row : kConditions) {
        if (registered.record.condition == row.condition) {
            // The income limit of 老年者控除 holds here too: above it the judgement's 該当なし stands.
            if (row.option == pd::elderly && readAmount(totalIncome.text) > kIncomeLimit)
                return;
            selectSelf(row.option);
            setSelfAmounts(row.condition, row.option);
            return;
        }
    }
}

void PersonalDeductionsScreen::calculateSpouse() {
    const std::int32_t revenue = readIntegerAmount(spouseSalaryRevenue.text);
    spouseSalaryRevenue.text = formatAmount(revenue);
    spouseSalaryIncome.text = formatAmount(kakutei::spouseSalaryIncome(revenue));
    const std::int64_t salary = readIntegerAmount(spouseSalaryIncome.text);
    const std::int64_t other = readIntegerAmount(spouseOtherIncome.text);
    WideResults results;
    const std::int32_t total = results.fit(
        static_cast<std::int64_t>(sumOf({static_cast<double>(salary), static_cast<double>(other)})),
        "合計所得");
    // When the total does not fit, the error is reported and the method stops. The revenue and
    // salary income have already been rewritten, but the total and both deductions are left as
    // they were.
    if (!results.ok()) {
        results.report(ui());
        return;
    }
    spouseSalaryIncome.text = formatAmount(salary);
    spouseOtherIncome.text = formatAmount(other);
    spouseTotalIncome.text = formatAmount(total);

    const double ownIncome = readAmount(totalIncome.text);
    const std::int64_t deduction = kakutei::specialSpouseDeduction(total, ownIncome, nullptr);
    // Above the income limit the box stays empty rather than showing a 0 the user might take for a figure.
    specialSpouseDeduction.text = ownIncome > kOwnIncomeLimit ? std::string() : formatAmount(deduction);
    host_.setTaxComputationLines({id(), heldCode()},
                                 {{kSpouseTotalIncomeLine, Field{spouseTotalIncome.text}},
                                  {kSpouseDeductionLine, Field{}},
                                  {kSpecialSpouseDeductionLine, Field{formatAmount(deduction)}}});
}

void PersonalDeductionsScreen::fillSpouseDeduction() {
    // Only fills the box; calculate() reads amount 63 from it.
    spouseDeduction.text = "380000";
}

// Each press copies the disability names into text 1 and flips the brackets. An odd count (1, 3,
// …) shows "( " and ")", and an even count hides them.
void PersonalDeductionsScreen::toggleSpecialDisability() {
    text(1) = disabledNames.text;
    const std::int32_t presses = readIntegerAmount(counter.text) + 1;
    counter.text = std::to_string(presses);
    const bool bracketed = presses % 2 != 0;
    bracketOpen.text = bracketed ? "( " : "";
    bracketClose.text = bracketed ? ")" : "";
}

void PersonalDeductionsScreen::clearSpouse() {
    for (Field* field : {&spouseSalaryRevenue, &spouseSalaryIncome, &spouseOtherIncome, &spouseTotalIncome,
                         &spouseDeduction, &specialSpouseDeduction})
        field->text.clear();
}

// Empties the fields and puts the era placeholders back. Through applySelfRule it selects 該当なし,
// writes it into slot 32 and empties slots 33 and 34. The amounts in amounts_ are not touched.
void PersonalDeductionsScreen::clear() {
    for (Field* field : {&disabledNames, &schoolName, &spouseName, &spouseBirth, &dependentsTotal,
                         &employeesTotal, &specialProvisions, &bracketOpen, &bracketClose})
        field->text.clear();
    for (Dependent& d : dependents) {
        for (Field* field : {&d.name, &d.relation, &d.birth, &d.amount})
            field->text.clear();
        d.era.text = pd::kEraPlaceholder;
    }
    for (FamilyEmployee& e : employees) {
        for (Field* field : {&e.name, &e.birth, &e.relation, &e.months, &e.work, &e.salary})
            field->text.clear();
        e.era.text = pd::kEraPlaceholder;
    }
    spouseEra.text = pd::kEraPlaceholder;
    spouseDeductionChecked = false;
    specialSpouseDeductionChecked = false;
    applySelfRule(pd::none);
    clearSpouse();
}

// Writes the 47 texts and then the 17 amounts, so the writer receives them in record field order 1
// to 64.
bool PersonalDeductionsScreen::save() {
    RecordWriter writer(screenRecordSchema(kPersonalRecord));
    for (const std::string& text : texts_)
        writer.text(text);
    for (std::int32_t value : amounts_)
        writer.integer(value);
    return saveRecord(writer, kPersonalRecord);
}

// Copies the fields into the record and refuses the calculation on a negative amount or an
// overflowing sum. It then replays the self slots, saves, clears and reloads through data(), so
// the screen shows what was stored.
void PersonalDeductionsScreen::calculate() {
    nenGO();
    if (!fileCode())
        return;
    const auto read = [](const Field& field) { return readIntegerAmount(field.text); };
    WideResults results;
    text(1) = disabledNames.text;
    text(2) = spouseName.text;
    text(3) = spouseBirth.text;
    std::vector<double> dependentAmounts;
    for (int i = 0; i < pd::kDependents; ++i) {
        Dependent& d = dependents[i];
        text(4 + 3 * i) = d.name.text;
        text(5 + 3 * i) = d.relation.text;
        text(6 + 3 * i) = d.birth.text;
        const std::int32_t typed = read(d.amount);
        // A negative amount is recorded in results, and the calculation is then refused below.
        amount(48 + i) = results.atLeastZero(typed, "扶養控除（" + std::to_string(i + 1) + "人目）");
        dependentAmounts.push_back(amount(48 + i));
        if (typed >= 0) // a refused amount stays in its box as typed, to be put right
            d.amount.text = formatAmount(amount(48 + i));
    }
    // The sum is taken wide and must fit in 32 bits, or the calculation is refused.
    amount(52) = results.fit(static_cast<std::int64_t>(sumOf(dependentAmounts)), "扶養控除の合計額");
    dependentsTotal.text = formatAmount(amount(52));
    std::vector<double> salaries;
    for (int i = 0; i < pd::kEmployees; ++i) {
        FamilyEmployee& e = employees[i];
        // Employee texts run 16–20, 21–25 and 26–30, and dependents use 4–15 in threes; showRecord
        // and the explanation's table rows use the same layout.
        const int first = 16 + 5 * i;
        text(first) = e.name.text;
        text(first + 1) = e.birth.text;
        text(first + 2) = e.relation.text;
        text(first + 3) = e.months.text;
        text(first + 4) = e.work.text;
        amount(53 + i) = read(e.salary);
        salaries.push_back(amount(53 + i));
        e.salary.text = formatAmount(amount(53 + i));
    }
    amount(56) = results.fit(static_cast<std::int64_t>(sumOf(salaries)), "専従者給与の合計額");
    employeesTotal.text = formatAmount(amount(56));
    // Returns before the self slots or spouse amounts are touched and before anything is saved.
    if (!results.ok()) {
        refuseCalculation(results, kPersonalRecord);
        return;
    }
    text(31) = specialProvisions.text;
    // Works from slots 32 to 34 as last loaded or selected, and may rewrite them along with
    // amounts 57 and 58.
    applySelfSlots();
    text(35) = schoolName.text;
    const Field* spouseAmounts[] = {&spouseSalaryRevenue, &spouseSalaryIncome, &spouseOtherIncome,
                                    &spouseTotalIncome,   &spouseDeduction,    &specialSpouseDeduction};
    // Record fields 59–64 follow the spouse boxes in order. The special spouse deduction is taken
    // as shown, not recomputed here.
    for (int i = 0; i < 6; ++i)
        amount(59 + i) = read(*spouseAmounts[i]);
    // Only these two deductions are refused when negative; the income figures 59–62 are stored as
    // read.
    amount(63) = results.atLeastZero(amount(63), "配偶者控除");
    amount(64) = results.atLeastZero(amount(64), "配偶者特別控除");
    if (!results.ok()) {
        refuseCalculation(results, kPersonalRecord);
        return;
    }
    spouseDeduction.text = formatAmount(amount(63));
    text(36) = spouseEra.text;
    for (int i = 0; i < pd::kDependents; ++i)
        text(37 + i) = dependents[i].era.text;
    for (int i = 0; i < pd::kEmployees; ++i)
        text(41 + i) = employees[i].era.text;
    text(44) = bracketOpen.text;
    text(45) = bracketClose.text;
    // Stored as label text rather than a flag. loadRecord turns them back into check states by
    // comparing them with the same labels.
    text(46) = spouseDeductionChecked ? "配偶者控除" : "";
    text(47) = specialSpouseDeductionChecked ? "配偶者特別控除" : "";
    // When saving fails, the screen keeps its fields instead of being cleared.
    if (!save())
        return;
    clear();
    data();
}

// The judgement and the call-up set the slots and amounts 57 and 58 first. loadRecord then lays
// the stored record over them but keeps those two amounts, unless the replayed slots recompute
// them.
void PersonalDeductionsScreen::data() {
    nenGO();
    // A taxpayer without a record starts from an empty one, never from the figures last loaded.
    texts_ = {};
    amounts_ = {};
    elderlyJudgement();
    selfConditionCallUp();
    // Only a missing file code stops the load. Without a stored record, the judged slots stay.
    if (readTotalIncome(text100.text, colours::black))
        loadRecord(currentYear());
}

// Calls up the registered condition and loads the previous year's record with its income in red.
// It judges 老年者 last, which reads the current year's income again and leaves that income shown in
// black.
void PersonalDeductionsScreen::previousYearData() {
    nenGO();
    selfConditionCallUp();
    if (readTotalIncome(kPreviousYearCode, colours::red))
        loadRecord(previousYear());
    elderlyJudgement();
}

// Returns false, with nothing changed, when the record for that year cannot be read.
bool PersonalDeductionsScreen::loadRecord(Loading loading) {
    setWorkingYearCode(std::string(loading.yearCode));
    const StoredRecord stored = readOwnRecord(kPersonalRecord);
    if (!stored.readable())
        return false;
    // Fields 57 and 58 keep their values unless the stored slots call for others.
    const std::int32_t elderlyOrWidow = amount(57);
    const std::int32_t studentOrDisability = amount(58);
    // Positions beyond what the stored record holds keep their earlier values.
    std::copy(stored.values.texts.begin(), stored.values.texts.end(), texts_.begin());
    const std::vector<std::int32_t> amounts = int32Numbers(stored.values);
    std::copy(amounts.begin(), amounts.end(), amounts_.begin());
    setSelfAmounts(elderlyOrWidow, studentOrDisability);
    // Runs before showRecord and applySelfSlots, so an over-limit 老年者 slot is emptied before it is
    // shown and replayed.
    judgeElderlySlot();
    showRecord(loading.colour);
    applySelfSlots();
    spouseDeductionChecked = text(46) == "配偶者控除";
    specialSpouseDeductionChecked = text(47) == "配偶者特別控除";
    return true;
}

// Reverses calculate(): each box gets its record field in the given colour, with amounts
// formatted.
void PersonalDeductionsScreen::showRecord(Colour colour) {
    const auto show = [&](Field& field, std::string value) { field = {std::move(value), colour}; };
    show(disabledNames, text(1));
    show(spouseName, text(2));
    show(spouseBirth, text(3));
    for (int i = 0; i < pd::kDependents; ++i) {
        Dependent& d = dependents[i];
        show(d.name, text(4 + 3 * i));
        show(d.relation, text(5 + 3 * i));
        show(d.birth, text(6 + 3 * i));
        show(d.era, text(37 + i));
        show(d.amount, formatAmount(amount(48 + i)));
    }
    show(dependentsTotal, formatAmount(amount(52)));
    for (int i = 0; i < pd::kEmployees; ++i) {
        FamilyEmployee& e = employees[i];
        const int first = 16 + 5 * i;
        show(e.name, text(first));
        show(e.birth, text(first + 1));
        show(e.relation, text(first + 2));
        show(e.months, text(first + 3));
        show(e.work, text(first + 4));
        show(e.era, text(41 + i));
        show(e.salary, formatAmount(amount(53 + i)));
    }
    show(employeesTotal, formatAmount(amount(56)));
    show(specialProvisions, text(31));
    show(schoolName, text(35));
    show(spouseEra, text(36));
    show(bracketOpen, text(44));
    show(bracketClose, text(45));
    Field* spouseAmounts[] = {&spouseSalaryRevenue, &spouseSalaryIncome, &spouseOtherIncome,
                              &spouseTotalIncome,   &spouseDeduction,    &specialSpouseDeduction};
    for (int i = 0; i < 6; ++i)
        show(*spouseAmounts[i], formatAmount(amount(59 + i)));
}

} // namespace kakutei
