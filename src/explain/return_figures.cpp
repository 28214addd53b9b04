/*
 * Reads a StoredReturn for the explanation and builds its sections. ReturnFigures checks the
 * registration and the six records once, at construction, turning each unreadable or uncalculated
 * one into a note. It then answers field lookups by number, giving 0 or empty text whenever a
 * record is not wholly readable. asShown and sameStored compare figures as the screens show and
 * store them. SectionWriter appends one section to an Explanation when built and then adds lines
 * to it, setting each line's provenance and steps from how the stored figure compares with what a
 * rule or a source screen gives.
 */
#include "explain/return_figures.h"

#include "core/amount_text.h"
#include "core/record.h"
#include "core/record_schema.h"

#include <array>
#include <string_view>

namespace kakutei {

namespace {

constexpr std::array<std::string_view, 6> kScreenNames = {
    "収入金額等・所得金額", "所得控除(1)", "所得控除(2)", "所得の内訳", "税額の計算", "住宅取得控除"};

} // namespace

ReturnFigures::ReturnFigures(const StoredReturn& stored) : stored_(stored) {
    if (stored.taxpayer.check.state == StoredState::unreadable)
        notes_.push_back(unreadableText(stored.taxpayerPath, stored.taxpayer.check) +
                         "（個人の登録）。本人の条件が分からないため、それによる金額は説明できません。");
    // k runs over records 1 to 6; entry k − 1 of kScreenNames names the screen in each note.
    for (int k = 1; k <= 6; ++k) {
        const StoredRecord& record = stored.record(k);
        const std::string screen(kScreenNames[static_cast<std::size_t>(k - 1)]);
        if (record.check.state == StoredState::unreadable)
            notes_.push_back(unreadableText(stored.path(k), record.check) + "（" + screen +
                             "）。その画面の金額は説明できません。");
        else if (record.check.state == StoredState::missing && k != kHousingLoanRecordNumber)
            notes_.push_back(screen + "はまだ計算実行されていません。");
    }
}

bool ReturnFigures::has(int k) const {
    return stored_.record(k).check.state == StoredState::readable;
}

bool ReturnFigures::unreadable(int k) const {
    return stored_.record(k).check.state == StoredState::unreadable;
}

double ReturnFigures::number(int k, int n) const {
    if (!has(k))
        return 0;
    const RecordValues& values = stored_.record(k).values;
    // Fields count texts first: with 3 texts, n = 5 is numbers[1]. For n within the texts the
    // unsigned index wraps, but the n > size test rejects it first, so such n and any n below 1
    // give 0.
    const auto index = static_cast<std::size_t>(n - 1) - values.texts.size();
    return n > static_cast<int>(values.texts.size()) && index < values.numbers.size() ? values.numbers[index]
                                                                                      : 0;
}

std::string ReturnFigures::text(int k, int n) const {
    if (!has(k))
        return {};
    const RecordValues& values = stored_.record(k).values;
    const auto index = static_cast<std::size_t>(n - 1);
    return n >= 1 && index < values.texts.size() ? values.texts[index] : std::string();
}

double asShown(double amount) {
    // Formats and reads back, so the result is the figure a screen would show, e.g. 1,234.5
    // becomes 1,235.
    return readAmount(formatAmount(amount));
}

bool sameStored(double a, double b) {
    // Compares the record text of both figures, so values whose stored text is the same count as
    // equal.
    return formatRecordNumber(a) == formatRecordNumber(b);
}

// The section is appended now and reached later by index, not by reference, because another
// SectionWriter appending to sections may move it; sections appear in the order their writers were
// built.
SectionWriter::SectionWriter(Explanation& explanation, std::string title)
    : explanation_(explanation), index_(explanation.sections.size()) {
    explanation.sections.push_back({std::move(title), {}});
}

void SectionWriter::add(ExplainedLine line) {
    explanation_.sections[index_].lines.push_back(std::move(line));
}

void SectionWriter::derived(LineRef ref, std::string label, double stored, const Derivation& how,
                            Provenance otherwise, const std::string& why) {
    ExplainedLine line{ref, std::move(label), stored, Provenance::computed, how.steps()};
    // No arrived figure, or one stored differently, gives `otherwise` with why first; a match
    // keeps computed and drops why, so an empty why is harmless where the figure is bound to
    // match.
    if (!how.figure() || !sameStored(*how.figure(), stored)) {
        line.provenance = otherwise;
        line.steps.insert(line.steps.begin(), why);
    }
    add(std::move(line));
}

void SectionWriter::typed(LineRef ref, std::string label, double stored, const std::string& how) {
    // Zero reads as nothing typed; with no how the single step is exactly kNothingTyped, which the
    // work sheet folds into its one sentence.
    std::string sentence = stored == 0 ? std::string(kNothingTyped) : "入力された金額です。";
    add({ref, std::move(label), stored, Provenance::typed, {how.empty() ? sentence : sentence + how}});
}

void SectionWriter::carried(LineRef ref, std::string label, double stored, const ExplainedLine* source,
                            const std::string& from, std::optional<double> sourceFigure) {
    ExplainedLine line{ref, std::move(label), stored, Provenance::carried, {}};
    // Three outcomes: an unreadable source gives one step naming it; a stored figure differing
    // from the source is stale; a match gets the carry step, led by the source's own steps.
    if (!sourceFigure) {
        line.steps.push_back(from + " の記録を読めないため、元の計算は示せません: " + yenText(stored));
        add(std::move(line));
        return;
    }
    if (!sameStored(stored, *sourceFigure)) {
        line.provenance = Provenance::stale;
        line.steps.push_back("この金額は " + from + " の今の金額 " + yenText(*sourceFigure) +
                             " と違います。入力し直したか、その後 " + from +
                             " が変わりました（計算実行で今の金額になります）。");
        add(std::move(line));
        return;
    }
    line.steps.push_back(from + " から: " + yenText(stored));
    // A computed or carried source lends its steps before the carry step; a typed source gets one
    // sentence instead; a null source leaves the carry step alone.
    if (source && source->provenance != Provenance::typed)
        line.steps.insert(line.steps.begin(), source->steps.begin(), source->steps.end());
    else if (source)
        line.steps.insert(line.steps.begin(), from + " に入力された金額です。");
    add(std::move(line));
}

} // namespace kakutei
