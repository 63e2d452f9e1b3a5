// The HUD state's popups, spinner number and timers, and money as text.
#include "qrvl/original/game/Hud.h"

#include "qrvl/original/framework/CGuiFrameTouchButton.h"
#include "qrvl/original/framework/HudPages.h"
#include "qrvl/original/framework/PresentationHooks.h"
#include "qrvl/original/framework/QuorvelEngine.h"
#include "qrvl/original/framework/GameUtil.h"
#include "qrvl/original/framework/TestReport.h"
#include "qrvl/original/phone/world/CSkipManager.h"

#include <cstring>

namespace {
// The button a click on the popup screen sends: the next-event button.
constexpr int kNextEventButton = -2;
// The HUD mode in which both bars are off.
}

// Holds what the HUD shows during a game and leaves the drawing to the HUD pages. Words for the
// bar are posted to one message queue, which calls back into show, clear and left as messages come
// and go. The popup screen bypasses that queue and counts its own time, while the arrow and the
// spinner number have timers. All of these run out in tick, which also shows or hides the overlay
// to suit the players set, so it has to be called regularly.
void Hud::init()
{
    messages.reset();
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
    infoWords = words;
    infoTimed = ms != kUntimed;
    infoShown = true;
    // The serial ties the popup's flags to this message. A second popup overwrites it, so tick
    // then watches only the newer one.
    infoSerial = messages.post(words, infoTimed ? ms : BarMessageQueue::kUntilEnded, 0, true);
}

void Hud::show(BarMessageQueue::Message const& message, bool again)
{
    HudPages& pages = HudPages::Get();
    if (message.style != 0)
        pages.SetStyledMessage(message.words, message.style);
    else
        pages.SetMessage(message.words);
    // A popup that is put up again only has its words set anew; the report, the button and the HUD
    // change below belong to its first showing.
    if (!message.popup || again)
        return;
    TestReport::Write("info %s", LocaliseRuleMessage(message.words).c_str());
    bool const timed = message.standMs != BarMessageQueue::kUntilEnded;
    // How long the message stays on the HUD bar.
    if (timed)
        TestReport::Write("timed message %d", message.standMs);
    // An untimed popup has no clock to end it, so it needs the button; a timed one goes by itself
    // and leaves the button off.
    pages.EnableNextEventButton(!timed);
    pages.EnableHud(false);
}

void Hud::clear()
{
    HudPages::Get().ClearMessage();
}

void Hud::left(BarMessageQueue::Message const&, int stoodMs, BarMessageQueue::Leaving why)
{
    TestReport::Write("bar message left after %d ms, %s", stoodMs, BarMessageQueue::LeavingName(why));
}

int Hud::showMessage(RuleMessage const& words, unsigned style)
{
    return messages.post(words, 0, style);
}

void Hud::showAskedMessage(RuleMessage const& words, unsigned style)
{
    // Pressing on has to come before the post, so that the message on the bar counts as read and
    // does not keep the player waiting for the one just asked for.
    messages.pressOn();
    messages.post(words, BarMessageQueue::kAsked, style);
}

int Hud::tellMoney(RuleMessage const& words, int amount, int lent)
{
    return messages.tellMoney(words, amount, lent);
}

void Hud::clearMessage()
{
    messages.endMoment();
}

void Hud::pressOn()
{
    messages.pressOn();
}

void Hud::hideInfoPopupText()
{
    if (infoShown)
        TestReport::Write("info closed");
    // Only the flags drop here. A message already posted stays with the queue, which ends it by
    // its own rules.
    infoShown = popupScreenShown = false;
    infoTimed = false;
}

void Hud::endInfoPopupText()
{
    if (!infoTimed)
        hideInfoPopupText();
}

void Hud::showPopupText(char const* textId, int ms)
{
    infoWords = {{textId, {}}};
    popupTextId = textId;
    infoTimed = ms != kUntimed;
    // An untimed popup may leave an old count in popupLeftMs, because tick looks at it only while
    // infoTimed is set.
    if (infoTimed)
        popupLeftMs = ms;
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
    // A new number of the spinner's own ends any override, so a later spinnerOverrideOff cannot
    // put an older number back over it.
    spinnerOverride = false;
    spinnerValue = value;
    spinnerTimed = ms != kUntimed;
    if (spinnerTimed)
        spinnerTimer.start(ms);
    spinnerShown = true;
}

// With 7 as the spinner's own number, overrides of 3 and then 5 still keep 7 for
// spinnerOverrideOff to bring back. The timing is left alone, so a timeout started for the 7 also
// hides the number shown over it.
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
    // The button lives only for this call, so a handler must not keep its address. Without an
    // engine or a mode manager the click is dropped.
    CGuiFrameTouchButton next(kNextEventButton);
    if (engine && engine->getModeManager())
        engine->getModeManager()->buttonSelected(&next);
}

bool Hud::isHudOverlayReqd() const
{
    // An overlay in transfer still counts as required, so tick does not hide it halfway once both
    // players are cleared.
    return leftPlayer || rightPlayer || HudPages::Get().IsOverlayInTransfer();
}

void Hud::tick()
{
    HudPages& pages = HudPages::Get();
    // During a transition the queue and the popup screen's count stand still, and the time of
    // these ticks is not made up afterwards.
    if (pages.IsTransitioning())
        return;
    if (arrowShown && arrowTimer.isOver())
        arrowShown = false;
    // The tick's time on the game's clock, which runs faster when
    // fast-forwarded or sped up by a test.
    FGEngine* engine = FGEngine::getEngine();
    int const ms = engine ? engine->getTickTime() : 0;
    // While skipping, every timer reads as over: a message's time too.
    bool const skipping = PresentationHooks::Get().IsSkipping();
    // A skip cuts short what the bar had yet to have read: the skip's report
    // tells it instead.
    if (skipping && !skipSeen)
        for (std::string const& text : messages.unreadTexts())
            CSkipManager::GetSkipManager().AddToReport(text.c_str());
    // Set after the test above, so the unread texts are reported once, on the first tick of a
    // skip. They are gathered before advance, which is told that the skip makes their time count
    // as over.
    skipSeen = skipping;
    messages.advance(ms, skipping);
    if (popupScreenShown && infoTimed) {
        // With 100 ms left and ticks of 50 ms the popup closes on the second tick, when the count
        // reaches 0. A skip closes it at once, but an untimed popup screen stays up even then.
        popupLeftMs -= ms;
        if (popupLeftMs <= 0 || skipping)
            infoShown = popupScreenShown = infoTimed = false;
    } else if (infoShown && infoTimed && messages.read(infoSerial)) {
        // This popup closes when the queue says its message was read, so time spent waiting behind
        // earlier messages does not shorten its showing.
        infoShown = infoTimed = false;
    }
    if (spinnerShown && spinnerTimed && spinnerTimer.isOver())
        spinnerShown = false;
    bool required = isHudOverlayReqd();
    // Acting only on a difference keeps ShowHud and HideHud from being called on every tick.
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
    // Clearing first leaves an empty string, not stray bytes, should nothing be written into the
    // buffer.
    std::memset(buffer, 0, static_cast<size_t>(size));
    GameUtil::getMoneyString(amount, buffer, size);
}

std::string Hud::moneyText(int amount)
{
    char buffer[kMoneyTextBytes];
    drawMoney(amount, buffer, kMoneyTextBytes);
    return buffer;
}
