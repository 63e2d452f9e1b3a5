// How the person at the computer drives the in-game mode: the HUD's
// buttons, the keyboard, a click on the popup screen and pausing.
#include "qrvl/original/game/ModeGame.h"

#include "qrvl/original/rules/Board.h"
#include "qrvl/original/rules/BoardPresenter.h"
#include "qrvl/original/framework/CGuiFrameTouchButton.h"
#include "qrvl/original/phone/world/CSkipManager.h"
#include "qrvl/original/phone/world/WorldHooks.h"
#include "qrvl/original/game/GameScreens.h"
#include "qrvl/original/game/Hud.h"
#include "qrvl/original/framework/HudPages.h"
#include "qrvl/port/SoundManager.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/framework/QuorvelEngine.h"
#include "qrvl/original/framework/TestReport.h"
#include "qrvl/original/game/WheelTurn.h"

#include "norv/application/AbstractApp.h"
#include "norv/base/KeyCode.h"

namespace {

using Norv::AbstractApp;

// Ticks during which a second fast-forward press is ignored.
constexpr int kFastForwardCooldownTicks = 5;
// A button the skip report does not answer to.
constexpr int kIgnoredBySkipReport = 400;
// A zoom key held for this long moves the camera as far as a wheel notch.
constexpr float kZoomNotchSeconds = 0.07f;
constexpr int kZoomNotch = 25;
// The wheel is grabbed within five eighths of half the window's height of
// the window's centre.
constexpr float kGrabRadiusEighths = 5.0f;
// Pixels from a window edge within which the pointer pans.
constexpr int kEdgePixels = 10;
// A touch that moved at most this far (squared pixels) is a tap.
constexpr int kTapDistance = 99;
} // namespace

void ModeGame::buttonSelected(CGuiFrameTouchButton* button)
{
    int id = button ? button->id : 0;
    // The HUD's buttons wait until the person lets go of the wheel.
    if (id >= kButtonSpin && id <= kButtonInfo && screens->presenter().isWheelHeld())
        return;
    if (id != kButtonPause && state >= Tutorial && state <= FirstActionTutorial) {
        if (!HudPages::Get().IsTransitioning())
            hidePopup();
        return;
    }
    if (state == SkipReport && id != kButtonPause) {
        if (id != kIgnoredBySkipReport)
            leaveSkipReport(id);
        return;
    }
    switch (id) {
    case kButtonFastForward:
        if (computerToggleCooldown == 0) {
            fastForwardComputers = !fastForwardComputers;
            TestReport::Write("fast-forward %s", fastForwardComputers ? "on" : "off");
            showCorrectAIOverlay();
            computerToggleCooldown = kFastForwardCooldownTicks;
        }
        break;
    case kButtonSpin:
        if (state == FreeLook) {
            wheelAsked = true;
            returnToWheelWhenArrived();
        }
        break;
    case kButtonMap:
        setCurrState(state == FreeLook ? Map : FreeLook);
        break;
    case kButtonMoney:
        enterStatusScreen(kStatusOnCards);
        break;
    case kButtonInvest:
        enterStatusScreen(kStatusOnInvestment);
        break;
    case kButtonInfo:
        enterPlayerOverview();
        break;
    case kButtonPause:
        // Nothing is drawn while skipping: the pause menu ends a skip.
        CSkipManager::GetSkipManager().SetSkipping(false);
        pausePending = true;
        engine->megaPause();
        waitTimer.pause();
        HudPages::Get().HideHud();
        screens->pushPause(getPlayerForStatus(), hud.get());
        engine->setRenderWorld(true);
        engine->setWorldPaused(true);
        break;
    case kButtonNextEvent:
        // The bar's message has been read; the order of play's next follows.
        hud->pressOn();
        if (orderOfPlay.pressOn(*hud))
            break;
        if (state == MoveDone) {
            HudPages::Get().EnableNextEventButton(false);
            board->CancelDelay();
        } else {
            nextNoticeRead();
        }
        break;
    case kButtonBack:
        if (state == Map) {
            HudPages::Get().SetHideAll(false);
            HudPages::Get().ShowMap(false);
            setCurrState(FreeLook);
        }
        break;
    default:
        if (id >= kButtonTapToPlay && id <= kButtonTapToPlayLast)
            tapToPlay();
        break;
    }
}

void ModeGame::returnToWheelWhenArrived()
{
    if (state != FreeLook || !wheelAsked || !screens->presenter().destinationReached())
        return;
    wheelAsked = false;
    HudPages::Get().ShowZoomOverlay(false);
    WorldHooks::Get().ResetFreeLookModeState();
    if (spinningForFirst)
        announceCurrRoller();
    else
        announceCurrPlayer(false);
}

void ModeGame::keyPressed(int key)
{
    if (state == SkipReport) {
        CSkipManager::GetSkipManager().keyPressed(key);
        return;
    }
    bool const spinKey = state == Wheel && key == Norv::KEY_SPACE;
    if (spinKey && presenter().isTouchSpinAllowed()) {
        spinAtRandomWhenReady();
        return;
    }
    bool const answerKey = key == Norv::KEY_SPACE || key == Norv::KEY_SELECT;
    // The hand-over and the notices ask for a click on the next-event key,
    // which presses on through the order of play's messages before them:
    // the space bar and Return answer as that click does.
    if ((state == HandOver || state == ShowEvents || orderOfPlay.isTelling()) && answerKey) {
        CGuiFrameTouchButton next(kButtonNextEvent);
        engine->onButtonSelected(&next);
        return;
    }
    // Either key, when it does not spin, says the bar's message has been read.
    if (answerKey)
        hud->pressOn();
    // Both press the tap-to-play bar wherever it shows, as a click on it
    // does; the space bar then spins. Looking round, they bring the wheel.
    if (answerKey && state != FreeLook && HudPages::Get().PressTapToPlayBar())
        return;
    if (spinKey) {
        spinAtRandomWhenReady();
        return;
    }
    if (state == FreeLook) {
        // The arrows pan the camera over the board while they are held.
        switch (key) {
        case Norv::KEY_LEFT: panX = 1.0f; return;
        case Norv::KEY_RIGHT: panX = -1.0f; return;
        case Norv::KEY_UP: panZ = 1.0f; return;
        case Norv::KEY_DOWN: panZ = -1.0f; return;
        default: break;
        }
    }
    // Return brings the wheel back as the spin button does; the space bar
    // also spins it once it is in view.
    if (state == FreeLook && (key == Norv::KEY_SELECT || key == Norv::KEY_SPACE)) {
        CGuiFrameTouchButton spin(kButtonSpin);
        engine->onButtonSelected(&spin);
        spinWhenAtTheWheel = key == Norv::KEY_SPACE;
        return;
    }
    if (state == Map && key == Norv::KEY_ESCAPE) {
        HudPages::Get().MapKeyPressed(key);
        return;
    }
    if (key == Norv::KEY_ESCAPE && engine->shouldRender()) {
        CGuiFrameTouchButton pauseButton(kButtonPause);
        engine->onButtonSelected(&pauseButton);
    }
}

void ModeGame::keyReleased(int)
{
    panX = panZ = 0.0f;
}

void ModeGame::drawSelf(Norv::Surface* surface)
{
    hud->drawSelf(surface);
    screens->presenter().drawSelf(surface);
    if (state == SkipReport)
        CSkipManager::GetSkipManager().drawSelf(surface);
}

void ModeGame::pointOnWheel(int x, int y, float& dx, float& dy, float* grabRadius) const
{
    HudPages& pages = HudPages::Get();
    float const height = float(engine->getScreenHeight());
    dx = float(x) - float(engine->getScreenWidth()) / 2.0f;
    dy = float(y) - height / 2.0f;
    float grab = height / 2.0f * kGrabRadiusEighths / 8.0f;
    // The HUD bar pushes the wheel up the window as it slides on.
    if (int const shown = pages.HudBarShown()) {
        float const element = float(pages.CurrentHudElementHeight());
        dy += element / 2.0f * float(shown) / float(HudPages::kBarFullyOn);
        grab -= element / 6.0f;
    }
    if (grabRadius)
        *grabRadius = grab;
}

void ModeGame::onTouchDown(int x, int y, int id)
{
    if (state == SkipReport) {
        CSkipManager::GetSkipManager().onTouchDown(x, y, id);
        return;
    }
    touchDownX = x;
    touchDownY = y;
    HudPages::Get().OnTouchDown(x, y, id);
    touchOnHud = true;
    if (HudPages::Get().Contains(x, y))
        return;
    Player* player = numPlayers > 0 ? spinningPlayer() : nullptr;
    // The tap-to-play bar asks the person at the wheel to tap it or to spin
    // the wheel: a hand on the wheel counts before the bar is tapped.
    bool const personAtWheel = state == Wheel && player && !player->isComputer();
    if (!player || (!player->isTapped() && !personAtWheel))
        return;
    touchOnHud = false;
    if (state != Wheel) {
        lastTouchX = x;
        lastTouchY = y;
        return;
    }
    if (id != 0)
        return;
    float dx = 0.0f;
    float dy = 0.0f;
    float radius = 0.0f;
    pointOnWheel(x, y, dx, dy, &radius);
    if (dx * dx + dy * dy < radius * radius) {
        wheelHeld = true;
        lastWheelX = dx;
        lastWheelY = dy;
        screens->presenter().holdWheel(true);
    }
}

void ModeGame::onTouchMove(int x, int y, int id)
{
    if (state == SkipReport) {
        CSkipManager::GetSkipManager().onTouchMove(x, y, id);
        return;
    }
    HudPages::Get().OnTouchMove(x, y, id);
    BoardPresenter& presenter = screens->presenter();
    if (state == FreeLook && id == AbstractApp::kPointerOnly) {
        // The pointer near a window edge pans that way.
        int const width = engine->getScreenWidth();
        int const height = engine->getScreenHeight();
        panZ = y < kEdgePixels ? 1.0f : (y >= height - kEdgePixels ? -1.0f : 0.0f);
        panX = x < kEdgePixels ? 1.0f : (x >= width - kEdgePixels ? -1.0f : 0.0f);
    } else if (state == FreeLook && id == 0 && !touchOnHud) {
        presenter.panCamera(float(x - lastTouchX), float(y - lastTouchY));
    } else if (state == Wheel && id == 0 && wheelHeld) {
        wheelDragged = true;
        float dx = 0.0f;
        float dy = 0.0f;
        pointOnWheel(x, y, dx, dy);
        presenter.turnWheel(WheelTurn::ForMove(lastWheelX, lastWheelY, dx, dy, float(engine->getScreenHeight())));
        lastWheelX = dx;
        lastWheelY = dy;
    }
    if (id != AbstractApp::kPointerOnly) {
        lastTouchX = x;
        lastTouchY = y;
    }
}

void ModeGame::onTouchUp(int x, int y, int id)
{
    if (state == SkipReport) {
        CSkipManager::GetSkipManager().onTouchUp(x, y, id);
        return;
    }
    hud->onTouchUp(x, y, id);
    bool const onHud = touchOnHud;
    if (touchOnHud) {
        HudPages::Get().OnTouchUp(x, y, id);
        if (HudPages::Get().Contains(x, y)) {
            touchOnHud = false;
            return;
        }
    }
    BoardPresenter& presenter = screens->presenter();
    if (state == Wheel) {
        if (onHud || !wheelHeld || id != 0)
            return;
        Player* player = numPlayers > 0 ? spinningPlayer() : nullptr;
        if (!wheelDragged && player && player->isTapped() && presenter.isTouchSpinAllowed()
            && !presenter.isWheelSpinning() && presenter.destinationReached() && tickWaiting()) {
            spinAtRandom();
        } else {
            wheelDragged = false;
            // Let go, the wheel spins or the person is told to spin harder,
            // on the HUD bar that then replaces the tap-to-play bar: the
            // hand on the wheel has taken the turn as a tap on that bar does.
            if (player && !player->isTapped()) {
                player->setTapped(true);
                presenter.allowTouchSpin(true);
            }
            if (presenter.flickWheel())
                wheelTurning = true;
            else
                hud->showMessage({{"S_PLY_HARDER", {}}});
        }
        wheelHeld = false;
        presenter.holdWheel(false);
        return;
    }
    if (state == FreeLook && (id == AbstractApp::kTouchWheelUp || id == AbstractApp::kTouchWheelDown)) {
        presenter.zoomCamera(id == AbstractApp::kTouchWheelUp ? kZoomNotch : -kZoomNotch);
        return;
    }
    int const dx = x - touchDownX;
    int const dy = y - touchDownY;
    // A tap on the map looks there instead of picking the board below it.
    if (id == 0 && state != Map && dx * dx + dy * dy <= kTapDistance)
        WorldHooks::Get().Touch(x, engine->getScreenHeight() - y);
    // A tap ends a message the board waits on, as the next-event button does.
    if (state == MoveDone && board)
        board->CancelDelay();
}

void ModeGame::panByKeys(int ms)
{
    if (panX != 0.0f || panZ != 0.0f)
        screens->presenter().panCamera(panX * float(ms), panZ * float(ms));
}

void ModeGame::pauseForScreen()
{
    pausePending = true;
    hudModeUnderScreen = HudPages::Get().GetHudMode();
    engine->megaPause();
    waitTimer.pause();
    HudPages::Get().HideHud();
    engine->setWorldPaused(true);
}

void ModeGame::enterStatusScreen(int mode)
{
    Player* player = spinningForFirst ? players[roller] : currentPlayerObject();
    if (!player)
        return;
    if (player->getInvestment() < 0)
        SoundManager::GetInstance().PlaySound("menu_open");
    int const refusal = spinningForFirst ? kInvestAfterTurnOrder : kInvestAllowed;
    if (screens->pushStatus(player, hud.get(), investmentOwners, refusal, mode))
        pauseForScreen();
}

void ModeGame::enterPlayerOverview()
{
    Player* const atScreen = getPlayerForStatus();
    int refusal = kInvestOnOwnTurnOnly;
    if (spinningForFirst)
        refusal = kInvestAfterTurnOrder;
    else if (atScreen == currentPlayerObject())
        refusal = kInvestAllowed;
    if (screens->pushOverview(players, atScreen, hud.get(), investmentOwners, refusal))
        pauseForScreen();
}

void ModeGame::Zoom(float step, int direction)
{
    screens->presenter().zoomCamera(static_cast<int>(direction * (step / kZoomNotchSeconds * kZoomNotch)));
}

void ModeGame::pause()
{
    CGuiFrameTouchButton pauseButton(kButtonPause);
    buttonSelected(&pauseButton);
}
