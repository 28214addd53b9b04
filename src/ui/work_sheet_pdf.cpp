/*
 * Renders an Explanation as an A4 PDF work sheet. The sections and notes become blocks of rows,
 * each row with a height in millimetres and a draw function. paginate places the rows on pages by
 * those heights, and each page is then drawn as a frame (title, client, column captions, page
 * number) followed by its rows. Sheet turns millimetres into 600 dpi device dots for every draw.
 * The PDF is built in a memory buffer and handed to the OutputGate only once the painter has
 * finished.
 */
#include "ui/work_sheet_pdf.h"

#include "ui/own_fonts.h"

#include "explain/explanation_text.h"
#include "print/print_surface.h"
#include "registry/output_gate.h"
#include "ui/painter_surface.h"
#include "ui/qt_text.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <functional>
#include <vector>

namespace kakutei {
namespace {

// A4 portrait in millimetres.
constexpr double kPageWidth = 210;
// The page is laid out from its top-left corner, in millimetres. The header rule sits at 14 + 15 =
// 29 mm and the column captions at 30.5 mm, so the body starts at 37 mm. The footer rule sits at
// 284 − 2 = 282 mm, so the body ends at 277 mm, leaving 240 mm of body per page.
constexpr double kPageHeight = 297;
constexpr double kLeft = 15;
constexpr double kRight = kPageWidth - 15;
constexpr double kHeaderTop = 14;
constexpr double kBodyTop = 37;
constexpr double kBodyBottom = kPageHeight - 20;
constexpr double kFooterTop = kPageHeight - 13;

// The columns of a line: its label, its figure (right-aligned, so that the digits stand under each other)
// and where the figure came from; the steps beneath, indented.
constexpr double kLabelLeft = kLeft + 2;
// The figure column's right edge is 5 mm to the left of the provenance column, which keeps the
// digits and their caption apart.
constexpr double kFigureRight = 160;
constexpr double kProvenanceLeft = 165;
constexpr double kStepLeft = kLeft + 9;

constexpr double kTitlePoints = 16;
constexpr double kHeadingPoints = 11;
constexpr double kLinePoints = 10;
constexpr double kSmallPoints = 8.5;
constexpr double kStepPoints = 8.5;

// Every millimetre value is scaled by 600 / 25.4 (about 23.6 dots per mm) before drawing; the
// writer is set to this same resolution.
constexpr int kDotsPerInch = 600;

const QColor kInk(0x1a, 0x1a, 0x1a);
const QColor kGrey(0x60, 0x60, 0x60);
const QColor kRule(0xb0, 0xb0, 0xb0);
const QColor kBand(0xec, 0xec, 0xec);

// The word beside a figure: a stale figure in red, so that it is not handed over as final.
QColor provenanceColour(Provenance provenance) {
    switch (provenance) {
    case Provenance::stale:
        return QColor(0xb0, 0x00, 0x00);
    case Provenance::typed:
        return QColor(0x00, 0x48, 0x98);
    default:
        return kGrey;
    }
}

class Sheet {
public:
    // Holds only a reference to the writer, which must outlive the Sheet; in writeWorkSheetPdf the
    // writer is declared first in the same scope.
    explicit Sheet(QPdfWriter& writer) : device_(writer) {}

    QPainter& painter() { return painter_; }
    // Every draw call needs this to have succeeded first.
    bool begin() { return painter_.begin(&device_); }
    void end() { painter_.end(); }

    QFont font(double points, bool bold = false) const {
        QFont font(qt(fonts::mincho));
        font.setPointSizeF(points);
        font.setBold(bold);
        return font;
    }
    enum class Align { left, right, centre };
    // The text's top at y; x is its left edge, right edge or middle.
    void text(double x, double y, const QString& text, const QFont& font, const QColor& colour,
              Align align = Align::left) {
        painter_.setFont(font);
        painter_.setPen(colour);
        // Measured against the PDF device, so the widths come out in the same dots as the
        // painter's coordinates.
        const QFontMetricsF metrics(font, &device_);
        const double width = metrics.horizontalAdvance(text);
        const double left = dots(x) - (align == Align::right    ? width
                                       : align == Align::centre ? width / 2
                                                                : 0);
        // drawText places the baseline at the given point, so the ascent is added to bring the
        // text's top to y. Right-aligned at 160 mm, the text starts about 3779.5 dots minus its
        // width.
        painter_.drawText(QPointF(left, dots(y) + metrics.ascent()), text);
    }
    void rule(double x1, double x2, double y, const QColor& colour, double widthMm) {
        painter_.setPen(QPen(colour, dots(widthMm)));
        painter_.drawLine(QPointF(dots(x1), dots(y)), QPointF(dots(x2), dots(y)));
    }
    void band(double x1, double x2, double y, double height, const QColor& colour) {
        painter_.fillRect(QRectF(dots(x1), dots(y), dots(x2 - x1), dots(height)), colour);
    }
    // The text broken into lines no wider than `widthMm`: between words where it has spaces, anywhere in a
    // run of Japanese.
    QStringList wrap(const QString& text, const QFont& font, double widthMm) const {
        QTextLayout layout(text, font, &device_);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        QStringList lines;
        layout.beginLayout();
        // Each line is given the full width; its text is trimmed, so a space at a break does not
        // start or end a line.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(dots(widthMm));
            lines << text.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        // Empty text lays out no lines at all; one empty line still gives the caller a row.
        if (lines.isEmpty())
            lines << QString();
        return lines;
    }

private:
    static double dots(double mm) { return mm * kDotsPerInch / 25.4; }
    QPdfWriter& device_;
    QPainter painter_;
};

// One row of the page: its height, and how it draws itself with its top at y.
struct Row {
    double height = 0;
    std::function<void(Sheet&, double)> draw;
    bool space = false; // room above a heading, which the top of a page does not need
};

// Rows that stay on one page when they fit on one.
struct Block {
    std::vector<Row> rows;
    bool keepWithNext = false; // a heading: never the last thing on a page

    double height() const {
        double total = 0;
        for (const Row& row : rows)
            total += row.height;
        return total;
    }
};

struct PlacedRow {
    const Row* row;
    double y;
};
using Page = std::vector<PlacedRow>;

Block heading(const QString& title) {
    Block block;
    block.keepWithNext = true;
    // 3.5 mm of empty space, marked as space so that it is dropped at the top of a page; it has no
    // draw function.
    block.rows.push_back({3.5, {}, true});
    block.rows.push_back({8.5, [title](Sheet& sheet, double y) {
                              sheet.band(kLeft, kRight, y, 6.5, kBand);
                              sheet.text(kLabelLeft, y + 1.2, title, sheet.font(kHeadingPoints, true), kInk);
                          }});
    return block;
}

Block lineBlock(Sheet& sheet, const ExplainedLine& line) {
    Block block;
    const QString label = qt(line.label);
    const QString figure = qt(workSheetFigure(line.figure));
    const QString provenance = qt(provenanceCaption(line.provenance));
    const QColor colour = provenanceColour(line.provenance);
    // The lambda captures by value because rows are drawn long after this function returns. A line
    // with two wrapped step lines is 5.6 + 2 × 4.3 + 2.6 = 16.8 mm tall.
    block.rows.push_back({5.6, [=](Sheet& s, double y) {
                              s.text(kLabelLeft, y, label, s.font(kLinePoints), kInk);
                              s.text(kFigureRight, y, figure, s.font(kLinePoints), kInk, Sheet::Align::right);
                              s.text(kProvenanceLeft, y + 0.6, provenance, s.font(kSmallPoints), colour);
                          }});
    const QFont stepFont = sheet.font(kStepPoints);
    for (const std::string& step : line.steps)
        for (const QString& part : sheet.wrap(qt(step), stepFont, kRight - kStepLeft))
            block.rows.push_back(
                {4.3, [part](Sheet& s, double y) { s.text(kStepLeft, y, part, s.font(kStepPoints), kInk); }});
    block.rows.push_back({2.6, [](Sheet& s, double y) { s.rule(kLabelLeft, kRight, y + 1.2, kRule, 0.1); }});
    return block;
}

Block textBlock(Sheet& sheet, const QString& text) {
    Block block;
    const QFont font = sheet.font(9);
    for (const QString& part : sheet.wrap(text, font, kRight - kStepLeft))
        block.rows.push_back(
            {4.8, [part](Sheet& s, double y) { s.text(kStepLeft, y, part, s.font(9), kInk); }});
    // A 1.5 mm gap with no draw function, so it takes up height only.
    block.rows.push_back({1.5, {}});
    return block;
}

std::vector<Block> blocks(Sheet& sheet, const Explanation& explanation) {
    std::vector<Block> all;
    // An empty explanation still yields one block, so the page body is not left blank.
    if (explanation.sections.empty())
        all.push_back(textBlock(sheet, qt("（明細はありません）")));
    for (const ExplanationSection& section : explanation.sections) {
        all.push_back(heading(qt(section.title)));
        const WorkSheetSection shown = workSheetSection(section);
        for (const ExplainedLine* line : shown.lines)
            all.push_back(lineBlock(sheet, *line));
        if (!shown.nothingTyped.empty())
            all.push_back(textBlock(sheet, qt(shown.nothingTyped)));
    }
    if (!explanation.notes.empty()) {
        all.push_back(heading(qt("注記")));
        for (const std::string& note : explanation.notes)
            all.push_back(textBlock(sheet, qt("・" + note)));
    }
    return all;
}

// A block goes whole onto the next page when it does not fit on this one but fits on a page of its own;
// only a block taller than a page is broken, between its rows.
std::vector<Page> paginate(const std::vector<Block>& blocks) {
    // Starts with one page, so even no blocks give a page for drawFrame.
    std::vector<Page> pages(1);
    double y = kBodyTop;
    const auto newPage = [&] {
        pages.emplace_back();
        y = kBodyTop;
    };
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        double needed = blocks[i].height();
        // A heading is measured together with the block after it, so that it moves to the next
        // page with that block. For example, 12 mm of heading plus a 16.8 mm line needs 28.8 mm.
        if (blocks[i].keepWithNext && i + 1 < blocks.size())
            needed += blocks[i + 1].height();
        // The block moves to a new page only when it overflows, this page already holds something
        // (so no page is left blank), and the block fits within the 240 mm body. Otherwise it
        // stays and is split by the row check below.
        if (y + needed > kBodyBottom && y > kBodyTop && needed <= kBodyBottom - kBodyTop)
            newPage();
        for (const Row& row : blocks[i].rows) {
            // The exact comparison holds because newPage sets y back to the very same constant.
            if (row.space && y == kBodyTop)
                continue;
            if (y + row.height > kBodyBottom && y > kBodyTop)
                newPage();
            // Stores a pointer into `blocks`, so the blocks must outlive the pages;
            // writeWorkSheetPdf keeps `all` until everything is drawn.
            pages.back().push_back({&row, y});
            y += row.height;
        }
    }
    return pages;
}

void drawFrame(Sheet& sheet, const Explanation& explanation, std::size_t page, std::size_t pages) {
    sheet.text(kLeft, kHeaderTop, qt(kWorkSheetTitle), sheet.font(kTitlePoints, true), kInk);
    sheet.text(kRight, kHeaderTop + 1.6, qt(kWorkSheetYear), sheet.font(kLinePoints), kInk,
               Sheet::Align::right);
    sheet.text(kLeft, kHeaderTop + 9, qt(workSheetClient(explanation)), sheet.font(kLinePoints), kInk);
    sheet.rule(kLeft, kRight, kHeaderTop + 15, kInk, 0.4);
    const QFont captions = sheet.font(7.5);
    sheet.text(kLabelLeft, kHeaderTop + 16.5, qt("項目"), captions, kGrey);
    sheet.text(kFigureRight, kHeaderTop + 16.5, qt("金額（円）"), captions, kGrey, Sheet::Align::right);
    sheet.text(kProvenanceLeft, kHeaderTop + 16.5, qt("区分"), captions, kGrey);

    sheet.rule(kLeft, kRight, kFooterTop - 2, kRule, 0.1);
    // Pages are numbered from 1, e.g. "1 / 3".
    const QString number = QString::number(page + 1) + " / " + QString::number(pages);
    sheet.text(kPageWidth / 2, kFooterTop, number, sheet.font(9), kInk, Sheet::Align::centre);
}

} // namespace

std::error_code writeWorkSheetPdf(const OutputGate& gate, const Explanation& explanation,
                                  const std::string& file) {
    // Called before any font is built from the printing faces.
    usePrintingFaces();
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&bytes);
        writer.setTitle(qt(workSheetFileName(explanation)).chopped(4));
        writer.setCreator("kakutei");
        writer.setResolution(kDotsPerInch);
        // There are no margins, so every millimetre position counts from the paper's edge.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        Sheet sheet(writer);
        if (!sheet.begin())
            return std::make_error_code(std::errc::io_error);
        const std::vector<Block> all = blocks(sheet, explanation);
        const std::vector<Page> pages = paginate(all);
        for (std::size_t page = 0; page < pages.size(); ++page) {
            // Each page after the first starts a new PDF page; the first page already exists.
            if (page > 0)
                writer.newPage();
            drawFrame(sheet, explanation, page, pages.size());
            for (const PlacedRow& placed : pages[page])
                if (placed.row->draw)
                    placed.row->draw(sheet, placed.y);
        }
        sheet.end();
    }
    // The gate's result is this function's result.
    return gate.write(file, bytes.data().toStdString());
}

} // namespace kakutei
