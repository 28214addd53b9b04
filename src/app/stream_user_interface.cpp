#include "app/stream_user_interface.h"

namespace kakutei {

std::ostream& StreamUserInterface::line(std::string_view title) {
    if (!who_.empty())
        err_ << who_ << ": ";
    return err_ << title << ": ";
}

std::string StreamUserInterface::named(std::string_view body) const {
    if (who_.empty())
        return std::string(body);
    // Each line of a long message names the client too: a batch's lines are read one by one, or grepped.
    std::string text;
    for (char c : body) {
        text += c;
        if (c == '\n')
            text += who_ + ": ";
    }
    return text;
}

void StreamUserInterface::warn(std::string_view title, std::string_view body) {
    warned_ = true;
    line(title) << named(body) << '\n';
}

bool StreamUserInterface::ask(std::string_view title, std::string_view body) {
    line(title) << named(body)
                << (yes_ ? " → OK (--yes)" : " → キャンセル（OK とするには --yes を付けて下さい）") << '\n';
    declined_ = declined_ || !yes_;
    return yes_;
}

Choice StreamUserInterface::choose(std::string_view title, std::string_view body) {
    line(title) << named(body) << " → " << kBackCaption << '\n';
    return Choice::back;
}

} // namespace kakutei
