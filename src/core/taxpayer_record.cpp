/*
 * Maps the taxpayer record to and from its 26 stored values through kMembers, a table of member
 * pointers in file order. The writer and the reader both walk that table, taking texts and 16-bit
 * integers in turn from separate sequences. Reads go through recordOf, which also rejects a file
 * holding another code. On the read record sit the registration messages, the birth date and
 * 65-or-over checks against kTaxYear, and the person list built by reading every code from
 * kFirstListedCode to kLastListedCode.
 */
#include "core/taxpayer_record.h"

#include "core/record_kinds.h"
#include "core/store_error.h"
#include "core/utf8.h"

#include <variant>

namespace kakutei {
namespace {

using TextMember = std::string TaxpayerRecord::*;
using IntegerMember = std::int16_t TaxpayerRecord::*;
using Member = std::variant<TextMember, IntegerMember>;

// The members behind the 26 values, in file order (the schema says what each value is).
const Member kMembers[kTaxpayerFieldCount] = {
    &TaxpayerRecord::personCode,     &TaxpayerRecord::name,        &TaxpayerRecord::condition,
    &TaxpayerRecord::reading,        &TaxpayerRecord::address1,    &TaxpayerRecord::address2,
    &TaxpayerRecord::addressJanuary, &TaxpayerRecord::birthYear,   &TaxpayerRecord::birthMonth,
    &TaxpayerRecord::birthDay,       &TaxpayerRecord::sex,         &TaxpayerRecord::householdHead,
    &TaxpayerRecord::relationship,   &TaxpayerRecord::occupation,  &TaxpayerRecord::tradeName,
    &TaxpayerRecord::telephone,      &TaxpayerRecord::taxOffice,   &TaxpayerRecord::taxpayerNumber,
    &TaxpayerRecord::bankBranch,     &TaxpayerRecord::bankName,    &TaxpayerRecord::accountType,
    &TaxpayerRecord::accountNumber,  &TaxpayerRecord::postalCode1, &TaxpayerRecord::postalCode2,
    &TaxpayerRecord::returnKind,     &TaxpayerRecord::birthEra,
};

} // namespace

RecordWriter taxpayerRecordWriter(const TaxpayerRecord& record) {
    RecordWriter writer(taxpayerRecordSchema());
    // Values go out in table order, so reordering kMembers changes the file layout.
    for (const Member& member : kMembers) {
        if (const auto* text = std::get_if<TextMember>(&member))
            writer.text(record.*(*text));
        else
            writer.integer(record.*std::get<IntegerMember>(member));
    }
    return writer;
}

namespace {

// The record of `stored` when it reads and holds `code`; otherwise the check says why not.
TaxpayerRecord recordOf(StoredRecord& stored, PersonCode code) {
    TaxpayerRecord record;
    // A missing or unreadable file gives a default record, with the check left as it was.
    if (!stored.readable())
        return record;
    std::size_t text = 0;
    std::size_t number = 0;
    for (const Member& member : kMembers) {
        // Texts and numbers have separate indexes: the third text member takes the third text
        // value. at() throws if the schema and the table disagree.
        if (const auto* field = std::get_if<TextMember>(&member))
            record.*(*field) = stored.values.texts.at(text++);
        else // the schema has kept it within 16 bits
            record.*std::get<IntegerMember>(member) =
                static_cast<std::int16_t>(stored.values.numbers.at(number++));
    }
    // Every reader takes the code from the file name: a record holding another is not this client's.
    if (record.personCode != code) {
        // Marked unreadable with codeMismatch on field 1, so callers treat it as they treat a
        // damaged file.
        stored.check = {StoredState::unreadable, StoreErrc::codeMismatch, 1, "個人コード", FieldKind::int16};
        return {};
    }
    return record;
}

} // namespace

// Runs the same parse and code check on bytes in memory; the record itself is dropped.
StoredCheck checkTaxpayerBytes(std::string_view bytes, PersonCode code) {
    StoredRecord stored = parseRecord(bytes, taxpayerRecordSchema());
    recordOf(stored, code);
    return stored.check;
}

TaxpayerRead readTaxpayerRecord(const DataStore& store, PersonCode code) {
    TaxpayerRead read;
    read.path = store.path(names::taxpayerFile(code));
    StoredRecord stored = readRecordFile(read.path, taxpayerRecordSchema());
    read.record = recordOf(stored, code);
    read.check = stored.check;
    return read;
}

std::optional<std::string> registrationProblem(const TaxpayerRead& read, PersonCode code) {
    // A readable record gives nothing; only a missing or unreadable one gives a message.
    if (read.check.state == StoredState::missing)
        return "個人コード " + std::to_string(code) + " は登録されていません。";
    if (read.check.state == StoredState::unreadable)
        return "個人コード " + std::to_string(code) + " の登録が壊れています。" +
               unreadableText(read.path, read.check) +
               "\n「個人登録」で登録し直すか、「データ」でこの人をバックアップから戻して下さい。";
    return std::nullopt;
}

bool birthDateLeftEmpty(const TaxpayerRecord& record) {
    // An era box that is blank after half-width conversion, or 1/1/1, counts as left empty.
    return toHalfWidthAscii(record.birthEra).find_first_not_of(' ') == std::string::npos ||
           (record.birthYear == 1 && record.birthMonth == 1 && record.birthDay == 1);
}

std::optional<CalendarDate> registeredBirthDate(const TaxpayerRecord& record) {
    if (birthDateLeftEmpty(record))
        return std::nullopt;
    const auto birth = eraDate(record.birthEra, record.birthYear, record.birthMonth, record.birthDay);
    // A date after 31 December of kTaxYear counts as no date.
    if (!birth || *birth > CalendarDate{kTaxYear, 12, 31})
        return std::nullopt;
    return birth;
}

bool agedElderly(const TaxpayerRecord& record) {
    const auto birth = registeredBirthDate(record);
    return birth && ageAtYearEnd(*birth, kTaxYear) >= 65;
}

std::optional<std::string> elderlyAgeSentence(const TaxpayerRecord& record) {
    const auto birth = registeredBirthDate(record);
    // With no usable date the age is 0, so no sentence is made.
    const int age = birth ? ageAtYearEnd(*birth, kTaxYear) : 0;
    if (age < 65)
        return std::nullopt;
    return "生年月日 " + eraDateText(record.birthEra, record.birthYear, record.birthMonth, record.birthDay) +
           " から平成16年12月31日の年齢は " + std::to_string(age) + " 歳（65歳以上）";
}

bool countsAsElderly(const TaxpayerRecord& record) {
    // The condition "老年者" counts whatever the birth date.
    return record.condition == "老年者" || agedElderly(record);
}

std::string clientName(const DataStore& store, PersonCode code) {
    const TaxpayerRead read = readTaxpayerRecord(store, code);
    std::string who = "個人コード " + std::to_string(code);
    // The name is added only when the record is readable and not empty; a missing record gives the
    // bare code.
    if (read.readable() && !read.record.name.empty())
        who += "（" + read.record.name + "）";
    else if (read.check.state == StoredState::unreadable)
        who += "（登録を読めません）";
    return who;
}

std::string personListEntry(PersonCode code, std::string_view name) {
    // Codes under 100 get a leading "0": 7 gives "07 : ", 42 gives "042 : ".
    std::string entry = code < 100 ? "0" : "";
    entry += std::to_string(code);
    entry += " : ";
    entry += name;
    return entry;
}

std::vector<PersonCode> registeredCodes(const DataStore& store) {
    std::vector<PersonCode> codes;
    // Reads every file in the range on each call.
    for (int code = kFirstListedCode; code <= kLastListedCode; ++code)
        if (readTaxpayerRecord(store, static_cast<PersonCode>(code)).registered())
            codes.push_back(static_cast<PersonCode>(code));
    return codes;
}

std::vector<std::string> buildPersonList(const DataStore& store, PersonCode& currentCode,
                                         std::string& currentName) {
    std::vector<std::string> entries;
    for (int number = kFirstListedCode; number <= kLastListedCode; ++number) {
        const auto code = static_cast<PersonCode>(number);
        const TaxpayerRead read = readTaxpayerRecord(store, code);
        if (!read.registered())
            continue;
        // A registered but unreadable entry is listed as kDamagedRegistration and leaves
        // currentCode and currentName as they were.
        if (!read.readable()) {
            entries.push_back(personListEntry(code, kDamagedRegistration));
            continue;
        }
        // These end as the last readable entry, the highest such code; with none they stay
        // untouched.
        currentCode = read.record.personCode;
        currentName = read.record.name;
        entries.push_back(personListEntry(currentCode, currentName));
    }
    return entries;
}

} // namespace kakutei
