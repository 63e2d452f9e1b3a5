// The main loop's frames' own cost.
#include "norv/application/FrameCost.h"

namespace Norv {

namespace {

// Keeps the current frame's start and waits in file-wide state, so calls run Started, Waited,
// Ended; LastMs answers from the last frame ended.
double s_started = 0.0;
double s_waited = 0.0;
bool s_running = false;
double s_lastMs = -1.0;

} // namespace

void FrameCost::Started(double now)
{
    s_started = now;
    s_waited = 0.0;
    s_running = true;
}

void FrameCost::Waited(double seconds)
{
    if (s_running)
        s_waited += seconds;
}

void FrameCost::Ended(double now)
{
    if (!s_running)
        return;
    // Started at 10.000, ended at 10.016 with 0.010 waited: 6 ms.
    s_lastMs = (now - s_started - s_waited) * 1000.0;
    s_running = false;
}

double FrameCost::LastMs()
{
    return s_lastMs;
}

} // namespace Norv
