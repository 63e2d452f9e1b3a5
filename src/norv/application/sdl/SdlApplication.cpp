// The SDL shell: start-up, the event loop and teardown.
#include "norv/application/sdl/SdlApplication.h"

#include "norv/application/AppGlobals.h"
#include "norv/application/BenchFrameLimit.h"
#include "norv/application/DesktopServices.h"
#include "norv/application/FrameCost.h"
#include "norv/application/FramePacer.h"
#include "norv/application/MainLoopRest.h"
#include "norv/application/PresentPacer.h"
#include "norv/application/ShellSettings.h"
#include "norv/application/sdl/BareGLSetup.h"
#include "norv/application/sdl/GLDriverPin.h"
#include "norv/application/sdl/InputWait.h"
#include "norv/application/sdl/PacedSwap.h"
#include "norv/application/sdl/SdlInputContext.h"
#include "norv/application/sdl/SdlVersion.h"
#include "norv/base/LuaWatchdog.h"
#include "norv/base/core/LogLine.h"
#include "norv/base/core/SteadyClock.h"
#include "norv/base/core/StopRequest.h"

#include <SDL_opengl.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace Norv {

SdlApplication* SdlApplication::s_instance = nullptr;

namespace {

SmartPtr<GraphicsSetup>& GraphicsSlot()
{
    static SmartPtr<GraphicsSetup> slot;
    return slot;
}

// Whether the window's buffer swap waits for the display's refresh, which
// then spaces the frames evenly by itself.
bool SwapWaitsForRefresh()
{
    int interval = 0;
    return SDL_GL_GetAttribute(SDL_GL_SWAP_CONTROL, &interval) == 0 && interval > 0;
}

void TakeRest(Rest const& rest)
{
    // Input wakes a wait on the window, not a sleep.
    if (rest.WaitsOnInput())
        WaitForInput(rest.seconds);
    else if (rest.kind == Rest::Sleep)
        std::this_thread::sleep_for(std::chrono::duration<double>(rest.seconds));
}

void ReportSdlError(char const* step)
{
    Norv::LogLine("SDL", "%s failed: %s", step, SDL_GetError());
}

void RequestStop(int signal)
{
    StopRequest::Request(signal);
}

// In place of SDL's own handlers, which only queue a quit event: the main
// loop sees the request at its next pass, and a script that keeps the loop
// from coming round is stopped by the script watchdog, or the program ended.
// A closed terminal (SIGHUP) ends the game as a request to end does, the
// settings saved.
void EndOnTerminationSignals()
{
    LuaWatchdog::EndStuckScriptsOnStopRequests();
    struct sigaction action = {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

} // namespace

void SdlApplication::UseGraphicsSetup(GraphicsSetup* setup)
{
    GraphicsSlot().Reset(setup);
}

SdlApplication::SdlApplication(unsigned int flags) : AbstractApp(flags)
{
    s_instance = this;
    graphics = GraphicsSlot() ? GraphicsSlot() : SmartPtr<GraphicsSetup>(new BareGLSetup);
    started = Start();
}

SdlApplication::~SdlApplication()
{
    if (started)
        graphics->ShutdownOpenGL();
    display.Release();
    SDL_Quit();
    s_instance = nullptr;
}

bool SdlApplication::Start()
{
    if (!IsSdlVersionSupported(*SDL_Linked_Version())) {
        std::printf("SDL 1.2.14 required.\n");
        return false;
    }
    // Only SDL's X11 driver offers OpenGL; without a display SDL would
    // otherwise take over the terminal with a text-mode driver first.
    setenv("SDL_VIDEODRIVER", "x11", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        ReportSdlError("Starting SDL's video");
        return false;
    }
    // Without a sound device the game still runs, silently.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        ReportSdlError("Starting SDL's audio");
    EndOnTerminationSignals();
    SDL_WM_SetCaption(g_applicationName.c_str(), g_applicationName.c_str());
    if (!OpenWindow())
        return false;
    PinGLDrivers();
    graphics->InitializeOpenGL();
    if (antiAliasing != 0)
        glEnable(GL_MULTISAMPLE);
    ShowCursor(!(GetFlags() & HideCursor));
    SetLanguageCodes();
    OpenDisplay();
    inputContext.Reset(new SdlInputContext(this));
    return true;
}

// The OpenGL window at the command line's size; when the multisampled
// visual is refused, once more without multisampling.
bool SdlApplication::OpenWindow()
{
    SDL_GL_SetAttribute(SDL_GL_SWAP_CONTROL, vSync ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, (GetFlags() & DepthBuffer32) ? 32 : 0);
    if (antiAliasing != 0) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, antiAliasing);
    }
    int const width = g_screenWidth * screenScale;
    int const height = g_screenHeight * screenScale;
    if (SetVideoMode(width, height, g_fullScreen))
        return true;
    if (antiAliasing != 0) {
        ReportSdlError("Opening a multisampled window");
        antiAliasing = 0;
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        if (SetVideoMode(width, height, g_fullScreen))
            return true;
    }
    ReportSdlError("Opening the OpenGL window");
    return false;
}

bool SdlApplication::SetVideoMode(int width, int height, bool full)
{
    Uint32 mode = SDL_OPENGL;
    if (full)
        mode |= SDL_FULLSCREEN;
    else if (!lockres)
        mode |= SDL_RESIZABLE;
    return SDL_SetVideoMode(width, height, 32, mode) != nullptr;
}

void SdlApplication::OpenDisplay()
{
    display = graphics->OpenScreen();
    if (display && loopRunning)
        display->SkipUnchangedFrames();
}

// The clocks of the main loop's frames, kept from one tick to the next.
struct SdlApplication::FrameClocks {
    FramePacer pacer;
    PresentPacer presentPacer;
    BenchFrameLimit benchLimit = BenchFrameLimit::FromEnvironment();
    Uint32 lastTick = SDL_GetTicks();
};

int SdlApplication::Run()
{
    OnStartup();
    // From here on frames are the loop's own; a start-up that draws frames
    // of its own (a benchmark's) has every one of them drawn.
    loopRunning = true;
    if (display)
        display->SkipUnchangedFrames();
    FrameClocks clocks;
    if (!SwapWaitsForRefresh())
        PaceSwapsWith(&clocks.presentPacer);
    bool waited = false;
    while (!StopRequest::Take()) {
        // Back from a wait, the time it took is ticked before the input that
        // ended it is handled: what the input starts then starts from now.
        Input const input = waited ? Input::Idle : HandleQueuedInput();
        if (input == Input::Quit)
            break;
        Rest const rest = NextRest(Tick(clocks, waited, input == Input::Answered));
        TakeRest(rest);
        waited = rest.WaitsOnInput();
    }
    PaceSwapsWith(nullptr);
    OnShutdown();
    return exitStatus;
}

SdlApplication::Input SdlApplication::HandleQueuedInput()
{
    Input input = Input::Idle;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        input = Input::Answered;
        bool const shellsOwn = inputContext->OnEvent(event);
        if (event.type == SDL_QUIT)
            return Input::Quit;
        // Input may change what is drawn, and an expose or a resize loses
        // the window's content.
        if (display)
            display->RedrawNext();
        if (!shellsOwn)
            HandleEvent(event);
    }
    return input;
}

FrameFacts SdlApplication::Tick(FrameClocks& clocks, bool afterWait, bool answeredInput)
{
    double const started = SteadySeconds();
    clocks.presentPacer.FrameStarted(started);
    FrameCost::Started(started);
    Uint32 const now = SDL_GetTicks();
    // Signed, so the tick counter's wrap gives a small step.
    std::int32_t const elapsedMs = static_cast<std::int32_t>(now - clocks.lastTick);
    PrivateTick(elapsedMs / 1000.0f);
    clocks.lastTick = now;
    FrameFacts frame;
    frame.paused = IsPaused();
    if (frame.paused)
        return frame;
    double const presented = SteadySeconds();
    clocks.presentPacer.Presented(presented);
    FrameCost::Ended(presented);
    if (clocks.benchLimit.CountFrame(started, presented, clocks.presentPacer.TakeWaited(),
                                     display && display->LastFramePresented()))
        Exit();
    frame.frameSleep = clocks.pacer.SleepAfterFrame(presented);
    frame.inputEndedWait = afterWait && InputQueued();
    frame.wantsNextFrameAtOnce = WantsNextFrameAtOnce();
    frame.stillFrames = display ? display->StillFrames() : 0;
    frame.still2D = display && display->Still2D();
    frame.answeredInput = answeredInput;
    frame.untilTimed = SecondsUntilTimed();
    frame.untilPacedStep = SecondsUntilPacedStep();
    return frame;
}

void SdlApplication::HandleEvent(SDL_Event const& event)
{
    switch (event.type) {
    case SDL_ACTIVEEVENT:
        OnActive(event.active);
        break;
    case SDL_MOUSEMOTION:
        OnMouseMotion(event.motion);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        OnMouseButton(event.button);
        break;
    case SDL_VIDEORESIZE:
        OnVideoResize(event.resize);
        break;
    default:
        break;
    }
}

void SdlApplication::OnActive(SDL_ActiveEvent const& active)
{
    if (!(GetFlags() & PassWindowActivation))
        return;
    if (active.state & (SDL_APPINPUTFOCUS | SDL_APPACTIVE))
        PrivateFocusChange(active.gain == 1);
    else if (active.state & SDL_APPMOUSEFOCUS)
        OnMouseFocusChange(active.gain == 1);
}

// Every held button moves its own touch; the pointer itself is touch -1.
void SdlApplication::OnMouseMotion(SDL_MouseMotionEvent const& motion)
{
    int const x = motion.x / screenScale;
    int const y = motion.y / screenScale;
    for (int id = 0; id < 8; ++id) {
        if (motion.state & (1u << id))
            PrivateTouchMove(x, y, id);
    }
    PrivateTouchMove(x, y, -1);
}

// Buttons 1-3 are touches 0-2; the wheel (4 up, 5 down) scrolls on press,
// and every release, the wheel's included, ends touch button - 1.
void SdlApplication::OnMouseButton(SDL_MouseButtonEvent const& button)
{
    int const x = button.x / screenScale;
    int const y = button.y / screenScale;
    if (button.type == SDL_MOUSEBUTTONUP) {
        PrivateTouchUp(x, y, button.button - 1);
        return;
    }
    if (button.button >= SDL_BUTTON_LEFT && button.button <= SDL_BUTTON_RIGHT)
        PrivateTouchDown(x, y, button.button - 1);
    else if (button.button == SDL_BUTTON_WHEELUP)
        OnScrollUp(x, y);
    else if (button.button == SDL_BUTTON_WHEELDOWN)
        OnScrollDown(x, y);
}

void SdlApplication::OnVideoResize(SDL_ResizeEvent const& resize)
{
    if (!SetVideoMode(resize.w, resize.h, false))
        ReportSdlError("Resizing the window");
    OpenDisplay();
    OnResize(resize.w >> (screenScale - 1), resize.h >> (screenScale - 1));
}

void SdlApplication::Exit()
{
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

void SdlApplication::ExitWithStatus(int status)
{
    exitStatus = status;
    Exit();
}

void SdlApplication::SetFullscreen(bool full, int width, int height)
{
    if (!SetVideoMode(width * screenScale, height * screenScale, full))
        ReportSdlError("Changing the video mode");
    OpenDisplay();
    OnResize(width, height);
}

void SdlApplication::ShowCursor(bool show)
{
    DesktopServices::ShowCursor(show);
}

bool SdlApplication::OpenWebBrowser(WideString const& url)
{
    if (g_fullScreen)
        DesktopServices::Minimalize(true);
    return DesktopServices::OpenWebBrowser(url);
}

void SdlApplication::SetLanguageCodes()
{
    AppGlobals* globals = AppGlobals::Get();
    globals->languageCode = DesktopServices::GetLanguageCode();
    globals->countryCode = DesktopServices::GetCountryCode();
}

} // namespace Norv
