// The in-game mode around its turn machine: what the HUD, the camera and the
// skip report show of the turn, the mode's own states, each tick and what
// happens when a pushed screen has answered.
#include "qrvl/original/game/ModeGame.h"

#include "qrvl/original/rules/Board.h"
#include "qrvl/original/rules/BoardPresenter.h"
#include "qrvl/original/rules/Car.h"
#include "qrvl/original/game/GameScreens.h"
#include "qrvl/original/game/Hud.h"
#include "qrvl/original/framework/HudPages.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/framework/QuorvelEngine.h"
#include "qrvl/original/rules/SaveGame.h"
#include "qrvl/original/phone/world/CSkipManager.h"
#include "qrvl/original/phone/world/WorldHooks.h"

namespace {

// How long a tutorial popup waits for its tap, in milliseconds.
constexpr int kPopupMs = 120000;

} // namespace

void ModeGame::showInfo(RuleMessage const& message, int ms)
{
    hud->displayInfoPopupText(message, ms);
}

void ModeGame::showPopup(char const* textId)
{
    HudPages& pages = HudPages::Get();
    pages.SetHudMode(kHudBothOff);
    pages.SetHideAll(true);
    hud->showPopupText(textId, kPopupMs);
    waitTimer.start(kPopupMs);
    popupActive = true;
}

void ModeGame::hidePopup()
{
    HudPages::Get().SetHideAll(false);
    hud->hideInfoPopupText();
    waitTimer.start(0);
    popupActive = false;
}

void ModeGame::setHudMessage(RuleMessage const& message)
{
    spinAsked = hud->showMessage(message);
}

BoardPresenter& ModeGame::presenter()
{
    return screens->presenter();
}

void ModeGame::hideShown(unsigned parts)
{
    if (parts & kArrowPopup)
        hud->hideArrowPopupText();
    if (parts & kInfoPopup)
        hud->hideInfoPopupText();
    if (parts & kSpinner)
        hud->hideSpinner();
    if (parts & kBank)
        hud->hideBank();
    if (parts & kArrowPopupNextTick)
        hideArrowNextTick = true;
    if (parts & kNextEventKey)
        HudPages::Get().EnableNextEventButton(false);
}

void ModeGame::showTurnOf(Player* player)
{
    hud->setLeftPlayer(player);
}

void ModeGame::showRouteChosen(Player* player)
{
    HudPages::Get().SetCurrentPlayer(player, true);
}

void ModeGame::enableHudBar()
{
    HudPages::Get().EnableHud(true);
}

void ModeGame::hudBarsOff()
{
    HudPages::Get().SetHudMode(kHudBothOff);
}

void ModeGame::askRoute(Player* player)
{
    screens->pushChoosePath(player);
}

bool ModeGame::skipReportWaits()
{
    return CSkipManager::GetSkipManager().HasSkipToProcess();
}

void ModeGame::endSkipping()
{
    CSkipManager::GetSkipManager().SetSkipping(false);
}

void ModeGame::gameEnded()
{
    screens->pushEndgame(players, numPlayers, hud.get());
    SaveGame::DeleteAll();
}

Player* ModeGame::getPlayerForStatus() const
{
    return players[humanIndex];
}

float ModeGame::GetTimeDistortionFactor() const
{
    constexpr float kFastForward = 3.0f;
    Player* player = numPlayers > 0 ? players[currentPlayer] : nullptr;
    return fastForwardComputers && player && player->isComputer() ? kFastForward : 1.0f;
}

void ModeGame::stateEntered(int newState)
{
    // A new state is a new moment: the order of play's messages belong to
    // the one it was told in.
    orderOfPlay.end(*hud);
    wheelAsked = false;
    if (newState != Wheel)
        spinWhenAtTheWheel = false;
    BoardPresenter& presenter = screens->presenter();
    HudPages& pages = HudPages::Get();
    switch (newState) {
    case FreeLook:
        pages.StartExploreMode();
        WorldHooks::Get().FreeLook(currentPlayerObject()->isRetired() ? nullptr
                                                                      : currentPlayerObject()->getCar()->GetMotion());
        break;
    case Spinning:
        hud->hideSpinner();
        // A spin that came before its ask reached the bar needs it no more.
        hud->withdraw(spinAsked);
        break;
    case DrawCareer:
        hud->hideArrowPopupText();
        hud->hideInfoPopupText();
        break;
    case Wheel:
        pages.StartWheelMode();
        pages.SetHudMode(kHudTapToPlay);
        pages.ShowHud();
        hud->hideArrowPopupText();
        hud->displaySpinner(board->getSpinnerValue() < 0 ? 0 : board->getSpinnerValue(), Hud::kUntimed);
        presenter.panToSpinner();
        break;
    case Map:
        pages.ShowMap(true);
        pages.SetHideAll(true);
        break;
    case ShareTutorial:
        showPopup("S_SHARE_THE_WEALTH_I3D");
        break;
    case FirstActionTutorial:
        showPopup("S_1ST_ACTION_I3D");
        presenter.panToCar(currentPlayerObject()->getCar());
        break;
    case TurnStart:
        pages.SetHudMode(kHudTapToPlay);
        break;
    case SkipReport:
        enterSkipReport();
        break;
    default:
        break;
    }
}

bool ModeGame::shownSettled()
{
    if (orderOfPlay.isTelling() || HudPages::Get().IsTransitioning())
        return false;
    if (hud->isShowingInfoPopupText())
        hud->hideInfoPopupText();
    return true;
}

void ModeGame::tick()
{
    if (state == GameOver)
        return;
    if (computerToggleCooldown > 0)
        --computerToggleCooldown;
    setSoftkeys();
    tickTurn(engine->getTickTime());
    showCannotSaveNotice();
}

void ModeGame::tickShown(int ms)
{
    if (state == FreeLook)
        panByKeys(ms);
    hud->tick();
    orderOfPlay.tick(*hud);
    if (state == SkipReport)
        CSkipManager::GetSkipManager().tick();
    if (hideArrowNextTick) {
        hud->hideArrowPopupText();
        hideArrowNextTick = false;
    }
}

void ModeGame::runStep()
{
    switch (state) {
    case Map:
        if (HudPages::Get().IsMapPressed()) {
            float x = 0.0f;
            float z = 0.0f;
            HudPages::Get().GetMapTarget(x, z);
            WorldHooks::Get().MoveFreeLook(x, z);
            HudPages::Get().SetHideAll(false);
            HudPages::Get().ShowMap(false);
            setCurrState(FreeLook);
        }
        break;
    case Tutorial:
        engine->setTutorialDone(true);
        hud->hideTutorial();
        popupActive = false;
        setCurrState(ShareTutorial);
        break;
    case ShareTutorial:
        hidePopup();
        setCurrState(ChooseShareCards);
        chooseInitialSTWCards();
        break;
    case FirstSpinTutorial:
        hidePopup();
        setupPlayers(true);
        announceCurrRoller();
        break;
    case FirstActionTutorial:
        // The popup asks for a spin: the turn goes on at the wheel, as
        // every turn starts.
        hidePopup();
        setCurrState(Wheel);
        break;
    case FreeLook:
        returnToWheelWhenArrived();
        break;
    case Wheel:
        // As the space bar at the wheel does, once the wheel takes a spin.
        if (spinWhenAtTheWheel) {
            spinAtRandomWhenReady();
            spinWhenAtTheWheel = !wheelTurning;
        }
        TurnMachine::runStep();
        break;
    default:
        TurnMachine::runStep();
        break;
    }
}

void ModeGame::showCorrectAIOverlay()
{
    Player* player = numPlayers > 0 ? players[currentPlayer] : nullptr;
    if (player && player->isComputer())
        HudPages::Get().ShowAIOverlay(fastForwardComputers);
    else
        HudPages::Get().HideAIOverlay();
}

void ModeGame::enterSkipReport()
{
    CSkipManager& skip = CSkipManager::GetSkipManager();
    if (!skip.HasSkipToProcess()) {
        startPersonsTurn();
        return;
    }
    centreOnSpinner();
    skip.StartSkipReport();
    HudPages::Get().SetHideAll(true);
}

void ModeGame::leaveSkipReport(int button)
{
    // The report's own OK; any other button only closes it.
    constexpr int kReportOk = 1;
    CSkipManager::GetSkipManager().SkipProcessed();
    HudPages::Get().SetHideAll(false);
    if (button == kReportOk)
        startPersonsTurn();
}

void ModeGame::announceCurrRoller()
{
    Player* player = players[roller];
    board->setCurrPlayer(roller);
    hud->setLeftPlayer(player);
    if (player->isComputer()) {
        showInfo(text("S_AI_FIRST", {player->getName()}), kAnnounceMs);
        startComputerSpin();
        return;
    }
    centreOnSpinner();
    setHudMessage(text("S_PLYR_FIRST"));
    setCurrState(Wheel);
}

void ModeGame::SetEmergencySpinnerTitle()
{
    Player* player = numPlayers > 0 ? spinningPlayer() : nullptr;
    if (!player)
        return;
    char const* id = wheelTextId(*player);
    setHudMessage(player->isComputer() ? text(id, {player->getName()}) : text(id));
}

void ModeGame::setSoftkeys()
{
    engine->positiveSoftkeyShow(false);
    engine->negativeSoftkeyShow(!popupActive && state != SkipReport && state != ShowEvents);
}

void ModeGame::deactivate()
{
    QuorvelMode::deactivate();
    engine->positiveSoftkeyShow(false);
    engine->negativeSoftkeyShow(false);
    HudPages& pages = HudPages::Get();
    pages.SetOverlayVisible(false);
    pages.HideAIOverlay();
    pages.ShowZoomOverlay(false);
}

void ModeGame::activate()
{
    QuorvelMode::activate();
    if (state == GameOver) {
        quit();
        return;
    }
    // The wheel's title comes back with the wheel: a screen that closes
    // later in the turn (a card drawn, a house bought) must not ask the
    // player who has moved to spin, and at the end of a pass-and-play turn
    // the bar would say it to the player handing the device over. A screen
    // opened from the HUD or the pause menu brings the bar back for a while
    // with its message as it was, or as that screen set it (an investment
    // bought), before the tap-to-play bar.
    if (state == Wheel && pausePending) {
        HudPages::Get().SetHudMode(kHudOnThenTapToPlay);
        HudPages::Get().ResetHudAutoHideTimer();
    } else if (state == Wheel && !justLoaded) {
        SetEmergencySpinnerTitle();
    }
    // The engine's flag hides the board while it is true.
    engine->setRenderWorld(false);
    engine->setWorldPaused(false);
    HudPages::Get().HideAIOverlay();
    HudPages::Get().ShowZoomOverlay(false);
    HudPages::Get().ShowHud();
    if (state == Map)
        HudPages::Get().ShowMap(true);
    if (pausePending) {
        pausePending = false;
        if (hudModeUnderScreen >= 0)
            HudPages::Get().SetHudMode(hudModeUnderScreen);
        hudModeUnderScreen = -1;
        engine->megaResume();
        waitTimer.resume();
        if (engine->lastChoice == kAnswerQuit) {
            engine->lastChoice = 0;
            quit();
            engine->setRenderWorld(true);
            engine->setWorldPaused(true);
            return;
        }
        // A question asked over the pause menu or a status screen's message
        // switched the HUD state off while it was up.
        hud->setActive(true);
        showCorrectAIOverlay();
        // The order of play's message the pause covered is told again; the
        // hand-over's message or the notice waits for its key again.
        if (orderOfPlay.isTelling())
            orderOfPlay.showAgain(*hud);
        else if (state == HandOver || state == ShowEvents)
            showInfo(hud->getInfoPopupText(), Hud::kUntimed);
        if (state == FreeLook) {
            HudPages::Get().ShowZoomOverlay(true);
            HudPages::Get().ResetZoomTouch();
        }
        return;
    }
    // The set-up left, or the pause menu's quit over a screen of the game:
    // that screen has gone, leaving the quit.
    if (engine->lastChoice == kAnswerQuit) {
        quit();
        engine->lastChoice = 0;
        return;
    }
    if (state == Quitting)
        return;
    hud->setActive(true);
    if (justLoaded) {
        justLoaded = false;
        showCorrectAIOverlay();
        if (spinningForFirst) {
            announceCurrRoller();
            return;
        }
        if (!announcedOnLoad)
            SetEmergencySpinnerTitle();
        setCurrState(state);
        return;
    }
    screenAnswered(engine->lastChoice);
}

void ModeGame::activateState(int choice)
{
    switch (state) {
    case NewGame:
        hud->setLeftPlayer(nullptr);
        choosePlayers();
        break;
    case SpinForFirst:
        setupPlayers(true);
        announceCurrRoller();
        break;
    case PlayersChosen:
        afterSetUp();
        break;
    case InitialShareCards:
        if (passAndPlay)
            doSpinForFirstStuff();
        else
            showInitialSTWCards();
        break;
    case Tutorial:
        hud->showTutorial();
        waitTimer.start(kPopupMs);
        firstActionTutorialPending = popupActive = true;
        break;
    case FirstSpinTutorial:
        showPopup("S_1st_SPIN_I3D");
        break;
    case ChooseShareCards:
        if (passAndPlay)
            doSpinForFirstStuff();
        else
            chooseInitialSTWCards();
        break;
    default:
        TurnMachine::activateState(choice);
        break;
    }
}
