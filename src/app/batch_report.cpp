#include "app/batch_report.h"

namespace kakutei {

void reportBatch(const BatchSummary& summary, BatchReport report, std::ostream& out, std::ostream& err) {
    for (const BatchOutcome& outcome : summary.outcomes)
        if (outcome.result == BatchResult::skipped ||
            (outcome.result == BatchResult::failed && !report.failuresSaid))
            err << outcome.who << ": " << outcome.reason << '\n';
    if (!report.batch)
        return;
    // The first line of the window's summary: the count, without the reasons said above.
    const std::string text = summary.text();
    out << text.substr(0, text.find('\n')) << '\n';
}

} // namespace kakutei
