// The decision between drawing a frame and only comparing it.
#include "norv/graphics/FrameGate.h"

namespace Norv {

bool FrameGate::StartFrame()
{
    checkOnly = still;
    covered = false;
    frameOutside = Outside();
    return checkOnly;
}

bool FrameGate::OutsidePicture(std::uint64_t picture)
{
    frameOutside = Outside{true, picture};
    if (checkOnly && frameOutside != presentedOutside)
        checkOnly = false;
    return !checkOnly;
}

bool FrameGate::CoverOutside()
{
    covered = still;
    return covered;
}

bool FrameGate::FrameDone(std::uint64_t fingerprint)
{
    if (checkOnly) {
        // A frame that would look different was not drawn: the caller
        // draws it again at once.
        if (fingerprint != presented || frameOutside != presentedOutside)
            still = false;
        stillFrames = still ? stillFrames + 1 : 0;
        return false;
    }
    stillFrames = 0;
    if (covered && fingerprint != presented) {
        // The picture beneath was cut for the 2D on screen, not this one.
        still = false;
        return false;
    }
    // The outside picture is compared apart: a new one alone leaves the 2D
    // still, and the next frame is only compared again.
    still = havePresented && fingerprint == presented;
    presented = fingerprint;
    presentedOutside = frameOutside;
    havePresented = true;
    return true;
}

} // namespace Norv
