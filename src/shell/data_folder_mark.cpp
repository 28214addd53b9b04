/*
 * Builds the folder text shown in titles and in the main menu's sample banner, shortening the home
 * folder to "~" and cutting long paths from the front.
 */
#include "shell/data_folder_mark.h"

#include "core/utf8.h"

namespace kakutei {
namespace {

std::string shownFolder(std::string_view root, std::string_view home) {
    std::string shown(root);
    // Trailing slashes are dropped, but a lone "/" stays.
    while (shown.size() > 1 && shown.back() == '/')
        shown.pop_back();
    // Only a whole folder name matches: with home "/home/a", "/home/a/税" becomes "~/税", but
    // "/home/ab" stays as it is.
    if (!home.empty() && home != "/" &&
        (shown == home || (shown.starts_with(home) && shown[home.size()] == '/')))
        shown = "~" + shown.substr(home.size());
    // The result keeps 40 characters: "…" plus the last 39.
    if (characterCount(shown) > kLongestShownFolder)
        shown = "…" + lastCharacters(shown, kLongestShownFolder - 1);
    return shown;
}

} // namespace

std::string dataFolderMark(std::string_view root, std::string_view home, bool sample) {
    if (sample)
        return std::string(kSampleDataMark) + "（" + shownFolder(root, home) + "）";
    return "データ " + shownFolder(root, home);
}

std::string sampleBanner(std::string_view root, std::string_view home) {
    return "見本データで開いています（" + shownFolder(root, home) +
           "）。練習用のフォルダで、ここで入れたものはあなたのデータには入りません。";
}

} // namespace kakutei
