// The HUD pages' owner, their HUD mode and their routing.
#include "qrvl/menu/hud/GuifHudManager.h"

#include "qrvl/menu/hud/CGuifMap.h"
#include "qrvl/menu/hud/CGuifPageAIOverlay.h"
#include "qrvl/menu/hud/CGuifPageHud.h"
#include "qrvl/menu/hud/CGuifPageHudOverlay.h"
#include "qrvl/menu/hud/CGuifPagePauseButton.h"
#include "qrvl/menu/hud/CGuifPageTapToPlay.h"
#include "qrvl/menu/hud/CGuifPageYesNo.h"
#include "qrvl/menu/hud/CGuifPageZoomOverlay.h"
#include "qrvl/menu/screens/HudTransitions.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/framework/PresentationHooks.h"

namespace qrvl {

// Keeps one set of HUD pages in a function-local static and routes ticks, drawing, touches and
// keys to them by their visible flags. Setup has to run before a page can respond; until then the
// methods find a null page pointer and leave the pages alone. In Update the bars' slides feed the
// mode machine, whose answer changes the tap-to-play bar. The hide flag is a second gate on top of
// the visible flags in drawSelf and onTouchUp, leaving out the question and the map.
GuifHudManager& GuifHudManager::GetHudManager()
{
    static GuifHudManager manager;
    return manager;
}

GuifHudManager::GuifHudManager() = default;
GuifHudManager::~GuifHudManager() = default;

void GuifHudManager::Setup()
{
    if (IsSetUp())
        return;
    yesNo = std::make_unique<CGuifPageYesNo>();
    map = std::make_unique<CGuifMap>();
    hud = std::make_unique<CGuifPageHud>();
    tapToPlay = std::make_unique<CGuifPageTapToPlay>();
    pauseButton = std::make_unique<CGuifPagePauseButton>();
    // Takes the HUD bar by reference, so hud has to be built before this line.
    overlay = std::make_unique<CGuifPageHudOverlay>(*hud);
    aiOverlay = std::make_unique<CGuifPageAIOverlay>();
    zoomOverlay = std::make_unique<CGuifPageZoomOverlay>();
    yesNo->visible = aiOverlay->visible = zoomOverlay->visible = map->visible = false;
    hud->visible = tapToPlay->visible = pauseButton->visible = false;
    overlay->visible = false;
    hide = false;
}

void GuifHudManager::Update(unsigned ms)
{
    // Setup builds the pages together, so one null pointer stands for them all.
    if (!hud)
        return;
    int const step = static_cast<int>(ms);
    // The rules wait for the transfers to end, so they run on while both
    // bars are hidden (a fork's question hides them); otherwise a payment
    // would freeze mid-flight and the game with it.
    overlay->Update(step);
    // One visible bar is enough to go on. Both bars are then ticked, since the machine below reads
    // both slides.
    if (!hud->visible && !tapToPlay->visible)
        return;
    tapToPlay->Update(step);
    hud->Update(step);
    if (zoomOverlay->visible)
        zoomOverlay->Update(ms);
    // Both slides were ticked just above, so the machine judges this tick's positions and not the
    // last one's.
    switch (machine.Step(step, hud->GetSlide(), tapToPlay->GetSlide())) {
    case HudModeMachine::TapBarComingOn:
        tapToPlay->SetPlayerName(currentPlayer);
        break;
    case HudModeMachine::TapBarRemembersExplore:
        // From now on a tap brings the HUD bar for a short while only; GuifHudPages::SetHudMode
        // puts kHudOn here when the game asks for the tap bar itself.
        tapToPlay->modeOnTap = kHudOnThenTapToPlay;
        break;
    case HudModeMachine::Nothing:
        break;
    }
}

// The hide flag covers the bars while the game shows a popup or the map; a
// question asked over that popup (pausing and quitting, say) must still be
// seen and answered, so the yes/no page ignores it, and so does the map.
void GuifHudManager::drawSelf(Norv::Surface* surface)
{
    if (!yesNo)
        return;
    // Later pages cover earlier ones: the question lies over both bars, and the map over
    // everything, the question included.
    if (!hide && tapToPlay->visible)
        tapToPlay->drawSelf(surface);
    if (!hide && hud->visible)
        hud->drawSelf(surface);
    if (yesNo->visible)
        yesNo->drawSelf(surface);
    if (!hide && aiOverlay->visible)
        aiOverlay->drawSelf(surface);
    if (!hide && zoomOverlay->visible)
        zoomOverlay->drawSelf(surface);
    if (!hide && pauseButton->visible)
        pauseButton->drawSelf(surface);
    if (map->visible)
        map->drawSelf(surface);
}

void GuifHudManager::onTouchUp(int x, int y, int id)
{
    if (!yesNo)
        return;
    // No page uses the touch up: each one that passes its test gets it, and must decide for itself
    // whether the point is its own.
    if (map->visible)
        map->onTouchUp(x, y, id);
    if (!hide && tapToPlay->visible)
        tapToPlay->onTouchUp(x, y, id);
    if (!hide && hud->visible)
        hud->onTouchUp(x, y, id);
    if (yesNo->visible)
        yesNo->onTouchUp(x, y, id);
    if (!hide && aiOverlay->visible)
        aiOverlay->onTouchUp(x, y, id);
    if (!hide && zoomOverlay->visible)
        zoomOverlay->onTouchUp(x, y, id);
    if (!hide && pauseButton->visible)
        pauseButton->onTouchUp(x, y, id);
}

void GuifHudManager::onTouchMove(int x, int y, int id)
{
    if (!yesNo)
        return;
    if (yesNo->visible)
        yesNo->onTouchMove(x, y, id);
    if (zoomOverlay->visible)
        zoomOverlay->onTouchMove(x, y, id);
    if (hud->visible)
        hud->onTouchMove(x, y, id);
    if (aiOverlay->visible)
        aiOverlay->onTouchMove(x, y, id);
}

void GuifHudManager::onTouchDown(int x, int y, int id)
{
    // Only the zoom page is told of a press, as its keys work while held; the other pages act on
    // moves and releases.
    if (zoomOverlay && zoomOverlay->visible)
        zoomOverlay->onTouchDown(x, y, id);
}

void GuifHudManager::keyPressed(int key)
{
    // Keys reach the question alone here. The map gets its own through
    // GuifHudPages::MapKeyPressed.
    if (yesNo && yesNo->visible)
        yesNo->keyPressed(key);
}

bool GuifHudManager::Contains(int x, int y) const
{
    if (!yesNo)
        return false;
    // The bars are judged by their slides, not by their visible flags, so a bar off the screen
    // claims no point.
    if (tapToPlay->GetSlide().IsOnScreen() && tapToPlay->Contains(x, y))
        return true;
    if (hud->GetSlide().IsOnScreen() && hud->Contains(x, y))
        return true;
    if (pauseButton->visible && pauseButton->Contains(x, y))
        return true;
    if (zoomOverlay->visible && zoomOverlay->Contains(x, y))
        return true;
    // With the map or the AI overlay up, every point counts as HUD, wherever it lies.
    return map->visible || aiOverlay->visible;
}

int GuifHudManager::GetCurrentHudElementHeight() const
{
    if (!yesNo)
        return 0;
    // The tap-to-play bar is asked first; with neither bar on screen the height is 0.
    if (tapToPlay->GetSlide().IsOnScreen())
        return tapToPlay->GetButtonHeight();
    return hud->GetSlide().IsOnScreen() ? hud->GetBarHeight() : 0;
}

void GuifHudManager::ShowHud()
{
    // Both flags go on together. Which bar then slides on is left to the HUD mode.
    if (hud)
        hud->visible = tapToPlay->visible = true;
}

void GuifHudManager::HideHud()
{
    if (hud)
        hud->visible = tapToPlay->visible = false;
}

bool GuifHudManager::IsHudShown() const
{
    return hud && hud->visible;
}

void GuifHudManager::HideHudOverlay()
{
    if (overlay)
        overlay->visible = false;
}

void GuifHudManager::SetCurrentPlayer(Player* player, bool resetButtons)
{
    // Kept before the pages are tested, so a player set before Setup is still known when the tap
    // bar next comes on. A null player is kept too, while the pages go on showing the last one.
    currentPlayer = player;
    if (!hud || !player)
        return;
    // The bar takes the player first, so that the figures the overlay puts
    // right as it changes player stand under the new name.
    hud->SetPlayerDetails(player);
    overlay->SetCurrPlayer(player->getCharacter());
    tapToPlay->SetPlayerName(player);
    if (resetButtons) {
        // The next-event button starts off for everybody; the bar itself is enabled for a person
        // and disabled for a computer player.
        hud->EnableNextEventButton(false);
        hud->EnableHud(!player->isComputer());
    }
}

void GuifHudManager::ShowAIOverlay(bool fastForward)
{
    if (!aiOverlay)
        return;
    aiOverlay->visible = true;
    aiOverlay->setFFActive(fastForward);
}

void GuifHudManager::HideAIOverlay()
{
    if (aiOverlay)
        aiOverlay->visible = false;
}

void GuifHudManager::ShowZoomOverlay()
{
    if (zoomOverlay)
        zoomOverlay->visible = true;
}

void GuifHudManager::HideZoomOverlay()
{
    if (zoomOverlay)
        zoomOverlay->visible = false;
}

void GuifHudManager::EnterYesNoModalDialogue(char const* title, char const* text, char const* text2, bool okOnly)
{
    if (!yesNo)
        return;
    // The words go in before the page shows. Asking again while it is open gives the same page new
    // words.
    yesNo->setLabelText(title, text, text2, okOnly);
    yesNo->visible = true;
}

void GuifHudManager::ExitYesNoModalDialogue()
{
    if (yesNo)
        yesNo->Close();
}

bool GuifHudManager::IsTransitioning() const
{
    // While the presentation is being skipped this is false even with slides running, so nobody
    // waits for them.
    return HudTransitions::GetRunning() != 0 && !PresentationHooks::Get().IsSkipping();
}

} // namespace qrvl
