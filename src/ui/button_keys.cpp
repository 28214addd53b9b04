/*
 * Looks a button's caption up in one of two fixed caption-to-key tables and, on a match, does
 * three things: it makes that function key the button's shortcut, adds the key's name to the
 * tooltip after the caption, and lays a small grey label with the key's text in the button's
 * bottom-right corner. The first entry whose caption equals the given one is used. A caption found
 * in neither table leaves the button unchanged. The two public functions differ only in the table
 * they pass.
 */
#include "ui/button_keys.h"

#include "shell/main_menu.h"
#include "ui/qt_text.h"
#include "ui/year_comparison_window.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>

#include <span>

namespace kakutei {

namespace {

// The caption is compared byte for byte with the text the caller passes, so it must match the
// button's caption exactly, full-width spaces included.
struct CommonKey {
    std::string_view caption;
    Qt::Key key;
};

// "クリア" and "END" have none: a key pressed by mistake would empty the screen or end the program.
constexpr CommonKey kCommonKeys[] = {
    {"計算実行", Qt::Key_F5},
    {"前年データ", Qt::Key_F8},
    {"DATA", Qt::Key_F9},
};

// "データ" and "終　　　了" have none, for the same reason.
constexpr CommonKey kMainMenuKeys[] = {
    {main_menu::kRegistration, Qt::Key_F2},    {main_menu::kIncome, Qt::Key_F3},
    {main_menu::kDeductions1, Qt::Key_F4},     {main_menu::kCallUp, Qt::Key_F5},
    {main_menu::kDeductions2, Qt::Key_F6},     {main_menu::kTaxCredits, Qt::Key_F7},
    {year_comparison::kCaption, Qt::Key_F8},   {main_menu::kDisplay, Qt::Key_F9},
    {main_menu::kTaxComputation, Qt::Key_F10}, {main_menu::kPrint, Qt::Key_F11},
};

// Linear scan of a short table; it returns on the first match, so a caption listed twice would
// only ever get its first key.
void giveKeyOf(QPushButton& button, std::string_view caption, std::span<const CommonKey> keys) {
    for (const CommonKey& common : keys) {
        if (common.caption != caption)
            continue;
        const QKeySequence key(common.key);
        // The native text is the platform's own name for the key; it is used both in the tooltip
        // and in the corner label, so the two always agree.
        const QString keyText = key.toString(QKeySequence::NativeText);
        button.setShortcut(key);
        button.setToolTip(qt(caption) + QStringLiteral("（") + keyText + QStringLiteral(" キー）"));

        // The label is a child of the button, which owns it. Letting mouse events through it means
        // a click on the corner still presses the button.
        auto* hint = new QLabel(keyText, &button);
        hint->setObjectName("keyHint");
        hint->setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont small = hint->font();
        small.setPointSizeF(small.pointSizeF() * 0.75);
        hint->setFont(small);
        QPalette grey = hint->palette();
        grey.setColor(QPalette::WindowText, QColor(0x60, 0x60, 0x60));
        hint->setPalette(grey);
        // The layout is set on the button itself. The stretch pushes the hint to the right, and
        // the right and bottom margins keep it off the border.
        auto* corner = new QHBoxLayout(&button);
        corner->setContentsMargins(0, 0, 5, 2);
        corner->addStretch();
        corner->addWidget(hint, 0, Qt::AlignRight | Qt::AlignBottom);
        // The caption stays centred, so the button is widened on both sides by the hint's width.
        const int hintWidth = hint->fontMetrics().horizontalAdvance(keyText) + 6;
        // For example, a caption 80 px wide and a key text 20 px wide give hintWidth 26 and a
        // minimum width of 80 + 52 + 24 = 156.
        button.setMinimumWidth(button.fontMetrics().horizontalAdvance(button.text()) + 2 * hintWidth + 24);
        return;
    }
}

} // namespace

void giveCommonKey(QPushButton& button, std::string_view caption) {
    giveKeyOf(button, caption, kCommonKeys);
}

void giveMainMenuKey(QPushButton& button, std::string_view caption) {
    giveKeyOf(button, caption, kMainMenuKeys);
}

} // namespace kakutei
