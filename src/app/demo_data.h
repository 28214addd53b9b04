#pragma once
// The sample data `kakutei --demo` opens: three fictional taxpayers with complete returns (a salary earner
// with a refund, a pensioner, a blue-return shop owner), written and computed by the program itself.

#include <optional>
#include <string>

namespace kakutei {

// Fills an empty root with the sample taxpayers and computes their returns; false when it could not.
bool createDemoData(const std::string& root);

// The demonstration's own folder beside the user's data ($XDG_DATA_HOME/kakutei-demo, or
// ~/.local/share/kakutei-demo): kept between runs, so that what a newcomer types there survives a reboot.
std::string demoFolderPath();

struct DemoFolder {
    std::string path;
    bool madeNow = false; // the sample data was written this time; else it is what the last run left
};
// Makes `folder` (private to the user) and the sample data in it where it holds no data yet; nothing when
// either cannot be made.
std::optional<DemoFolder> openDemoFolder(const std::string& folder = demoFolderPath());

} // namespace kakutei
