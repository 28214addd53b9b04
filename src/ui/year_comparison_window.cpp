/*
 * Shows one client's comparison of years in its own top-level window. The constructor builds a
 * client line and a years line, a notes label, a read-only table and a close button. showClient
 * recomputes the comparison from the store, keeps it in comparison_, and fills the labels and
 * notes. showRows then fills the table from comparison_, and fitToRows sizes the columns and the
 * window so that every column, and as many rows as the screen allows, is in view. The store is
 * held by reference and must outlive the window.
 */
#include "ui/year_comparison_window.h"

#include "ui/qt_text.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kakutei {
namespace {

// Soft enough that the figures stay easy to read on it.
const QColor kChangedBackground(255, 241, 204);
const QColor kMarkColour(176, 64, 0);
const QColor kNoteColour(160, 0, 0);

} // namespace

YearComparisonWindow::YearComparisonWindow(const DataStore& store, QWidget* parent)
    : QWidget(parent, Qt::Window), store_(store) {
    setObjectName("YearComparisonWindow");
    setWindowTitle(qt(year_comparison::kCaption));

    client_ = new QLabel(this);
    client_->setObjectName("ComparisonClient");
    QFont big = client_->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    big.setBold(true);
    client_->setFont(big);
    years_ = new QLabel(this);
    auto* top = new QHBoxLayout;
    top->addWidget(client_);
    top->addStretch();
    top->addWidget(years_);

    notes_ = new QLabel(this);
    notes_->setObjectName("ComparisonNotes");
    notes_->setWordWrap(true);
    // Setting the palette's WindowText colours the notes' text red.
    QPalette palette = notes_->palette();
    palette.setColor(QPalette::WindowText, kNoteColour);
    notes_->setPalette(palette);

    // Starts with no rows; showRows sets the count for each client.
    rows_ = new QTableWidget(0, kComparisonColumnCount, this);
    rows_->setObjectName("ComparisonRows");
    QStringList headers;
    for (std::string_view header : kComparisonHeaders)
        headers << qt(header);
    rows_->setHorizontalHeaderLabels(headers);
    // The table is only read: there are no edits, and a click selects one whole row.
    rows_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rows_->setSelectionBehavior(QAbstractItemView::SelectRows);
    rows_->setSelectionMode(QAbstractItemView::SingleSelection);
    rows_->verticalHeader()->hide();
    // There is never a sideways scroll; fitToRows widens the table instead.
    rows_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    close_ = new QPushButton(qt(year_comparison::kClose), this);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(qt(kChangedLegend), this));
    bottom->addStretch();
    bottom->addWidget(close_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(notes_);
    layout->addWidget(rows_, 1);
    layout->addLayout(bottom);
}

void YearComparisonWindow::keyPressEvent(QKeyEvent* event) {
    // The table passes Esc on, so it reaches the window wherever the focus is.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void YearComparisonWindow::showClient(PersonCode code) {
    // Every call replaces the comparison, so showing another client drops the previous rows
    // entirely.
    comparison_ = compareYears(store_, code);
    // Beside the other clients' windows in the task bar, the title says whose figures these are.
    setWindowTitle(qt(std::string(year_comparison::kCaption) + " — " + comparisonClientLine(comparison_)));
    client_->setText(qt(comparisonClientLine(comparison_)));
    years_->setText(qt(comparisonYearsLine(comparison_)));
    QStringList notes;
    // Notes are listed in this order: a damaged registration first, then the unreadable files,
    // then the other notes.
    if (comparison_.damagedRegistration)
        notes << qt(*comparison_.damagedRegistration);
    for (const auto* list : {&comparison_.unreadable, &comparison_.notes})
        for (const std::string& note : *list)
            notes << qt(note);
    notes_->setText(notes.join('\n'));
    // Hidden when there is nothing to say, so the table moves up instead of leaving a blank gap.
    notes_->setVisible(!notes.isEmpty());
    showRows();
    rows_->setCurrentCell(-1, -1); // no focus frame on a cell nobody chose
}

void YearComparisonWindow::showRows() {
    // Changing the row count drops or adds rows; setItem below replaces every cell's item.
    rows_->setRowCount(static_cast<int>(comparison_.rows.size()));
    for (int row = 0; row < rows_->rowCount(); ++row) {
        const ComparisonRow& line = comparison_.rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < kComparisonColumnCount; ++column) {
            const auto which = static_cast<ComparisonColumn>(column);
            auto* item = new QTableWidgetItem(qt(comparisonCellText(line, which)));
            if (comparisonColumnIsNumeric(which))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Checked after the numeric alignment, so the mark column is centred even if it also
            // counts as numeric.
            if (which == ComparisonColumn::mark) {
                item->setTextAlignment(Qt::AlignCenter);
                item->setForeground(kMarkColour);
            }
            // Every cell of a changed row is shaded, so the whole row stands out.
            if (line.changed())
                item->setBackground(kChangedBackground);
            rows_->setItem(row, column, item);
        }
    }
    // Widths are measured from the contents first, so fitToRows adds its padding once per fill
    // rather than piling it up.
    rows_->resizeColumnsToContents();
    rows_->resizeRowsToContents();
    fitToRows();
}

void YearComparisonWindow::fitToRows() {
    // Room around the figures, and every column in view: the table is read across, never scrolled sideways.
    int width = 2 * rows_->frameWidth() + rows_->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < kComparisonColumnCount; ++column) {
        const auto which = static_cast<ComparisonColumn>(column);
        if (which == ComparisonColumn::caption || comparisonColumnIsNumeric(which))
            rows_->setColumnWidth(column, rows_->columnWidth(column) + 20);
        width += rows_->columnWidth(column);
    }
    rows_->setMinimumWidth(width);
    // Every line at once where the screen is tall enough.
    const int table = rows_->horizontalHeader()->sizeHint().height() + rows_->verticalHeader()->length() +
                      2 * rows_->frameWidth();
    // The height of everything besides the table: the labels, the button row and the layout's
    // margins.
    const int around = layout()->sizeHint().height() - rows_->sizeHint().height();
    // 60 pixels of the available height are left free. With no screen known, the window takes its
    // full height.
    const int available = screen() ? screen()->availableGeometry().height() - 60 : table + around;
    // The width from the layout already includes the minimum width set above. For example, a table
    // of 900 with 120 around it on an 800-pixel screen gets 740, and the table scrolls down.
    resize(layout()->sizeHint().width(), std::min(table + around, available));
}

} // namespace kakutei
