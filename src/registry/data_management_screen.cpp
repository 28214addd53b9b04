/*
 * Backs up, restores, deletes and renumbers taxpayers' records, moving them between the data
 * folder and a folder the user picks. Each operation builds FileGroups: one per client code, plus
 * one for each of the two shared files. It stages them through stage() into a TreeChange, which
 * writes beside the old tree, and the old files are replaced only when commit() succeeds. Every
 * failure is reported through ui().warn, together with a text saying what stayed as it was.
 * finishEarlierChanges runs at construction, and before each operation that touches a chosen
 * folder, to complete changes that were cut off.
 */
#include "registry/data_management_screen.h"

#include "core/file_io.h"
#include "core/person_code.h"
#include "core/store_error.h"
#include "core/taxpayer_record.h"
#include "registry/drives.h"
#include "registry/interrupt_guard.h"
#include "registry/tree_change.h"
#include "registry/tree_read_ahead.h"

#include <set>

namespace kakutei {

namespace dm = data_management;

namespace {

constexpr std::string_view kSharedFiles[] = {names::taxAccountantFile, names::printSettingsFile};
// listUnusable names at most this many distinct places and sums up the rest as a count.
constexpr std::size_t kNamedProblems = 10;

std::string describeFolder(const Field& drive) {
    // An empty folder choice is shown as a placeholder, so the confirmation never shows a blank
    // where the folder should be.
    return drive.text.empty() ? "（未選択）" : drive.text;
}

// "c:\所得税\個人名\7.txt" → "個人名/7.txt"
std::string treeName(std::string_view windowsName) {
    // A name outside baseFolder keeps its full text, with only its backslashes turned into
    // slashes.
    if (windowsName.starts_with(names::baseFolder))
        windowsName.remove_prefix(names::baseFolder.size());
    std::string name(windowsName);
    for (char& c : name)
        if (c == '\\')
            c = '/';
    return name;
}

std::string codeText(PersonCode code) {
    return "個人コード " + std::to_string(code);
}

// "納税者7 氏", from the record of the code.
std::string whoIs(const DataStore& store, PersonCode code) {
    const TaxpayerRead read = readTaxpayerRecord(store, code);
    // An unreadable or missing registration still yields a phrase, so the question built from it
    // reads whole.
    if (read.readable())
        return read.record.name + " 氏";
    return "名前を読めない人";
}

std::function<StoredCheck(std::string_view)> schemaCheck(const RecordSchema& schema) {
    // The schema is captured by reference, so the returned check is only valid while that schema
    // object lives.
    return [&schema](std::string_view bytes) { return parseRecord(bytes, schema).check; };
}

std::string whyUnusable(const SourceFile& file) {
    // Only the states that are not read errors get their own text; every other state falls back to
    // the stored error's description.
    switch (file.state) {
    case SourceState::link:
        return "リンクです（リンク先は読みません）";
    case SourceState::notRegular:
        return "普通のファイルではありません";
    case SourceState::tooLarge:
        return "大きすぎて記録のファイルではありません";
    default:
        return describeError(file.error);
    }
}

std::string listUnusable(const std::vector<LeftAlone>& files) {
    // Duplicate places are dropped before counting. For example, 13 distinct places give 10 lines
    // plus "ほか 3 個", however many repeats there were.
    std::set<std::string> seen;
    std::string text;
    std::size_t named = 0;
    for (const LeftAlone& file : files) {
        if (!seen.insert(file.where).second)
            continue;
        if (named++ < kNamedProblems)
            text += "\n" + file.where + ": " + file.why;
    }
    if (named > kNamedProblems)
        text += "\nほか " + std::to_string(named - kNamedProblems) + " 個";
    return text;
}

std::string_view whyNotApart(Overlap overlap) {
    // apartFromData returns before calling this on Overlap::none, so the default covers only a
    // folder that could not be found.
    switch (overlap) {
    case Overlap::same:
        return "選んだフォルダはデータのフォルダそのものです";
    case Overlap::inside:
        return "選んだフォルダはデータのフォルダの中にあります";
    case Overlap::contains:
        return "選んだフォルダはデータのフォルダを含んでいます";
    default:
        return "選んだフォルダかデータのフォルダが見つかりません";
    }
}

} // namespace

DataManagementScreen::DataManagementScreen(DataStore& store, UserInterface& ui, ScreenHost& host)
    : DataScreen(store, ui), host_(host) {
    // Any change a previous run left half done in the data root is completed before the screen is
    // used; a failure only warns.
    finishEarlierChanges(store.root(), "データの修復");
}

void DataManagementScreen::setProgress(int value) {
    progress = value;
    // The callback is optional; without it, only the field changes.
    if (progressChanged)
        progressChanged();
}

bool DataManagementScreen::confirm(std::string_view title, std::string_view body) {
    return ui().ask(title, body);
}

std::string DataManagementScreen::dataPath(const std::string& name) const {
    return store().path(names::baseFolder) + "/" + name;
}

DataManagementScreen::FileGroup DataManagementScreen::setOf(PersonCode code) const {
    FileGroup group;
    group.client = code;
    // Only the record numbers 1 to 6 for which recordFile gives a name in the working year join
    // the set. Source and target are the same tree name, and the registration always comes last.
    for (int k = 1; k <= 6; ++k)
        if (const auto name = names::recordFile(code, k, workingYearCode()))
            group.files.push_back({treeName(*name), treeName(*name), schemaCheck(screenRecordSchema(k))});
    const std::string registration = treeName(names::taxpayerFile(code));
    // The registration is checked against the code it is filed under, not only for shape.
    group.files.push_back({registration, registration,
                           [code](std::string_view bytes) { return checkTaxpayerBytes(bytes, code); }});
    return group;
}

std::vector<DataManagementScreen::FileGroup> DataManagementScreen::everyGroup() const {
    std::vector<FileGroup> groups;
    // Groups come in a fixed order, every listed code first and the shared files last, and stage
    // reads them in exactly this order.
    for (int code = kFirstListedCode; code <= kLastListedCode; ++code)
        groups.push_back(setOf(static_cast<PersonCode>(code)));
    const std::pair<std::string_view, const RecordSchema*> shared[] = {
        {names::taxAccountantFile, &taxAccountantSchema()},
        {names::printSettingsFile, &printSettingsSchema()}};
    // The shared files belong to no client, so they are never held back by a client's change
    // refusal.
    for (const auto& [name, schema] : shared)
        groups.push_back({std::nullopt, {{treeName(name), treeName(name), schemaCheck(*schema)}}});
    return groups;
}

DataManagementScreen::Staged DataManagementScreen::stage(TreeReader& from, TreeChange& to,
                                                         const std::vector<FileGroup>& groups,
                                                         const InterruptGuard* guard, Into into) {
    Staged staged;
    std::vector<TreeReadAhead::Wanted> wanted;
    // Every file of every group is queued for read-ahead in the same nested order as the loop
    // below consumes it with next(); the two orders must stay identical.
    for (const FileGroup& group : groups)
        for (const GroupFile& file : group.files)
            wanted.push_back({file.source, file.check});
    TreeReadAhead reading(from, std::move(wanted));
    std::size_t done = 0;
    for (const FileGroup& group : groups) {
        // The interrupt is checked only between groups, so a group is never half staged by an
        // interrupt.
        if (guard && guard->requested()) {
            staged.interrupted = true;
            return staged;
        }
        if (groups.size() > 1)
            setProgress(static_cast<int>(++done * 100 / groups.size()));
        std::vector<SourceFile> files;
        bool usable = true;
        // No file is skipped without calling next() for it, even after a bad one, so the
        // read-ahead stays in step with the following groups.
        for (const GroupFile& file : group.files) {
            TreeReadAhead::Read read = reading.next();
            files.push_back(std::move(read.file));
            const SourceState state = files.back().state;
            // A missing source is usable: below, it turns into a removal at the target.
            if (state != SourceState::ok && state != SourceState::missing) {
                usable = false;
                staged.unusable.push_back({files.back().where, whyUnusable(files.back())});
                continue;
            }
            // Every record is read whole through its schema before it is copied: a damaged one never takes
            // the place of a good one, in either direction.
            if (state == SourceState::ok && read.check.state == StoredState::unreadable) {
                usable = false;
                staged.unusable.push_back({file.source, unreadableReason(read.check)});
            }
        }
        // Only a restore into the data asks whether the client may be changed now; a refused
        // client joins the unusable list.
        if (usable && into == Into::data && group.client)
            if (const auto refusal = changeRefusal(store(), {*group.client, ClientChangeKind::restore, {}})) {
                usable = false;
                staged.unusable.push_back({codeText(*group.client), refusal->body});
            }
        // An unusable group is skipped whole, so its files at the target stay exactly as they
        // were.
        if (!usable)
            continue;
        if (group.client)
            staged.clients.push_back(*group.client);
        // files[i] pairs with group.files[i] because both were filled in the same order.
        for (std::size_t i = 0; i < files.size(); ++i) {
            const std::string& target = group.files[i].target;
            if (files[i].state == SourceState::ok) {
                // found counts the files that have content; callers use it to refuse a source that
                // has nothing in it.
                ++staged.found;
                staged.error =
                    into == Into::backup ? to.copy(target, files[i], from) : to.put(target, files[i].bytes);
            } else {
                // A file absent from the source is removed from the target, so the target's set
                // matches the source's set.
                staged.error = to.remove(target);
            }
            // The first failed write stops staging; the change is left uncommitted for the caller
            // to drop.
            if (staged.error)
                return staged;
        }
    }
    return staged;
}

bool DataManagementScreen::stageSet(TreeReader& from, TreeChange& to, const FileGroup& group, Into into,
                                    std::string_view title, std::string_view refusal,
                                    std::string_view unchanged) {
    // Stages a single group with no interrupt guard. On true the caller still has to commit; on
    // false nothing has been committed.
    const Staged staged = stage(from, to, {group}, nullptr, into);
    if (!staged.unusable.empty()) {
        ui().warn(title, std::string(refusal) + std::string(unchanged) + listUnusable(staged.unusable));
        return false;
    }
    return stagedWell(staged, title, unchanged);
}

bool DataManagementScreen::stagedWell(const Staged& staged, std::string_view title,
                                      std::string_view unchanged) {
    // An interruption is reported ahead of any write error, since staging returns at once when it
    // is interrupted.
    if (staged.interrupted) {
        ui().warn(title, "中断しました。" + std::string(unchanged));
        return false;
    }
    if (staged.error) {
        ui().warn(title, "途中でファイルを書けなくなりました。" + describeError(staged.error) +
                             std::string(unchanged));
        return false;
    }
    return true;
}

bool DataManagementScreen::commit(TreeChange& change, std::string_view title, std::string_view unchanged) {
    if (const auto error = change.commit()) {
        ui().warn(title, "置き換えを済ませられませんでした。" + describeError(error) +
                             std::string(unchanged) +
                             "（一部だけ置き換わったときは、次に起動したときに残りを済ませます。）");
        return false;
    }
    return true;
}

bool DataManagementScreen::finishEarlierChanges(const std::string& base, std::string_view title) {
    const Recovery recovery = finishInterruptedChanges(base);
    if (!recovery.error)
        return true;
    // A folder whose earlier change cannot be finished is refused, so a new change never stacks on
    // top of a broken one.
    ui().warn(title, base + " には、途中で止まった前回のバックアップ、リストアなどが残っていて、最後まで" +
                         "済ませられません。" + describeError(recovery.error));
    return false;
}

bool DataManagementScreen::apartFromData(const std::string& folder, std::string_view title) {
    // Refuses a folder that is the data folder, lies inside it or contains it, so one operation
    // never writes into the tree it reads or deletes.
    const Overlap overlap = overlapWithData(store().root(), folder);
    if (overlap == Overlap::none)
        return true;
    ui().warn(title, std::string(whyNotApart(overlap)) + "（選んだフォルダ: " + folder +
                         "、データのフォルダ: " + store().root() +
                         "）。何も変えていません。別のフォルダを選んで下さい。");
    return false;
}

void DataManagementScreen::display() {
    nenGO();
    // Rebuilds the list from the store, marking the code and name last called up.
    list1 = buildPersonList(store(), currentCode_, currentName_);
}

void DataManagementScreen::clickList(std::size_t index) {
    if (index >= list1.size())
        return;
    const std::string& entry = list1[index];
    // Entries read "code : name", and only the part before " : " is parsed. For example "7 : 納税者7"
    // puts "7" in text1; an entry that is no code goes in as it is, so callUp falls back to
    // display.
    const auto code = readCode(entry.substr(0, entry.find(" : "))).code;
    text1.text = code ? std::to_string(*code) : entry.substr(0, entry.find(" : "));
    callUp();
}

void DataManagementScreen::callUp() {
    const auto code = readCode(text1.text).code;
    const TaxpayerRead read = code ? readTaxpayerRecord(store(), *code) : TaxpayerRead{};
    // An unparsable code or an unregistered one only redraws the list and changes neither current
    // value.
    if (!code || !read.registered()) {
        display();
        return;
    }
    // A damaged registration is called up too: deleting or restoring that client is how it is mended.
    currentCode_ = *code;
    currentName_ = read.readable() ? read.record.name : std::string(kDamagedRegistration);
    ui().beep();
    text2.text = currentName_;
}

void DataManagementScreen::deleteTaxpayer() {
    nenGO();
    const auto code = readCode(text1.text).code;
    if (!code) {
        ui().warn("個人の削除", "削除する個人コードを入れて下さい。");
        return;
    }
    // The question names whoever the typed code belongs to, not whoever the screen last showed.
    const TaxpayerRead read = readTaxpayerRecord(store(), *code);
    // The registration is read again from the typed code, and the refusal is checked before the
    // question is asked.
    if (!read.registered()) {
        ui().warn("個人の削除", codeText(*code) + " の登録はありません。何も削除していません。");
        return;
    }
    if (const auto refusal = changeRefusal(store(), {*code, ClientChangeKind::removal, {}})) {
        ui().warn("個人の削除", refusal->body + "\n何も削除していません。");
        return;
    }
    const std::string name = read.readable() ? read.record.name : codeText(*code) + "（登録を読めません）";
    if (confirm(name + " 氏を削除しますか", "")) {
        // removeGroups checks the removal refusal again just before staging and warns by itself.
        removeGroups(store().root(), {setOf(*code)}, Into::data, "個人の削除");
    }
    // The beep and the screen refresh happen whether or not the user confirmed.
    ui().beep();
    refresh();
}

void DataManagementScreen::copyToNewCode() {
    nenGO();
    const auto from = readCode(text1.text).code;
    const auto to = readCode(text3.text).code;
    const char* problem = nullptr;
    // The checks run in order, so only the first problem found is reported; a code of 0 is refused
    // here along with an entry that does not parse.
    if (!from)
        problem = "元の個人コードを入れて下さい。";
    else if (!to || *to == 0)
        problem = "新しい個人コードは 1 から 1000 までの数字で入れて下さい。";
    else if (*to == *from)
        problem = "新しい個人コードが元の個人コードと同じです。";
    TaxpayerRead record;
    std::string why = problem ? problem : "";
    // The source registration has to be readable, because it is rewritten below as the new code's
    // registration.
    if (!problem) {
        record = readTaxpayerRecord(store(), *from);
        if (!record.registered())
            why = "元の個人コードの登録がありません。何もコピーしていません。";
        else if (!record.readable())
            why = "元の個人コードの登録を読めません。何もコピーしていません。\n" +
                  unreadableText(record.path, record.check);
    }
    // Both codes are asked for a codeChange refusal, and only while no earlier reason has been
    // found.
    for (const auto code : {from, to})
        if (why.empty() && code)
            if (const auto refusal = changeRefusal(store(), {*code, ClientChangeKind::codeChange, {}}))
                why = refusal->body + "\n何もコピーしていません。";
    if (!why.empty()) {
        ui().warn("個人コードの変更", why);
        return;
    }
    bool occupied = false;
    // The new code counts as occupied if any one of its files exists in the data folder; replacing
    // it then needs a second confirmation.
    for (const GroupFile& file : setOf(*to).files)
        occupied = occupied || fileExists(dataPath(file.target));
    if (occupied &&
        !confirm("個人コードの変更", codeText(*to) + " には " + whoIs(store(), *to) + "のデータがあります。" +
                                         codeText(*to) + " のデータをすべて " + codeText(*from) + " の " +
                                         whoIs(store(), *from) + "のデータで置き換えますか。"))
        return;

    // The new code's files become the old code's as a set: one the old code lacks is removed, so that
    // no return mixes two taxpayers.
    FileGroup group{*to, {}};
    // Only record numbers that have a name under both codes are copied. Into::backup below makes
    // stage copy through the reader and skip the restore refusal, since codeChange was already
    // checked above.
    for (int k = 1; k <= 6; ++k) {
        const auto source = names::recordFile(*from, k, workingYearCode());
        const auto target = names::recordFile(*to, k, workingYearCode());
        if (source && target)
            group.files.push_back({treeName(*source), treeName(*target), schemaCheck(screenRecordSchema(k))});
    }
    // The registration is left out of the group and written only after staging, with its code
    // rewritten; text the writer cannot store is refused as unstorableText.
    record.record.personCode = *to;
    const RecordWriter writer = taxpayerRecordWriter(record.record);
    constexpr std::string_view unchanged = "どちらの個人コードのデータも元のままです。";
    // Reader and change both work on the data root, so the new code's files are staged beside the
    // old ones and replace them only on commit.
    TreeReader reader(store().root());
    TreeChange change(store().root());
    if (!stageSet(reader, change, group, Into::backup, "個人コードの変更",
                  "次のファイルが使えないため、コピーしませんでした。", unchanged))
        return;
    if (const auto error = writer.problem()
                               ? make_error_code(StoreErrc::unstorableText)
                               : change.put(treeName(names::taxpayerFile(*to)), writer.bytes())) {
        ui().warn("個人コードの変更",
                  "新しい個人コードの登録を書けません。" + describeError(error) + std::string(unchanged));
        return;
    }
    if (!commit(change, "個人コードの変更", unchanged))
        return;
    // Only the new code is announced as changed; the old code's files are read but never written.
    changedClients({*to});
    ui().beep();
    refresh();
}

void DataManagementScreen::refresh() {
    // The screen is dropped and opened again, so every field is rebuilt from the store.
    host_.discardScreen(ScreenId::dataManagement);
    host_.openScreen(ScreenId::dataManagement);
}

bool DataManagementScreen::removeGroups(const std::string& base, const std::vector<FileGroup>& groups,
                                        Into into, std::string_view title) {
    // All removals go into one change, and a change that fails to open stops every removal through
    // the shared error.
    TreeChange change(base);
    std::error_code error = change.error();
    std::size_t done = 0;
    std::vector<LeftAlone> left;
    std::vector<PersonCode> removed;
    for (const FileGroup& group : groups) {
        if (groups.size() > 1)
            setProgress(static_cast<int>(++done * 100 / groups.size()));
        // Clients still in use elsewhere are kept and listed afterwards, while the others are
        // still removed.
        if (into == Into::data && group.client) {
            if (const auto refusal = changeRefusal(store(), {*group.client, ClientChangeKind::removal, {}})) {
                left.push_back({codeText(*group.client), refusal->body});
                continue;
            }
            removed.push_back(*group.client);
        }
        for (const GroupFile& file : group.files)
            if (!error)
                error = change.remove(file.target);
    }
    if (error) {
        ui().warn(title,
                  "削除できないファイルがあります。" + describeError(error) + "何も削除していません。");
        return false;
    }
    if (!commit(change, title, ""))
        return false;
    // Clients are announced before the refused ones are reported, since their removal is already
    // committed.
    changedClients(removed);
    if (!left.empty()) {
        ui().warn(title, "次の人は、ほかの所で開いているため削除していません。" + listUnusable(left));
        return false;
    }
    return true;
}

void DataManagementScreen::changedClients(const std::vector<PersonCode>& codes) {
    for (PersonCode code : codes)
        clientChanged(store(), code);
}

bool DataManagementScreen::backupTo(const std::string& folder) {
    nenGO();
    // The folder is checked, then kept apart from the data, then cleared of earlier changes,
    // before anything is read.
    if (folder.empty() || !folderExists(folder)) {
        ui().warn("バックアップ", "バックアップ先のフォルダが見つかりません: " + folder);
        return false;
    }
    if (!apartFromData(folder, "バックアップ") || !finishEarlierChanges(folder, "バックアップ"))
        return false;
    constexpr std::string_view unchanged = "前のバックアップはそのままです。";
    // The new backup is made beside the old one, which it replaces only once it is complete.
    const InterruptGuard guard;
    TreeReader reader(store().root());
    TreeChange change(folder);
    // The reader's error is reported first; the change's error only when the reader opened.
    if (const auto error = reader.error() ? reader.error() : change.error()) {
        ui().warn("バックアップ",
                  "バックアップを始められません。" + describeError(error) + std::string(unchanged));
        return false;
    }
    const Staged staged = stage(reader, change, everyGroup(), &guard, Into::backup);
    if (!stagedWell(staged, "バックアップ", unchanged))
        return false;
    // A data folder that is empty (another --root, a disk not mounted) must not wipe the last backup.
    if (staged.found == 0) {
        ui().warn("バックアップ", staged.unusable.empty()
                                      ? "バックアップするデータがありません（" + store().root() + "）。" +
                                            std::string(unchanged)
                                      : "次のファイルは使えないため、バックアップしていません。" +
                                            std::string(unchanged) + listUnusable(staged.unusable));
        return false;
    }
    if (!commit(change, "バックアップ", unchanged))
        return false;
    // Progress returns to 0 only after a successful commit.
    setProgress(0);
    display();
    // The backup is committed even when some clients were unusable; theirs stay as they were, and
    // the call returns false.
    if (!staged.unusable.empty()) {
        ui().warn("バックアップ", "次のファイルは使えないため、その人のバックアップは前のままにしました。" +
                                      listUnusable(staged.unusable));
        return false;
    }
    return true;
}

bool DataManagementScreen::restoreFrom(const std::string& folder, bool confirmed) {
    nenGO();
    const DataStore source(folder);
    constexpr std::string_view unchanged = "Cドライブのデータはそのままです。";
    // The overlap check runs only for an existing folder, so a missing one gets the "no backup
    // here" message instead.
    if (!folder.empty() && folderExists(folder) && !apartFromData(folder, "リストア"))
        return false;
    if (folder.empty() || !folderExists(source.path(names::baseFolder))) {
        ui().warn(
            "リストア",
            "このフォルダにはバックアップ（所得税フォルダ）がありません。Cドライブのデータはそのままです: " +
                folder);
        return false;
    }
    // Both the data root and the backup folder must be free of unfinished changes before anything
    // is staged.
    if (!finishEarlierChanges(store().root(), "リストア") || !finishEarlierChanges(folder, "リストア"))
        return false;
    // Everything is read and checked, and the new data written beside the old, before the question; the
    // old data is replaced only after it.
    const InterruptGuard guard;
    TreeReader reader(folder);
    TreeChange change(store().root());
    if (const auto error = reader.error() ? reader.error() : change.error()) {
        ui().warn("リストア", "リストアを始められません。" + describeError(error) + std::string(unchanged));
        return false;
    }
    const Staged staged = stage(reader, change, everyGroup(), &guard, Into::data);
    if (!stagedWell(staged, "リストア", unchanged))
        return false;
    if (staged.found == 0) {
        ui().warn("リストア", staged.unusable.empty()
                                  ? "このフォルダのバックアップには、戻せるデータがありません。" +
                                        std::string(unchanged) + " " + folder
                                  : "次の理由で、戻せるデータがありません。" + std::string(unchanged) +
                                        listUnusable(staged.unusable));
        return false;
    }
    std::string question = "いまのデータ（個人コード 1〜1000 の登録と" + workingYearCode() +
                           "年分の各画面のデータ、税理士名、印刷調整）をすべて削除して、" + folder +
                           " のバックアップから戻します。よろしいですか。";
    // The question lists the clients that will keep their current data, since stage skipped their
    // groups.
    if (!staged.unusable.empty())
        question += "\n次の理由で、その人のデータは今のままにします。" + listUnusable(staged.unusable);
    // Passing confirmed as true skips the question entirely.
    if (!confirmed && !confirm("リストア", question))
        return false;
    // The guard is checked again after the question, so an interrupt made while it was open still
    // prevents the replacement.
    if (guard.requested()) {
        ui().warn("リストア", "中断しました。" + std::string(unchanged));
        return false;
    }
    if (!commit(change, "リストア", unchanged))
        return false;
    // Only clients whose groups were staged are announced as changed.
    changedClients(staged.clients);
    setProgress(0);
    display();
    ui().beep();
    if (!staged.unusable.empty()) {
        ui().warn("リストア",
                  "次の理由で、その人のデータは元のままにしました。" + listUnusable(staged.unusable));
        return false;
    }
    return true;
}

void DataManagementScreen::backup() {
    backupTo(drive1.text);
}

void DataManagementScreen::restore() {
    restoreFrom(drive2.text, false);
}

void DataManagementScreen::deleteTargetData() {
    nenGO();
    // An empty or missing folder makes this return without a message.
    if (drive1.text.empty() || !folderExists(drive1.text))
        return;
    // Into::backup below means no client refusal is consulted for the backup folder.
    if (!apartFromData(drive1.text, "相手ドライブのデータを削除") ||
        !finishEarlierChanges(drive1.text, "相手ドライブのデータを削除"))
        return;
    if (confirm("相手ドライブのデータを削除",
                describeFolder(drive1) + " にあるバックアップ（個人コード 1〜1000 の登録と" +
                    workingYearCode() +
                    "年分の各画面のデータ、税理士名、印刷調整）を削除します。よろしいですか。"))
        removeGroups(drive1.text, everyGroup(), Into::backup, "相手ドライブのデータを削除");
}

void DataManagementScreen::deleteLocalData() {
    nenGO();
    if (confirm("Cドライブのデータを削除",
                "いまのデータ（個人コード 1〜1000 の登録と" + workingYearCode() +
                    "年分の各画面のデータ、税理士名、印刷調整）をすべて削除します。よろしいですか。"))
        removeGroups(store().root(), everyGroup(), Into::data, "Cドライブのデータを削除");
}

void DataManagementScreen::backupOne() {
    nenGO();
    const auto code = readCode(text1.text).code;
    if (!code || drive3.text.empty() || !folderExists(drive3.text)) {
        ui().warn("バックアップ", "個人コードとバックアップ先のフォルダを選んで下さい。");
        return;
    }
    // A client is backed up only if registered; its missing screen records become removals in the
    // backup folder.
    if (!fileExists(store().path(names::taxpayerFile(*code)))) {
        ui().warn("バックアップ", codeText(*code) + " の登録はありません。何もバックアップしていません。");
        return;
    }
    if (!apartFromData(drive3.text, "バックアップ") || !finishEarlierChanges(drive3.text, "バックアップ"))
        return;
    constexpr std::string_view unchanged = "前のバックアップはそのままです。";
    TreeReader reader(store().root());
    TreeChange change(drive3.text);
    if (stageSet(reader, change, setOf(*code), Into::backup, "バックアップ",
                 "次のファイルは使えないため、バックアップしませんでした。", unchanged))
        commit(change, "バックアップ", unchanged);
}

void DataManagementScreen::restoreOne() {
    nenGO();
    const auto code = readCode(text1.text).code;
    const DataStore source(drive3.text);
    // The backup folder must hold this client's registration before anything is staged.
    if (!code || drive3.text.empty() || !fileExists(source.path(names::taxpayerFile(*code)))) {
        ui().warn("リストア", "選んだフォルダに、この個人コードのバックアップがありません。");
        return;
    }
    if (!apartFromData(drive3.text, "リストア") || !finishEarlierChanges(store().root(), "リストア") ||
        !finishEarlierChanges(drive3.text, "リストア"))
        return;
    constexpr std::string_view unchanged = "データは元のままです。";
    TreeReader reader(drive3.text);
    TreeChange change(store().root());
    if (!stageSet(reader, change, setOf(*code), Into::data, "リストア", "次の理由で、戻しませんでした。",
                  unchanged))
        return;
    std::string question = codeText(*code) + " のデータを " + drive3.text + " のバックアップで置き換えます。";
    // Staged removals are named in the question. For example "個人名/7.txt" shows as "7.txt"; a name
    // without '/' is shown whole, because npos plus 1 is 0.
    if (!change.removals().empty()) {
        question += "バックアップにない次のファイルは削除します:";
        for (const std::string& name : change.removals())
            question += " " + name.substr(name.find('/') + 1);
        question += "。";
    }
    if (!confirm("リストア", question + "よろしいですか。"))
        return;
    if (!commit(change, "リストア", unchanged))
        return;
    changedClients({*code});
    display();
}

} // namespace kakutei
