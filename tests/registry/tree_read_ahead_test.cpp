// Reading a tree ahead on a thread of its own: every file comes back in the order asked for, checked, however
// far the list runs past what is held ahead, and leaving early never waits for the rest to be read.
#include "registry/tree_read_ahead.h"

#include "core/path_text.h"

#include "temp_root.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace kakutei {
namespace {

using testing::TempRoot;

StoredCheck checkFound(std::string_view bytes) {
    StoredCheck check;
    check.state = bytes == "damaged" ? StoredState::unreadable : StoredState::readable;
    return check;
}

struct Expected {
    SourceState state;
    std::string bytes;
    StoredState check;
};

TEST(TreeReadAhead, HandsOutEveryFileInOrderWithItsCheckFarPastWhatItHoldsAhead) {
    TempRoot root;
    constexpr int kFiles = 1000; // several times what is held ahead
    std::vector<TreeReadAhead::Wanted> wanted;
    std::vector<Expected> expected;
    std::atomic<int> checked = 0;
    const auto counted = [&checked](std::string_view bytes) {
        ++checked;
        return checkFound(bytes);
    };
    for (int i = 0; i < kFiles; ++i) {
        const std::string name = "個人名/" + std::to_string(i) + ".txt";
        wanted.push_back({name, counted});
        switch (i % 4) {
        case 0:
            root.writeBytes("所得税/" + name, "file " + std::to_string(i));
            expected.push_back({SourceState::ok, "file " + std::to_string(i), StoredState::readable});
            break;
        case 1:
            root.writeBytes("所得税/" + name, "damaged");
            expected.push_back({SourceState::ok, "damaged", StoredState::unreadable});
            break;
        case 2: // never written: missing, and nothing to check
            expected.push_back({SourceState::missing, "", StoredState::missing});
            break;
        default:
            std::filesystem::create_directories(fsPath(root.path() + "/所得税/" + name));
            expected.push_back({SourceState::notRegular, "", StoredState::missing});
            break;
        }
    }
    TreeReader reader(root.path());
    ASSERT_FALSE(reader.error());
    TreeReadAhead reading(reader, std::move(wanted));
    for (int i = 0; i < kFiles; ++i) {
        const TreeReadAhead::Read read = reading.next();
        SCOPED_TRACE(i);
        EXPECT_EQ(read.file.where, "個人名/" + std::to_string(i) + ".txt");
        EXPECT_EQ(read.file.state, expected[i].state);
        EXPECT_EQ(read.file.bytes, expected[i].bytes);
        EXPECT_EQ(read.check.state, expected[i].check);
        // The reader stays usable beside the thread that reads ahead (as a backup asks it for its folders).
        (void)reader.folderPermissions("個人名");
    }
    EXPECT_EQ(checked, kFiles / 2);
}

TEST(TreeReadAhead, LeavingEarlyDoesNotWaitForTheRest) {
    TempRoot root;
    std::vector<TreeReadAhead::Wanted> wanted;
    for (int i = 0; i < 5000; ++i) {
        const std::string name = "個人名/" + std::to_string(i % 10) + ".txt";
        root.writeBytes("所得税/" + name, "x");
        wanted.push_back({name, checkFound});
    }
    TreeReader reader(root.path());
    for (int taken : {0, 1, 300}) {
        SCOPED_TRACE(taken);
        std::atomic<int> checked = 0;
        std::vector<TreeReadAhead::Wanted> counted = wanted;
        for (auto& one : counted)
            one.check = [&checked](std::string_view bytes) {
                ++checked;
                return checkFound(bytes);
            };
        {
            TreeReadAhead reading(reader, std::move(counted));
            for (int i = 0; i < taken; ++i)
                EXPECT_EQ(reading.next().file.bytes, "x");
            // Time enough to read the whole list several times over: it must still hold only so much ahead.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            EXPECT_LE(checked, taken + 256);
        }
        EXPECT_LE(checked, taken + 256);
    }
}

} // namespace
} // namespace kakutei
