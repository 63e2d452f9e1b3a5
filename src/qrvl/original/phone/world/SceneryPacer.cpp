// When the scenery steps.
#include "qrvl/original/phone/world/SceneryPacer.h"

int SceneryPacer::Advance(int frameMs, bool othersMoved)
{
    gathered += frameMs;
    if (!othersMoved && gathered < kQuietStepMs)
        return 0;
    int const step = gathered;
    gathered = 0;
    return step;
}
