// A text wider than its box is condensed from its left edge to exactly the room it has, down to the narrowest
// scale; one that would need less prints at that scale and is told, with its field.
#include "print/page_layouts.h"
#include "print/text_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace kakutei {
namespace {

constexpr double kEm11 = 11 * 25.4 / 72; // one full-width character at 11 points

TEST(TextFit, ATextIsCondensedToItsRoomAndNoFurtherThanTheNarrowestScale) {
    const struct {
        const char* text;
        double room;
        double scale;
        bool tooLong;
    } cases[] = {
        {"会社員", 3 * kEm11, 1, false},                           // just fits
        {"会社員", 30, 1, false},                                  // with room to spare
        {"", 0, 1, false},                                         // nothing to print
        {"会社員　 ", 3 * kEm11, 1, false},                        // blanks at the end print nothing
        {"ﾃｽﾄ", 1.5 * kEm11, 1, false},                            // half-width kana, half an em each
        {"システムエンジニア", 21.45, 21.45 / (9 * kEm11), false}, // the occupation's box on page 1
        {"  会社員", 3 * kEm11, 0.75, false}, // blanks before the text move its ink along
        {"会社員", 3 * kEm11 * kNarrowestScale, kNarrowestScale, false}, // exactly the narrowest
        {"システムエンジニア兼営業部長", 21.45, kNarrowestScale, true},
        {"会社員", 0, kNarrowestScale, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.room));
        const TextFit fit = fitInRoom(c.text, 11, c.room);
        EXPECT_EQ(fit.room, c.room);
        EXPECT_NEAR(fit.scale, c.scale, 1e-12);
        EXPECT_EQ(fit.tooLong, c.tooLong);
        // Condensed or not, the ink ends within the room unless it is too long.
        EXPECT_EQ(inkArea(10, 20, c.text, 11, fit.scale).right <= 10 + c.room + 1e-9, !c.tooLong);
    }
}

enum class Expected { asItIs, condensed, narrowest };

// One field of an otherwise empty return, as the pages fit it where they print it.
TEST(TextFit, EveryPrintedFieldIsFittedToTheRoomAtItsPlace) {
    const struct {
        const char* what;
        std::function<void(PrintData&)> fill;
        PrintedField field;
        FormImage page;
        double copyX, copyY;
        Expected expected;
    } cases[] = {
        {"an occupation that fits",
         [](PrintData& d) { d.taxpayer.occupation = "会社員"; },
         {TextRecord::taxpayer, 14},
         FormImage::page1,
         115,
         43,
         Expected::asItIs},
        {"a long occupation",
         [](PrintData& d) { d.taxpayer.occupation = "システムエンジニア"; },
         {TextRecord::taxpayer, 14},
         FormImage::page1,
         115,
         43,
         Expected::condensed},
        {"an occupation beyond the narrowest",
         [](PrintData& d) { d.taxpayer.occupation = "システムエンジニア兼営業部長"; },
         {TextRecord::taxpayer, 14},
         FormImage::page1,
         115,
         43,
         Expected::narrowest},
        {"a household head",
         [](PrintData& d) { d.taxpayer.householdHead = "長谷川　左衛門"; },
         {TextRecord::taxpayer, 12},
         FormImage::page1,
         162,
         43,
         Expected::condensed},
        {"an address on page 1",
         [](PrintData& d) { d.taxpayer.address1 = "神奈川県横浜市保土ケ谷区岩井町１２３"; },
         {TextRecord::taxpayer, 5},
         FormImage::page1,
         35,
         34,
         Expected::condensed},
        {"the same address on page 2",
         [](PrintData& d) { d.taxpayer.address1 = "神奈川県横浜市保土ケ谷区岩井町１２３"; },
         {TextRecord::taxpayer, 5},
         FormImage::page2,
         34,
         43,
         Expected::condensed},
        {"a payer",
         [](PrintData& d) { d.breakdownTexts[1] = "トヨタ自動車株式会社"; },
         {TextRecord::breakdown, 2},
         FormImage::page2,
         32,
         93,
         Expected::condensed},
        // No rule parts these from what prints after them: the spouse's birth date, the premium.
        {"a spouse's name before the birth date",
         [](PrintData& d) { d.personalTexts[1] = "長谷川　左衛門之助花子"; },
         {TextRecord::personal, 2},
         FormImage::page2,
         115,
         145,
         Expected::condensed},
        {"a kind of insurance before a seven-digit premium",
         [](PrintData& d) {
             d.deductionTexts[4] = "国民健康保険";
             d.deductionAmounts[3] = 9'876'543;
         },
         {TextRecord::deductions, 5},
         FormImage::page2,
         115,
         60,
         Expected::condensed},
        {"the same kind with no premium",
         [](PrintData& d) { d.deductionTexts[4] = "国民健康保険"; },
         {TextRecord::deductions, 5},
         FormImage::page2,
         115,
         60,
         Expected::asItIs},
        {"the accountant's name",
         [](PrintData& d) { d.taxAccountant[0] = "税理士法人長谷川左衛門会計事務所所長"; },
         {TextRecord::taxAccountant, 1},
         FormImage::page2,
         137,
         269,
         Expected::condensed},
        {"a family employee's relationship",
         [](PrintData& d) { d.personalTexts[17] = "長男の妻の母"; },
         {TextRecord::personal, 18},
         FormImage::page2,
         55,
         179,
         Expected::narrowest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PrintData data;
        c.fill(data);
        const std::vector<FittedText> fitted = fitPrintedTexts(data);
        ASSERT_EQ(std::count_if(fitted.begin(), fitted.end(),
                                [&](const FittedText& f) { return f.page == c.page; }),
                  1);
        const auto found =
            std::find_if(fitted.begin(), fitted.end(), [&](const FittedText& f) { return f.page == c.page; });
        EXPECT_TRUE(found->field == c.field);
        EXPECT_EQ(found->copyX, c.copyX);
        EXPECT_EQ(found->copyY, c.copyY);
        const double scale = found->fit.scale;
        const double inkRight = inkArea(found->x, found->y, found->text, found->points, scale).right;
        const double roomRight = c.copyX + found->fit.room;
        EXPECT_GE(scale, kNarrowestScale);
        EXPECT_LE(scale, 1);
        EXPECT_EQ(scale == 1, c.expected == Expected::asItIs);
        EXPECT_EQ(scale == kNarrowestScale, c.expected == Expected::narrowest);
        // Condensed, the ink ends exactly where the room does; at the narrowest it runs past, and is told.
        EXPECT_EQ(std::abs(inkRight - roomRight) < 1e-9, c.expected == Expected::condensed);
        EXPECT_EQ(inkRight > roomRight, c.expected == Expected::narrowest);
        EXPECT_EQ(found->fit.tooLong, c.expected == Expected::narrowest);
    }
}

} // namespace
} // namespace kakutei
