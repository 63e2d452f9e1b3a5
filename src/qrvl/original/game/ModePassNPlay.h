// The in-game mode of several people taking turns at one computer: every
// player is a person set up on the pass-and-play set-up screen, and each
// spins for first and takes a Share the Wealth card at once. The turn
// machine hands the device over between turns.
#pragma once

#include "qrvl/original/game/ModeGame.h"
#include "qrvl/original/game/PNPPlayerInfo.h"

class ModePassNPlay : public ModeGame {
public:
    using ModeGame::init;
    bool init(bool load);

    void announceCurrRoller() override;
    void doSpinForFirstStuff() override;
    void SetEmergencySpinnerTitle() override;
    Player* getPlayerForStatus() const override;

protected:
    void setupSaveGame() override;
    void choosePlayers() override;
    void setupPlayers(bool fromRecord) override;
    void preparePlayers() override;

private:
    // A seat's progress through the spin for first.
    enum FirstSpinStep { kSpun = 0, kCardChosen = 1, kCardShown = 2 };

    PNPPlayerInfo info;
    std::array<int, Board::kMaxPlayers> firstSpinSteps = PNPPlayerInfo::EverySeat<int>(kCardShown);
};
