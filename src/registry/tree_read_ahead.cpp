#include "registry/tree_read_ahead.h"

#include <cassert>
#include <utility>

namespace kakutei {
namespace {

// Enough to keep the writing side busy, few enough that a tree of large files stays small in memory.
constexpr std::size_t kFilesAhead = 256;

} // namespace

TreeReadAhead::TreeReadAhead(TreeReader& reader, std::vector<Wanted> wanted)
    : reader_(reader), wanted_(std::move(wanted)), read_(wanted_.size()), thread_([this] { readAll(); }) {}

TreeReadAhead::~TreeReadAhead() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void TreeReadAhead::readAll() {
    for (std::size_t i = 0; i < wanted_.size(); ++i) {
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return stopping_ || i < taken_ + kFilesAhead; });
            if (stopping_)
                return;
        }
        Read read{reader_.read(wanted_[i].name), {}};
        if (read.file.state == SourceState::ok)
            read.check = wanted_[i].check(read.file.bytes);
        {
            const std::lock_guard lock(mutex_);
            read_[i] = std::move(read);
            done_ = i + 1;
        }
        changed_.notify_all();
    }
}

TreeReadAhead::Read TreeReadAhead::next() {
    std::unique_lock lock(mutex_);
    assert(taken_ < wanted_.size());
    changed_.wait(lock, [&] { return taken_ < done_; });
    Read read = std::move(read_[taken_++]);
    lock.unlock();
    changed_.notify_all();
    return read;
}

} // namespace kakutei
