// Decodes sound effects ahead of their first play on a worker thread, so
// that playing one never decodes it on the main thread. The effects are
// read through their pak archive, which serialises its reads, and encoded
// as the mixer holds effects in memory.
#pragma once

#include "norv/base/core/SmartPtr.h"
#include "norv/sound/AudioSource.h"
#include "norv/vfs/PakMount.h"

#include <atomic>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace Norv {

class SoundDecodeAhead {
public:
    // Starts decoding the pak's entries, in order; names the pak does not
    // hold are left out. A null pak decodes nothing.
    SoundDecodeAhead(PakMount* pak, std::vector<std::string> const& entries);
    // Stops after the effect being decoded and waits for the worker.
    ~SoundDecodeAhead();
    SoundDecodeAhead(SoundDecodeAhead const&) = delete;
    SoundDecodeAhead& operator=(SoundDecodeAhead const&) = delete;

    // The effect decoded from the entry (a new source, reference count 0);
    // null when the entry is not among those decoded here, is not decoded
    // yet (this never waits for the worker) or did not decode. Each is
    // given once.
    AudioSource* Take(std::string const& entry);

private:
    struct Job {
        File* file;
        std::promise<AudioSource*> decoded;
    };
    void Run(std::vector<Job> jobs);

    // Kept alive while the worker reads them, whatever unmounts the pak
    // meanwhile; made and let go on this thread only, as reference counts
    // are not shared between threads.
    SmartPtr<PakMount> pak;
    std::vector<SmartPtr<File>> files;
    std::map<std::string, std::future<AudioSource*>> results;
    std::atomic<bool> stopping{false};
    std::thread worker;
};

} // namespace Norv
