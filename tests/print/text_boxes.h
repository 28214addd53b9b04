#pragma once
// A recording surface that measures texts as the faces we print with set them (print/text_fit.h), so that
// right-aligned amounts land where they would on paper.

#include "core/utf8.h"
#include "print/text_fit.h"
#include "recording_surface.h"

namespace kakutei::testing {

class MeasuringSurface : public RecordingSurface {
public:
    void setFont(std::string_view family, double points) override {
        RecordingSurface::setFont(family, points);
        points_ = points;
    }
    double textWidth(std::string_view text) override { return textWidthMm(toCodePoints(text), points_); }

private:
    double points_ = 11;
};

// The ink of a text as it was drawn, condensed where it was.
inline InkArea inkOf(const DrawnText& t) {
    return inkArea(t.x, t.y, t.text, t.points, t.scale);
}

} // namespace kakutei::testing
