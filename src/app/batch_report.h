#pragma once
// How the commands that work through many clients say what became of each: every line about a client
// starts with its code and name, and a batch ends with the count the roster window's batch gives.

#include "app/stream_user_interface.h"
#include "shell/office_batch.h"

#include <ostream>

namespace kakutei {

// Tells the user interface which client a batch has come to, so that its messages name him. One client
// alone is named by the command line itself.
class NamingProgress : public BatchProgress {
public:
    explicit NamingProgress(StreamUserInterface& ui) : ui_(ui) {}
    bool next(std::size_t, std::size_t, std::string_view who) override {
        ui_.about(std::string(who));
        return true;
    }

private:
    StreamUserInterface& ui_;
};

struct BatchReport {
    bool batch = false;        // more than one client, or --all: the count closes the report
    bool failuresSaid = false; // the screens have said each failure already, naming the client
};

// "個人コード 7（山田太郎）: …" for each client that was skipped (and failed, unless said), to `err`; for a
// batch, then "完了 3 人、対象外 1 人、失敗 1 人。" to `out`.
void reportBatch(const BatchSummary& summary, BatchReport report, std::ostream& out, std::ostream& err);

} // namespace kakutei
