/*
 * Fits a text into the room its place has on the copy, draws it condensed when it would overflow,
 * and can record each fit. fitPrintedTexts runs both page layouts in copy mode on a surface that
 * draws nothing. Only drawFitted adds entries, so the list holds the fitted texts from the two
 * pages.
 */
#include "print/fitted_text.h"

#include "print/digit_grid.h"

namespace kakutei {
namespace {

// Lays the pages out and draws nothing: only the fitting is wanted.
class DiscardingSurface : public PrintSurface {
public:
    void beginJob(std::string_view) override {}
    void setFont(std::string_view, double) override {}
    void drawText(double, double, std::string_view) override {}
    double textWidth(std::string_view) override { return 0; }
    void drawImage(FormImage, double, double, double, double) override {}
    void endJob() override {}
};

} // namespace

void drawFitted(PrintSurface& surface, const PageOptions& options, const TextPlace& place,
                std::string_view text) {
    if (text.empty())
        return;
    // Room is measured at the copy position even when printing on the form, so one fit serves both
    // outputs.
    const double room = roomRight(place.page, place.copyX, place.copyY, emMm(place.points), place.limitX);
    const TextFit fit = fitInRoom(text, place.points, room);
    if (options.fitted)
        options.fitted->push_back({place.field, place.page, std::string(text), place.x, place.y, place.copyX,
                                   place.copyY, place.points, fit});
    // A scale below 1 means the text is wider than its room.
    if (fit.scale < 1)
        surface.drawCondensedText(place.x, place.y, text, fit.scale);
    else
        surface.drawText(place.x, place.y, text);
}

std::vector<FittedText> fitPrintedTexts(const PrintData& data) {
    std::vector<FittedText> fitted;
    DiscardingSurface surface;
    PageOptions options;
    options.copy = true;
    options.fitted = &fitted;
    drawPage1(surface, data, DigitGrid(), options);
    drawPage2(surface, data, options);
    return fitted;
}

} // namespace kakutei
