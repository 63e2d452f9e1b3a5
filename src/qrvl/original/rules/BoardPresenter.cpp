// The in-memory defaults of the presentation the rules drive.
#include "qrvl/original/rules/BoardPresenter.h"

#include "qrvl/original/rules/RulesEngine.h"
#include "qrvl/original/rules/TurnRules.h"

void BoardPresenter::setupPlayerOrder(Player** order, int count)
{
    players = order;
    playerCount = count;
}

bool BoardPresenter::forgetPlayers(Player** order)
{
    // Null players answers false too, so forgetting null on an empty presenter is no match.
    if (!players || players != order)
        return false;
    setupPlayerOrder(nullptr, 0);
    setCurrentPlayer(nullptr);
    return true;
}

int BoardPresenter::getValuePointedTo()
{
    // The remainder starts at 0, so 1 is added to land on the wheel's first number.
    return 1 + RulesEngine::get().rand() % TurnRules::kWheelNumbers;
}
