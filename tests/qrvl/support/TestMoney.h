// Money given to, or taken from, a test's players through the game's own
// door, with no count on any HUD: the state a test starts from.
#pragma once

#include "qrvl/original/rules/InMemoryPresenter.h"
#include "qrvl/original/rules/MoneyDoor.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/TurnRules.h"

namespace TestMoney {

inline MoneyDoor QuietDoor()
{
    static InMemoryPresenter quiet;
    return MoneyDoor(quiet);
}

// The bank pays the player, or is paid by it when the amount is negative.
inline void Bank(Player& player, int amount, MoneyCause cause = MoneyCause::Unexplained)
{
    if (amount < 0)
        QuietDoor().bankIsPaid(player, -amount, cause);
    else
        QuietDoor().bankPays(player, amount, cause);
}

inline void Pay(Player& payer, Player& payee, int amount, MoneyCause cause = MoneyCause::Unexplained)
{
    QuietDoor().playerPays(payer, payee, amount, cause);
}

inline void BuyHouse(Player& player, HouseCard* house)
{
    TurnRules::BuyHouse(player, house, QuietDoor());
}

inline void SellHouse(Player& player)
{
    TurnRules::SellHouse(player, QuietDoor());
}

} // namespace TestMoney
