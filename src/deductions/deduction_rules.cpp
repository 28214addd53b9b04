/*
 * Computes the income deductions from whole-yen 64-bit amounts and, when handed a Derivation,
 * writes each step and the figure arrived at. Insurance premiums go through ascending band tables
 * in premiumAmount, and twoPremiumParts adds two of them under a joint cap. The casualty, medical
 * and donation rules take a loss-year income as 0 and form their differences in 128 bits before
 * clamping back to 64. The condition deductions look a kind up in small tables, with the income
 * limits checked first.
 */
#include "deductions/deduction_rules.h"

#include "income/income_rules.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace kakutei {

// C++ division truncates toward 0, so a nonzero remainder with operands of different signs needs
// one step down: −7 / 2 gives −3 with remainder −1, then −4. The denominator must not be 0.
std::int64_t floorDivide(std::int64_t numerator, std::int64_t denominator) {
    std::int64_t quotient = numerator / denominator;
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0)))
        --quotient;
    return quotient;
}

namespace {

// Sums and differences of two 64-bit amounts are formed wide and brought back within 64 bits, so that no
// input, however absurd, can overflow into a wrong sign.
__extension__ typedef __int128 Wide;

// Saturates instead of wrapping: a value above the 64-bit maximum comes back as that maximum.
std::int64_t toInt64(Wide value) {
    return static_cast<std::int64_t>(std::clamp<Wide>(value, std::numeric_limits<std::int64_t>::min(),
                                                      std::numeric_limits<std::int64_t>::max()));
}

std::string yen(Wide value) {
    return yenText(static_cast<double>(value));
}

// The figure itself is returned, never its double: a round trip through double overflows at the 64-bit
// limits that absurd inputs reach.
std::int64_t arrivedAt(Derivation* how, std::int64_t figure) {
    if (how)
        how->arrive(static_cast<double>(figure));
    return figure;
}

// A premium band: up to `limit` (itself included, or not when `below`), the deduction is
// premiums × 1/divisor + addition (whole yen, down).
struct PremiumBand {
    std::int64_t limit;
    // When true, the limit itself belongs to the next band: {20,000, true} covers amounts below
    // 20,000 only.
    bool below;
    std::int64_t divisor;
    std::int64_t addition;
};

// Where a band starts and ends, in the words of the band's own limits: "10,000 超 20,000 未満".
std::string bandWords(const PremiumBand* previous, const PremiumBand* band) {
    // Either band may be null: the first band has no lower words, and past the last band only the
    // lower words are given.
    std::string words;
    if (previous)
        words = yen(previous->limit) + (previous->below ? " 以上" : " 超");
    if (band)
        words += (words.empty() ? "" : " ") + yen(band->limit) + (band->below ? " 未満" : " 以下");
    return words;
}

// Premiums beyond the last band give `cap`.
std::int64_t premiumAmount(std::int64_t x, const PremiumBand* bands, std::size_t count, std::int64_t cap,
                           Derivation* how) {
    const std::string premiums = how ? how->input(0, static_cast<double>(x)) : std::string();
    // Zero or negative premiums stop before the bands, so no band ever sees x ≤ 0 and the
    // divisions below round down.
    if (x <= 0) {
        if (how)
            how->step(premiums + " → 0");
        return arrivedAt(how, 0);
    }
    // Bands must be in ascending order, and the first that covers x wins. With the life bands and
    // x = 40,000: over 25,000, within 50,000, so 40,000 / 2 + 12,500 = 32,500.
    for (std::size_t i = 0; i < count; ++i) {
        const PremiumBand& band = bands[i];
        if (band.below ? x < band.limit : x <= band.limit) {
            const std::int64_t amount = x / band.divisor + band.addition;
            if (how) {
                std::string formula = band.divisor == 1 ? "そのまま " + yenText(static_cast<double>(amount))
                                                        : yen(x) + " × 1/" + std::to_string(band.divisor) +
                                                              "（1円未満切捨て） + " + yen(band.addition) +
                                                              " = " + yen(amount);
                how->step(premiums + " は " + bandWords(i > 0 ? &bands[i - 1] : nullptr, &band) + " → " +
                          formula);
            }
            return arrivedAt(how, amount);
        }
    }
    // Reached only when x is beyond every band; bands[count − 1] needs at least one band, as every
    // table passed here has.
    if (how)
        how->step(premiums + " は " + bandWords(&bands[count - 1], nullptr) + " → 上限の " + yen(cap));
    return arrivedAt(how, cap);
}

// One of the two premium totals of a deduction, with the rule that gives its amount.
struct PremiumPart {
    std::int64_t premiums;
    std::int64_t (*amount)(std::int64_t, Derivation*);
    const char* word; // how the sum names it: "一般", "長期"
};

// A deduction made of two premium amounts, at most `cap` together; each part tells its own band.
std::int64_t twoPremiumParts(const PremiumPart& first, const PremiumPart& second, std::int64_t cap,
                             Derivation* how) {
    // Each part writes into its own Derivation, which is taken into `how` only after both are
    // computed, so their steps come before the sum.
    Derivation firstPart = how ? how->part(0) : Derivation();
    Derivation secondPart = how ? how->part(1) : Derivation();
    const std::int64_t a = first.amount(first.premiums, how ? &firstPart : nullptr);
    const std::int64_t b = second.amount(second.premiums, how ? &secondPart : nullptr);
    // The parts are bounded by their band caps (at most 50,000 each), so a + b cannot overflow.
    // Non-life: long 20,000 gives 15,000, short 4,000 gives 3,000, and 18,000 is cut to 15,000.
    const std::int64_t deduction = std::min<std::int64_t>(a + b, cap);
    if (how) {
        how->take(firstPart);
        how->take(secondPart);
        how->step(std::string(first.word) + " " + yen(a) + " + " + second.word + " " + yen(b) + " = " +
                  yen(a + b) + (a + b > cap ? " → 上限の " + yen(deduction) : std::string()));
    }
    return arrivedAt(how, deduction);
}

// An income as a threshold or cap takes it: in a loss year as 0, which the sentence says.
std::string incomeAsTaken(const Derivation& how, std::size_t index, std::int64_t income) {
    // Appends the note only for a negative income, since the callers apply max(income, 0)
    // themselves.
    return how.input(index, static_cast<double>(income)) + (income < 0 ? " → 0 として" : "");
}

} // namespace

std::int64_t casualtyLossDeduction(std::int64_t loss, std::int64_t reimbursed, std::int64_t disasterExpenses,
                                   std::int64_t totalIncome, Derivation* how) {
    // In a loss year the threshold is that of an income of 0: a negative income must not create a deduction.
    const std::int64_t tenth = floorDivide(std::max<std::int64_t>(totalIncome, 0), 10);
    // Formed in 128 bits so that extreme loss or reimbursement values cannot wrap. Loss 1,000,000,
    // reimbursed 200,000 and income 3,000,000 give a tenth of 300,000 and a = 500,000; expenses of
    // 80,000 give b = 30,000; the deduction is 500,000.
    const Wide a = (Wide{loss} - reimbursed) - tenth;
    const Wide b = Wide{disasterExpenses} - 50'000;
    // A result past the 64-bit maximum is clamped to it; a negative one cannot occur after the max
    // with 0.
    const std::int64_t deduction = toInt64(std::max({a, b, Wide{0}}));
    if (how) {
        // Input indices follow the parameters: 0 loss, 1 reimbursed, 2 disaster expenses, 3 total
        // income.
        how->step("(a) " + how->input(0, static_cast<double>(loss)) + " − " +
                  how->input(1, static_cast<double>(reimbursed)) + " − " + "所得の1/10 " + yen(tenth) +
                  " = " + yen(a) + "（所得の1/10 は " + incomeAsTaken(*how, 3, totalIncome) + " × 1/10）");
        how->step("(b) " + how->input(2, static_cast<double>(disasterExpenses)) + " − 50,000 = " + yen(b));
        how->step("(a) と (b) の多い方（0 未満は 0） = " + yen(deduction));
    }
    return arrivedAt(how, deduction);
}

std::int64_t medicalExpenseDeduction(std::int64_t paid, std::int64_t reimbursed, std::int64_t totalIncome,
                                     Derivation* how) {
    // floor(income × 5 / 100) is floor(income / 20), which cannot overflow.
    const std::int64_t fivePercent = floorDivide(std::max<std::int64_t>(totalIncome, 0), 20);
    // Income 1,500,000 gives a threshold of 75,000; from 2,000,000 on, income / 20 reaches 100,000
    // and the threshold stays there. Paid 300,000, reimbursed 50,000, income 1,500,000: net
    // 175,000.
    const std::int64_t threshold = std::min<std::int64_t>(fivePercent, 100'000);
    const Wide net = (Wide{paid} - reimbursed) - threshold;
    // Clamped both ways: a negative net gives 0, and more than 2,000,000 gives the cap.
    const std::int64_t deduction = toInt64(std::clamp<Wide>(net, 0, kMedicalExpenseCap));
    if (how) {
        how->step("足切り額: " + incomeAsTaken(*how, 2, totalIncome) + " × 5% = " + yen(fivePercent) +
                  " と 100,000 の少ない方 = " + yen(threshold));
        std::string sentence = how->input(0, static_cast<double>(paid)) + " − " +
                               how->input(1, static_cast<double>(reimbursed)) + " − 足切り額 " +
                               yen(threshold) + " = " + yen(net);
        if (net < 0)
            sentence += " → 0";
        else if (net > kMedicalExpenseCap)
            sentence += " → 上限の " + yen(deduction);
        how->step(sentence);
    }
    return arrivedAt(how, deduction);
}

std::int64_t lifePremiumAmount(std::int64_t x, Derivation* how) {
    // Premiums below 0 (a refund typed with a minus) give no deduction, never a negative one.
    static constexpr PremiumBand kBands[] = {
        {25'000, false, 1, 0}, {50'000, false, 2, 12'500}, {100'000, false, 4, 25'000}};
    // Up to 25,000 as is; up to 50,000 half plus 12,500 (50,000 gives 37,500); up to 100,000 a
    // quarter plus 25,000 (100,000 gives 50,000); beyond that, 50,000.
    return premiumAmount(x, kBands, std::size(kBands), 50'000, how);
}

std::int64_t lifeInsuranceDeduction(std::int64_t general, std::int64_t pension, Derivation* how) {
    // The joint cap is the 64-bit maximum, so it never binds: the two parts, at most 50,000 each,
    // add up to at most 100,000.
    return twoPremiumParts({general, &lifePremiumAmount, "一般"}, {pension, &lifePremiumAmount, "個人年金"},
                           std::numeric_limits<std::int64_t>::max(), how);
}

std::int64_t longTermNonLifeAmount(std::int64_t x, Derivation* how) {
    // Exactly 20,000 already gives the whole 15,000.
    static constexpr PremiumBand kBands[] = {{10'000, false, 1, 0}, {20'000, true, 2, 5'000}};
    // 19,999 gives 9,999 + 5,000 = 14,999; 20,000 falls past the last band and gets the cap of
    // 15,000.
    return premiumAmount(x, kBands, std::size(kBands), 15'000, how);
}

std::int64_t shortTermNonLifeAmount(std::int64_t x, Derivation* how) {
    // Up to 2,000 as is, below 4,000 half plus 1,000 (3,999 gives 2,999), and from 4,000 on 3,000.
    static constexpr PremiumBand kBands[] = {{2'000, false, 1, 0}, {4'000, true, 2, 1'000}};
    return premiumAmount(x, kBands, std::size(kBands), 3'000, how);
}

std::int64_t nonLifeDeduction(std::int64_t longTerm, std::int64_t shortTerm, Derivation* how) {
    return twoPremiumParts({longTerm, &longTermNonLifeAmount, "長期"},
                           {shortTerm, &shortTermNonLifeAmount, "短期"}, 15'000, how);
}

std::int64_t donationDeduction(std::int64_t specifiedDonations, std::int64_t totalIncome, Derivation* how) {
    // floor(income × 25 / 100) is floor(income / 4), which cannot overflow. A loss year caps it at 0.
    const std::int64_t cap = floorDivide(std::max<std::int64_t>(totalIncome, 0), 4);
    // A negative donation passes min unchanged and ends at 0 once the 10,000 is taken off; in a
    // loss year the cap is 0. Income 2,000,000: cap 500,000, and donations of 60,000 give 50,000.
    const std::int64_t counted = std::min(specifiedDonations, cap);
    const Wide net = Wide{counted} - 10'000;
    const std::int64_t deduction = toInt64(std::max<Wide>(net, 0));
    if (how) {
        how->step(how->input(0, static_cast<double>(specifiedDonations)) + " と " +
                  incomeAsTaken(*how, 1, totalIncome) + " × 25% = " + yen(cap) +
                  " の少ない方 = " + yen(counted));
        how->step(yen(counted) + " − 10,000 = " + yen(net) + (net < 0 ? " → 0" : ""));
    }
    return arrivedAt(how, deduction);
}

std::int64_t spouseSalaryIncome(std::int64_t revenue, Derivation* how) {
    // The salary income comes as a double and is reduced to whole yen by wholeYen; a step is
    // written only when that changed the figure.
    const double income = salaryIncomeFromRevenue(static_cast<double>(revenue), how);
    const std::int64_t whole = wholeYen(income);
    if (how && static_cast<double>(whole) != income)
        how->step(yenText(income) + " → " + yen(whole) + "（1円未満の端数を丸めます）");
    return arrivedAt(how, whole);
}

std::int64_t specialSpouseDeduction(std::int64_t t, Derivation* how) {
    // From Heisei 16 the part that stacked on the spouse deduction is gone: a spouse whose total income
    // is 380,000 or less gives the spouse deduction only.
    const std::string total = how ? how->input(0, static_cast<double>(t)) : std::string();
    // Up to 380,000 inclusive gives 0; the bands below start at 380,001.
    if (t <= 380'000) {
        if (how)
            how->step(total + " は " + upToText(kNoLowerBound, 380'000) + " → 0（配偶者控除の対象）");
        return arrivedAt(how, 0);
    }
    struct Band {
        std::int64_t below;
        std::int64_t deduction;
    };
    static constexpr Band kBands[] = {
        {400'000, 380'000}, {450'000, 360'000}, {500'000, 310'000}, {550'000, 260'000}, {600'000, 210'000},
        {650'000, 160'000}, {700'000, 110'000}, {750'000, 60'000},  {760'000, 30'000},
    };
    // The lower end of the current band, for the step's text only; each band ends just below its
    // `below`, where the next one starts.
    double from = 380'001;
    // The first band with t below its end wins: t = 420,000 is not below 400,000 but is below
    // 450,000, so 360,000. From 760,000 on no band matches and the result is 0.
    for (const Band& band : kBands) {
        if (t < band.below) {
            if (how)
                how->step(total + " は " + rangeText(from, static_cast<double>(band.below)) + " → " +
                          yen(band.deduction));
            return arrivedAt(how, band.deduction);
        }
        from = static_cast<double>(band.below);
    }
    if (how)
        how->step(total + " は " + rangeText(from, kNoUpperBound) + " → 0");
    return arrivedAt(how, 0);
}

std::int64_t specialSpouseDeduction(std::int64_t spouseTotalIncome, double ownIncome, Derivation* how) {
    // Exactly 10,000,000 still gets the deduction; the own income is input 1 of `how`, and the
    // spouse's income is input 0.
    if (ownIncome > kOwnIncomeLimit) {
        if (how)
            how->step(how->input(1, ownIncome) + " は " + upToText(kOwnIncomeLimit, kNoUpperBound) + " → 0");
        return arrivedAt(how, 0);
    }
    return specialSpouseDeduction(spouseTotalIncome, how);
}

namespace {

struct KindAmount {
    std::string_view kind;
    std::int32_t amount;
};

template <std::size_t N>
std::int32_t amountOfKind(const std::array<KindAmount, N>& table, std::string_view kind, Derivation* how) {
    // Exact match over the table; an unknown or empty kind gives 0.
    for (const KindAmount& row : table) {
        if (row.kind == kind) {
            if (how)
                how->step("本人の区分「" + std::string(kind) + "」 → " + yenText(row.amount));
            // The result of arrived is narrowed back to 32 bits; every table amount fits.
            return static_cast<std::int32_t>(arrived(how, row.amount));
        }
    }
    if (how)
        how->step(kind.empty() ? std::string("本人の区分なし → 0")
                               : "本人の区分「" + std::string(kind) + "」 → 0");
    return static_cast<std::int32_t>(arrived(how, 0));
}

} // namespace

std::int32_t elderlyOrWidowDeduction(std::string_view kind, Derivation* how) {
    static constexpr std::array<KindAmount, 4> kAmounts = {
        {{"老年者", 500'000}, {"寡婦", 270'000}, {"寡夫", 270'000}, {"特別寡婦", 350'000}}};
    return amountOfKind(kAmounts, kind, how);
}

std::int32_t elderlyOrWidowDeduction(std::string_view kind, double ownIncome, Derivation* how) {
    const auto aboveLimit = [&](double limit, const std::string& then) {
        if (how)
            how->step("本人の区分「" + std::string(kind) + "」、" + how->input(0, ownIncome) + " は " +
                      upToText(limit, kNoUpperBound) + "（所得制限を超える） → " + then);
    };
    // Only 老年者 and 特別寡婦 have limits here, and both apply above the limit, not at it; 寡婦 and 寡夫
    // ignore the income.
    if (kind == "老年者" && ownIncome > kOwnIncomeLimit) {
        aboveLimit(kOwnIncomeLimit, "0");
        return static_cast<std::int32_t>(arrived(how, 0));
    }
    // A widow with a dependent child above the limit is still a widow, only not a special one.
    if (kind == "特別寡婦" && ownIncome > kWidowIncomeLimit) {
        aboveLimit(kWidowIncomeLimit, "寡婦控除 270,000");
        return static_cast<std::int32_t>(arrived(how, 270'000));
    }
    return elderlyOrWidowDeduction(kind, how);
}

bool claimsElderly(std::string_view firstSlot, const TaxpayerRecord& taxpayer) {
    // A 老年者 slot is claimed even when countsAsElderly says no; either side alone is enough.
    return firstSlot == "老年者" || countsAsElderly(taxpayer);
}

bool isWidowKind(std::string_view firstSlot) {
    return firstSlot == "寡婦" || firstSlot == "寡夫" || firstSlot == "特別寡婦";
}

std::int32_t ownConditionDeduction(std::string_view firstSlot, bool elderly, double ownIncome,
                                   Derivation* how) {
    // Only an elderly widow gets two amounts. An elderly taxpayer with any other slot is judged as
    // 老年者, so the slot's own kind is dropped; a taxpayer who is not elderly is judged by the slot.
    if (!elderly || !isWidowKind(firstSlot))
        return elderlyOrWidowDeduction(elderly ? "老年者" : firstSlot, ownIncome, how);
    Derivation elderlyPart = how ? how->part(0) : Derivation();
    Derivation widowPart = how ? how->part(0) : Derivation();
    // Each part checks its own limit: an elderly 特別寡婦 with income 6,000,000 gets 500,000 + 270,000
    // = 770,000; with 11,000,000, 0 + 270,000.
    const std::int32_t forAge = elderlyOrWidowDeduction("老年者", ownIncome, how ? &elderlyPart : nullptr);
    const std::int32_t forWidow = elderlyOrWidowDeduction(firstSlot, ownIncome, how ? &widowPart : nullptr);
    if (how) {
        how->take(elderlyPart);
        how->take(widowPart);
        how->step("老年者控除 " + yenText(forAge) + " + " + std::string(firstSlot) + "の控除 " +
                  yenText(forWidow) + " = " + yenText(forAge + forWidow));
    }
    // At most 500,000 + 350,000 = 850,000, well within 32 bits.
    return static_cast<std::int32_t>(arrived(how, forAge + forWidow));
}

std::int32_t studentOrDisabilityDeduction(std::string_view kind, Derivation* how) {
    // 勤労学生 and 障害者 give 270,000 and 特別障害者 400,000; no income limit is checked here.
    static constexpr std::array<KindAmount, 3> kAmounts = {
        {{"勤労学生", 270'000}, {"障害者", 270'000}, {"特別障害者", 400'000}}};
    return amountOfKind(kAmounts, kind, how);
}

} // namespace kakutei
