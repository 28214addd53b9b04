// What a save waits for before it says the figures are kept: the record's own bytes on the disk before it
// takes its name, then the folder entry that names it. A batch waits for one client's folder once.
#include "income/income_screen.h"
#include "shell/app.h"
#include "shell/main_menu.h"
#include "shell/office_batch.h"

#include "core/record_kinds.h"

#include "counted_flushes.h"
#include "screen_fixture.h"

#include <sys/stat.h>

namespace kakutei {
namespace {

struct SaveFlushes : testing::DataScreenFixture {
    App app{store, ui};

    SaveFlushes() { // taxpayer 7 is registered by the fixture
        testing::writeRecordFields(store, 7, 1, 0, 20, {{1, "5000000"}, {20, "5000000"}});
        app.start();
        app.mainMenu().text3.text = "7";
        app.mainMenu().callUp();
    }
};

TEST_F(SaveFlushes, OneScreensSaveWaitsForItsRecordAndItsFolder) {
    testing::CountedFlushes counted;
    app.screen(ScreenId::income)->calculate();
    EXPECT_EQ(counted.files, 1);
    EXPECT_EQ(counted.folders, 1);
}

// Five records, each on the disk before its rename, and their folder once: not a wait per file and folder.
TEST_F(SaveFlushes, RecalculatingAClientWaitsForEachRecordAndOnceForTheirFolder) {
    testing::CountedFlushes counted;
    ASSERT_FALSE(recalculateReturn(app, 7));
    EXPECT_EQ(counted.files, 5);
    EXPECT_EQ(counted.folders, 1);
}

// Opening 税額の計算 recalculates and saves; when no figure changed the file is left as it stands, so the
// roster's 最終計算 (the file's time) moves only when a figure does.
TEST_F(SaveFlushes, ASaveOfWhatTheFileHoldsWritesAndWaitsForNothing) {
    ASSERT_FALSE(recalculateReturn(app, 7));
    const std::string taxFile = store.path(*names::screenFile(7, 5, kYearCode));
    const auto inode = [&taxFile] {
        struct stat info {};
        return ::stat(taxFile.c_str(), &info) == 0 ? info.st_ino : 0;
    };
    const auto before = inode();
    ASSERT_NE(before, 0u);
    {
        testing::CountedFlushes counted;
        app.mainMenu().taxComputation();
        ASSERT_FALSE(recalculateReturn(app, 7));
        EXPECT_EQ(counted.files, 0);
        EXPECT_EQ(counted.folders, 0); // nothing was written, so there is nothing to wait for
    }
    EXPECT_EQ(inode(), before);

    auto* income = app.screenAs<IncomeScreen>(ScreenId::income);
    app.mainMenu().income();
    income->income[0].text = "6,000,000";
    income->calculate();
    app.mainMenu().taxComputation();
    EXPECT_NE(inode(), before);
}

} // namespace
} // namespace kakutei
