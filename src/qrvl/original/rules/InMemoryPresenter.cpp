// The HUD bar's text as a game in memory would show it.
#include "qrvl/original/rules/InMemoryPresenter.h"

#include "qrvl/original/rules/MoneyDoor.h"

void InMemoryPresenter::tellMoney(MoneyMove const& move, RuleMessage const& words)
{
    ++moneyTold;
    lastMoneyWords = words;
    barAfterMove = LocaliseRuleMessage(bar);
    if (!MoneyDoor::NamedIn(barAfterMove, move.amount)) {
        bar = words;
        barAfterMove = LocaliseRuleMessage(words);
    }
}
