#include "app/batch_report.h"

namespace kakutei {

void reportBatch(const BatchSummary& summary, BatchReport report, std::ostream& out, std::ostream& err) {
    for (const BatchOutcome& outcome : summary.outcomes)
        if (outcome.result == BatchResult::skipped ||
            (outcome.result == BatchResult::failed && !report.failuresSaid))
            err << outcome.who << ": " << outcome.reason << '\n';
    if (!report.batch)
        return;
    out << summary.countLine() << '\n';
}

} // namespace kakutei
