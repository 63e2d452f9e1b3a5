// The audio source base and loading by file name.
#include "norv/sound/AudioSource.h"

#include "norv/base/core/SmartPtr.h"
#include "norv/sound/AudioBuffer.h"
#include "norv/sound/AudioOgg.h"
#include "norv/sound/AudioWave.h"
#include "norv/sound/AudioXM.h"
#include "norv/vfs/Vfs.h"

#include <algorithm>

namespace Norv {

namespace {

// The comparison is case-sensitive, and checking the length first keeps the subtraction from
// wrapping on names shorter than the suffix.
bool EndsWith(NarrowString const& name, char const* suffix)
{
    size_t length = std::char_traits<char>::length(suffix);
    return name.size() >= length && name.compare(name.size() - length, length, suffix) == 0;
}

AudioSource* DecodeNamed(NarrowString const& name)
{
    if (EndsWith(name, ".wav"))
        return AudioWave::Create(name);
    if (EndsWith(name, ".ogg"))
        return AudioOgg::Create(name);
    if (EndsWith(name, ".xm"))
        return AudioXM::Create(name);
    return nullptr;
}

} // namespace

// Null when the suffix is unknown or decoding fails, buffered or not. When buffered,
// AudioBuffer::Create takes the streaming source over and the caller gets only the memory copy.
AudioSource* AudioSource::Load(NarrowString const& name, bool buffered)
{
    AudioSource* source = DecodeNamed(name);
    if (!source || !buffered)
        return source;
    return AudioBuffer::Create(source);
}

AudioSource* AudioSource::LoadCached(NarrowString const& name)
{
    if (!EndsWith(name, ".ogg"))
        return nullptr;
    return AudioOgg::Create(CacheFile(name.c_str()));
}

// Limits a position to Size() and rounds it down to a frame start, so channels never swap. In
// stereo with Size() 1000, 7 becomes 4 and 1003 becomes 1000.
unsigned int AudioSource::ClampPosition(unsigned int bytes)
{
    unsigned int clamped = std::min(bytes, Size());
    unsigned int frame = format.FrameBytes();
    // A format with 0 channels has no frame size to divide by.
    return frame ? clamped - clamped % frame : clamped;
}

} // namespace Norv
