// The framework engine: events, tick, frame and the small services every
// framework class reaches through FGEngine::getEngine.
#include "qrvl/original/framework/FGEngine.h"

#include "norv/application/AbstractApp.h"
#include "norv/application/Time.h"
#include "norv/base/core/LogLine.h"
#include "norv/graphics/Display.h"
#include "norv/graphics/OpenGL.h"
#include "norv/graphics/Surface.h"
#include "norv/graphics/sdl/SdlSurface.h"
#include "qrvl/original/framework/FGTimer.h"
#include "qrvl/original/framework/FrontEndHooks.h"
#include "qrvl/original/framework/SoonestTimer.h"
#include "qrvl/original/framework/TestReport.h"
#include "qrvl/original/framework/TestTimeScale.h"

#include <algorithm>

namespace {

// The engine constructed last; it is null before the first one and after that one is destroyed.
FGEngine* s_engine = nullptr;
// While this is null, clock() uses the platform's time.
FGEngine::Clock s_clock = nullptr;

// The milliseconds between framework timer callbacks of the phone editions.
constexpr int kBrewTimerMs = 30;

// Clears only `area` of the window: outside it, the window's picture is
// kept. GL's scissor is left as the batcher set it.
void ClearOnly(Norv::RectT<int> const& area)
{
    // glClear ignores the surface's clip rectangle but obeys the scissor, so the scissor is
    // borrowed for the clear and its box and on/off state are put back afterwards.
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    GLboolean const scissoring = glIsEnabled(GL_SCISSOR_TEST);
    Norv::RectT<int> const pixels = Norv::SdlSurface::WindowPixels(area);
    glEnable(GL_SCISSOR_TEST);
    glScissor(pixels.x, pixels.y, pixels.width, pixels.height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glScissor(box[0], box[1], box[2], box[3]);
    if (!scissoring)
        glDisable(GL_SCISSOR_TEST);
}

} // namespace

FGEngine::FGEngine()
    : graphics(new FGGraphics)
    , fileSystem(new FGFileSystem)
    , soundManager(new FGSoundManager)
    , heap(new FGHeap)
    , timers(new FGPointerList)
{
    // The members are built before this line, so their constructors cannot reach this engine
    // through getEngine.
    s_engine = this;
}

FGEngine::~FGEngine()
{
    // The services are torn down by hand while getEngine still answers, with the heap last.
    graphics.reset();
    fileSystem.reset();
    soundManager.reset();
    timers.reset();
    heap.reset();
    // A newer engine may have registered itself since, and its registration must stay.
    if (s_engine == this)
        s_engine = nullptr;
}

FGEngine* FGEngine::getEngine()
{
    return s_engine;
}

void FGEngine::fatal(char const* message)
{
    FGEngine* engine = getEngine();
    // Once the engine has failed, further reports are dropped, so the first message is the one
    // that stands.
    if (!engine || engine->failed)
        return;
    Norv::LogLine("framework", "%s", message ? message : "");
    engine->doFatal(message);
}

std::uint32_t FGEngine::clock()
{
    return s_clock ? s_clock() : Norv::Time::GetTimeMs();
}

void FGEngine::setClock(Clock newClock)
{
    s_clock = newClock;
}

void FGEngine::setCriticals(void*, void*)
{
    failed = false;
    paused = false;
    // Without a display or a screen the size becomes 0 by 0.
    Norv::Display const* display = Norv::Display::GetCurrent();
    Norv::SdlSurface const* screen = display ? display->GetScreen() : nullptr;
    screenWidth = static_cast<std::uint16_t>(screen ? screen->GetWidth() : 0);
    screenHeight = static_cast<std::uint16_t>(screen ? screen->GetHeight() : 0);
    randSeed = clock();
    clearKeyStates();
    lastTickTime = clock();
    tickTime = 0;
}

void FGEngine::entEvent(int code, int wParam, int)
{
    switch (code) {
    case EventStart:
        // The file system and graphics are set up before init(), so the game's own start-up can
        // use them.
        fileSystem->init();
        graphics->init();
        init();
        // Starting up is not play: the first tick counts from here, so the
        // first screen begins its animations at their start when first seen.
        resetTickTimer();
        startBrewTimer(kBrewTimerMs);
        break;
    case EventStop:
        onExitApp();
        stopBrewTimer();
        break;
    case EventSuspend:
        stopBrewTimer();
        // A second suspend while paused must not move the start of the pause, nor record the sound
        // as off after the first one muted it.
        if (!paused) {
            paused = true;
            resumePending = true;
            pauseStartTime = clock();
            soundWasOn = soundManager->isSoundOn();
            if (soundWasOn)
                soundManager->setSoundOn(false);
            onPause();
        }
        break;
    case EventResume:
        if (paused) {
            paused = false;
            // The time spent suspended must not count as one long tick.
            resetTickTimer();
            // Sound returns to the state it had at the suspend, so a muted game stays muted. The
            // timers are not corrected here but in the next entTick, through resumePending.
            soundManager->setSoundOn(soundWasOn);
        }
        break;
    case EventKeyPressed:
        entKeyPressed(wParam);
        break;
    case EventKeyReleased:
        if (!paused)
            onKeyReleased(wParam);
        break;
    case EventDeviceClosed:
        if (wParam == 0)
            exitApp();
        break;
    // The test is the reverse of the one for EventDeviceClosed: here a nonzero wParam leads to the
    // exit.
    case EventDeviceGone:
        if (wParam != 0)
            exitApp();
        break;
    default:
        break;
    }
}

void FGEngine::entTick()
{
    // An exit is carried out on the tick after the request. It is tested before the pause, so a
    // paused engine can still quit.
    if (exitRequested) {
        if (Norv::AbstractApp::s_application)
            Norv::AbstractApp::s_application->Exit();
        return;
    }
    if (paused)
        return;
    // The first tick after a resume settles the pause before any game time passes. Keys held at
    // the suspend are forgotten, since their releases are ignored while paused.
    if (resumePending) {
        clearKeyStates();
        int const pauseLength = static_cast<int>(clock() - pauseStartTime);
        for (int i = 0; i < timers->getNumPointers(); ++i) {
            FGTimer* timer = static_cast<FGTimer*>(timers->getPointer(i));
            // Running timers are shifted by the negative pause length, so a pause of 5000 ms calls
            // advance(-5000). Timers that are paused themselves need no correction.
            if (!timer->isPaused())
                timer->advance(-pauseLength);
        }
        resumePending = false;
        FrontEndHooks::Get().RequestSaveFileCheck();
    }
    float const factor = GetClockSpeed();
    // The unsigned difference read as signed stays right when the clock wraps: from 0xFFFFFFF0 to
    // 0x10 is 32 ms.
    std::int32_t const elapsed = static_cast<std::int32_t>(clock() - lastTickTime);
    // Game time is real time multiplied by the clock speed: 20 ms at factor 2 count as 40.
    tickTime = static_cast<int>(static_cast<float>(elapsed) * factor);
    resetTickTimer();
    // Nothing advances when no whole millisecond of game time has passed. The report's clock gets
    // the capped tick time, the same value the game sees from getTickTime.
    if (tickTime > 0) {
        TestReport::AdvanceClock(getTickTime());
        onTick();
    }
}

std::optional<int> FGEngine::msUntilTimerOver() const
{
    // Suspended, the timers hold: they are moved on by the pause's length
    // as the engine resumes.
    if (paused)
        return std::nullopt;
    // The search starts from the real milliseconds since the last tick, not scaled by the clock
    // speed.
    SoonestTimer soonest(static_cast<std::int32_t>(clock() - lastTickTime));
    for (int i = 0; i < timers->getNumPointers(); ++i) {
        FGTimer const* timer = static_cast<FGTimer const*>(timers->getPointer(i));
        if (timer && !timer->isPaused())
            soonest.add(timer->remainingTime());
    }
    addModeTimers(soonest);
    return soonest.ms();
}

float FGEngine::GetClockSpeed() const
{
    // The two factors multiply: a distortion of 0.5 under a test scale of 4 runs the game at
    // double speed.
    return GetTimeDistortionFactor() * TestTimeScale::Get();
}

void FGEngine::entRender(Norv::Surface* surface)
{
    if (!surface)
        return;
    if (shouldRender()) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glEnable(GL_TEXTURE_2D);
        int const width = surface->GetWidth();
        int const height = surface->GetHeight();
        Norv::RectT<int> const area = repaintArea(width, height);
        // A frame only compared with the screen leaves the back buffer as
        // presented, for a frame after it to repaint in part; should it
        // draw after all, the board beneath clears what it draws over.
        Norv::Display const* display = Norv::Display::GetCurrent();
        if (!display || !display->FrameOnlyCompared()) {
            if (area == Norv::RectT<int>(0, 0, width, height))
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            else
                ClearOnly(area);
        }
        // The pages are laid out in the base area but may reach past it over
        // the board, which fills the window (the darkening behind a choice):
        // the frame clips only to what it repaints.
        surface->SetClipRect(area);
        // A failed or exiting engine draws nothing of its own, but the clear above still applies.
        if (!hasFailed() && !exitRequested)
            onDrawSelf(surface);
        // The clip goes back to the whole surface, so whatever is drawn on it next is not cut to
        // this frame's repaint area.
        surface->SetClipRect(Norv::RectT<int>(0, 0, width, height));
        if (Norv::g_batcher)
            Norv::g_batcher->ResetState();
    }
    // This runs even when the frame was not drawn, so a key press is remembered for one entRender
    // call at most.
    clearKeyWasStates();
}

void FGEngine::entKeyPressed(int key)
{
    if (paused)
        return;
    // After a failure the next key press, whichever it is, closes the application.
    if (hasFailed())
        exitApp();
    else
        onKeyPressed(key);
}

void FGEngine::entKeyReleased(int key)
{
    if (!paused)
        onKeyReleased(key);
}

void FGEngine::entCharacterTyped(unsigned int character)
{
    if (!paused)
        onCharacterTyped(character);
}

void FGEngine::entButtonSelected(CGuiFrameTouchButton* button)
{
    if (!paused)
        onButtonSelected(button);
}

// The loop does not stop at the first match, so a code listed twice has both entries updated. A
// release clears only keyDown; keyWasDown stays set, which lets a key pressed and released between
// two frames still be noticed.
void FGEngine::keyStateChange(int key, bool down)
{
    for (int i = 0; i < kKeyStates; ++i) {
        if (keyCodes[i] != key)
            continue;
        keyDown[i] = down;
        if (down)
            keyWasDown[i] = true;
    }
}

bool FGEngine::isKeyDown(int key)
{
    // The first match is enough, as keyStateChange keeps entries of the same code alike. A code
    // not in the table counts as up.
    int const* entry = std::find(keyCodes, keyCodes + kKeyStates, key);
    return entry != keyCodes + kKeyStates && keyDown[entry - keyCodes];
}

bool FGEngine::wasKeyDownSinceTick(int key)
{
    int const* entry = std::find(keyCodes, keyCodes + kKeyStates, key);
    return entry != keyCodes + kKeyStates && keyWasDown[entry - keyCodes];
}

void FGEngine::clearKeyStates()
{
    std::fill(keyDown, keyDown + kKeyStates, false);
    clearKeyWasStates();
}

void FGEngine::clearKeyWasStates()
{
    std::fill(keyWasDown, keyWasDown + kKeyStates, false);
}

int FGEngine::getTickTime()
{
    // After a long stall the game sees at most kMaxTickTimeMs, while tickTime keeps the full
    // value.
    return std::min(tickTime, kMaxTickTimeMs);
}

int FGEngine::rand()
{
    return nextRand(randSeed);
}

int FGEngine::nextRand(std::uint32_t& seed)
{
    // The seed steps modulo 2^32 by unsigned overflow, and the answer is its bits 16 to 30, so it
    // lies between 0 and 32767. Seed 1 becomes 1103527590 and gives 16838. The same seed always
    // yields the same sequence.
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) & 0x7FFF);
}

void FGEngine::useAlternateHeap(bool use)
{
    // Uses nest: two calls with true need two with false. A surplus false is ignored, so the depth
    // never drops below 0.
    if (use)
        ++altHeapDepth;
    else if (altHeapDepth > 0)
        --altHeapDepth;
}

// Each call runs one tick and then starts the timer for the next. A failed engine returns before
// that, so this chain of ticks ends.
void FGEngine::timerCallback()
{
    if (hasFailed())
        return;
    entTick();
    startBrewTimer(kBrewTimerMs);
}
