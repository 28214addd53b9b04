#include "app/stream_user_interface.h"

namespace kakutei {

std::ostream& StreamUserInterface::say(std::string_view title, std::string_view body) {
    if (who_.empty())
        return err_ << title << ": " << body;
    // Each line of a long message names the client: a batch's lines are read one by one, or grepped.
    err_ << who_ << ": " << title << ": ";
    for (char c : body) {
        err_ << c;
        if (c == '\n')
            err_ << who_ << ": ";
    }
    return err_;
}

void StreamUserInterface::warn(std::string_view title, std::string_view body) {
    warned_ = true;
    say(title, body) << '\n';
}

bool StreamUserInterface::ask(std::string_view title, std::string_view body) {
    say(title, body) << (yes_ ? " → OK (--yes)" : " → キャンセル（OK とするには --yes を付けて下さい）")
                     << '\n';
    declined_ = declined_ || !yes_;
    return yes_;
}

Choice StreamUserInterface::choose(std::string_view title, std::string_view body) {
    say(title, body) << " → " << kBackCaption << '\n';
    return Choice::back;
}

} // namespace kakutei
