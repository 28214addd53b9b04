/*
 * Prints page 1 of the return: first the digit grid's cells, then the taxpayer's particulars. Each
 * position is given for the form and is moved either by the user's offsets or, on the copy, by a
 * fixed shift for its group of entries; digits on the copy use their own cell positions. Boxed
 * fields go through drawFitted, so their fit is measured on the copy, while marks and spaced
 * characters are drawn directly. The paper and page markers decide which parts appear.
 */
#include "print/page_layouts.h"

#include "core/utf8.h"
#include "print/fitted_text.h"
#include "print/page_geometry.h"

#include <cmath>
#include <cstdlib>
#include <functional>

namespace kakutei {
namespace {

using namespace page1;

// Bundles the surface and options, so each entry needs only its form position and its group's copy
// shift.
struct Placement {
    PrintSurface& surface;
    const PageOptions& options;
    // Where an entry lands: on the form with the offsets, on the copy with its group's shift.
    std::pair<double, double> at(double x, double y, int copyRight, int copyDown) const {
        if (options.copy)
            return {x + copyRight, y + copyDown};
        return {x + options.offsets.right, y + options.offsets.down};
    }
    // A field of the taxpayer's, fitted to its box.
    void field(int number, double x, double y, int copyRight, int copyDown, std::string_view value) const {
        const auto [printX, printY] = at(x, y, copyRight, copyDown);
        // Taxpayer fields print at 11 points and are measured at their copy place, whichever
        // output is drawn.
        drawFitted(surface, options,
                   {FormImage::page1,
                    {TextRecord::taxpayer, number},
                    printX,
                    printY,
                    x + copyRight,
                    y + copyDown,
                    11},
                   value);
    }
};

void drawDigits(PrintSurface& surface, const DigitGrid& grid, const PageOptions& options) {
    // With the resident-tax marker, rows 58 to 61 are left out.
    const int lastRow = options.pageMarker == kResidentTaxMarker ? 57 : 61;
    for (int row = 1; row <= lastRow; ++row) {
        // Rows 1–34 print in the left column and the rest in the right, each column counting its
        // row tops from index 0.
        const bool left = row <= 34;
        for (int k = 1; k <= lastCell(row); ++k) {
            if (!grid.printed(row, k))
                continue;
            double x, y;
            if (options.copy) {
                const auto [copyX, copyY] = copyCell(row, k);
                x = copyX;
                y = copyY;
            } else {
                // Cell 4 lands on the column's x; for example, cell 6 is two pitches right of it
                // and cell 1 three pitches left.
                x = (left ? kLeftColumnX : kRightColumnX) + options.offsets.right + (k - 4) * kDigitPitch;
                // For example, row 40 is in the right column and takes kRowTop[5].
                y = kRowTop[static_cast<std::size_t>(left ? row - 1 : row - 35)] + options.offsets.down;
            }
            surface.drawText(x, y, printedNumber(grid.cell(row, k)));
        }
    }
}

// Each character of `text` alone, the i-th at x0 + step × i, at most `count` of them.
void drawSpaced(PrintSurface& surface, std::string_view text, double x0, double step, double y,
                std::size_t count) {
    // Works in code points, so each Japanese character takes one step rather than one per byte;
    // characters past count are dropped.
    const std::u32string characters = toCodePoints(text);
    for (std::size_t i = 0; i < characters.size() && i < count; ++i)
        surface.drawText(x0 + step * static_cast<double>(i), y, fromCodePoints(characters.substr(i, 1)));
}

std::string characterAt(std::string_view text, std::size_t position) {
    const std::u32string characters = toCodePoints(text);
    // A position past the end gives an empty string, which drawText then skips.
    return position < characters.size() ? fromCodePoints(characters.substr(position, 1)) : std::string();
}

void drawText(PrintSurface& surface, std::pair<double, double> at, std::string_view text) {
    if (!text.empty())
        surface.drawText(at.first, at.second, text);
}

void drawParticulars(PrintSurface& surface, const PrintData& data, const PageOptions& options) {
    const Placement place{surface, options};
    const TaxpayerRecord& t = data.taxpayer;
    // The year, 確定 and the taxpayer number print only when the paper is not the office form.
    const bool ordinaryPaper = options.paperMarker != kOfficeFormMarker;
    // Bank details print only when the page is not marked as resident tax.
    const bool withBank = options.pageMarker != kResidentTaxMarker;
    if (ordinaryPaper) {
        // Prints the year code's second and third characters, 5 mm apart.
        drawText(surface, place.at(71, 10, 3, 8), characterAt(data.yearCode, 1));
        drawText(surface, place.at(76, 10, 3, 8), characterAt(data.yearCode, 2));
        drawText(surface, place.at(122, 9, 3, 8), "確  定");
    }
    place.field(17, 17, 6, 4, 7, t.taxOffice);
    place.field(5, 31, 27, 4, 7, t.address1);
    place.field(6, 31, 36, 4, 7, t.address2);
    place.field(7, 31, 45, 4, 7, t.addressJanuary);
    place.field(2, 113, 27, 2, 7, t.name);
    place.field(14, 113, 36, 2, 7, t.occupation);
    place.field(15, 136, 36, 2, 7, firstCharacters(t.tradeName, 5));
    place.field(12, 160, 36, 2, 7, t.householdHead);
    place.field(13, 182, 36, 2, 7, t.relationship);
    place.field(16, 160, 45, 2, 7, t.telephone);
    const auto postal1 = place.at(33, 18, 4, 7);
    // The postal code halves take 3 and 4 characters at 5 mm steps; for example, the first half's
    // third character lands 10 mm right of its start.
    drawSpaced(surface, t.postalCode1, postal1.first, 5, postal1.second, 3);
    const auto postal2 = place.at(50, 18, 4, 7);
    drawSpaced(surface, t.postalCode2, postal2.first, 5, postal2.second, 4);
    const auto reading = place.at(111, 18, 1, 7);
    drawSpaced(surface, t.reading, reading.first, 5, reading.second, 14);
    // The form's era codes: 1 明治, 2 大正, 3 昭和, 4 平成.
    const char* eraCode = t.birthEra == "明治"   ? "1"
                          : t.birthEra == "大正" ? "2"
                          : t.birthEra == "昭和" ? "3"
                          : t.birthEra == "平成" ? "4"
                                                 : nullptr;
    // An era outside the four prints no code.
    if (eraCode)
        drawText(surface, place.at(108, 45, 2, 7), eraCode);
    if (t.returnKind == "青色")
        drawText(surface, place.at(73, 52, 3, 7), "○");
    if (t.sex == "男" || t.sex == "女") {
        // The circle is drawn at 10 points, and the font goes back to 11 for the entries after it.
        surface.setFont(fonts::mincho, 10);
        drawText(surface, place.at(t.sex == "男" ? 100 : 105, 38, 3, 7), "○");
        surface.setFont(fonts::mincho, 11);
    }
    const std::pair<std::int16_t, int> dateParts[] = {
        {t.birthYear, 115}, {t.birthMonth, 128}, {t.birthDay, 140}};
    for (const auto& [value, x] : dateParts) {
        // Splits each value into two digits for the form's two boxes. For example, 45 prints 4 at
        // x and 5 at x + 5, while month 7 prints only 7 at x + 5, because a zero tens digit is
        // skipped.
        const int tens = std::abs(value / 10);
        const int units = std::abs(value - (value / 10) * 10);
        if (tens != 0)
            drawText(surface, place.at(x, 45, 2, 7), printedNumber(tens));
        drawText(surface, place.at(x + 5, 45, 2, 7), printedNumber(units));
    }
    // The bank group moves 1 mm right on the copy but not down.
    if (withBank) {
        place.field(20, 115, 236, 1, 0, t.bankName);
        place.field(19, 159, 236, 1, 0, t.bankBranch);
        // Other account types get no mark.
        if (t.accountType == "普通預金")
            drawText(surface, place.at(159, 246, 1, 0), "○");
        if (t.accountType == "当座預金")
            drawText(surface, place.at(166, 246, 1, 0), "○");
        const auto account = place.at(124, 253, 1, 0);
        drawSpaced(surface, t.accountNumber, account.first, 5, account.second, 14);
    }
    if (ordinaryPaper) {
        const auto number = place.at(129, 52, 1, 7);
        drawSpaced(surface, t.taxpayerNumber, number.first, 5, number.second, 8);
    }
}

} // namespace

std::string printedNumber(long long value) {
    // Pads one space on each side; for example, 7 becomes " 7 ".
    return " " + std::to_string(value) + " ";
}

void drawPage1(PrintSurface& surface, const PrintData& data, const DigitGrid& grid,
               const PageOptions& options) {
    // Digits and particulars both start from 11-point mincho.
    surface.setFont(fonts::mincho, 11);
    drawDigits(surface, grid, options);
    surface.setFont(fonts::mincho, 11);
    drawParticulars(surface, data, options);
}

} // namespace kakutei
