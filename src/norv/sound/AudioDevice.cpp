// Choice of the output device.
#include "norv/sound/AudioDevice.h"

#include "norv/base/core/LogLine.h"
#include "norv/sound/SilentAudioDevice.h"
#include "norv/sound/sdl/SdlAudioDevice.h"

namespace Norv {

// The caller never gets null: IsOpen is asked straight after construction, and a device that
// failed is deleted here before a silent one with the same format and parameters replaces it.
AudioDevice* AudioDevice::Open(AudioFormat const& format, MixerParams const& params)
{
    SdlAudioDevice* device = new SdlAudioDevice(format, params);
    if (device->IsOpen())
        return device;
    delete device;
    Norv::LogLine("sound", "no audio device for %u channels at %u Hz, playing silently", format.channels, format.rate);
    return new SilentAudioDevice(format, params);
}

} // namespace Norv
