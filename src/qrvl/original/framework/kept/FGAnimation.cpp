// Frame animations.
#include "qrvl/original/framework/kept/FGAnimation.h"

#include "qrvl/original/framework/FGResLoader.h"
#include "qrvl/original/framework/PresentationHooks.h"

#include <algorithm>

// Plays a list of image pointers against one timer, looping or once. Starting a cycle arms the
// timer with the whole duration, and the frame shown follows from the time elapsed since. Frames
// therefore have to be added before playOnce or restart, which read the duration at that moment.
void FGAnimation::init(int frameTimeMs)
{
    frameTime = frameTimeMs;
    playingOnce = false;
    timer.start(0);
    frames.clear();
}

void FGAnimation::init(FGAnimation const& other)
{
    frameTime = other.frameTime;
    frames.clear();
    // Only the pointers are copied, so both animations show the same images.
    for (int i = 0; i < other.getNumFrames(); ++i)
        frames.addPointer(other.frames.getPointer(i));
    playingOnce = false;
    timer.start(0);
}

void FGAnimation::addFrameSet(FGResLoader& loader, char const* prefix, char const* suffix, int count,
                              bool padToTwoDigits, bool zeroBased)
{
    for (int i = 0; i < count; ++i)
        addFrame(loader.getImageFromSet(prefix, suffix, i, padToTwoDigits, zeroBased));
}

FGImage* FGAnimation::getFrame(int index) const
{
    return static_cast<FGImage*>(frames.getPointer(index));
}

void FGAnimation::playOnce()
{
    timer.start(getDuration());
    playingOnce = true;
}

void FGAnimation::restart()
{
    timer.start(getDuration());
    playingOnce = false;
}

bool FGAnimation::loopIsOver() const
{
    return !playingOnce && !timer.isPaused() && !PresentationHooks::Get().IsSkipping() && timer.isOver();
}

int FGAnimation::getCurrentFrameIndex()
{
    if (getNumFrames() == 0)
        return -1;
    if (loopIsOver()) {
        // The cycles that passed since are skipped in one step, in phase.
        int const overshoot = -timer.remainingTime();
        timer.start(getDuration());
        // Four frames of 100 ms asked for at 950 ms: overshoot 550, of which 150 remain, giving
        // frame 1.
        timer.advance(overshoot % std::max(getDuration(), 1));
    }
    int const index = frameTime > 0 ? timer.elapsedTime() / frameTime : 0;
    // The clamp holds an animation played once on its last frame.
    return std::clamp(index, 0, getNumFrames() - 1);
}
