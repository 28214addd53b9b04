/*
 * Turns an Explanation into the plain-text work sheet. explanationText writes the title and year,
 * the client line, then each section, ending with the notes. Each section goes through
 * workSheetSection, which gathers the lines where nothing was typed into one sentence, and through
 * appendLine for the rest. Labels are padded by terminal columns, counted by displayColumns, so
 * the figures line up under Japanese labels. workSheetClient, workSheetFigure and
 * workSheetFileName also give the client line, a figure's text and the PDF name on their own.
 */
#include "explain/explanation_text.h"

#include "core/amount_text.h"
#include "core/utf8.h"

#include <cstdio>

namespace kakutei {
namespace {

constexpr std::size_t kLabelColumns = 34;
constexpr std::size_t kFigureColumns = 14;
constexpr std::string_view kStepIndent = "        ";

// Columns on a terminal: a full-width character takes two, so the figures line up under Japanese labels.
std::size_t displayColumns(std::string_view text) {
    std::size_t columns = 0;
    // Code points below 0x80 and the half-width katakana block U+FF61 to U+FF9F take one column,
    // every other one two: "26 課税所得金額" is 3 + 6 × 2 = 15 columns.
    for (const char32_t c : toCodePoints(text))
        columns += c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F) ? 1 : 2;
    return columns;
}

std::string spaces(std::size_t count) {
    return std::string(count, ' ');
}

void appendLine(std::string& out, const ExplainedLine& line) {
    const std::size_t labelColumns = displayColumns(line.label);
    const std::string figure = workSheetFigure(line.figure);
    out += "  " + line.label;
    // A label too long for its column still leaves a space before the figure.
    out += spaces(labelColumns < kLabelColumns ? kLabelColumns - labelColumns : 1);
    // The figure is right-aligned by its byte count, which equals its columns while the amount
    // text is ASCII; a figure wider than 14 is written whole, pushing the caption right.
    out += spaces(figure.size() < kFigureColumns ? kFigureColumns - figure.size() : 0) + figure;
    out += "  ［" + std::string(provenanceCaption(line.provenance)) + "］\n";
    for (const std::string& step : line.steps)
        out += std::string(kStepIndent) + step + '\n';
}

} // namespace

std::string workSheetClient(const Explanation& explanation) {
    std::string client = "個人コード " + std::to_string(explanation.code);
    if (!explanation.name.empty())
        client += "　" + explanation.name;
    return client;
}

std::string workSheetFigure(double figure) {
    const std::string text = formatAmount(figure);
    return text.empty() ? "0" : text;
}

std::string workSheetFileName(const Explanation& explanation) {
    char code[16];
    // %02d pads to two digits, 7 → "07", and leaves longer codes whole, 123 → "123"; 16 bytes hold
    // any int.
    std::snprintf(code, sizeof code, "%02d", static_cast<int>(explanation.code));
    std::string name = code;
    if (!explanation.name.empty())
        name += "_" + explanation.name;
    return name + "_" + std::string(kWorkSheetTitle) + ".pdf";
}

WorkSheetSection workSheetSection(const ExplanationSection& section) {
    WorkSheetSection shown;
    std::string empty;
    // The pointers kept in shown point into section.lines, so they stay valid only while that
    // section lives unchanged.
    for (const ExplainedLine& line : section.lines) {
        // Only a typed line whose single step is exactly kNothingTyped is folded away; a typed
        // zero with any other step is still printed in full.
        if (line.provenance == Provenance::typed && line.steps.size() == 1 &&
            line.steps[0] == kNothingTyped) {
            empty += (empty.empty() ? "" : "、") + line.label;
            continue;
        }
        shown.lines.push_back(&line);
    }
    if (!empty.empty())
        shown.nothingTyped = "入力のない欄（いずれも 0）: " + empty + "。";
    return shown;
}

std::string explanationText(const Explanation& explanation) {
    std::string out = std::string(kWorkSheetTitle) + "（" + std::string(kWorkSheetYear) + "）\n";
    out += workSheetClient(explanation) + '\n';
    if (explanation.sections.empty())
        out += "\n（明細はありません）\n";
    for (const ExplanationSection& section : explanation.sections) {
        out += "\n■ " + section.title + '\n';
        const WorkSheetSection shown = workSheetSection(section);
        for (const ExplainedLine* line : shown.lines)
            appendLine(out, *line);
        if (!shown.nothingTyped.empty())
            out += "  " + shown.nothingTyped + '\n';
    }
    if (!explanation.notes.empty()) {
        out += "\n■ 注記\n";
        for (const std::string& note : explanation.notes)
            out += "  ・" + note + '\n';
    }
    return out;
}

} // namespace kakutei
