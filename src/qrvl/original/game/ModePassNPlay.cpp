// The pass-and-play game's set-up and spin for first.
#include "qrvl/original/game/ModePassNPlay.h"

#include "qrvl/original/game/GameScreens.h"
#include "qrvl/original/game/Hud.h"
#include "qrvl/original/rules/Board.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/SaveGame.h"

// Seats the people of a pass-and-play game from the set-up record and takes them through the spin
// for first. choosePlayers lends the record to the set-up screen, and setupPlayers turns it into
// players and resets the spin's counters. announceCurrRoller and doSpinForFirstStuff then work
// through the seats by the shared roller index.
bool ModePassNPlay::init(bool load)
{
    if (!ModeGame::init(load, true))
        return false;
    board->setIsPNP();
    for (int& step : firstSpinSteps)
        step = kCardShown;
    return true;
}

void ModePassNPlay::setupSaveGame()
{
    saveGameFile = std::make_unique<SaveGame>();
    saveGameFile->init(SaveGame::kPassAndPlay);
}

Player* ModePassNPlay::getPlayerForStatus() const
{
    return players[currentPlayer];
}

void ModePassNPlay::choosePlayers()
{
    screens->pushPassAndPlaySetUp(players, hud.get(), &info);
    setCurrState(SpinForFirst);
}

void ModePassNPlay::setupPlayers(bool fromRecord)
{
    if (!fromRecord)
        return;
    // A record that names more players than there are seats is kept within them.
    numPlayers = info.count < 1 ? 1 : (info.count > Board::kMaxPlayers ? Board::kMaxPlayers : info.count);
    for (int i = 0; i < numPlayers; ++i) {
        Player* player = players[i];
        // The name is a fixed buffer: a zero in its last byte ends it before it is read as a
        // string.
        info.name[i][PlayerEnums::kNameBytes - 1] = '\0';
        setCarAndPortrait(player, info.colour[i], info.character[i], info.name[i]);
        player->setComputer(false);
        player->setPassNPlayId(i);
        player->setCharacter(info.character[i]);
        player->setColor(info.colour[i]);
        seats[i] = player;
    }
    for (int i = numPlayers; i < Board::kMaxPlayers; ++i)
        freePlayer(players[i]);
    for (int i = 0; i < Board::kMaxPlayers; ++i) {
        spinForFirstValues[i] = -1;
        firstSpinSteps[i] = kSpun;
    }
    roller = spinForFirstCount = 0;
    spinningForFirst = true;
    handOverPending = false;
    configureHudOverlay();
}

void ModePassNPlay::announceCurrRoller()
{
    Player* player = players[roller];
    board->setCurrPlayer(roller);
    setHudMessage(passAndPlayText(player, "S_PLYR_FIRST"));
    // Comes after setCurrPlayer, which turns the view to the player's car.
    centreOnSpinner();
    setCurrState(Wheel);
    hud->setLeftPlayer(player);
}

// A seat starting at kSpun needs three calls: the first has the card chosen, the second shows it
// and the third passes the wheel on. The step is stored before acting, so the next call finds it
// moved on.
void ModePassNPlay::doSpinForFirstStuff()
{
    players[roller]->setTapped(false);
    spinForFirstValues[roller] = board->getSpinnerValue();
    switch (firstSpinSteps[roller]) {
    case kSpun:
        firstSpinSteps[roller] = kCardChosen;
        chooseInitialSTWCards();
        return;
    case kCardChosen:
        firstSpinSteps[roller] = kCardShown;
        showInitialSTWCards();
        return;
    default:
        break;
    }
    ++spinForFirstCount;
    // With three players the roller goes 0, 1, 2, and the last increment leaves it at 3, one past
    // the last seat, which ends the spins.
    if (++roller < numPlayers) {
        announceCurrRoller();
        return;
    }
    finishSpinForFirst();
}

void ModePassNPlay::preparePlayers()
{
    settlePlayers();
    board->setIsPNP();
    startTurnOf(0, true);
    configureHudOverlay();
}

void ModePassNPlay::SetEmergencySpinnerTitle()
{
    if (numPlayers < 1)
        return;
    setHudMessage(passAndPlayText(spinningPlayer(), wheelTextId(*spinningPlayer())));
}
