// The screens of a benchmark's game (QUORVEL_BENCH_GAME): the game's own
// screens, HUD presenter, wheel and camera, as a player has them, except
// that the questions that would wait for a person take their defaults at
// once. The computers' choices, shown on screens that close by themselves,
// stay on show.
#pragma once

#include "qrvl/original/frontend/FrontEndGameScreens.h"

class BenchGameScreens : public FrontEndGameScreens {
public:
    // A set-up of six players rather than the default four: the largest
    // save a single game writes.
    explicit BenchGameScreens(bool sixPlayers);

    void pushBranch(int branchType, Player* player) override;
    void pushChooseSmallCard(int careerType, int count) override;
    void pushChooseCareer(Player* player, CareerCard* first, CareerCard* second, int timeoutMs) override;
    void pushChooseHouse(Player* player, CardPile* pile, int timeoutMs, HouseCard* shown) override;
    void pushShowShareTheWealth(ShareTheWealthCard* card) override;
    void pushChoosePath(Player* player) override;
    void pushChooseShareTheWealth(CardPile* pile, Player* player) override;
    void pushShowShareTheWealthCards(ShareTheWealthCard* list) override;
    void pushYesNo(const RuleMessage& title, const RuleMessage& text, const RuleMessage& text2) override;
    void pushChoosePlayer(Player** candidates, int count, int currentPosition, int flags) override;
    void pushSetUp(Player** players, Hud* hud, char* name, int nameBytes) override;
    void pushOpponents(Player** seats, int count, int humanIndex) override;
    void pushPassAndPlaySetUp(Player** players, Hud* hud, PNPPlayerInfo* info) override;
    void pushSpin2Win(Player* player) override;
    void pushRetire(Player* player, QuorvelCard** reserveTiles) override;
    void pushEndgame(Player** players, int count, Hud* hud) override;

private:
    bool sixPlayers;
};
