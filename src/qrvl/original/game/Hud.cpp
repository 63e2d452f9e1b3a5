// The HUD state's popups, spinner number and timers, and money as text.
#include "qrvl/original/game/Hud.h"

#include "qrvl/original/framework/CGuiFrameTouchButton.h"
#include "qrvl/original/framework/HudPages.h"
#include "qrvl/original/framework/PresentationHooks.h"
#include "qrvl/original/framework/QuorvelEngine.h"
#include "qrvl/original/framework/GameUtil.h"
#include "qrvl/original/framework/TestReport.h"

#include <cstring>

namespace {
// The button a click on the popup screen sends: the next-event button.
constexpr int kNextEventButton = -2;
// The HUD mode in which both bars are off.
}

void Hud::init()
{
    waitingMessage = nullptr;
    leftPlayer = rightPlayer = nullptr;
    infoShown = popupScreenShown = infoTimed = false;
    arrowShown = false;
    spinnerShown = spinnerTimed = spinnerOverride = false;
    playerInfoBoxShown = true;
    tutorialShown = false;
    active = false;
}

void Hud::setLeftPlayer(Player* player)
{
    leftPlayer = player;
    HudPages::Get().SetCurrentPlayer(player, false);
}

void Hud::setRightPlayer(Player* player)
{
    rightPlayer = player;
    bankShown = false;
}

void Hud::displayInfoPopupText(RuleMessage const& words, int ms)
{
    // A message that waited for the popup before gives way to this one.
    waitingMessage = nullptr;
    infoWords = words;
    infoTimed = ms != kUntimed;
    if (infoTimed)
        infoLeftMs = ms;
    infoCounted = false;
    infoShown = true;
    TestReport::Write("info %s", LocaliseRuleMessage(words).c_str());
    // How long the message that follows stays on the HUD bar.
    if (infoTimed)
        TestReport::Write("timed message %d", ms);
    HudPages& pages = HudPages::Get();
    pages.SetMessage(words);
    pages.EnableNextEventButton(!infoTimed);
    pages.EnableHud(false);
}

void Hud::hideInfoPopupText()
{
    if (infoShown)
        TestReport::Write("info closed");
    infoShown = popupScreenShown = false;
    infoTimed = false;
    showWaitingMessage();
}

void Hud::endInfoPopupText()
{
    if (!isInfoPopupTimed())
        hideInfoPopupText();
}

void Hud::showAfterTimedInfo(std::function<void()> show)
{
    if (isInfoPopupTimed())
        waitingMessage = std::move(show);
    else if (show)
        show();
}

void Hud::showWaitingMessage()
{
    std::function<void()> const show = std::move(waitingMessage);
    waitingMessage = nullptr;
    if (show)
        show();
}

void Hud::showPopupText(char const* textId, int ms)
{
    infoWords = {{textId, {}}};
    popupTextId = textId;
    infoTimed = ms != kUntimed;
    if (infoTimed)
        infoLeftMs = ms;
    infoCounted = false;
    popupScreenShown = infoShown = true;
    TestReport::Write("popup %s", textId);
}

void Hud::showTutorial()
{
    showPopupText("S_GAME_START_I3D", kUntimed);
    HudPages::Get().SetHudMode(kHudBothOff);
    tutorialShown = true;
}

void Hud::hideTutorial()
{
    hideInfoPopupText();
    tutorialShown = false;
}

void Hud::displayArrowPopupText(std::string const& text, int ms)
{
    arrowText = text;
    arrowTimer.start(ms);
    arrowShown = true;
}

void Hud::displaySpinner(int value, int ms)
{
    spinnerOverride = false;
    spinnerValue = value;
    spinnerTimed = ms != kUntimed;
    if (spinnerTimed)
        spinnerTimer.start(ms);
    spinnerShown = true;
}

void Hud::displaySpinner(int value, int, int)
{
    // Only the first override keeps the spinner's own number.
    if (!spinnerOverride)
        spinnerValueOverridden = spinnerValue;
    spinnerOverride = true;
    spinnerValue = value;
    spinnerShown = true;
    TestReport::Write("spinner override %d", value);
}

void Hud::spinnerOverrideOff()
{
    if (spinnerOverride) {
        spinnerValue = spinnerValueOverridden;
        TestReport::Write("spinner override off");
    }
    spinnerOverride = false;
}

void Hud::hideSpinner()
{
    spinnerShown = false;
    spinnerOverride = false;
}

void Hud::showPlayerInfoBox()
{
    playerInfoBoxShown = true;
    TestReport::Write("player box shown");
}

void Hud::hidePlayerInfoBox()
{
    playerInfoBoxShown = false;
    TestReport::Write("player box hidden");
}

void Hud::drawSelf(Norv::Surface* surface)
{
    if (popupScreenShown)
        HudPages::Get().DrawPopup(surface, popupTextId);
    else
        HudPages::Get().DrawSelf(surface);
}

void Hud::onTouchUp(int, int, int)
{
    if (!popupScreenShown)
        return;
    auto* engine = static_cast<QuorvelEngine*>(FGEngine::getEngine());
    CGuiFrameTouchButton next(kNextEventButton);
    if (engine && engine->getModeManager())
        engine->getModeManager()->buttonSelected(&next);
}

bool Hud::isHudOverlayReqd() const
{
    return leftPlayer || rightPlayer || HudPages::Get().IsOverlayInTransfer();
}

void Hud::tick()
{
    HudPages& pages = HudPages::Get();
    if (pages.IsTransitioning())
        return;
    if (arrowShown && arrowTimer.isOver())
        arrowShown = false;
    // The tick that shows a message has spent its time before it.
    if (infoShown && infoTimed && infoCounted) {
        FGEngine* engine = FGEngine::getEngine();
        infoLeftMs -= engine ? engine->getTickTime() : infoLeftMs;
    }
    infoCounted = true;
    // While skipping, every timer reads as over: a message's time too.
    bool const timeUp = infoLeftMs <= 0 || PresentationHooks::Get().IsSkipping();
    if (infoShown && infoTimed && timeUp) {
        infoShown = popupScreenShown = infoTimed = false;
        showWaitingMessage();
    }
    if (spinnerShown && spinnerTimed && spinnerTimer.isOver())
        spinnerShown = false;
    bool required = isHudOverlayReqd();
    if (active && pages.IsOverlayVisible() != required) {
        TestReport::Write("hud overlay %s", required ? "shown" : "hidden");
        pages.SetOverlayVisible(required);
        if (required)
            pages.ShowHud();
        else
            pages.HideHud();
    }
}

void Hud::drawMoney(int amount, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    std::memset(buffer, 0, static_cast<size_t>(size));
    GameUtil::getMoneyString(amount, buffer, size);
}

std::string Hud::moneyText(int amount)
{
    char buffer[kMoneyTextBytes];
    drawMoney(amount, buffer, kMoneyTextBytes);
    return buffer;
}
