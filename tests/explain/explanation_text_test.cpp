// The work sheet as plain text: every line with its figure, where the figure came from and its steps.
#include "explain/explanation_text.h"

#include <gtest/gtest.h>

namespace kakutei {
namespace {

// Shorthand that always refers the line to the tax computation screen; its arguments follow the
// ExplainedLine order of ref, label, figure, provenance and steps.
ExplainedLine line(int number, std::string label, double figure, Provenance provenance,
                   std::vector<std::string> steps) {
    return {
        {ExplainedScreen::taxComputation, number}, std::move(label), figure, provenance, std::move(steps)};
}

// Each case fixes the whole text: a header with the person code and name, a ■ heading per section,
// figures right-aligned with a provenance tag, steps indented beneath, and notes under ■ 注記. Tags
// map computed, typed, stale and carried to ［計算］, ［入力］, ［要再計算］ and ［他の画面から］. Typed lines whose
// only step is kNothingTyped gather into one sentence after the section's other lines, in their
// given order.
TEST(ExplanationText, ShowsEachSectionLineAndNote) {
    // A step far wider than any column, used to check that neither label nor step is wrapped or
    // cut.
    const std::string longStep = "9 所得金額 " + std::string(40, '1') + " の内訳: " + [] {
        std::string s;
        for (int i = 0; i < 30; ++i)
            s += "給与所得、";
        return s;
    }();
    const struct {
        const char* name;
        Explanation explanation;
        std::string text;
    } cases[] = {
        {"computed, typed, stale and a note",
         {7,
          "山田太郎",
          {{"所得金額",
            {line(9, "9 所得金額", 10000000, Provenance::computed, {"1 給与 10,000,000 = 10,000,000"})}},
           {"税額の計算",
            {line(26, "26 課税所得金額", 6725000, Provenance::stale,
                  {"9 所得金額 10,000,000 − 25 所得控除の合計 3,275,000 = 6,725,000（1,000円未満切捨て）",
                   "所得金額が変わっています。"}),
             line(31, "31 その他の控除", 0, Provenance::typed, {})}}},
          {"住宅借入金等の記録が読めません。"}},
         "計算明細書（平成16年分）\n"
         "個人コード 7　山田太郎\n"
         "\n"
         "■ 所得金額\n"
         "  9 所得金額                            10,000,000  ［計算］\n"
         "        1 給与 10,000,000 = 10,000,000\n"
         "\n"
         "■ 税額の計算\n"
         "  26 課税所得金額                        6,725,000  ［要再計算］\n"
         "        9 所得金額 10,000,000 − 25 所得控除の合計 3,275,000 = 6,725,000（1,000円未満切捨て）\n"
         "        所得金額が変わっています。\n"
         "  31 その他の控除                                0  ［入力］\n"
         "\n"
         "■ 注記\n"
         "  ・住宅借入金等の記録が読めません。\n"},
        {"lines where nothing was typed fold into one sentence after the others",
         {7,
          "山田太郎",
          {{"所得控除",
            {line(12, "12 社会保険料控除", 0, Provenance::typed, {std::string(kNothingTyped)}),
             line(14, "14 生命保険料控除", 50000, Provenance::typed, {"入力された金額です。"}),
             line(13, "13 小規模企業共済等掛金控除", 0, Provenance::typed, {std::string(kNothingTyped)}),
             line(15, "15 損害保険料控除", 0, Provenance::computed, {"保険料 0 = 0"})}},
           {"税額の計算", {line(31, "31 その他の控除", 0, Provenance::typed, {std::string(kNothingTyped)})}}},
          {}},
         "計算明細書（平成16年分）\n"
         "個人コード 7　山田太郎\n"
         "\n"
         "■ 所得控除\n"
         "  14 生命保険料控除                         50,000  ［入力］\n"
         "        入力された金額です。\n"
         "  15 損害保険料控除                              0  ［計算］\n"
         "        保険料 0 = 0\n"
         "  入力のない欄（いずれも 0）: 12 社会保険料控除、13 小規模企業共済等掛金控除。\n"
         "\n"
         "■ 税額の計算\n"
         "  入力のない欄（いずれも 0）: 31 その他の控除。\n"},
        {"nothing to explain, no registered name",
         {42, "", {}, {}},
         "計算明細書（平成16年分）\n"
         "個人コード 42\n"
         "\n"
         "（明細はありません）\n"},
        {"a long label and a long step stay whole",
         {7,
          "山田太郎",
          {{"所得金額",
            {line(9, "9 所得金額（総合課税の合計、分離課税を除く）", -1234.5, Provenance::carried,
                  {longStep})}}},
          {}},
         "計算明細書（平成16年分）\n"
         "個人コード 7　山田太郎\n"
         "\n"
         "■ 所得金額\n"
         "  9 所得金額（総合課税の合計、分離課税を除く）         -1,235  ［他の画面から］\n"
         "        " +
             longStep + "\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(explanationText(c.explanation), c.text) << c.name;
}

// Work sheet figures use a plain hyphen, unlike yenText, and show no fractions, so 0.4 gives 0.
// File names pad a one-digit code to two digits and leave out the name part when the name is
// empty.
TEST(ExplanationText, FiguresAndFileNames) {
    const struct {
        double figure;
        std::string text;
    } figures[] = {{0, "0"}, {0.4, "0"}, {999, "999"}, {1234567, "1,234,567"}, {-300000, "-300,000"}};
    for (const auto& f : figures)
        EXPECT_EQ(workSheetFigure(f.figure), f.text) << f.figure;

    EXPECT_EQ(workSheetFileName({7, "山田太郎", {}, {}}), "07_山田太郎_計算明細書.pdf");
    EXPECT_EQ(workSheetFileName({123, "", {}, {}}), "123_計算明細書.pdf");
}

} // namespace
} // namespace kakutei
