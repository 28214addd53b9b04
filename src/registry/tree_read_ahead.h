#pragma once
// Reads and checks the files of a tree on a thread of its own, in the order they will be asked for, so that
// a backup or restore writes one taxpayer's files while the next taxpayer's are being read. Only a bounded
// number of files is held ahead, whatever the size of the tree.

#include "core/record_schema.h"
#include "registry/tree_change.h"

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kakutei {

class TreeReadAhead {
public:
    struct Wanted {
        std::string name;
        std::function<StoredCheck(std::string_view bytes)> check; // run on a file that was read whole
    };
    struct Read {
        SourceFile file;
        StoredCheck check; // for a file read whole: what its check found
    };

    // `reader` must outlive this; it is shared with the caller, who may still ask it for folder permissions.
    TreeReadAhead(TreeReader& reader, std::vector<Wanted> wanted);
    ~TreeReadAhead(); // stops reading and waits for the thread
    TreeReadAhead(const TreeReadAhead&) = delete;
    TreeReadAhead& operator=(const TreeReadAhead&) = delete;

    // The next file in the order given, once it has been read. Asking for more than was given is a fault.
    Read next();

private:
    void readAll();

    TreeReader& reader_;
    std::vector<Wanted> wanted_;
    std::vector<Read> read_;
    std::size_t done_ = 0;  // files read so far
    std::size_t taken_ = 0; // files handed out so far
    bool stopping_ = false;
    // Each side sleeps until the other has a batch for it, not a single file: waking a thread per file of a
    // tree costs more than reading the file.
    std::size_t readUntil_ = 0; // while the caller sleeps: the files it waits to see read
    std::size_t takeUntil_ = 0; // while the reading thread sleeps: the files it waits to see taken
    std::mutex mutex_;
    std::condition_variable readMore_; // the reading thread waits on it
    std::condition_variable readDone_; // the caller waits on it
    std::thread thread_;
};

} // namespace kakutei
