// Effects decoded ahead on a worker thread, read through their pak archive:
// the same effect as one decoded when it is first played, each given once,
// and nothing given for what the pak lacks or what does not decode.
#include "MountedFolderTest.h"

#include "tests/harness/ExternalTool.h"
#include "tests/support/PakPacker.h"

#include "norv/base/core/SmartPtr.h"
#include "norv/sound/AudioRTAC.h"
#include "norv/sound/SoundDecodeAhead.h"
#include "norv/vfs/PakMount.h"

#include <fstream>

namespace {

using Norv::AudioRTAC;
using Norv::AudioSource;
using Norv::SmartPtr;
using Norv::SoundDecodeAhead;

// Half a second of sound decodes in milliseconds; a loaded machine may keep
// the worker waiting much longer.
constexpr double kWorkerSeconds = 30.0;

class SoundDecodeAheadTest : public SoundTest::MountedFolderTest {
protected:
    void SetUp() override
    {
        MountedFolderTest::SetUp();
        Run("mkdir effects && sox -n -r 44100 -c 2 -b 16 effects/tone.wav synth 0.5 sine 440");
        std::ofstream(folder.path + "/effects/broken.wav") << "RIFF, but nothing a wave holds";
        ASSERT_TRUE(Pack(folder.path + "/effects", folder.path + "/effects.pak"));
        pak = Norv::MountPak((folder.path + "/effects.pak").c_str(), "", Norv::VfsMount::FallThrough);
        ASSERT_NE(pak, nullptr);
    }

    Norv::PakMount* pak = nullptr;
};

TEST_F(SoundDecodeAheadTest, GivesEachEffectOnceAsItsFirstPlayWouldDecodeIt)
{
    SoundDecodeAhead ahead(pak, {"tone.wav", "broken.wav", "absent.wav"});
    // Taking never waits for the worker: asked until it has decoded.
    AudioSource* taken = nullptr;
    ASSERT_TRUE(NorvTest::WaitUntil([&] { return (taken = ahead.Take("tone.wav")) != nullptr; }, kWorkerSeconds));
    SmartPtr<AudioSource> const decoded(taken);
    SmartPtr<AudioSource> const buffered(AudioSource::Load("tone.wav", true));
    ASSERT_NE(buffered, nullptr);
    AudioRTAC const played(buffered.Get());
    EXPECT_EQ(static_cast<AudioRTAC*>(decoded.Get())->GetData(), played.GetData());

    for (char const* entry : {"tone.wav", "broken.wav", "absent.wav", "never-asked.wav"})
        EXPECT_EQ(ahead.Take(entry), nullptr) << entry;
}

TEST_F(SoundDecodeAheadTest, EndsWithEffectsNeverTakenOrWithoutAPak)
{
    {
        SoundDecodeAhead untaken(pak, {"tone.wav", "tone.wav", "broken.wav"});
    }
    SoundDecodeAhead none(nullptr, {"tone.wav"});
    EXPECT_EQ(none.Take("tone.wav"), nullptr);
}

} // namespace
