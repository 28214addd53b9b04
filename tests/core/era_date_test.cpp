/*
 * Checks the era-date conversions: eraDate, which turns an era name with year, month and day into
 * a Gregorian CalendarDate only when that day lies inside that era; typedEraDate, which reads the
 * forms a user types next to an era box; and ageAtYearEnd. Each table case runs under a
 * SCOPED_TRACE, so a failure names its input.
 */
#include "core/era_date.h"

#include <gtest/gtest.h>

namespace kakutei {
namespace {

// Marks the cases that must give no date, and is also the fallback in value_or, so a single
// equality checks both that a date is present and what it is.
constexpr CalendarDate kNone{};

// The pairs pin each era change from both sides: 昭和1.12.25 is 1926-12-25 but a day earlier is
// refused, while 大正15.12.24 is accepted. 昭和64.1.7 and 1.8 and 明治45.7.29 and 7.30 work the same
// way. 平成4 is 1992 and has a 2月29日; 平成5 has none.
TEST(EraDate, DaysExistOnlyWithinTheirEra) {
    const struct {
        const char* era;
        int year, month, day;
        CalendarDate expected; // kNone: no such day
    } cases[] = {
        {"昭和", 45, 3, 2, {1970, 3, 2}},
        {"昭和", 1, 12, 25, {1926, 12, 25}}, // the era's first day
        {"昭和", 1, 12, 24, kNone},          // still 大正
        {"昭和", 1, 1, 1, kNone},            // what an empty registration stores
        {"大正", 15, 12, 24, {1926, 12, 24}},
        {"昭和", 64, 1, 7, {1989, 1, 7}},
        {"昭和", 64, 1, 8, kNone},
        {"平成", 1, 1, 8, {1989, 1, 8}},
        {"明治", 45, 7, 29, {1912, 7, 29}},
        {"明治", 45, 7, 30, kNone},
        {"平成", 4, 2, 29, {1992, 2, 29}},
        {"平成", 5, 2, 29, kNone},
        {"昭和", 30, 13, 1, kNone},
        {"昭和", 30, 4, 31, kNone},
        {"昭和", 0, 4, 1, kNone},
        {"", 30, 4, 1, kNone},
        {"年号", 30, 4, 1, kNone},
    };
    for (const auto& c : cases) {
        const auto date = eraDate(c.era, c.year, c.month, c.day);
        SCOPED_TRACE(eraDateText(c.era, c.year, c.month, c.day));
        // When a date is expected, value_or(kNone) turns a missing date into a failed comparison
        // rather than an exception.
        if (c.expected == kNone)
            EXPECT_FALSE(date.has_value());
        else
            EXPECT_EQ(date.value_or(kNone), c.expected);
    }
}

// 年号 in the era box counts as no era, so the era must then come from the typed text. When both
// name an era, the box wins: 平成 with 昭和13.1.31 gives 平成13, which is 2001. The six digits 150405
// split into year 15, month 04 and day 05.
TEST(EraDate, TypedDatesInTheFormsPeopleUse) {
    const struct {
        const char* eraBox;
        const char* typed;
        CalendarDate expected;
    } cases[] = {
        {"昭和", "13.01.31", {1938, 1, 31}}, // the screen's own example
        {"昭和", "13.1.31", {1938, 1, 31}},
        {"昭和", "１３．０１．３１", {1938, 1, 31}}, // through an input method
        {"昭和", "13年1月31日", {1938, 1, 31}},
        {"年号", "昭和13.1.31", {1938, 1, 31}}, // the era typed with the date
        {"", "S13/1/31", {1938, 1, 31}},
        {"平成", "元.1.8", {1989, 1, 8}},
        {"H", "150405", {2003, 4, 5}},
        {"平成", "昭和13.1.31", {1989 + 12, 1, 31}}, // the era box wins
        {"年号", "13.01.31", kNone},                 // no era anywhere
        {"昭和", "13.01", kNone},
        {"昭和", "", kNone},
        {"昭和", "13.02.30", kNone},
        {"昭和", "13.01.31.5", kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.eraBox) + " " + c.typed);
        const auto date = typedEraDate(c.eraBox, c.typed);
        if (c.expected == kNone)
            EXPECT_FALSE(date.has_value());
        else
            EXPECT_EQ(date.value_or(kNone), c.expected);
    }
}

// A January 1 birthday counts as born in the year before: 1935-01-01 gives 2004 − 1935 + 1 = 70,
// while 1935-01-02 gives 69.
TEST(EraDate, AgeAtTheYearsEndCountsNewYearsDayAsTheYearBefore) {
    EXPECT_EQ(ageAtYearEnd({1935, 1, 1}, 2004), 70);
    EXPECT_EQ(ageAtYearEnd({1935, 1, 2}, 2004), 69);
    EXPECT_EQ(ageAtYearEnd({1935, 12, 31}, 2004), 69);
    EXPECT_EQ(ageAtYearEnd({1982, 1, 2}, 2004), 22);
    EXPECT_EQ(ageAtYearEnd({1982, 1, 1}, 2004), 23);
}

} // namespace
} // namespace kakutei
