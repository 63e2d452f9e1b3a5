// The worker that decodes sound effects before they are first played.
#include "norv/sound/SoundDecodeAhead.h"

#include "norv/sound/AudioBuffer.h"
#include "norv/sound/AudioRTAC.h"
#include "norv/sound/AudioWave.h"

#include <chrono>

namespace Norv {

namespace {

// The effect as the mixer holds it: the whole wave read into memory, then
// encoded. The caller keeps its own reference to the file.
AudioSource* DecodeAhead(File* file)
{
    AudioWave* wave = AudioWave::Create(file);
    if (!wave)
        return nullptr;
    SmartPtr<AudioSource> const samples(AudioBuffer::Create(wave));
    return new AudioRTAC(samples.Get());
}

} // namespace

SoundDecodeAhead::SoundDecodeAhead(PakMount* mount, std::vector<std::string> const& entries)
    : pak(mount)
{
    if (!pak)
        return;
    std::vector<Job> jobs;
    for (std::string const& entry : entries) {
        if (results.count(entry))
            continue;
        // Opened here: the mount's directory is not the worker's to read.
        SmartPtr<File> const file(pak->OpenFile(entry.c_str()));
        if (!file)
            continue;
        files.push_back(file);
        jobs.push_back(Job{file.Get(), {}});
        results[entry] = jobs.back().decoded.get_future();
    }
    if (!jobs.empty())
        worker = std::thread(&SoundDecodeAhead::Run, this, std::move(jobs));
}

SoundDecodeAhead::~SoundDecodeAhead()
{
    stopping = true;
    if (worker.joinable())
        worker.join();
    // What was decoded and never played.
    for (auto& result : results)
        SmartPtr<AudioSource> const unused(result.second.get());
}

void SoundDecodeAhead::Run(std::vector<Job> jobs)
{
    for (Job& job : jobs) {
        job.decoded.set_value(stopping ? nullptr : DecodeAhead(job.file));
    }
}

AudioSource* SoundDecodeAhead::Take(std::string const& entry)
{
    auto const found = results.find(entry);
    // One still waiting its turn is no use: the caller decodes it sooner
    // itself, and the worker's is freed at the end.
    if (found == results.end() || found->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return nullptr;
    AudioSource* decoded = found->second.get();
    results.erase(found);
    return decoded;
}

} // namespace Norv
