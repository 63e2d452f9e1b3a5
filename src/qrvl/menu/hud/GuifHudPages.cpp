// The in-game flow's HUD hooks.
#include "qrvl/menu/hud/GuifHudPages.h"

#include "qrvl/menu/hud/CGuifMap.h"
#include "qrvl/menu/hud/CGuifPageHud.h"
#include "qrvl/menu/hud/CGuifPageHudOverlay.h"
#include "qrvl/menu/hud/CGuifPagePopup.h"
#include "qrvl/menu/hud/CGuifPageTapToPlay.h"
#include "qrvl/menu/hud/CGuifPageZoomOverlay.h"
#include "qrvl/menu/hud/GuifHudManager.h"
#include "qrvl/original/framework/TestReport.h"

namespace qrvl {

namespace {

// Answers the in-game flow's HUD hooks by handing each to the HUD manager or to one of its pages,
// fetched afresh on every call. Nothing here runs the manager's Setup, so a hook may come before
// the pages exist: those that reach for a page test it first, and then do nothing or give back an
// empty text, false or 0. The popup stands apart, being owned and built here, outside the
// manager's draw order and its hide flag.
GuifHudManager& Manager() { return GuifHudManager::GetHudManager(); }

// The HUD bar, which exists once the pages are built.
template <class Action>
void WithBar(Action action)
{
    // The action runs before WithBar returns, which is why the callers' lambdas may capture
    // arguments and locals by reference.
    if (CGuifPageHud* bar = Manager().GetHud())
        action(*bar);
}

} // namespace

void GuifHudPages::SetMessage(RuleMessage const& words)
{
    WithBar([&words](CGuifPageHud& bar) { bar.SetMessage(words, CGuifPageHud::Plain); });
}

void GuifHudPages::SetStyledMessage(RuleMessage const& words, unsigned style)
{
    WithBar([&words, style](CGuifPageHud& bar) { bar.SetMessage(words, style); });
}

std::string GuifHudPages::Message()
{
    std::string shown;
    WithBar([&shown](CGuifPageHud& bar) { shown = bar.Message(); });
    return shown;
}

void GuifHudPages::ClearMessage()
{
    WithBar([](CGuifPageHud& bar) { bar.ClearMessage(); });
}

void GuifHudPages::EnableNextEventButton(bool on)
{
    WithBar([on](CGuifPageHud& bar) { bar.EnableNextEventButton(on); });
}

void GuifHudPages::EnableHud(bool on)
{
    WithBar([on](CGuifPageHud& bar) { bar.EnableHud(on); });
}

void GuifHudPages::StartWheelMode()
{
    WithBar([](CGuifPageHud& bar) { bar.StartWheelMode(); });
}

void GuifHudPages::StartExploreMode()
{
    WithBar([](CGuifPageHud& bar) { bar.StartExploreMode(); });
}

GuifHudPages::GuifHudPages() = default;
GuifHudPages::~GuifHudPages() = default;

void GuifHudPages::DrawPopup(Norv::Surface* surface, std::string const& text)
{
    // Built once and kept. The text is set again on each draw, so it may change from one frame to
    // the next.
    if (!popup)
        popup = std::make_unique<CGuifPagePopup>();
    popup->SetText(text);
    popup->drawSelf(surface);
}

void GuifHudPages::DrawSelf(Norv::Surface* surface) { Manager().drawSelf(surface); }
void GuifHudPages::OnTouchUp(int x, int y, int id) { Manager().onTouchUp(x, y, id); }
void GuifHudPages::OnTouchMove(int x, int y, int id) { Manager().onTouchMove(x, y, id); }
void GuifHudPages::OnTouchDown(int x, int y, int id) { Manager().onTouchDown(x, y, id); }

bool GuifHudPages::Contains(int x, int y) { return Manager().Contains(x, y); }

int GuifHudPages::CurrentHudElementHeight() { return Manager().GetCurrentHudElementHeight(); }

int GuifHudPages::HudBarShown()
{
    CGuifPageHud* bar = Manager().GetHud();
    // A scroll position and not a yes or no; 0 also stands for no bar.
    return bar ? bar->GetScrollPosition() : 0;
}

int GuifHudPages::GetHudMode() { return Manager().GetHudMode(); }

void GuifHudPages::SetHudMode(int mode)
{
    // The test takes kHudBothOff as the lowest mode and kHudOnThenTapToPlay as the highest. A
    // number outside them is dropped before the cast, and the current mode stays; a mode added
    // beyond either end needs this line changed.
    if (mode < kHudBothOff || mode > kHudOnThenTapToPlay)
        return;
    Manager().SetHudMode(static_cast<HudMode>(mode));
    // The game asks for the tap-to-play bar itself (at the wheel, say): a
    // tap on it brings the HUD bar to stay, not for the short while that
    // looking round gives it, or its buttons slip away from under a click.
    CGuifPageTapToPlay* tap = Manager().GetTapToPlay();
    // Holds until the manager's Update puts kHudOnThenTapToPlay back, when the mode machine
    // reports TapBarRemembersExplore.
    if (mode == kHudTapToPlay && tap)
        tap->modeOnTap = kHudOn;
}

void GuifHudPages::ResetHudAutoHideTimer() { Manager().ResetHudAutoHideTimer(); }
void GuifHudPages::ShowHud() { Manager().ShowHud(); }
void GuifHudPages::HideHud() { Manager().HideHud(); }
bool GuifHudPages::IsHudShown()
{
    return Manager().IsHudShown();
}
void GuifHudPages::SetHideAll(bool hide) { Manager().hide = hide; }
bool GuifHudPages::IsTransitioning() { return Manager().IsTransitioning(); }

void GuifHudPages::SetCurrentPlayer(Player* player, bool resetButtons)
{
    Manager().SetCurrentPlayer(player, resetButtons);
}

void GuifHudPages::ShowAIOverlay(bool fastForward) { Manager().ShowAIOverlay(fastForward); }
void GuifHudPages::HideAIOverlay() { Manager().HideAIOverlay(); }

void GuifHudPages::ShowZoomOverlay(bool show)
{
    if (show)
        Manager().ShowZoomOverlay();
    else
        Manager().HideZoomOverlay();
}

void GuifHudPages::ResetZoomTouch()
{
    if (CGuifPageZoomOverlay* zoom = Manager().GetZoomOverlay())
        zoom->ResetTouch();
}

void GuifHudPages::SetOverlayVisible(bool visible)
{
    // Changes the flag and nothing else: the manager ticks the overlay whether it is visible or
    // not.
    if (CGuifPageHudOverlay* overlay = Manager().GetHudOverlay())
        overlay->visible = visible;
}

bool GuifHudPages::IsOverlayVisible()
{
    CGuifPageHudOverlay* overlay = Manager().GetHudOverlay();
    return overlay && overlay->visible;
}

bool GuifHudPages::IsOverlayInTransfer()
{
    CGuifPageHudOverlay* overlay = Manager().GetHudOverlay();
    // Asked apart from visibility, so a hidden overlay can still answer true.
    return overlay && overlay->IsInTransfer();
}

void GuifHudPages::ShowMap(bool show)
{
    CGuifMap* map = Manager().GetMap();
    if (!map)
        return;
    map->visible = show;
    // Cleared on showing, so a press left from the last time does not count at once. Hiding leaves
    // it alone, and IsMapPressed can still be asked afterwards.
    if (show)
        map->ClearPressed();
    TestReport::Write("map %s", show ? "shown" : "hidden");
}

bool GuifHudPages::IsMapPressed()
{
    CGuifMap* map = Manager().GetMap();
    return map && map->IsMapPressed();
}

void GuifHudPages::GetMapTarget(float& x, float& z)
{
    // Without a map x and z are left as they were, so the caller must give them values first. The
    // map is flat: its y is handed out as z.
    if (CGuifMap* map = Manager().GetMap()) {
        x = map->GetCameraTranslation().x;
        z = map->GetCameraTranslation().y;
    }
}

void GuifHudPages::MapKeyPressed(int key)
{
    CGuifMap* map = Manager().GetMap();
    // Unlike IsMapPressed, this needs the map showing; keys for a hidden one are dropped.
    if (map && map->visible)
        map->keyPressed(key);
}

bool GuifHudPages::PressTapToPlayBar()
{
    GuifHudManager& manager = Manager();
    CGuifPageTapToPlay* tap = manager.GetTapToPlay();
    // Only the bar a tap could press: drawn, and at rest on the screen.
    if (!tap || manager.hide || !tap->visible || !tap->GetSlide().IsOnScreen())
        return false;
    // Calls the bar's press handler straight, with no touch point to test. True tells the caller
    // that the press was delivered, false that there was no bar to press.
    tap->OnBarPressed();
    return true;
}

} // namespace qrvl
