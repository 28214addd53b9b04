#pragma once
// How wide a printed text is and how much room the form leaves it. The Japanese faces we print with set every
// full-width character one em wide and a half-width one (ASCII, half-width kana) half an em, a line one em
// high from its top; the form images lay their captions out the same way. A text wider than its room is
// condensed horizontally from its first character, so its left edge stays where the layout puts it.

#include "print/form_sheet.h"
#include "print/print_surface.h"

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace kakutei {

// Half the width: a full-width character condensed so is as wide as a half-width kana, which forms and bank
// slips print and read every day, and an 11-point line stays 3.9 mm high. At this scale the form's narrowest
// boxes for a name or an occupation (20.45 mm at 11 points) still take the ten characters the registration
// window's boxes hold; below it the vertical strokes of kanji start to run together.
inline constexpr double kNarrowestScale = 0.5;

// A rectangle of ink on the page, in millimetres.
struct InkArea {
    double left, top, right, bottom;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
    bool overlaps(const InkArea& o, double slack = 0.01) const {
        return left < o.right - slack && o.left < right - slack && top < o.bottom - slack &&
               o.top < bottom - slack;
    }
    bool inside(const InkArea& o) const {
        return left >= o.left - 0.001 && right <= o.right + 0.001 && top >= o.top - 0.001 &&
               bottom <= o.bottom + 0.001;
    }
};

double emMm(double points);
bool halfWidth(char32_t c);
double textWidthMm(std::u32string_view text, double points);
// The ink of a text drawn with its top-left corner at (x, y) and condensed to `widthScale` from x, without
// the blanks at either end, which print nothing.
InkArea inkArea(double x, double y, std::string_view utf8, double points, double widthScale = 1);

// One character of a caption, where the form image shows it.
struct CaptionGlyph {
    InkArea box;
    char32_t character;
    std::string caption;
};

// Lays a caption out as the form image does: top-left, centred over lines (broken at "\n" and where a line
// runs wider than its box) or stacked one character a line.
std::vector<CaptionGlyph> captionGlyphs(const SheetCaption& caption);
// The strokes of a sheet as the areas of ink they cover: each side of each box and each line, as thick as its
// pen.
std::vector<InkArea> ruleAreas(const FormSheet& sheet);

// The sheet of the A4 copy of `page`, made once.
const FormSheet& copySheet(FormImage page);

inline constexpr double kNoLimit = std::numeric_limits<double>::infinity();

// The room right of (x, y) on the copy of `page` for a line `height` high: up to the first stroke or caption
// character that crosses the line, the sheet's edge, or `limitX` where the layout prints something else
// there.
double roomRight(FormImage page, double x, double y, double height, double limitX = kNoLimit);

struct TextFit {
    double room = 0;      // millimetres from the text's left edge
    double scale = 1;     // horizontal; 1 where the text fits as it is
    bool tooLong = false; // wider than the room even at kNarrowestScale, and printed at that scale
};
// How a text in `points` fits the room `room`.
TextFit fitInRoom(std::string_view utf8, double points, double room);

} // namespace kakutei
