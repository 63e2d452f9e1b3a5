// A surface that shows a sequence of frames by its own clock.
#include "norv/graphics/AnimatedSurface.h"

#include "norv/base/core/LogLine.h"

#include <algorithm>

namespace Norv {

namespace {

// Frame times reach scripts in 16.16 fixed point.
constexpr float kFixedPointOne = 65536.0f;

} // namespace

// The list must satisfy IsValidFrameList, as the first frame is shown at once without a check.
// Without a script name the surface plays by its frame times.
AnimatedSurface::AnimatedSurface(std::vector<Frame> const& frameList, bool loops, char const* scriptName)
    : frames(frameList), loop(loops)
{
    ShowFrame(0);
    flags = 0;
    alpha = 255;
    if (!scriptName)
        return;
    script = new Lua(0, nullptr);
    script->RegisterGlobalPointer("this", this);
    // The functions are registered before the script loads, so that its top-level code can already
    // call them.
    script->RegisterFunction("FrameNum", &l_FrameNum);
    script->RegisterFunction("SetFrame", &l_SetFrame);
    script->RegisterFunction("NumFrames", &l_NumFrames);
    script->RegisterFunction("FrameTime", &l_FrameTime);
    script->RegisterFunction("SetAlpha", &l_SetAlpha);
    script->Load(scriptName);
    lua_settop(script->GetState(), 0);
}

// The copy gets no script: it starts at frame 0 and plays by the frame times, even if the original
// is scripted.
AnimatedSurface::AnimatedSurface(AnimatedSurface const& other) : AnimatedSurface(other.frames, other.loop) {}

bool AnimatedSurface::IsValidFrameList(std::vector<Frame> const& frames)
{
    return !frames.empty() &&
           std::all_of(frames.begin(), frames.end(), [](Frame const& frame) { return frame.surface && frame.surface->GetPixelData(); });
}

// Does not check the index; SetFrame does so for its callers. Showing the current frame again
// restarts its time.
void AnimatedSurface::ShowFrame(unsigned int index)
{
    currentFrame = index;
    Surface const& frame = *frames[index].surface;
    PixelData* store = frame.GetPixelData();
    clipRect = RectT<int>(0, 0, store->GetWidth(), store->GetHeight());
    if (store->GetKeyColor().alpha == 0)
        flags |= ColorKeyed;
    pixelData = store;
    clipRect = RectT<int>(0, 0, frame.GetWidth(), frame.GetHeight());
    timeLeft = frames[index].time;
}

void AnimatedSurface::SetFrame(unsigned int index)
{
    if (index < frames.size())
        ShowFrame(index);
}

// False only on the last frame of a list that does not loop, which then stays on show.
bool AnimatedSurface::NextFrame()
{
    if (currentFrame + 1 < frames.size()) {
        SetFrame(currentFrame + 1);
        return true;
    }
    if (loop) {
        SetFrame(0);
        return true;
    }
    return false;
}

// False means the animation has ended. With a script the frame times are not counted down here,
// and the script changes frames through SetFrame. Without one, a call moves on by one frame at
// most, however long the tick.
bool AnimatedSurface::Update(NorvFloat const& seconds)
{
    if (script) {
        script->PushNumber(seconds);
        char const* error = script->Call("Update", 1, 1);
        if (error)
            Norv::LogLine("Animation script", "%s", error);
        // Only a successful call that answers 1 goes on; an error, nil or 0 ends the animation.
        bool const goesOn = !error && script->IsNumber(-1) && lua_tonumber(script->GetState(), -1) == 1;
        // One value is on the stack either way, the result or the error message, so a single pop
        // balances it.
        script->Pop(1);
        return goesOn;
    }
    // What runs past a frame's end is dropped: the next frame starts whole.
    timeLeft -= static_cast<float>(seconds);
    return timeLeft < 0 ? NextFrame() : true;
}

void AnimatedSurface::SetState(int state)
{
    if (!script)
        return;
    script->PushNumber(state);
    // The call asks for no result, so there is something to pop only after an error.
    if (char const* error = script->Call("SetState", 1, 0)) {
        Norv::LogLine("Animation script", "%s", error);
        script->Pop(1);
    }
}

// The callbacks are static and find their surface through the global that the constructor
// registered. The pop leaves the stack with just the script's arguments, which are read by
// position.
AnimatedSurface& AnimatedSurface::Caller(Lua& lua)
{
    auto* surface = static_cast<AnimatedSurface*>(lua.GetGlobalPointer("this"));
    lua.Pop(1);
    return *surface;
}

bool AnimatedSurface::FrameArgument(Lua& lua, unsigned int& index) const
{
    double const number = lua.CheckNumber(1);
    // The range is tested on the double, before a conversion that would be undefined for values
    // that do not fit. The negated form also refuses NaN. Fractions are cut: with three frames 2.9
    // selects frame 2, while 3 is refused.
    if (!(number >= 0 && number < static_cast<double>(frames.size())))
        return false;
    index = static_cast<unsigned int>(number);
    return true;
}

int AnimatedSurface::l_FrameNum(lua_State* state)
{
    Lua lua(state);
    // Frames count from 0 for scripts too, so the last one is NumFrames() - 1.
    lua.PushNumber(Caller(lua).currentFrame);
    return 1;
}

int AnimatedSurface::l_SetFrame(lua_State* state)
{
    Lua lua(state);
    AnimatedSurface& surface = Caller(lua);
    unsigned int index = 0;
    if (surface.FrameArgument(lua, index))
        surface.SetFrame(index);
    return 0;
}

int AnimatedSurface::l_NumFrames(lua_State* state)
{
    Lua lua(state);
    lua.PushNumber(static_cast<double>(Caller(lua).frames.size()));
    return 1;
}

int AnimatedSurface::l_FrameTime(lua_State* state)
{
    Lua lua(state);
    AnimatedSurface& surface = Caller(lua);
    unsigned int index = 0;
    // An index out of range returns no value to the script instead of raising an error.
    if (!surface.FrameArgument(lua, index))
        return 0;
    // Half a second, for example, reaches the script as 32768.
    lua.PushNumber(static_cast<int>(surface.frames[index].time * kFixedPointOne));
    return 1;
}

int AnimatedSurface::l_SetAlpha(lua_State* state)
{
    Lua lua(state);
    // Keeps the low eight bits, so values wrap instead of being clamped: 256 gives 0 and -1 gives
    // 255.
    Caller(lua).alpha = static_cast<unsigned char>(static_cast<long long>(lua.CheckNumber(1)) & 0xFF);
    return 0;
}

// The size is that of the frame on show, so it can change with each Update or SetFrame.
int AnimatedSurface::GetWidth() const
{
    return Current().GetWidth();
}

int AnimatedSurface::GetHeight() const
{
    return Current().GetHeight();
}

RectT<int> const& AnimatedSurface::GetClipRect() const
{
    return Current().GetClipRect();
}

int AnimatedSurface::QueryFlag(int mask) const
{
    return Current().QueryFlag(mask);
}

// Offsets belong to the frame entry and not to its image, so one image can appear in several
// frames at different places.
int AnimatedSurface::GetXOffset() const
{
    return frames[currentFrame].x;
}

int AnimatedSurface::GetYOffset() const
{
    return frames[currentFrame].y;
}

int AnimatedSurface::GetStartX() const
{
    return Current().GetStartX();
}

int AnimatedSurface::GetStartY() const
{
    return Current().GetStartY();
}

} // namespace Norv
