/*
 * Measures text the way the form's faces set it, with full-width characters one em wide and
 * half-width ones half an em, and finds how much room the A4 copy's sheet leaves to the right of a
 * point. The sheets and their obstacle lists (rule strokes plus caption glyph boxes) are built
 * once per page on first use. roomRight scans those obstacles, and fitInRoom turns the room and
 * the text's ink width into a horizontal scale, floored at kNarrowestScale.
 */
#include "print/text_fit.h"

#include "core/utf8.h"

#include <algorithm>

namespace kakutei {
namespace {

bool blank(char32_t c) {
    // Both the ASCII space and the ideographic space U+3000 count as blank.
    return c == U' ' || c == U'　';
}

// Every stroke and caption character of a copy's sheet: what a text may not run into.
std::vector<InkArea> obstaclesOf(const FormSheet& sheet) {
    std::vector<InkArea> areas = ruleAreas(sheet);
    for (const SheetCaption& caption : sheet.captions())
        for (const CaptionGlyph& glyph : captionGlyphs(caption))
            areas.push_back(glyph.box);
    return areas;
}

const std::vector<InkArea>& obstacles(FormImage page) {
    // Static locals: each page's obstacles are computed on the first call and reused afterwards.
    static const std::vector<InkArea> page1 = obstaclesOf(copySheet(FormImage::page1));
    static const std::vector<InkArea> page2 = obstaclesOf(copySheet(FormImage::page2));
    return page == FormImage::page1 ? page1 : page2;
}

} // namespace

double emMm(double points) {
    // One point is 1/72 inch, so 11 points gives 11 × 25.4 / 72 ≈ 3.88 mm.
    return points * 25.4 / 72;
}

bool halfWidth(char32_t c) {
    // Half-width means ASCII and the half-width forms U+FF61 to U+FF9F; every other code point
    // counts as one em.
    return c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F);
}

double textWidthMm(std::u32string_view text, double points) {
    double width = 0;
    for (char32_t c : text)
        width += halfWidth(c) ? emMm(points) / 2 : emMm(points);
    return width;
}

InkArea inkArea(double x, double y, std::string_view utf8, double points, double widthScale) {
    const std::u32string text = toCodePoints(utf8);
    const std::u32string_view all(text);
    std::size_t first = 0;
    while (first < all.size() && blank(all[first]))
        ++first;
    std::size_t last = all.size();
    while (last > first && blank(all[last - 1]))
        --last;
    // An all-blank text gives a zero-width area at x that is still one em high.
    if (first == last)
        return {x, y, x, y + emMm(points)};
    const double left = x + textWidthMm(all.substr(0, first), points) * widthScale;
    return {left, y, left + textWidthMm(all.substr(first, last - first), points) * widthScale,
            y + emMm(points)};
}

std::vector<CaptionGlyph> captionGlyphs(const SheetCaption& caption) {
    const double em = emMm(caption.points);
    std::vector<std::u32string> lines;
    std::u32string line;
    const std::u32string text = toCodePoints(caption.text);
    const bool wraps = caption.flow == SheetCaption::Flow::centred;
    for (char32_t c : text) {
        if (c == U'\n') {
            lines.push_back(line);
            line.clear();
            continue;
        }
        // Only centred captions wrap, and only before a character that would push a non-empty line
        // past the box width, so one character wider than the box still stands alone.
        if (wraps && !line.empty() && textWidthMm(line + c, caption.points) > caption.rect.w) {
            lines.push_back(line);
            line.clear();
        }
        line += c;
        // Vertical captions end the line after every character, which stacks them one per line.
        if (caption.flow == SheetCaption::Flow::vertical) {
            lines.push_back(line);
            line.clear();
        }
    }
    if (!line.empty())
        lines.push_back(line);
    std::vector<CaptionGlyph> glyphs;
    const double height = em * static_cast<double>(lines.size());
    double y = caption.flow == SheetCaption::Flow::topLeft ? caption.rect.y
                                                           : caption.rect.y + (caption.rect.h - height) / 2;
    for (const std::u32string& l : lines) {
        double x = caption.flow == SheetCaption::Flow::topLeft
                       ? caption.rect.x
                       : caption.rect.x + (caption.rect.w - textWidthMm(l, caption.points)) / 2;
        for (char32_t c : l) {
            const double w = textWidthMm(std::u32string(1, c), caption.points);
            // Blanks still advance x but add no glyph, so they are never obstacles.
            if (!blank(c))
                glyphs.push_back({{x, y, x + w, y + em}, c, caption.text});
            x += w;
        }
        y += em;
    }
    return glyphs;
}

std::vector<InkArea> ruleAreas(const FormSheet& sheet) {
    std::vector<InkArea> areas;
    auto stroke = [&](double x1, double y1, double x2, double y2, double pen) {
        // Each stroke is widened by half its pen on every side. For example, a line from (0, 5) to
        // (10, 5) with pen 0.2 covers {-0.1, 4.9, 10.1, 5.1}.
        areas.push_back({std::min(x1, x2) - pen / 2, std::min(y1, y2) - pen / 2, std::max(x1, x2) + pen / 2,
                         std::max(y1, y2) + pen / 2});
    };
    for (const SheetBox& b : sheet.boxes()) {
        const SheetRect& r = b.rect;
        stroke(r.x, r.y, r.x + r.w, r.y, b.pen);
        stroke(r.x, r.y + r.h, r.x + r.w, r.y + r.h, b.pen);
        stroke(r.x, r.y, r.x, r.y + r.h, b.pen);
        stroke(r.x + r.w, r.y, r.x + r.w, r.y + r.h, b.pen);
    }
    for (const SheetLine& l : sheet.lines())
        stroke(l.x1, l.y1, l.x2, l.y2, l.pen);
    return areas;
}

const FormSheet& copySheet(FormImage page) {
    static const FormSheet page1 = page1Sheet();
    static const FormSheet page2 = page2Sheet();
    return page == FormImage::page1 ? page1 : page2;
}

double roomRight(FormImage page, double x, double y, double height, double limitX) {
    // The same slack as InkArea::overlaps: ink that only meets a stroke's edge does not cross it.
    constexpr double slack = 0.01;
    double right = std::min(limitX, copySheet(page).widthMm());
    for (const InkArea& area : obstacles(page))
        if (area.right > x + slack && area.top < y + height - slack && y < area.bottom - slack)
            right = std::min(right, area.left);
    return std::max(0.0, right - x);
}

TextFit fitInRoom(std::string_view utf8, double points, double room) {
    // Measured from 0, so the width includes leading blanks and leaves out trailing ones.
    const double ink = inkArea(0, 0, utf8, points).right;
    if (ink <= room)
        return {room, 1, false};
    const double scale = room / ink;
    // For example, 30 mm of ink in 20 mm of room gives a scale of 0.667, while 12 mm of room would
    // need 0.4 and so prints at 0.5 marked too long. Zero room with any ink also ends here.
    if (scale < kNarrowestScale)
        return {room, kNarrowestScale, true};
    return {room, scale, false};
}

} // namespace kakutei
