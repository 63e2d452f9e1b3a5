// What a space says to the player on it: its text with the amounts it moves.
#include "qrvl/original/framework/GameUtil.h"
#include "qrvl/original/rules/Board.h"
#include "qrvl/original/rules/Player.h"

namespace {

std::string SpaceMoney(int amount)
{
    return GameUtil::getMoneyString(amount);
}

// A collection as much as the player can take: at the most money nothing
// moves, and nothing is said to be collected. Before a career there is no
// salary (nor taxes) to collect, which is said as such.
RuleMessage CollectionWords(char const* id, Player const& player, int asked)
{
    if (asked <= 0)
        return {{"S_NO_SALARY", {}}};
    int const taken = MoneyDoor::Receivable(player, asked);
    if (taken == 0)
        return {{"S_NOTHING_TO_COLLECT", {}}};
    return {{id, {SpaceMoney(taken)}}};
}

} // namespace

RuleMessage Board::spaceWords(const BoardSpace& space, const Player& player) const
{
    switch (space.type) {
    case BoardSpace::PB: case BoardSpace::HD: case BoardSpace::LF: case BoardSpace::HL:
        return {{space.name, {SpaceMoney(space.value)}}};
    case BoardSpace::CB: case BoardSpace::WC:
        return CollectionWords(space.name, player, space.value);
    case BoardSpace::TX:
        if (space.value == -1)
            return CollectionWords(space.name, player, player.getTaxes());
        return {{space.name, {SpaceMoney(player.getTaxes())}}};
    case BoardSpace::PD:
        return CollectionWords(space.name, player, player.getSalary());
    case BoardSpace::PR: {
        std::string const raised = SpaceMoney(player.getSalaryAfterRaise());
        RuleMessage words = CollectionWords(space.name, player, player.getSalary());
        if (words.front().id == space.name)
            words.front().args.push_back(raised);
        else if (player.getSalary() > 0)
            words.push_back({"S_NEW_SALARY", {raised}});
        return words;
    }
    case BoardSpace::PC: case BoardSpace::SF: case BoardSpace::HK:
        return {{space.name, {SpaceMoney(BoardSpace::calcPayPerChild(&player, space.value))}}};
    case BoardSpace::OC: {
        int children = 0;
        for (int i = 0; i < numPlayers; ++i) {
            if (players[i] != &player)
                children += players[i]->getNumChildren();
        }
        int const total = MoneyDoor::Receivable(player, space.value * children);
        return {{space.name, {SpaceMoney(space.value), SpaceMoney(total)}}};
    }
    default:
        return {{space.name, {}}};
    }
}
