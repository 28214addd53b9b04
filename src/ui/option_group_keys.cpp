/*
 * Makes a row of radio buttons act as one keyboard stop. install builds one filter object for the
 * row, parented to the first button, and installs it on every button. eventFilter then does three
 * things. Focus that arrives by Tab is moved onto the option that is checked. Enter, Tab and
 * Shift+Tab go to leave, which walks the focus chain past the row. The arrow keys go to move,
 * which steps round the row and clicks the next usable option.
 */
#include "ui/option_group_keys.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QRadioButton>

#include <algorithm>

namespace kakutei {
namespace {

// Only widgets that are shown, enabled and take Tab focus count as stops, so hidden or disabled
// neighbours are skipped.
bool takesTab(const QWidget* widget) {
    return widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus);
}

} // namespace

OptionGroupKeys::OptionGroupKeys(std::vector<QRadioButton*> options)
    : QObject(options.front()), options_(std::move(options)) {}

void OptionGroupKeys::install(const std::vector<QRadioButton*>& options) {
    if (options.empty())
        return;
    auto* keys = new OptionGroupKeys(options);
    for (QRadioButton* option : options)
        option->installEventFilter(keys);
}

// The first widget past the row in the focus chain, either way, that Tab would stop at.
void OptionGroupKeys::leave(bool forward) const {
    const QWidget* edge = forward ? options_.back() : options_.front();
    for (QWidget* next = forward ? edge->nextInFocusChain() : edge->previousInFocusChain(); next != edge;
         next = forward ? next->nextInFocusChain() : next->previousInFocusChain()) {
        const bool inRow = std::find(options_.begin(), options_.end(), next) != options_.end();
        // Widgets of the row itself are passed over, and so are widgets of another window that the
        // chain may lead into. If the walk comes back round to the edge with no stop found, focus
        // stays where it was.
        if (!inRow && takesTab(next) && next->window() == edge->window()) {
            next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void OptionGroupKeys::move(QRadioButton* from, int step) const {
    const auto at = std::find(options_.begin(), options_.end(), from) - options_.begin();
    const auto count = static_cast<std::ptrdiff_t>(options_.size());
    for (std::ptrdiff_t i = 1; i < count; ++i) {
        // Adding count*count keeps the left side of % non-negative when step is -1. Example: with
        // four options, at 0, step -1 and i 1, the index is (0 - 1 + 16) % 4 = 3, the last option.
        QRadioButton* next = options_[static_cast<std::size_t>((at + step * i + count * count) % count)];
        if (next->isVisible() && next->isEnabled()) {
            next->setFocus(Qt::OtherFocusReason);
            next->click(); // the arrows choose, as in any group of options
            return;
        }
    }
}

bool OptionGroupKeys::eventFilter(QObject* watched, QEvent* event) {
    auto* option = static_cast<QRadioButton*>(watched);
    if (event->type() == QEvent::FocusIn) {
        // Into the row from outside: onto the option that is on, if one is.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Only arrivals by Tab or Shift+Tab are redirected; a click on an option keeps focus on
        // that option.
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && !option->isChecked())
            for (QRadioButton* on : options_)
                if (on->isChecked() && takesTab(on)) {
                    on->setFocus(reason);
                    break;
                }
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        // Returning true stops Qt's own focus move from also running. Shift+Tab usually arrives as
        // Key_Backtab, which is handled below.
        leave(!(key->modifiers() & Qt::ShiftModifier));
        return true;
    case Qt::Key_Backtab:
        leave(false);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
        move(option, -1);
        return true;
    case Qt::Key_Right:
    case Qt::Key_Down:
        move(option, 1);
        return true;
    default:
        return false;
    }
}

} // namespace kakutei
