#include "checks/return_checks.h"

#include "core/amount_text.h"
#include "core/era_date.h"
#include "core/record.h"
#include "core/record_kinds.h"
#include "core/store_error.h"
#include "core/taxpayer_record.h"
#include "core/utf8.h"
#include "deductions/deductions_screen.h"
#include "deductions/personal_deductions_screen.h"
#include "income/income_breakdown_screen.h"
#include "income/income_rules.h"
#include "income/income_screen.h"
#include "print/page_layouts.h"
#include "registry/registration_screen.h"
#include "tax/tax_computation_screen.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

namespace kakutei {
namespace {

// The last day of the tax year: a dependent born after it is refused, and ages are taken on it.
constexpr CalendarDate kYearEnd{kTaxYear, 12, 31};
// The taxpayer's total income above which the elderly deduction and the special spouse deduction
// are both refused.
constexpr double kElderlyIncomeLimit = 10'000'000; // 老年者控除, 配偶者特別控除
constexpr double kStudentIncomeLimit = 650'000;    // 勤労学生控除
constexpr double kSpouseIncomeLimit = 380'000;
// The special spouse deduction is accepted only when the spouse's income is above
// kSpouseIncomeLimit and below this.
constexpr double kSpecialSpouseIncomeEnd = 760'000;
constexpr double kSpouseDeduction = 380'000;
// Accepted in place of kSpouseDeduction only when the spouse is 70 or over on kYearEnd.
constexpr double kElderlySpouseDeduction = 480'000; // 老人控除対象配偶者, 70 and over

// The personal deductions record, numbered as in its file. Amounts stay as read: a damaged file may hold
// any number, and comparing it does no harm where converting it could.
struct PersonalRecord {
    RecordValues values;
    // Fields are numbered from 1 and the texts come first, so field 1 is texts[0]; at() throws on
    // a field past the record.
    const std::string& text(int field) const { return values.texts.at(static_cast<std::size_t>(field - 1)); }
    // Numbers begin at field 48: amount(48) is numbers[0] and amount(57) is numbers[9]; a field
    // below 48 does not map to any number.
    double amount(int field) const { return values.numbers.at(static_cast<std::size_t>(field - 48)); }
};

// "52,300円"; unlike a box, a sentence says "0円" rather than nothing.
std::string yen(double amount) {
    // formatAmount is used only for non-zero amounts, so 0 reads "0円" and never an empty box's
    // blank.
    return (amount == 0 ? std::string("0") : formatAmount(amount)) + "円";
}

// Names compare without the spaces people put between family and given name, or leave out.
std::string withoutSpaces(std::string_view name) {
    std::string plain;
    // Texts pass through toHalfWidthAscii first, then every remaining ' ' is dropped; a name of
    // spaces only becomes "", which callers treat as not entered.
    for (char c : toHalfWidthAscii(name))
        if (c != ' ')
            plain += c;
    return plain;
}

// The window where a printed text is typed and the caption it has there.
struct EntryPlace {
    std::string_view screen;
    std::string line;
};

// "扶養家族の明細 2行目 続柄": a table's heading, the row and the column's heading.
std::string tableCell(std::string_view table, int row, std::string_view column) {
    // tableCell("扶養家族の明細", 2, "続柄") gives "扶養家族の明細 2行目 続柄".
    return std::string(table) + " " + std::to_string(row) + "行目 " + std::string(column);
}

// A field with no label here still names the registration window, with an empty line.
EntryPlace registrationPlace(int field) {
    // As the registration window labels its boxes.
    static const std::pair<int, std::string_view> kLabels[] = {
        {2, "氏　　名"},
        {4, "フリガナ"},
        {5, "住　　所"},
        {6, "住　　所（２行目）"},
        {7, "１月１日の住所"},
        {12, "世帯主の氏名"},
        {13, "続柄"},
        {14, "職　　業"},
        {15, "屋号"},
        {16, "電話番号"},
        {17, registration::kTaxOffice},
        {19, "支店"},
        {20, "銀行"},
    };
    const auto* label = std::find_if(std::begin(kLabels), std::end(kLabels),
                                     [&](const auto& entry) { return entry.first == field; });
    return {registration::kCaption, label != std::end(kLabels) ? std::string(label->second) : std::string()};
}

EntryPlace deductionsPlace(int field) {
    // Fields 1–3 are single boxes, 8–10 give "掛金の種類 1行目" to "3行目", field 11 is the donee's
    // address, and any later field is its name.
    static const std::string_view kSingles[] = {"損害の原因", "損害年月日", "損害を受けた資産の種類など"};
    std::string line;
    if (field <= 3)
        line = kSingles[field - 1];
    else if (field <= 7)
        line = "社会保険の種類 " + std::to_string(field - 4) + "行目";
    else if (field <= 10)
        line = "掛金の種類 " + std::to_string(field - 7) + "行目";
    else
        line = field == 11 ? "寄付先の所在地" : "寄付先の名称";
    return {deductions1::kCaption, line};
}

// The dependents table takes three fields a row from field 4, and the family employees table five
// a row from field 16.
EntryPlace personalPlace(int field) {
    static const std::string_view kDependentColumns[] = {"氏名", "続柄", "生年月日"};
    static const std::string_view kEmployeeColumns[] = {"氏名", "生年月日", "続柄", "従事月数",
                                                        "程度仕事の内容"};
    std::string line;
    if (field == 1)
        line = "⑳障害者控除";
    else if (field <= 3)
        line = field == 2 ? "配偶者の氏名" : "配偶者の生年月日";
    else if (field <= 15)
        line = tableCell("扶養家族の明細", (field - 1) / 3, kDependentColumns[(field - 4) % 3]);
    else if (field <= 30)
        line = tableCell("専従者に関する事項", (field - 16) / 5 + 1, kEmployeeColumns[(field - 16) % 5]);
    else
        line = field == 31 ? "特例適用条文等" : "学  校  名";
    return {personal_deductions::kCaption, line};
}

// The first 3 × kWithholdingRows fields belong to the withholding table and the rest to the detail
// table, each with three fields a row: the first column, the second column, and the second
// column's second line.
EntryPlace breakdownPlace(int field) {
    namespace ib = income_breakdown;
    const bool withholding = field <= 3 * ib::kWithholdingRows;
    const int index = withholding ? field - 1 : field - 1 - 3 * ib::kWithholdingRows;
    const std::string_view table = withholding ? ib::kWithholdingHeading : ib::kDetailHeading;
    const std::size_t columnIndex = index % 3 == 0 ? 0 : 1;
    std::string column(withholding ? ib::kWithholdingColumns[columnIndex] : ib::kDetailColumns[columnIndex]);
    // With index 5, the field is row 2 of the second column, shown as its second line.
    if (index % 3 == 2)
        column += "（２行目）";
    return {ib::kCaption, tableCell(table, index / 3 + 1, column)};
}

// Breakdown fields, and any value not listed in the switch, fall through to breakdownPlace.
EntryPlace entryPlace(PrintedField printed) {
    switch (printed.record) {
    case TextRecord::taxpayer:
        return registrationPlace(printed.field);
    case TextRecord::taxAccountant:
        // The main menu's panel, whose buttons caption its boxes.
        return {"税理士名の登録", printed.field == 1 ? "税理士名" : "電話番号"};
    case TextRecord::deductions:
        return deductionsPlace(printed.field);
    case TextRecord::personal:
        return personalPlace(printed.field);
    case TextRecord::breakdown:
        break;
    }
    return breakdownPlace(printed.field);
}

// Made and run once per return: run moves result_ out, so a second run would start from an emptied
// result.
class Checker {
public:
    Checker(const StoredReturn& stored, const std::array<std::string, 3>& taxAccountant)
        : stored_(stored), taxAccountant_(taxAccountant) {}

    ReturnChecks run();

private:
    std::optional<RecordValues> screenRecord(int k) const;
    void warn(std::string_view screen, std::string line, std::string message) {
        result_.warnings.push_back({std::string(screen), std::move(line), std::move(message)});
    }
    void warnPersonal(std::string line, std::string message) {
        warn(personal_deductions::kCaption, std::move(line), std::move(message));
    }
    void warnRegistration(std::string line, std::string message) {
        warn(registration::kCaption, std::move(line), std::move(message));
    }

    void checkRegistration();
    void checkRefundAccount();
    void checkIncome(const RecordValues& income);
    void checkNeverNegative();
    void checkSelfDeduction();
    void checkSpouse();
    void checkDependents();
    void checkPrintedTexts();
    // The family employee rows that are paid, by their names without spaces.
    std::vector<std::pair<int, std::string>> paidEmployees() const;

    const StoredReturn& stored_;
    // Held by reference, so the array must outlive the Checker; checkReturn builds and runs it in
    // one expression.
    const std::array<std::string, 3>& taxAccountant_;
    ReturnChecks result_;
    TaxpayerRecord taxpayer_;
    // Empty when the registration left the birth date blank or named a day that does not exist;
    // set by checkRegistration.
    std::optional<CalendarDate> birth_;      // the taxpayer's, when registered as a real day
    std::optional<double> totalIncome_;      // line 9
    std::optional<PersonalRecord> personal_; // screen file 3
    std::optional<double> refund_;           // line 41
};

std::optional<RecordValues> Checker::screenRecord(int k) const {
    // Missing is an empty screen and unreadable is already reported: neither has anything to check.
    const StoredRecord& record = stored_.record(k);
    if (record.check.state != StoredState::readable)
        return std::nullopt;
    return record.values;
}

// The order matters: the screen values are read before any check, and checkRegistration sets
// birth_ before checkSelfDeduction reads it.
ReturnChecks Checker::run() {
    const TaxpayerRead& registered = stored_.taxpayer;
    // A taxpayer with no registration is listed with the taxpayer file's path as a missing file.
    if (!registered.registered())
        result_.unreadable.push_back({stored_.taxpayerPath, missingFile()});
    for (UnreadableRecord& record : stored_.unreadableFiles())
        result_.unreadable.push_back(std::move(record));
    if (const auto income = screenRecord(1)) {
        totalIncome_ = income->numbers.at(19);
        checkIncome(*income);
    }
    if (auto personal = screenRecord(3))
        personal_ = PersonalRecord{std::move(*personal)};
    if (const auto tax = screenRecord(5))
        refund_ = tax->numbers.at(28);

    // Registration checks need a record that can be read; a registered but unreadable one is left
    // to the unreadable list.
    if (registered.readable()) {
        taxpayer_ = registered.record;
        checkRegistration();
        checkRefundAccount();
    }
    // The never-negative and printed-text checks run even without a taxpayer record, since each
    // reads what it needs for itself.
    checkNeverNegative();
    // The personal checks all read personal_, so they are skipped together when screen file 3 is
    // missing or unreadable.
    if (personal_) {
        checkSelfDeduction();
        checkSpouse();
        checkDependents();
    }
    checkPrintedTexts();
    return std::move(result_);
}

void Checker::checkRegistration() {
    if (withoutSpaces(taxpayer_.taxOffice).empty())
        warnRegistration(std::string(registration::kTaxOffice), "税務署名がありません。");

    const TaxpayerRecord& r = taxpayer_;
    birth_ = registeredBirthDate(r);
    // An empty date and an impossible one get different messages; only a real date leaves birth_
    // set for the age checks.
    if (birthDateLeftEmpty(r)) {
        warnRegistration("生年月日", "生年月日（元号と年月日）がありません。");
    } else if (!birth_) {
        warnRegistration("生年月日", eraDateText(r.birthEra, r.birthYear, r.birthMonth, r.birthDay) +
                                         "という日はありません。");
    }
    // The age is taken on December 31 of the tax year: a taxpayer who is 64 then is warned even if
    // older when the return is made.
    if (r.condition == "老年者" && birth_ && ageAtYearEnd(*birth_, kTaxYear) < 65)
        warnRegistration("本人の条件", "「老年者」ですが、平成16年12月31日の年齢は" +
                                           std::to_string(ageAtYearEnd(*birth_, kTaxYear)) +
                                           "歳です。老年者は65歳以上の人です。");
}

// A revenue whose income line was left at 0: typed without 自動計算, or with the income forgotten. The
// pension's income is always worked out, and a salary or transfer small enough to give none is no fault.
void Checker::checkIncome(const RecordValues& income) {
    namespace is = income_screen;
    const auto revenue = [&](int row) { return income.numbers.at(static_cast<std::size_t>(row)); };
    const auto line = [&](int number) { return income.numbers.at(static_cast<std::size_t>(10 + number)); };
    const auto warnRow = [&](int row, int number, double amount) {
        warn(is::kCaption,
             std::string(is::kRowLetters[static_cast<std::size_t>(row)]) + " " +
                 std::string(is::kClassCaptions[static_cast<std::size_t>(row)]),
             "収入金額等が" + yen(amount) + "ありますが、所得金額（" + std::to_string(number) +
                 "）が0円です。「自動計算」か所得金額の入力を確かめて下さい。");
    };
    for (int row = 0; row <= is::kSalaryRow; ++row) {
        const int number = row + 1;
        // A salary is judged by the income it gives after the salary deduction, so a salary too
        // small to leave any income is not warned.
        const bool gives =
            row == is::kSalaryRow ? salaryIncomeFromRevenue(revenue(row)) > 0 : revenue(row) > 0;
        if (gives && line(number) == 0)
            warnRow(row, number, revenue(row));
    }
    const double parts[] = {revenue(is::kShortTermRow), revenue(is::kLongTermRow),
                            revenue(is::kOccasionalRow)};
    if (line(8) == 0 && transferOccasionalIncome(parts[0], parts[1], parts[2]) > 0)
        for (int row = is::kShortTermRow; row <= is::kOccasionalRow; ++row)
            if (revenue(row) != 0) {
                warnRow(row, 8, revenue(row));
                break;
            }
}

// Deductions, credits, withholding and prepayments are never below 0: the calculation takes a negative one
// as 0, and this names where it is stored so that it can be put right.
void Checker::checkNeverNegative() {
    // Each screen's file with the fields it stores of such lines, as numbered in the record (texts first).
    struct Stored {
        int field;
        std::string_view line;
        std::string_view unit = "円";
    };
    struct ScreenFile {
        int k;
        std::string_view screen;
        std::vector<Stored> fields;
    };
    static const ScreenFile kNeverNegative[] = {
        {2,
         deductions1::kCaption,
         {{34, "10 雑損控除"},
          {35, "11 医療費控除"},
          {20, "12 社会保険料控除"},
          {24, "13 小規模企業共済等掛金控除"},
          {36, "14 生命保険料控除"},
          {37, "15 損害保険料控除"},
          {38, "16 寄付金控除"}}},
        {3,
         personal_deductions::kCaption,
         {{57, "17・18 老年者・寡婦（寡夫）控除"},
          {58, "19・20 勤労学生・障害者控除"},
          {63, "21 配偶者控除"},
          {64, "22 配偶者特別控除"},
          {52, "23 扶養控除", "万円"}}},
        {5,
         tax_computation::kCaption,
         {{17, "28 配当控除"},
          {18, "29"},
          {19, "30 住宅借入金等特別控除"},
          {20, "31 政党等寄附金特別控除"},
          {22, "33 災害減免額 外国税額控除"},
          {25, "37 源泉徴収税額"},
          {27, "39 予定納税額"}}},
    };
    for (const ScreenFile& file : kNeverNegative) {
        const auto record = screenRecord(file.k);
        if (!record)
            continue;
        for (const Stored& stored : file.fields) {
            // With the personal record's 47 texts, field 57 gives index 9; a field among the texts
            // wraps the unsigned index past numbers.size() and is skipped by the next test.
            const std::size_t at = static_cast<std::size_t>(stored.field - 1) - record->texts.size();
            // Written as !(x < 0) so that only a true negative warns; NaN and zero pass.
            if (at >= record->numbers.size() || !(record->numbers[at] < 0))
                continue;
            // The dependents deduction is kept in units of 10,000 yen, so its message carries 万円
            // instead of 円.
            warn(file.screen, std::string(stored.line),
                 formatAmount(record->numbers[at]) + std::string(stored.unit) +
                     "です。0円未満にはならないため、計算では0円とします。入力を確かめて下さい。");
        }
    }
}

void Checker::checkRefundAccount() {
    // Only a refund above 0 needs an account; a return that pays tax, or one with no tax record,
    // is not checked.
    if (!refund_ || *refund_ <= 0)
        return;
    std::vector<std::string> missing;
    if (withoutSpaces(taxpayer_.bankName).empty())
        missing.emplace_back("銀行名");
    if (withoutSpaces(taxpayer_.accountNumber).empty())
        missing.emplace_back("口座番号");
    if (missing.empty())
        return;
    std::string what = missing.front();
    // Both missing reads "銀行名と口座番号"; one missing names that one alone.
    if (missing.size() > 1)
        what += "と" + missing.back();
    warnRegistration("還付される税金の受取場所", "還付される税金（41）が" + yen(*refund_) +
                                                     "ありますが、振込先の" + what + "がありません。");
}

void Checker::checkSelfDeduction() {
    const PersonalRecord& p = *personal_;
    static const std::string kElderlyLine = "本人控除（老年者控除）";
    // Warned only when the record both names 老年者 and claims an amount, so a condition with no
    // deduction passes.
    if (p.text(32) == "老年者" && p.amount(57) > 0) {
        if (totalIncome_ && *totalIncome_ > kElderlyIncomeLimit)
            warnPersonal(kElderlyLine, "合計所得金額（9）が" + yen(*totalIncome_) +
                                           "で1,000万円を超えるため、老年者控除は受けられません。");
        // A registration as 老年者 is already named where it is made; this is a record made before it
        // changed.
        if (taxpayer_.condition != "老年者" && birth_ && ageAtYearEnd(*birth_, kTaxYear) < 65)
            warnPersonal(kElderlyLine, "平成16年12月31日の年齢は" +
                                           std::to_string(ageAtYearEnd(*birth_, kTaxYear)) +
                                           "歳です。老年者控除は65歳以上の人に限られます。");
    }
    // Needs total income from the income record; without it the student limit is not checked.
    if (p.text(34) == "勤労学生" && p.amount(58) > 0 && totalIncome_ && *totalIncome_ > kStudentIncomeLimit)
        warnPersonal("本人控除（勤労学生）", "合計所得金額（9）が" + yen(*totalIncome_) +
                                                 "で65万円を超えるため、勤労学生控除は受けられません。");
}

std::vector<std::pair<int, std::string>> Checker::paidEmployees() const {
    std::vector<std::pair<int, std::string>> paid;
    for (int i = 0; i < personal_deductions::kEmployees; ++i)
        if (personal_->amount(53 + i) > 0)
            paid.emplace_back(i, withoutSpaces(personal_->text(16 + 5 * i)));
    return paid;
}

void Checker::checkSpouse() {
    const PersonalRecord& p = *personal_;
    // Fields 62–64 are the spouse's income, the spouse deduction and the special spouse deduction,
    // all in yen.
    const double spouseIncome = p.amount(62);
    const double deduction = p.amount(63);
    const double special = p.amount(64);
    const std::string incomeText = "配偶者の合計所得（" + yen(spouseIncome) + "）";
    static const std::string kDeductionLine = "配偶者控除の額";
    static const std::string kSpecialLine = "配偶者特別控除";

    if (deduction > 0) {
        // The spouse's birth date is the era in field 36 and the typed date in field 3; an
        // unreadable one counts as not elderly.
        const auto spouseBirth = typedEraDate(p.text(36), p.text(3));
        const bool elderly = spouseBirth && ageAtYearEnd(*spouseBirth, kTaxYear) >= 70;
        // Income is checked first: an amount of 480,000 for a spouse under 70 is named as the
        // wrong amount only when the income is within the limit.
        if (spouseIncome > kSpouseIncomeLimit)
            warnPersonal(kDeductionLine, incomeText + "が38万円を超えるため、配偶者控除は受けられません。");
        else if (deduction != kSpouseDeduction && !(elderly && deduction == kElderlySpouseDeduction))
            warnPersonal(kDeductionLine, "配偶者控除の額が" + yen(deduction) +
                                             "です。配偶者控除は38万円（12月31日に70歳以上の配偶者は48万円）"
                                             "です。");
    }
    if (special > 0) {
        // Spouse income of 500,000 passes; exactly 380,000 is sent to the spouse deduction, and
        // 760,000 is refused.
        if (spouseIncome <= kSpouseIncomeLimit)
            warnPersonal(kSpecialLine, incomeText + "が38万円以下のため、配偶者特別控除は受けられません"
                                                    "（配偶者控除の対象です）。");
        else if (spouseIncome >= kSpecialSpouseIncomeEnd)
            warnPersonal(kSpecialLine, incomeText + "が76万円以上のため、配偶者特別控除は受けられません。");
        if (totalIncome_ && *totalIncome_ > kElderlyIncomeLimit)
            warnPersonal(kSpecialLine, "合計所得金額（9）が" + yen(*totalIncome_) +
                                           "で1,000万円を超えるため、配偶者特別控除は受けられません。");
    }
    // The family employee comparison matters only when one of the two spouse deductions is
    // claimed.
    if (deduction <= 0 && special <= 0)
        return;
    const std::string spouse = withoutSpaces(p.text(2));
    for (const auto& [row, name] : paidEmployees()) {
        const std::string relation = withoutSpaces(p.text(18 + 5 * row));
        // A row matches by the spouse's name when one is entered, or by a relation of 妻 or 夫;
        // every matching row is warned.
        if ((!spouse.empty() && name == spouse) || relation == "妻" || relation == "夫")
            warnPersonal(deduction > 0 ? kDeductionLine : kSpecialLine,
                         "配偶者は専従者に関する事項の" + std::to_string(row + 1) +
                             "行目で専従者給与を受けています。専従者は配偶者控除・配偶者特別控除の対象に"
                             "なりません。");
    }
}

void Checker::checkDependents() {
    const PersonalRecord& p = *personal_;
    const auto employees = paidEmployees();
    for (int i = 0; i < personal_deductions::kDependents; ++i) {
        // A dependent's deduction is in 万円: 38 stands for 380,000 yen.
        const double amount = p.amount(48 + i); // units of 10,000 yen
        if (amount <= 0)
            continue;
        const std::string line = "扶養家族の明細 " + std::to_string(i + 1) + "行目";
        const std::string name = withoutSpaces(p.text(4 + 3 * i));
        const auto employee = std::find_if(employees.begin(), employees.end(),
                                           [&](const auto& paid) { return paid.second == name; });
        // An unnamed dependent is never matched, so rows with blank names cannot all pair with one
        // unnamed employee.
        if (!name.empty() && employee != employees.end())
            warnPersonal(line,
                         "専従者に関する事項の" + std::to_string(employee->first + 1) +
                             "行目で専従者給与を受けている人です。専従者は扶養控除の対象になりません。");

        // The era is field 37 + i and the date is that row's third column, field 6 + 3i.
        const auto birth = typedEraDate(p.text(37 + i), p.text(6 + 3 * i));
        // Without a date the age cannot be known, so no amount check follows for that row.
        if (!birth) {
            warnPersonal(line, "生年月日（年号と 13.01.31 の形の年月日）が読めないため、控除額" +
                                   formatAmount(amount) + "万円を確かめられません。");
            continue;
        }
        if (*birth > kYearEnd) {
            warnPersonal(line,
                         "平成16年12月31日より後に生まれた人は、平成16年分の扶養控除の対象になりません。");
            continue;
        }
        const int age = ageAtYearEnd(*birth, kTaxYear);
        std::string allowed;
        bool fits;
        // Ages are taken on kYearEnd: a dependent who is 19 then must be 63; at 70 or over either
        // 48 or 58 passes; at 23 to 69, or under 16, only 38.
        if (age >= 16 && age <= 22) {
            allowed = "特定扶養親族の63万円";
            fits = amount == 63;
        } else if (age >= 70) {
            allowed = "老人扶養親族の48万円（同居老親等は58万円）";
            fits = amount == 48 || amount == 58;
        } else {
            allowed = "一般の扶養親族の38万円";
            fits = amount == 38;
        }
        if (!fits)
            warnPersonal(line, "平成16年12月31日の年齢は" + std::to_string(age) + "歳なので、控除額は" +
                                   allowed + "です（" + formatAmount(amount) + "万円になっています）。");
    }
}

// A text that would need to be condensed below kNarrowestScale runs out of its box even so: named once,
// with the pages it runs out on.
void Checker::checkPrintedTexts() {
    struct Overlong {
        PrintedField field;
        bool onPage1 = false, onPage2 = false;
    };
    std::vector<Overlong> overlong;
    // The same field can be fitted on both pages, so entries are gathered by field and the pages
    // are marked as they come.
    for (const FittedText& fitted : fitPrintedTexts(printDataOf(stored_, taxAccountant_))) {
        if (!fitted.fit.tooLong)
            continue;
        auto found = std::find_if(overlong.begin(), overlong.end(),
                                  [&](const Overlong& o) { return o.field == fitted.field; });
        if (found == overlong.end())
            found = overlong.insert(overlong.end(), {fitted.field});
        (fitted.page == FormImage::page1 ? found->onPage1 : found->onPage2) = true;
    }
    // The scale is a fraction: a scale of 0.6 would read "60％".
    const std::string narrowest = std::to_string(std::lround(kNarrowestScale * 100)) + "％";
    for (const Overlong& o : overlong) {
        const std::string pages = o.onPage1 && o.onPage2 ? "第一表と第二表" : o.onPage1 ? "第一表" : "第二表";
        // The warning names the window where the text is typed, not the printed box.
        EntryPlace place = entryPlace(o.field);
        warn(place.screen, std::move(place.line),
             "長すぎて" + pages + "の枠に収まりません。文字の幅を" + narrowest +
                 "まで詰めても枠からはみ出すため、短くして下さい。");
    }
}

} // namespace

ReturnChecks checkReturn(const StoredReturn& stored, const std::array<std::string, 3>& taxAccountant) {
    // The Checker lives only for this call, so the references it holds stay valid.
    return Checker(stored, taxAccountant).run();
}

ReturnChecks checkReturn(const DataStore& store, PersonCode code, std::string_view yearCode) {
    // An unreadable or missing accountant file leaves all three texts empty, and the return is
    // checked as printing would see it.
    std::array<std::string, 3> taxAccountant;
    // One that cannot be read is the printing screen's to name: it prints nothing while it is so.
    const StoredRecord accountant =
        readRecordFile(store.path(names::taxAccountantFile), taxAccountantSchema());
    // At most three texts are copied, and fewer when the file holds fewer.
    if (accountant.readable())
        for (std::size_t i = 0; i < taxAccountant.size() && i < accountant.values.texts.size(); ++i)
            taxAccountant[i] = accountant.values.texts[i];
    return checkReturn(readStoredReturn(store, code, yearCode), taxAccountant);
}

std::string warningLine(const ReturnWarning& warning) {
    // Reads "screen — line: message", in the order the checks found them.
    return warning.screen + " — " + warning.line + ": " + warning.message;
}

std::string checksText(const ReturnChecks& checks) {
    // Warnings come before unreadable files, one to a line each ending in a newline; no findings
    // give an empty string.
    std::string text;
    for (const ReturnWarning& warning : checks.warnings)
        text += warningLine(warning) + "\n";
    for (const UnreadableRecord& record : checks.unreadable)
        text += unreadableLine(record) + "\n";
    return text;
}

} // namespace kakutei
