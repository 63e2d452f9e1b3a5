// A container's blocks decoded in stream order on a worker thread, for a
// reader that will soon want most of them: a load reads the next file while
// the blocks after it are being decoded. A block the reader asks for before
// the worker reaches it is decoded by the reader into the same room, and the
// worker goes on after it; either way no block is decoded twice.
#pragma once

#include "norv/vfs/CompressedFile.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Norv {

class BlockReadAhead {
public:
    // Opens a reader of its own on the container at `path` and starts the
    // worker on the blocks `ahead` marks (all of them when it is empty); the
    // others are decoded only when a reader asks for them. IsRunning is false
    // when the container cannot be opened or there is no room for its
    // decoded blocks.
    explicit BlockReadAhead(char const* path, std::vector<bool> const& ahead = {});
    // Stops the worker at its current block and frees every decoded block.
    ~BlockReadAhead();
    BlockReadAhead(BlockReadAhead const&) = delete;
    BlockReadAhead& operator=(BlockReadAhead const&) = delete;

    bool IsRunning() const { return worker.joinable(); }

    // The whole decoded block: waits while another thread decodes it, and
    // has `reader` decode it when nobody has yet. Null when it does not
    // decode whole, for the reader to find where it breaks.
    unsigned char const* DecodedBlock(int block, CompressedFile& reader);

private:
    enum class State : unsigned char { Waiting, OnRequest, Decoding, Decoded, Broken };

    void Run();
    // The first block still waiting from where the worker resumes, round
    // to the start, marked as being decoded; -1 when none is left or the
    // worker is to stop.
    int ClaimNext();
    void Finish(int block, bool whole);
    unsigned char* Room(int block) { return blocks.get() + static_cast<size_t>(block) * blockSize; }

    CompressedFile container;
    int blockSize = 0;
    // Every block's room, taken in one piece so that its pages go back to
    // the system with it; a page is touched only when its block is decoded.
    std::unique_ptr<unsigned char[]> blocks;
    std::vector<State> states;
    // Where the worker looks next: after its last block, or after the last
    // block a reader decoded ahead of it.
    int resumeAt = 0;
    bool stopping = false;
    std::mutex mutex;
    std::condition_variable decoded;
    std::thread worker;
};

} // namespace Norv
