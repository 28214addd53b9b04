/*
 * Drives a registration screen, the way a user would, against a real data store in a temporary
 * folder, through a fake user interface that records each dialogue and a fake host that records
 * what the screen reports or opens. Each test types the sample taxpayer 15 or a variation of it,
 * presses a button method such as registerTaxpayer or callUp, and then checks three things: the
 * stored file byte for byte, the exact sequence of dialogue calls, and what is left in the
 * screen's boxes and option groups. The fixture's SetUp puts the screen in the state the main menu
 * leaves it in, so every test starts from a cleared screen with Shōwa, male and the blue return
 * held.
 */
#include "registry/registration_screen.h"

#include "core/store_error.h"

#include "fake_screen_host.h"
#include "fake_user_interface.h"
#include "sample_taxpayer.h"
#include "temp_root.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <unistd.h>

namespace kakutei {
namespace {

using testing::FakeScreenHost;
using testing::FakeUserInterface;
using testing::sampleBytes;
using testing::sampleRecord;
using testing::TempRoot;
namespace reg = registration;

// Members are built in declaration order, so the store can take the temporary root's path and the
// screen can take references to the store, interface and host; reordering them would hand the
// screen objects that do not exist yet.
struct RegistrationFixture : ::testing::Test {
    TempRoot root;
    DataStore store{root.path()};
    FakeUserInterface ui;
    FakeScreenHost host;
    RegistrationScreen screen{store, ui, host};

    void SetUp() override {
        // ensureFolders reports success with a false value, so a failure here stops the test
        // before anything is typed.
        ASSERT_FALSE(store.ensureFolders(kYearCode));
        // As the main menu's "個人登録" opens it.
        screen.text100.text = "H16";
        screen.nenGO();
        screen.clear();
        screen.switchEra(reg::kShowa);
        screen.switchBlueReturn();
        screen.switchSex(reg::kMale);
    }
    // Types taxpayer 15 the way a user would, options included.
    void typeSample() {
        screen.text1.text = "15";
        screen.text5.text = "山田　太郎";
        screen.switchCondition(2); // 寡　夫
        screen.text17.text = "ﾔﾏﾀﾞ ﾀﾛｳ";
        // The comma and the circled digit in the address are kept on purpose; later tests check
        // that the stored record gives them back unchanged on call up.
        screen.text2.text = "東京都港区芝5-8,1";
        screen.text24.text = "芝ビル①";
        screen.copyAddress();
        screen.text6.text = "35";
        screen.text7.text = "4";
        screen.text14.text = "1";
        screen.selfAsHead();
        screen.companyOfficer();
        screen.text12.text = "03-1234-5678";
        screen.text15.text = "芝";
        screen.text18.text = "芝";
        screen.text19.text = "髙﨑銀行";
        screen.switchAccount(0);
        screen.text4.text = "1234567";
        screen.text13.text = "108";
        screen.text20.text = "0014";
    }
    // Reads the record file as raw bytes, so comparisons against sampleBytes catch any change in
    // encoding, line order or line endings.
    std::string stored(PersonCode code) {
        return root.readBytes("所得税/個人名/" + std::to_string(code) + ".txt");
    }
    bool exists(PersonCode code) {
        return std::filesystem::exists(root.path() + "/所得税/個人名/" + std::to_string(code) + ".txt");
    }
    // These are the values the clear button leaves, so the same check serves after a successful
    // registration, after a cancelled overwrite and after clear itself.
    bool cleared() const {
        return screen.text1.text.empty() && screen.text5.text.empty() && screen.text22.text == "該当なし" &&
               screen.blueReturnOption.on && !screen.whiteReturnOption.on && screen.blueReturnColours();
    }
};

TEST_F(RegistrationFixture, RegistersANewTaxpayerByteForByte) {
    typeSample();
    screen.registerTaxpayer();
    EXPECT_EQ(stored(15), sampleBytes());
    // A successful new registration asks nothing and only beeps.
    EXPECT_EQ(ui.dialogue(), (std::vector<std::string>{"beep"}));
    EXPECT_TRUE(cleared());
}

// A registration stored, by a new code or over an old one, is said beside the button and told to the lists
// of the registered; one that stored nothing says nothing of the kind.
TEST_F(RegistrationFixture, AStoredRegistrationIsSaidAndListedAtOnce) {
    typeSample();
    screen.registerTaxpayer();
    EXPECT_EQ(screen.registeredNote.text, "個人コード 15（山田　太郎）を登録しました。");
    EXPECT_EQ(host.registeredCodes, std::vector<PersonCode>{15});

    typeSample();
    screen.text5.text = "別の人";
    screen.registerTaxpayer(); // asked whether to overwrite, and answered Cancel
    EXPECT_EQ(screen.registeredNote.text, "");
    EXPECT_EQ(host.registeredCodes, std::vector<PersonCode>{15});

    typeSample();
    screen.text5.text = "別の人";
    // Each true in answers answers one question with OK; when answers is empty the question is
    // answered Cancel, as the second registration above shows.
    ui.answers = {true};
    screen.registerTaxpayer();
    EXPECT_EQ(screen.registeredNote.text, "個人コード 15（別の人）を登録しました。");
    EXPECT_EQ(host.registeredCodes, (std::vector<PersonCode>{15, 15}));

    // A code that cannot be read stores nothing, and the note left by the last successful
    // registration is emptied all the same.
    screen.text1.text = "abc";
    screen.registerTaxpayer();
    EXPECT_EQ(screen.registeredNote.text, "");
    EXPECT_EQ(host.registeredCodes.size(), 2u);
}

// FAT and exFAT sticks and some network shares have no hard links, which "create, never overwrite" used.
TEST_F(RegistrationFixture, RegistersOnAFileSystemWithoutHardLinks) {
    // Replaces the hard-link call for the lifetime of the test and restores the real link in the
    // destructor, so a failing assertion cannot leave the fake in place for later tests.
    struct NoLinks {
        NoLinks() {
            file_io_testing::linkFile = [](const char*, const char*) {
                errno = EPERM; // what FAT, exFAT and their FUSE drivers answer
                return -1;
            };
        }
        ~NoLinks() { file_io_testing::linkFile = ::link; }
    } noLinks;
    typeSample();
    screen.registerTaxpayer();
    EXPECT_EQ(ui.dialogue(), (std::vector<std::string>{"beep"}));
    EXPECT_EQ(stored(15), sampleBytes());
    EXPECT_TRUE(cleared());
    // The second registration still finds the first and asks before it overwrites.
    ui.calls.clear();
    typeSample();
    screen.text5.text = "別の人";
    screen.registerTaxpayer();
    EXPECT_EQ(ui.dialogue(), (std::vector<std::string>{"warn", "ask", "beep"}));
    EXPECT_EQ(ui.calls.at(0).title, "同じコード名があります");
    EXPECT_EQ(stored(15), sampleBytes());
    // Exactly one entry in the folder shows that the refused overwrite left no temporary file
    // beside the record.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root.path() + "/所得税/個人名"), {}), 1);
}

TEST_F(RegistrationFixture, ExistingCodeAsksAndCancelKeepsTheRecord) {
    typeSample();
    screen.registerTaxpayer();
    ui.calls.clear();
    typeSample();
    screen.text5.text = "別の人";
    screen.registerTaxpayer();
    EXPECT_EQ(ui.dialogue(), (std::vector<std::string>{"warn", "ask", "beep"}));
    EXPECT_EQ(ui.calls[0].title, "同じコード名があります");
    EXPECT_FALSE(ui.calls[0].body.empty());
    EXPECT_EQ(ui.calls[1].title, "書き換えますか");
    EXPECT_EQ(ui.calls[1].body, "");
    EXPECT_EQ(stored(15), sampleBytes());
    EXPECT_TRUE(cleared());
}

TEST_F(RegistrationFixture, ExistingCodeOkOverwrites) {
    typeSample();
    screen.registerTaxpayer();
    ui.calls.clear();
    typeSample();
    screen.text5.text = "別の人";
    ui.answers = {true};
    screen.registerTaxpayer();
    // The exact order is pinned, so an added or dropped beep on the overwrite path fails this
    // test.
    EXPECT_EQ(ui.dialogue(), (std::vector<std::string>{"warn", "ask", "beep", "beep", "beep"}));
    EXPECT_EQ(readTaxpayerRecord(store, 15).record.name, "別の人");
    EXPECT_TRUE(cleared());
}

// The message says what to type: an empty box is not a damaged file.
TEST_F(RegistrationFixture, UnreadableCodeWritesNothingAndKeepsTheScreen) {
    const std::pair<const char*, const char*> cases[] = {{"", "個人コードを入れて下さい。"},
                                                         {"　", "個人コードを入れて下さい。"},
                                                         {"abc", "「abc」は数字ではありません"},
                                                         {"32768", "個人コードが大きすぎます。"},
                                                         {"1.2.3", "「1.2.3」は数字ではありません"}};
    // For each case the sample is typed again first, so the only unreadable box is the code; the
    // screen must keep both the bad code and the name.
    for (const auto& [code, said] : cases) {
        ui.calls.clear();
        typeSample();
        screen.text1.text = code;
        screen.registerTaxpayer();
        ASSERT_EQ(ui.dialogue(), (std::vector<std::string>{"warn"})) << code;
        EXPECT_EQ(ui.calls[0].title, "個人の新規登録");
        EXPECT_NE(ui.calls[0].body.find(said), std::string::npos) << ui.calls[0].body;
        EXPECT_EQ(ui.calls[0].body.find("壊れています"), std::string::npos) << ui.calls[0].body;
        EXPECT_EQ(screen.text1.text, code);
        EXPECT_EQ(screen.text5.text, "山田　太郎");
    }
    // No case creates anything in the folder, not even a partial file.
    EXPECT_TRUE(std::filesystem::is_empty(root.path() + "/所得税/個人名"));
}

TEST_F(RegistrationFixture, CodesOutsideTheListedRangeAreStillRegistered) {
    // Only the code and the name are typed here, on top of the cleared screen; the full-width "１２"
    // is read as 12, and codes outside the listed range still get their own file.
    for (const char* code : {"2000", "１２", "0"}) {
        screen.text1.text = code;
        screen.text5.text = "x";
        screen.registerTaxpayer();
    }
    EXPECT_EQ(readTaxpayerRecord(store, 2000).record.personCode, 2000);
    EXPECT_EQ(readTaxpayerRecord(store, 12).record.personCode, 12);
    EXPECT_TRUE(exists(0));
}

TEST_F(RegistrationFixture, UnreadableBirthDatePartsStoreOne) {
    screen.text1.text = "5";
    screen.text6.text = "昭和";
    // The year box holds an era name rather than a number and the month box is empty, so both are
    // stored as 1, while the full-width day "１２" is read as 12.
    screen.text7.text = "";
    screen.text14.text = "１２";
    screen.registerTaxpayer();
    const TaxpayerRecord record = readTaxpayerRecord(store, 5).record;
    EXPECT_EQ(record.birthYear, 1);
    EXPECT_EQ(record.birthMonth, 1);
    EXPECT_EQ(record.birthDay, 12);
    screen.text1.text = "5";
    screen.callUp();
    // Call up shows the stored year 1, not the "昭和" that was typed.
    EXPECT_EQ(screen.text6.text, "1");
}

TEST_F(RegistrationFixture, UnstorableTextsWriteNothingAndNameTheField) {
    typeSample();
    screen.registerTaxpayer();
    struct Case {
        // A pointer to a member lets one loop put each bad text into a different box of the same
        // screen.
        Field RegistrationScreen::*field;
        const char* text;
        const char* caption;
    } cases[] = {
        {&RegistrationScreen::text5, "𠮷田", "氏名"},
        {&RegistrationScreen::text2, "港区\"芝\"", "住所"},
        {&RegistrationScreen::text11, "喫茶🍵", "屋号"},
    };
    for (const Case& c : cases) {
        ui.calls.clear();
        typeSample();
        // The sample is retyped and then one box is overwritten, so the warning can only come from
        // that box; the stored record 15 must stay the one registered above.
        screen.*c.field = Field{c.text};
        screen.registerTaxpayer();
        ASSERT_EQ(ui.dialogue(), (std::vector<std::string>{"warn"})) << c.text;
        EXPECT_NE(ui.calls[0].body.find(std::string("「") + c.caption + "」"), std::string::npos)
            << ui.calls[0].body;
        EXPECT_EQ((screen.*c.field).text, c.text);
        EXPECT_EQ(stored(15), sampleBytes());
    }
    // The last case leaves its unstorable shop name in the box, so a registration under the new
    // code 16 is refused as well and creates no file.
    screen.text1.text = "16";
    screen.registerTaxpayer();
    EXPECT_FALSE(exists(16));
}

// A two-line address pasted into the address box used to be written as two lines, which shifted every
// later value by one: the record had 39 lines and could no longer be called up.
TEST_F(RegistrationFixture, ControlCharactersAreRefusedAndTheRecordStaysCallable) {
    struct Case {
        Field RegistrationScreen::*field;
        const char* text;
        const char* caption;
        const char* named;
    } cases[] = {
        {&RegistrationScreen::text2, "東京都港区芝5-8-1\n芝ビル3F", "住所", "改行"},
        {&RegistrationScreen::text2, "東京都港区芝5-8-1\r\n芝ビル3F", "住所", "改行"},
        {&RegistrationScreen::text5, "山田\t太郎", "氏名", "タブ"},
        {&RegistrationScreen::text12, "03-1234-5678\x7f", "電話番号", "制御文字"},
    };
    // The cases run twice: first with no record 15, to show that nothing is created, and then with
    // one, to show that the refusal comes before any overwrite question.
    for (const bool existing : {false, true}) {
        if (existing) {
            typeSample();
            screen.registerTaxpayer();
            ASSERT_EQ(stored(15), sampleBytes());
        }
        for (const Case& c : cases) {
            ui.calls.clear();
            // Two OK answers are ready, so if the screen ever reached the overwrite question it
            // would overwrite; the dialogue must still be the warning alone.
            ui.answers = {true, true};
            typeSample();
            screen.*c.field = Field{c.text};
            screen.registerTaxpayer();
            ASSERT_EQ(ui.dialogue(), (std::vector<std::string>{"warn"})) << c.text;
            EXPECT_EQ(ui.calls.at(0).title, "保存できない文字があります");
            EXPECT_NE(ui.calls.at(0).body.find(std::string("「") + c.caption + "」"), std::string::npos)
                << ui.calls.at(0).body;
            EXPECT_NE(ui.calls.at(0).body.find(c.named), std::string::npos) << ui.calls.at(0).body;
            EXPECT_EQ((screen.*c.field).text, c.text); // nothing typed is lost
            EXPECT_EQ(exists(15), existing) << c.text;
        }
    }
    EXPECT_EQ(stored(15), sampleBytes());
    ui.calls.clear();
    screen.text1.text = "15";
    screen.callUp();
    EXPECT_EQ(ui.dialogue(), (std::vector<std::string>{"beep"}));
    // The stored address comes back with its comma, so the record still has the line layout that
    // call up expects.
    EXPECT_EQ(screen.text2.text, "東京都港区芝5-8,1");
}

TEST_F(RegistrationFixture, FoldersThatCannotBeMadeEndWithAMessage) {
    std::filesystem::remove_all(root.path() + "/所得税");
    // A plain file in place of the year folder makes folder creation fail; the screen warns and
    // keeps what was typed.
    root.writeBytes("所得税", "a file where the folder should be");
    typeSample();
    screen.registerTaxpayer();
    ASSERT_EQ(ui.dialogue(), (std::vector<std::string>{"warn"}));
    EXPECT_EQ(ui.calls[0].title, "個人の新規登録");
    EXPECT_EQ(screen.text5.text, "山田　太郎");
}

TEST_F(RegistrationFixture, ARecordThatCannotBeCreatedForAnotherReasonIsNotOfferedForOverwriting) {
    std::filesystem::create_directory(root.path() +
                                      "/所得税/個人名/15.txt"); // a folder in the record's place
    typeSample();
    // An OK answer is ready, but a folder in the record's place must give a plain warning, not the
    // question asked for an existing code.
    ui.answers = {true};
    screen.registerTaxpayer();
    ASSERT_EQ(ui.dialogue(), (std::vector<std::string>{"warn"}));
    EXPECT_EQ(ui.calls[0].title, "個人の新規登録");
    EXPECT_TRUE(std::filesystem::is_directory(root.path() + "/所得税/個人名/15.txt"));
}

TEST_F(RegistrationFixture, CallUpShowsTheRecordAndItsOptions) {
    typeSample();
    screen.registerTaxpayer();
    ui.calls.clear();
    screen.switchEra(0);
    screen.switchSex(1);
    screen.switchWhiteReturn();
    // Era, sex and return kind are set away from the stored values first, so the assertions below
    // prove that call up switched them back; the full-width code is read as 15 and stays as typed.
    screen.text1.text = "１５";
    screen.callUp();
    EXPECT_EQ(ui.dialogue(), (std::vector<std::string>{"beep"}));
    EXPECT_EQ(screen.text1.text, "１５"); // keeps the typed code
    EXPECT_EQ(screen.text5.text, "山田　太郎");
    EXPECT_EQ(screen.text24.text, "芝ビル①");
    EXPECT_EQ(screen.text6.text, "35");
    EXPECT_EQ(screen.text21.text, "普通預金");
    EXPECT_EQ(screen.text22.text, "寡夫");
    EXPECT_TRUE(screen.conditionOptions[2].on);
    EXPECT_TRUE(screen.eraOptions[reg::kShowa].on);
    EXPECT_FALSE(screen.eraOptions[0].on);
    EXPECT_TRUE(screen.sexOptions[reg::kMale].on);
    EXPECT_TRUE(screen.blueReturnOption.on);
    EXPECT_TRUE(screen.blueReturnColours());
}

TEST_F(RegistrationFixture, CallUpOfAMissingRecordClearsAndSays) {
    // A missing record, an empty code and an unreadable code all warn under the call-up title and
    // clear the screen. Registration instead keeps the screen when the code is bad.
    for (const char* code : {"77", "", "abc"}) {
        ui.calls.clear();
        typeSample();
        screen.text1.text = code;
        screen.callUp();
        ASSERT_EQ(ui.dialogue(), (std::vector<std::string>{"warn"})) << code;
        EXPECT_EQ(ui.calls[0].title, "登録呼出");
        EXPECT_TRUE(cleared());
    }
}

TEST_F(RegistrationFixture, FieldsThatMatchNoOptionLeaveTheirGroupAlone) {
    TaxpayerRecord record = sampleRecord();
    record.birthEra = "";
    record.sex = "?";
    record.returnKind = "";
    // Each of these values matches none of its options, to check that call up leaves each option
    // group as it found it.
    record.condition = "その他";
    ASSERT_FALSE(taxpayerRecordWriter(record).writeTo(store.path(names::taxpayerFile(15))));
    screen.clear(); // era and sex all off
    screen.switchWhiteReturn();
    screen.text1.text = "15";
    screen.callUp();
    for (const OptionButton& era : screen.eraOptions)
        EXPECT_FALSE(era.on);
    EXPECT_FALSE(screen.sexOptions[0].on || screen.sexOptions[1].on);
    EXPECT_TRUE(screen.whiteReturnOption.on);
    EXPECT_FALSE(screen.blueReturnColours());
    EXPECT_EQ(screen.text22.text, "その他");
    // The condition box shows the stored text, while the group stays at its no-condition entry.
    EXPECT_TRUE(screen.conditionOptions[reg::kNoConditionIndex].on);
}

TEST_F(RegistrationFixture, ConditionsWithAFullWidthSpaceAreStoredWithout) {
    screen.text1.text = "20";
    // The option caption has a full-width space, as the assertion below shows, but the box and the
    // stored record drop it; call up still finds option 1 from the text without the space.
    screen.switchCondition(1); // 寡　婦
    EXPECT_EQ(screen.text22.text, "寡婦");
    screen.registerTaxpayer();
    EXPECT_EQ(readTaxpayerRecord(store, 20).record.condition, "寡婦");
    screen.text1.text = "20";
    screen.callUp();
    EXPECT_TRUE(screen.conditionOptions[1].on);
    EXPECT_EQ(screen.conditionOptions[1].caption, "寡　婦");
}

TEST_F(RegistrationFixture, ClearKeepsTheHeldEraAndSex) {
    // Era and sex switched before clear stay held even though clear turns their options off, and
    // the next registration stores them.
    screen.switchEra(3); // 平成
    screen.switchSex(1); // 女
    screen.switchWhiteReturn();
    screen.clear();
    for (const OptionButton& option : screen.eraOptions)
        EXPECT_FALSE(option.on);
    EXPECT_TRUE(cleared());
    screen.text1.text = "30";
    screen.registerTaxpayer();
    const TaxpayerRecord record = readTaxpayerRecord(store, 30).record;
    EXPECT_EQ(record.birthEra, "平成");
    EXPECT_EQ(record.sex, "女");
    EXPECT_EQ(record.returnKind, "青色"); // クリア switched 青色申告 on
}

TEST_F(RegistrationFixture, HelperButtons) {
    screen.text5.text = "山田";
    screen.text2.text = "一行目";
    screen.text24.text = "二行目";
    screen.copyAddress();
    EXPECT_EQ(screen.text3.text, "一行目");
    screen.selfAsHead();
    EXPECT_EQ(screen.text8.text, "山田");
    EXPECT_EQ(screen.text9.text, "本人");
    screen.wifeAsRelation();
    EXPECT_EQ(screen.text8.text, "");
    EXPECT_EQ(screen.text9.text, "妻");
    screen.companyOfficer();
    EXPECT_EQ(screen.text10.text, "会社役員");
    screen.text6.text = screen.text7.text = screen.text14.text = "1";
    screen.clearBirthDate();
    EXPECT_EQ(screen.text6.text + screen.text7.text + screen.text14.text, "");
    screen.switchAccount(1);
    EXPECT_EQ(screen.text21.text, "当座預金");
    screen.text15.text = "手入力";
    screen.text2.text = "愛知県名古屋市";
    // An address the proposal cannot place leaves the typed tax office alone.
    screen.proposeTaxOffice();
    EXPECT_EQ(screen.text15.text, "手入力");
    screen.text2.text = "名古屋市熱田区";
    // An address that names a ward replaces the typed office with that ward's office.
    screen.proposeTaxOffice();
    EXPECT_EQ(screen.text15.text, "熱田");
    screen.openYearEndImport();
    EXPECT_EQ(host.calls, (decltype(host.calls){{"open", ScreenId::yearEndImport}}));
}

TEST_F(RegistrationFixture, ReturnKindColours) {
    screen.switchWhiteReturn();
    EXPECT_FALSE(screen.blueReturnColours());
    EXPECT_EQ(screen.heldReturnKind(), "白色");
    EXPECT_FALSE(screen.blueReturnOption.on);
    screen.switchBlueReturn();
    EXPECT_TRUE(screen.blueReturnColours());
    EXPECT_EQ(screen.heldReturnKind(), "青色");
}

TEST_F(RegistrationFixture, DataCallsUpTheMenusTaxpayer) {
    typeSample();
    screen.registerTaxpayer();
    screen.text25.text = "15";
    screen.data();
    EXPECT_EQ(screen.text1.text, "15");
    EXPECT_EQ(screen.text5.text, "山田　太郎");
    ui.calls.clear();
    screen.clear();
    screen.text25.text = "";
    // With no code from the menu, data does nothing: it shows no dialogue and calls up no record.
    screen.data();
    EXPECT_TRUE(ui.calls.empty());
    EXPECT_EQ(screen.text1.text, "");
}

} // namespace
} // namespace kakutei
