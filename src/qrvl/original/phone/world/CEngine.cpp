// The 3D layer's driver.
#include "qrvl/original/phone/world/CEngine.h"
#include "norv/graphics/Display.h"

#include "norv/vfs/PakMount.h"
#include "norv/vfs/Vfs.h"
#include "qrvl/original/framework/FrontEndHooks.h"
#include "qrvl/original/framework/QuorvelEngine.h"
#include "qrvl/original/phone/world/BoardElementsEnt.h"
#include "qrvl/original/framework/TestReport.h"
#include "qrvl/original/phone/world/CLoadingScreen.h"
#include "qrvl/original/phone/world/CSkipManager.h"
#include "qrvl/original/phone/text/CLocalise.h"
#include "qrvl/original/phone/world/EngineHudHooks.h"
#include "qrvl/original/phone/world/WorldHooks.h"
#include "qrvl/port/Particles.h"
#include "qrvl/port/SoundManager.h"

CEngine& CEngine::GetEngine()
{
    // Built at the first call, since the constructor is private and this is the one instance.
    static CEngine engine;
    return engine;
}

CEngine::CEngine() : profiler(new CProfileHelper)
{
}

void CEngine::LoadFrontendResources()
{
    if (frontendLoaded)
        return;
    {
        // The loading screen lives only to the end of this block, so it is gone before the HUD is
        // set up.
        CLoadingScreen loading(0, false);
        CLocalise::GetLocalise()->LoadData();
    }
    EngineHudHooks::Get().Setup();
    if (Norv::PakMount* board = Norv::FindPak(QuorvelEngine::kBoardArchive))
        board->ReadOnRequest(BoardElementsEnt::LabelFiles());
    // Screen-space particles scale with the layout chosen for the window.
    BaseLayout const layout = FrontEndHooks::Get().GetBaseLayout();
    // A layout that takes the whole window leaves the particles' base size untouched.
    if (layout.width < BaseLayout::kWholeWindow)
        Particles::SetBaseSize(layout.width, layout.height);
    frontendLoaded = true;
}

void CEngine::LoadIngameResources(int target)
{
    if (ingameLoaded)
        return;
    CLoadingScreen loading(target, true);
    ingameLoaded = true;
}

void CEngine::Update(int ms, bool paused)
{
    // Stored first, because the HUD and the scene updated below read the frame's time from here.
    frameMs = ms;
    profiler->Update(ms);
    SoundManager::GetInstance().Update();
    EngineHudHooks::Get().Update(ms);
    if (paused)
        WorldHooks::Get().UpdateSkipped();
    else
        WorldHooks::Get().Update();
    touches.UpdateCurrentButton();
    // The skip countdown runs last, so everything updated above sees one skip state for the whole
    // frame.
    CSkipManager::GetSkipManager().Update();
}

void CEngine::ReportCover(Norv::CoverRects const& covered)
{
    // An empty cover returns before the stored area is touched, so the same cover coming back
    // later is not told again.
    if (!TestReport::On() || covered.empty())
        return;
    long area = 0;
    // The areas are summed, widened to long before multiplying: 1080 x 200 and 1080 x 100 give
    // 324000. Two covers of equal area count as no change.
    for (Norv::RectT<int> const& rect : covered)
        area += long(rect.width) * rect.height;
    if (area != reportedCover)
        TestReport::Write("scene covered %ld", area);
    reportedCover = area;
}

void CEngine::ReportKeptBoard(bool kept, bool fromKeptTiles)
{
    // Drawn whole, kept, or kept from its tiles.
    int const now = !kept ? 0 : fromKeptTiles ? 2 : 1;
    // The stored value starts at 0, so a first drawing made whole writes nothing.
    if (now != reportedKept)
        TestReport::Write(!kept ? "board whole" : fromKeptTiles ? "board kept from its tiles" : "board kept");
    reportedKept = now;
}

void CEngine::ReportDrawnSmaller(bool smaller)
{
    // The initial -1 equals neither 0 nor 1, which is why the first drawing is always told.
    if (int(smaller) != reportedSmaller)
        TestReport::Write(smaller ? "drawn smaller" : "drawn full size");
    reportedSmaller = int(smaller);
}

void CEngine::ReportKeptCover(bool kept)
{
    // Starting from false, "cover drawn" is written only after a "cover kept".
    if (kept != reportedCoverKept)
        TestReport::Write(kept ? "cover kept" : "cover drawn");
    reportedCoverKept = kept;
}

void CEngine::Render(bool hidden)
{
    if (hidden || !WorldHooks::Get().CanRender())
        return;
    // A frame whose board and 2D are those on screen is not drawn at all.
    Norv::Display* display = Norv::Display::GetCurrent();
    WorldHooks& world = WorldHooks::Get();
    // Without a display there is no cover to leave out and no kept back buffer to build on, so the
    // board is drawn whole and nothing is reported.
    if (!display)
        world.Render({}, false);
    else if (display->DrawOutsidePicture(world.PictureVersion())) {
        // The cover is fetched before the drawing, which takes it as the area to leave unshaded.
        Norv::CoverRects const& covered = display->OpaqueCoverForOutside();
        ReportCover(covered);
        world.Render(covered, display->BackBufferHoldsPresented());
        // These questions concern the drawing just made, so they must follow world.Render. The
        // display is told either that only part was repainted or that the back buffer should be
        // kept, never both.
        if (world.RepaintedSceneryOnly() || world.KeptCover())
            display->RepaintedPartOnly(world.OpenToThe2D());
        else if (world.StillPartShownAgain() || (!covered.empty() && Norv::Display::CopiesMovingFrames()))
            // Kept as drawn, the picture lets the next drawing keep what
            // does not change: the still part, or the 2D's cover.
            display->PresentKeepingBackBuffer();
        ReportKeptBoard(world.RepaintedSceneryOnly(), world.RepaintedFromKeptStillPart());
        ReportDrawnSmaller(world.DrewSmaller());
        // A repaint of the scenery alone says nothing about the cover, so the last report stands.
        if (!world.RepaintedSceneryOnly())
            ReportKeptCover(world.KeptCover());
    }
}
