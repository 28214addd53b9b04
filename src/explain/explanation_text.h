#pragma once
// A return's explanation as plain text, for a terminal or a file: the work sheet without the page.

#include "explain/explanation.h"

#include <string>
#include <vector>

namespace kakutei {

inline constexpr std::string_view kWorkSheetTitle = "計算明細書";
inline constexpr std::string_view kWorkSheetYear = "平成16年分";

// "個人コード 7　山田太郎", or the code alone while no name is registered.
std::string workSheetClient(const Explanation& explanation);
// A stored figure as the work sheet shows it: grouped digits, and 0 as "0" (a blank would read as missing).
std::string workSheetFigure(double figure);
// "07_山田太郎_計算明細書.pdf": the code first, so that a folder of many clients' sheets sorts by code.
std::string workSheetFileName(const Explanation& explanation);

// A section as the work sheet prints it: the lines that say something, then one sentence for the lines where
// nothing was typed, "入力のない欄（いずれも 0）: 12 社会保険料控除、13 小規模企業共済等掛金控除。" (empty
// when there are none). Five pages of "入力はありません（0）" hide the lines that matter.
struct WorkSheetSection {
    std::vector<const ExplainedLine*> lines;
    std::string nothingTyped;
};
WorkSheetSection workSheetSection(const ExplanationSection& section);

// The title, the client, each section with its lines (label, figure, where the figure came from in brackets,
// and the steps indented beneath), then the notes.
std::string explanationText(const Explanation& explanation);

} // namespace kakutei
