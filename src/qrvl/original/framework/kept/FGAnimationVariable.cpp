// Frame animations with a duration per frame.
#include "qrvl/original/framework/kept/FGAnimationVariable.h"

#include "qrvl/original/framework/FGEngine.h"

// Keeps a duration beside each frame and finds the current one by summing them. The total has to
// grow with every frame added, since it arms the timer.
void FGAnimationVariable::init(int frameTimeMs)
{
    FGAnimation::init(frameTimeMs);
    totalDuration = 0;
}

bool FGAnimationVariable::addFrame(FGImage* image, int durationMs)
{
    if (getNumFrames() >= kMaxFrames) {
        FGEngine::fatal("too namy frames added to anim.");
        return false;
    }
    frameDurations[getNumFrames()] = durationMs;
    totalDuration += durationMs;
    FGAnimation::addFrame(image);
    return true;
}

int FGAnimationVariable::getCurrentFrameIndex()
{
    if (getNumFrames() == 0)
        return -1;
    if (loopIsOver()) {
        timer.start(getDuration());
        return 0;
    }
    int const elapsed = timer.elapsedTime();
    int sum = 0;
    for (int i = 0; i < getNumFrames(); ++i) {
        // With durations 50, 100 and 30, an elapsed 60 passes the sum 50 and stops at 150: frame
        // 1.
        sum += frameDurations[i];
        if (sum > elapsed)
            return i;
    }
    return 0;
}
