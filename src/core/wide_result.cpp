/*
 * Keeps the first failure among a calculation's results, an amount beyond 32 bits or one below 0,
 * so that the caller checks ok() once after every step and reports that one failure in a single
 * warning.
 */
#include "core/wide_result.h"

#include "core/amount_text.h"

#include <limits>

namespace kakutei {

std::int32_t WideResults::fit(std::int64_t value, std::string_view caption) {
    if (value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max())
        return static_cast<std::int32_t>(value);
    // Only the first failure is kept; a result that does not fit reads as 0, so the steps after it
    // still run.
    if (failed_.empty())
        failed_ = caption;
    return 0;
}

std::int32_t WideResults::atLeastZero(std::int32_t value, std::string_view caption) {
    return atLeastZero(static_cast<double>(value), caption) ? value : 0;
}

bool WideResults::atLeastZero(double value, std::string_view caption) {
    if (!(value < 0))
        return true;
    if (failed_.empty()) {
        failed_ = caption;
        negative_ = value;
    }
    return false;
}

// negative_ is set only when the first failure was a negative amount, so the message always
// matches that failure.
Message WideResults::message() const {
    if (negative_)
        return {"計算できません",
                "「" + failed_ + "」に " + formatAmount(*negative_) +
                    " が入っています。この金額は 0 未満になりません。金額を確かめて下さい。\n"
                    "（何も保存していません。）"};
    return {"計算できません",
            "「" + failed_ +
                "」の計算結果が扱える金額（2,147,483,647 円）を超えました。金額を確かめて下さい。\n"
                "（何も保存していません。）"};
}

void WideResults::report(UserInterface& ui) const {
    const Message text = message();
    ui.warn(text.title, text.body);
}

} // namespace kakutei
