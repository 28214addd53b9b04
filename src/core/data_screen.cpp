/*
 * Ties a data screen to the store through the code in its hidden code field text60; each path is
 * made from that code, a record number k and the year folder. readOwnRecord keeps, per path, the
 * bytes it read (seen_) or the fact that the file could not be read (unreadable_). saveRecord
 * checks against both before it writes, so a screen must read a file before it stores over an
 * existing one. A refused or failed save sets failedSave_, which calculateForCurrentTaxpayer turns
 * into false after calculate().
 */
#include "core/data_screen.h"

#include "core/person_code.h"
#include "core/store_error.h"

namespace kakutei {

std::optional<PersonCode> DataScreen::personCode() const {
    return readCode(text60.text).code;
}

std::optional<PersonCode> DataScreen::fileCode() const {
    const auto code = personCode();
    if (!code || !names::screenFile(*code, 5, yearCode_))
        return std::nullopt;
    return code;
}

std::optional<std::string> DataScreen::screenFilePath(int k) const {
    const auto code = personCode();
    if (!code)
        return std::nullopt;
    const auto name = names::recordFile(*code, k, yearCode_);
    if (!name)
        return std::nullopt;
    return store_.path(*name);
}

bool DataScreen::calculateForCurrentTaxpayer() {
    // When holdsCurrentTaxpayer is false, nenGO, clear and data run first, so calculate() works on
    // the current taxpayer's records.
    if (!holdsCurrentTaxpayer()) {
        nenGO();
        clear();
        data();
    }
    // Cleared here, so only a save that fails inside this calculate() makes the result false.
    failedSave_.reset();
    calculate();
    return !failedSave_;
}

void DataScreen::discardUnsavedInput() {
    typed_.settle();
    nenGO();
    clear();
    data();
}

void DataScreen::takeTaxpayer(const std::string& code) {
    text60.text = code;
    // Reloads only when a different code was held; with no held code the field is just set.
    if (heldCode_ && *heldCode_ != code) {
        nenGO();
        clear();
        data();
    }
}

// Always false, so callers can write `return refuse(...)`.
bool DataScreen::refuse(const std::string& path, std::string_view title, const std::string& body) {
    failedSave_ = path;
    ui_.warn(title, body);
    return false;
}

void DataScreen::refuseCalculation(const WideResults& results, int k) {
    const Message message = results.message();
    // With no path for k, the raw text of the code field names the failure.
    refuse(screenFilePath(k).value_or(text60.text), message.title, message.body);
}

bool DataScreen::saveRecord(const RecordWriter& record, int k) {
    return saveRecord(record, k, kSaveFailedTitle);
}

bool DataScreen::saveRecord(const RecordWriter& record, int k, std::string_view failureTitle) {
    const auto path = screenFilePath(k);
    const auto code = personCode();
    // No code, or no file name for k: reported as fileNumberOverflow, and failedSave_ takes the
    // typed code because no path exists.
    if (!path || !code) {
        failedSave_ = text60.text;
        reportSaveFailure(ui_, failureTitle, record, StoreErrc::fileNumberOverflow);
        return false;
    }
    // A value that cannot be stored is said first: the user can mend it on the screen at once.
    if (record.problem()) {
        failedSave_ = *path;
        reportSaveFailure(ui_, failureTitle, record, StoreErrc::unstorableText);
        return false;
    }
    if (const auto refusal = changeRefusal(store_, {*code, ClientChangeKind::save, heldCode_}))
        return refuse(*path, refusal->title, refusal->body);
    // The screen's figures come from these source records, so an unreadable one blocks the save. A
    // source with no path is skipped.
    for (int source : sourceRecords()) {
        const auto sourcePath = screenFilePath(source);
        if (!sourcePath)
            continue;
        const StoredRecord stored = readRecordFile(*sourcePath, screenRecordSchema(source));
        if (stored.check.state == StoredState::unreadable)
            return refuse(*path, kUnreadableNotSavedTitle,
                          unreadableText(*sourcePath, stored.check) +
                              "\nこの画面の計算に使う数字が分からないため、保存しませんでした。"
                              "\n（何も保存していません。）");
    }
    std::optional<std::string> current;
    // `current` receives the bytes now in the file, for the comparisons below.
    const StoredCheck now = readRecordFile(*path, record.schema(), &current).check;
    // A path that failed under DATA stays blocked, even if it reads now, until readOwnRecord reads
    // it successfully again.
    if (unreadable_.contains(*path) || now.state == StoredState::unreadable)
        return refuse(*path, kUnreadableNotSavedTitle,
                      "「" + *path + "」は読めないため、上書きしませんでした。\n" +
                          (now.state == StoredState::unreadable
                               ? unreadableReason(now)
                               : "「DATA」で読んだときに読めなかったファイルです。") +
                          "\nファイルを直すか元に戻してから、「DATA」で読み直して下さい。"
                          "\n（何も保存していません。）");
    // Another program, a restore or a recalculation may have stored this file since the screen read it:
    // storing what the screen holds would undo that.
    const auto seen = seen_.find(*path);
    // Example: the screen read bytes A and another program then stored B, so A != B and the save
    // is refused. With no seen_ entry, it is refused whenever the file now has bytes.
    if (seen == seen_.end() ? current.has_value() : seen->second != current)
        return refuse(*path, kChangedSinceTitle,
                      "「" + *path +
                          "」は、この画面で読んだ後に変わりました（ほかのプログラム、リストアなど）。"
                          "保存するとその変更が消えるため、保存しませんでした。\n"
                          "「DATA」で読み直してから、もう一度入力して下さい。\n（何も保存していません。）");
    // A file that holds these very bytes is left as it stands: opening 税額の計算 recalculates and saves,
    // and the roster's 最終計算 (the file's time) must move only when a figure did.
    if (current == record.bytes()) {
        // Nothing is written, and seen_ already matches the file.
        typed_.settle();
        return true;
    }
    const std::error_code error = record.writeTo(*path);
    if (error) {
        failedSave_ = *path;
        // An empty failureTitle silences the message, but failedSave_ is still set and false
        // returned.
        if (!failureTitle.empty())
            reportSaveFailure(ui_, failureTitle, record, error);
        return false;
    }
    // The next save compares against what this screen stored, not what it first read.
    seen_[*path] = record.bytes();
    typed_.settle();
    return true;
}

StoredRecord DataScreen::readOwnRecord(int k) {
    // Set before the path check, so the screen counts as holding this code even when no file can
    // be named.
    heldCode_ = text60.text;
    typed_.settle();
    const auto path = screenFilePath(k);
    if (!path)
        return {};
    std::optional<std::string> bytes;
    StoredRecord stored = readRecordFile(*path, screenRecordSchema(k), &bytes);
    // Remembered even when the file is absent, so a later save refuses if the file has appeared
    // since.
    seen_[*path] = bytes;
    if (stored.check.state != StoredState::unreadable) {
        unreadable_.erase(*path);
        return stored;
    }
    // No seen_ entry for an unreadable file: saves are blocked through unreadable_ instead.
    seen_.erase(*path);
    unreadable_.insert(*path);
    ui_.warn(kUnreadableTitle, unreadableText(*path, stored.check) +
                                   "\n画面には表示していません。このファイルに保存することもしません。");
    return stored;
}

// Reads a record without touching heldCode_, seen_ or unreadable_; an unreadable file only brings
// a warning.
StoredRecord DataScreen::readScreenRecord(int k) {
    const auto path = screenFilePath(k);
    if (!path)
        return {};
    const StoredRecord stored = readRecordFile(*path, screenRecordSchema(k));
    if (stored.check.state == StoredState::unreadable)
        ui_.warn(kUnreadableTitle,
                 unreadableText(*path, stored.check) + "\nこのファイルの数字は画面に表示していません。");
    return stored;
}

void reportSaveFailure(UserInterface& ui, std::string_view title, const RecordWriter& record,
                       std::error_code error) {
    // A record problem is shown even with an empty title; otherwise the error is shown only when
    // there is a title.
    if (record.problem()) {
        const Message message = recordProblemMessage(*record.problem());
        ui.warn(message.title, message.body);
    } else if (!title.empty()) {
        ui.warn(title, describeError(error));
    }
}

} // namespace kakutei
