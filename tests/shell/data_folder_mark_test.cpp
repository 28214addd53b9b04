// The data folder as every title names it: short enough to read, never two folders looking alike.
#include "shell/data_folder_mark.h"

#include <gtest/gtest.h>

namespace kakutei {
namespace {

struct MarkCase {
    std::string_view root;
    std::string_view home;
    bool sample;
    std::string_view mark;
};

TEST(DataFolderMark, NamesTheFolderShortenedAndTheSampleAsSuch) {
    const MarkCase cases[] = {
        {"/home/yamada/所得税データ", "/home/yamada", false, "データ ~/所得税データ"},
        {"/home/yamada/所得税データ/", "/home/yamada", false, "データ ~/所得税データ"},
        {"/home/yamada", "/home/yamada", false, "データ ~"},
        // Only a whole folder name is the home folder.
        {"/home/yamada2/data", "/home/yamada", false, "データ /home/yamada2/data"},
        {"/srv/共有/事務所", "", false, "データ /srv/共有/事務所"},
        {"/", "/home/yamada", false, "データ /"},
        // A long path keeps its end, which tells one client's stick from another's.
        {"/media/yamada/USB/二〇〇四年分/事務所のデータ/顧客の申告書/平成十六年分/最終", "/home/yamada",
         false, "データ …ada/USB/二〇〇四年分/事務所のデータ/顧客の申告書/平成十六年分/最終"},
        {"/home/yamada/.local/share/kakutei-demo", "/home/yamada", true,
         "見本データ（~/.local/share/kakutei-demo）"},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.root);
        EXPECT_EQ(dataFolderMark(c.root, c.home, c.sample), c.mark);
    }
}

TEST(DataFolderMark, TheSampleBannerSaysWhereAndThatTheUsersDataIsApart) {
    EXPECT_EQ(sampleBanner("/home/u/.local/share/kakutei-demo", "/home/u"),
              "見本データで開いています（~/.local/share/kakutei-demo）。"
              "練習用のフォルダで、ここで入れたものはあなたのデータには入りません。");
}

} // namespace
} // namespace kakutei
