#pragma once
// A row of options (明治 大正 昭和 平成, 男 女) is one stop for Enter and Tab, as a box is: Enter, Tab and
// Shift+Tab leave the row, the arrow keys choose within it, and Tab into the row lands on the option that is
// on. A row of stops, one per option, was where typing got lost: letters typed on an option go nowhere.

#include <QObject>

#include <vector>

class QRadioButton;
class QWidget;

namespace kakutei {

class OptionGroupKeys : public QObject {
public:
    // The options in the order they stand; the handling lives as long as the first of them.
    static void install(const std::vector<QRadioButton*>& options);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit OptionGroupKeys(std::vector<QRadioButton*> options);
    void leave(bool forward) const;
    void move(QRadioButton* from, int step) const;
    std::vector<QRadioButton*> options_;
};

} // namespace kakutei
