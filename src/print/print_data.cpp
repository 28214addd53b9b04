/*
 * Reads one return's printable parts, either from the taxpayer's files in a data store or from a
 * return already read, into PrintData. Both paths end in takeScreenRecords, which copies the five
 * screen records into fixed-size arrays. take resets each array first, so a part with no record
 * prints blank rather than keeping an earlier client's values. loadPrintData also collects every
 * file found unreadable, for the caller to act on.
 */
#include "print/print_data.h"

#include "core/record_kinds.h"

namespace kakutei {
namespace {

constexpr std::string_view kKindPlaceholder = "種  類";

// Screen file k of the taxpayer through its schema; a record that is missing leaves `values` empty.
RecordValues loadScreenRecord(const DataStore& store, PersonCode code, int k, const std::string& yearCode,
                              std::vector<UnreadableRecord>& unreadable) {
    // No file name for this code and k gives an empty record, which the take calls turn into
    // blanks.
    const auto name = names::screenFile(code, k, yearCode);
    if (!name)
        return {};
    const std::string path = store.path(*name);
    StoredRecord stored = readRecordFile(path, screenRecordSchema(k));
    // The path is recorded, but whatever values the read produced are still returned; the caller
    // decides from the list whether to print.
    if (stored.check.state == StoredState::unreadable)
        unreadable.push_back({path, stored.check});
    return std::move(stored.values);
}

template <std::size_t N, typename Number>
void take(const std::vector<Number>& from, std::array<Number, N>& to) {
    // Clearing first means a short source leaves the tail empty and a long one is cut. For
    // example, 3 numbers into a 20-slot array fill fields 1 to 3 and zero fields 4 to 20.
    to = {};
    for (std::size_t i = 0; i < N && i < from.size(); ++i)
        to[i] = from[i];
}

template <std::size_t N> void take(const std::vector<std::string>& from, std::array<std::string, N>& to) {
    to = {};
    for (std::size_t i = 0; i < N && i < from.size(); ++i)
        to[i] = from[i];
}

// The parts the five screen files fill, k = 1 to 5 in turn.
void takeScreenRecords(PrintData& data, const std::array<RecordValues, 5>& records) {
    take(records[0].numbers, data.income);
    take(records[1].texts, data.deductionTexts);
    take(int32Numbers(records[1]), data.deductionAmounts);
    take(records[2].texts, data.personalTexts);
    take(int32Numbers(records[2]), data.personalAmounts);
    take(records[3].texts, data.breakdownTexts);
    take(int32Numbers(records[3]), data.breakdownAmounts);
    // A kind left at the screen's placeholder prints as nothing.
    for (int n = 1; n <= 28; n += 3)
        if (data.breakdownTexts[static_cast<std::size_t>(n - 1)] == kKindPlaceholder)
            data.breakdownTexts[static_cast<std::size_t>(n - 1)].clear();
    take(records[4].numbers, data.tax);
}

} // namespace

PrintLoad loadPrintData(const DataStore& store, PersonCode code, const std::string& yearCode,
                        PrintData& data) {
    PrintLoad load;
    data.personCode = code;
    data.yearCode = yearCode;

    // Reset before reading, so a missing or unreadable accountant file leaves three empty lines
    // rather than the previous return's.
    data.taxAccountant = {};
    const std::string accountantPath = store.path(names::taxAccountantFile);
    const StoredRecord accountant = readRecordFile(accountantPath, taxAccountantSchema());
    if (accountant.readable())
        take(accountant.values.texts, data.taxAccountant);
    else if (accountant.check.state == StoredState::unreadable)
        load.unreadable.push_back({accountantPath, accountant.check});

    const TaxpayerRead taxpayer = readTaxpayerRecord(store, code);
    data.taxpayer = taxpayer.record;
    load.registered = taxpayer.registered();
    if (taxpayer.check.state == StoredState::unreadable)
        load.unreadable.push_back({taxpayer.path, taxpayer.check});

    std::array<RecordValues, 5> records;
    for (int k = 1; k <= 5; ++k)
        records[static_cast<std::size_t>(k - 1)] =
            loadScreenRecord(store, code, k, yearCode, load.unreadable);
    takeScreenRecords(data, records);
    return load;
}

// Unreadable parts stay default-constructed here, because takeScreenRecords only sees empty
// RecordValues for them.
PrintData printDataOf(const StoredReturn& stored, const std::array<std::string, 3>& taxAccountant) {
    PrintData data;
    data.personCode = stored.code;
    data.taxAccountant = taxAccountant;
    if (stored.taxpayer.readable())
        data.taxpayer = stored.taxpayer.record;
    std::array<RecordValues, 5> records;
    for (int k = 1; k <= 5; ++k)
        if (stored.record(k).readable())
            records[static_cast<std::size_t>(k - 1)] = stored.record(k).values;
    takeScreenRecords(data, records);
    return data;
}

} // namespace kakutei
