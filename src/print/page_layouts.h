#pragma once
// The two pages of the return as drawing operations: on the preprinted form (with the user's offsets) or as
// an A4 copy over the form image (at the copy positions, with the copy shift).

#include "print/digit_grid.h"
#include "print/print_data.h"
#include "print/print_offsets.h"
#include "print/print_surface.h"
#include "print/text_fit.h"

#include <string>
#include <vector>

namespace kakutei {

inline constexpr std::string_view kOfficeFormMarker =
    "税務署配布用紙";                                            // PaperMarker of the pre-numbered form
inline constexpr std::string_view kResidentTaxMarker = "住民税"; // PageMarker of the resident-tax page 1

// Where a text that prints in a box of its own is kept: its record and its field there.
enum class TextRecord { taxpayer, taxAccountant, deductions, personal, breakdown };
struct PrintedField {
    TextRecord record;
    int field; // the taxpayer's numbered as in TaxpayerRecord, the others as in their files
    bool operator==(const PrintedField&) const = default;
};

// A text as a page prints it, condensed where it is wider than its box. The room is measured at its place on
// the A4 copy, whose boxes are the form's, so that the form prints it at the copy's scale.
struct FittedText {
    PrintedField field;
    FormImage page;
    std::string text;
    double x, y;         // where it is drawn
    double copyX, copyY; // its place on the copy
    double points;
    TextFit fit;
};

struct PageOptions {
    bool copy = false;                         // the A4 copy: copy positions, no offsets
    PrintOffsets offsets;                      // on the form only
    std::string paperMarker;                   // PaperMarker
    std::string pageMarker;                    // PageMarker
    std::vector<FittedText>* fitted = nullptr; // where set, told of every text fitted to its box
};

// Page 1: the digit boxes of the 61 rows and the particulars. Draws between beginJob and endJob, which
// the caller sends.
void drawPage1(PrintSurface& surface, const PrintData& data, const DigitGrid& grid,
               const PageOptions& options);
// Page 2: withholding, family employees, details, deductions, personal items and the accountant.
void drawPage2(PrintSurface& surface, const PrintData& data, const PageOptions& options);

// Every text of the two pages that has a box of its own, as the A4 copies fit it: what the checks before
// printing look at.
std::vector<FittedText> fitPrintedTexts(const PrintData& data);

// A number drawn as a printer draws a signed integer: one blank before (the sign's place) and one after.
std::string printedNumber(long long value);

} // namespace kakutei
