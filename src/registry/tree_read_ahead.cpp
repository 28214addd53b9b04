/*
 * A background thread reads each wanted file in order through the TreeReader, runs that file's
 * check when it was read whole, and stores the result at its index; next() hands the results out
 * in the same order. The reader never runs more than kFilesAhead files past what has been taken.
 * Either side that must wait names a target in takeUntil_ or readUntil_, zero meaning nobody
 * waits, and is woken only once it is reached.
 */
#include "registry/tree_read_ahead.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace kakutei {
namespace {

// Enough to keep the writing side busy, few enough that a tree of large files stays small in memory.
constexpr std::size_t kFilesAhead = 256;
// What a sleeping side waits for before it is woken.
constexpr std::size_t kBatch = 32;

} // namespace

TreeReadAhead::TreeReadAhead(TreeReader& reader, std::vector<Wanted> wanted)
    : reader_(reader), wanted_(std::move(wanted)), read_(wanted_.size()), thread_([this] { readAll(); }) {}

TreeReadAhead::~TreeReadAhead() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock, so neither wait can miss it.
        stopping_ = true;
    }
    readMore_.notify_one();
    thread_.join();
}

void TreeReadAhead::readAll() {
    for (std::size_t i = 0; i < wanted_.size(); ++i) {
        {
            std::unique_lock lock(mutex_);
            if (!stopping_ && i >= taken_ + kFilesAhead) {
                // Example: at i = 256 with nothing taken, takeUntil_ is 33, so the reader sleeps
                // until 33 files are taken and then has room for a whole batch.
                takeUntil_ = std::min(i + kBatch, wanted_.size()) - kFilesAhead + 1;
                readMore_.wait(lock, [&] { return stopping_ || taken_ >= takeUntil_; });
                takeUntil_ = 0;
            }
            if (stopping_)
                return;
        }
        // Read without the lock, so next() can hand out finished files meanwhile.
        Read read{reader_.read(wanted_[i].name), {}};
        if (read.file.state == SourceState::ok)
            read.check = wanted_[i].check(read.file.bytes);
        bool wake = false;
        {
            const std::lock_guard lock(mutex_);
            read_[i] = std::move(read);
            done_ = i + 1;
            wake = readUntil_ != 0 && done_ >= readUntil_;
        }
        if (wake)
            readDone_.notify_one();
    }
}

TreeReadAhead::Read TreeReadAhead::next() {
    std::unique_lock lock(mutex_);
    assert(taken_ < wanted_.size());
    if (taken_ >= done_) {
        // Waits for a batch, or for the end of the list, not just the one file.
        readUntil_ = std::min(taken_ + kBatch, wanted_.size());
        readDone_.wait(lock, [&] { return done_ >= readUntil_; });
        readUntil_ = 0;
    }
    Read read = std::move(read_[taken_++]);
    const bool wake = takeUntil_ != 0 && taken_ >= takeUntil_;
    lock.unlock();
    if (wake)
        readMore_.notify_one();
    return read;
}

} // namespace kakutei
