#pragma once
// How the page layouts draw a text that has a box of its own.

#include "print/page_layouts.h"

namespace kakutei {

struct TextPlace {
    FormImage page;
    PrintedField field;
    double x, y;         // where it prints on this page
    double copyX, copyY; // its place on the copy, where its room is measured
    double points;
    double limitX = kNoLimit; // on the copy, where the layout prints something else further along the line
};

// Draws `text` condensed to the room of its place on the copy, and tells options.fitted. Nothing for an empty
// text.
void drawFitted(PrintSurface& surface, const PageOptions& options, const TextPlace& place,
                std::string_view text);

} // namespace kakutei
