/*
 * Shares the decoding of a container between a worker thread and its readers, with one state for
 * each block deciding who decodes it. Whoever marks a block Decoding under the mutex has its room
 * alone, decodes without the lock and publishes the result through Finish. The worker uses its own
 * container object, while a reader brings another, so the two do not disturb each other's file
 * position or decoder.
 */
#include "norv/vfs/BlockReadAhead.h"

#include <new>

namespace Norv {

BlockReadAhead::BlockReadAhead(char const* path, std::vector<bool> const& ahead)
{
    if (!container.OpenExisting(path))
        return;
    blockSize = container.GetBlockSize();
    int const count = container.GetBlockCount();
    // A damaged archive may claim a stream of up to 2 GiB: without the
    // room, there is no reading ahead.
    blocks.reset(new (std::nothrow) unsigned char[static_cast<size_t>(count) * static_cast<size_t>(blockSize)]);
    if (!blocks)
        return;
    states.assign(static_cast<size_t>(count), State::Waiting);
    for (size_t block = 0; block < ahead.size() && block < states.size(); ++block)
        if (!ahead[block])
            states[block] = State::OnRequest;
    // Started last, because Run uses the states and the room at once and neither is resized
    // afterwards.
    worker = std::thread(&BlockReadAhead::Run, this);
}

BlockReadAhead::~BlockReadAhead()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    // There is no thread to join when the constructor gave up early.
    if (worker.joinable())
        worker.join();
}

unsigned char const* BlockReadAhead::DecodedBlock(int block, CompressedFile& reader)
{
    if (block < 0 || block >= static_cast<int>(states.size()))
        return nullptr;
    {
        std::unique_lock<std::mutex> lock(mutex);
        State& state = states[static_cast<size_t>(block)];
        decoded.wait(lock, [&state] { return state != State::Decoding; });
        // Decoded is a final state, so the pointer stays good after the lock is released, until
        // this object is destroyed.
        if (state == State::Decoded)
            return Room(block);
        if (state == State::Broken)
            return nullptr;
        // The reader has gone past the worker: the worker follows it.
        if (state == State::Waiting)
            resumeAt = block + 1;
        state = State::Decoding;
    }
    bool const whole = reader.ReadBlock(block, Room(block)) == blockSize;
    Finish(block, whole);
    return whole ? Room(block) : nullptr;
}

void BlockReadAhead::Run()
{
    for (int block = ClaimNext(); block >= 0; block = ClaimNext())
        Finish(block, container.ReadBlock(block, Room(block)) == blockSize);
    // Its decoder's memory goes now; the rest goes with the read-ahead.
    container.Close();
}

int BlockReadAhead::ClaimNext()
{
    std::lock_guard<std::mutex> lock(mutex);
    int const count = static_cast<int>(states.size());
    for (int step = 0; !stopping && step < count; ++step) {
        // The remainder wraps the search: with 5 blocks and resumeAt 5, it looks at block 0 first.
        int const block = (resumeAt + step) % count;
        if (states[static_cast<size_t>(block)] == State::Waiting) {
            states[static_cast<size_t>(block)] = State::Decoding;
            resumeAt = block + 1;
            return block;
        }
    }
    return -1;
}

void BlockReadAhead::Finish(int block, bool whole)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        states[static_cast<size_t>(block)] = whole ? State::Decoded : State::Broken;
    }
    // Waiters for different blocks share this condition, so all are woken and each checks its own
    // state.
    decoded.notify_all();
}

} // namespace Norv
