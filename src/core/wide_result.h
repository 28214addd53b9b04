#pragma once
// The deduction screens hold 32-bit amounts but compute in 64 bits. A result that no longer fits is not
// stored wrapped: the calculation stops with a message naming the line. So does a negative amount typed where
// the law has none (a premium paid, a dependent, a credit), which would otherwise lower a deduction below 0.

#include "core/record.h"
#include "core/user_interface.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kakutei {

class WideResults {
public:
    std::int32_t fit(std::int64_t value, std::string_view caption);
    // The value, when it is 0 or more; otherwise the calculation is refused naming `caption`.
    std::int32_t atLeastZero(std::int32_t value, std::string_view caption);
    // The same for an amount as a screen shows it: false, and the calculation refused, when it is below 0.
    bool atLeastZero(double value, std::string_view caption);
    bool ok() const { return failed_.empty(); }
    Message message() const;
    void report(UserInterface& ui) const;

private:
    std::string failed_;
    std::optional<double> negative_; // the amount refused, when the refusal is of a negative one
};

} // namespace kakutei
