// What a space says to the player on it: its text with the amounts it moves.
#include "qrvl/original/rules/Board.h"
#include "qrvl/original/rules/Player.h"

namespace {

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
    return {{id, {RuleValue::Money(taken)}}};
}

// A pay rise's collection and the salary it raises, or, at the career's top
// salary, that the salary stays where it is.
RuleMessage RaiseWords(char const* id, Player const& player)
{
    RuleMessage words = CollectionWords(id, player, player.getSalary());
    if (player.getSalary() <= 0)
        return words;
    int const raised = player.getSalaryAfterRaise();
    bool const collected = words.front().id == id;
    if (raised == player.getSalary()) {
        if (collected)
            words.front().id = "S_RAISE_COLLECT";
        words.push_back({"S_SALARY_AT_TOP", {}});
    } else if (collected) {
        words.front().args.push_back(RuleValue::Money(raised));
    } else {
        words.push_back({"S_NEW_SALARY", {RuleValue::Money(raised)}});
    }
    return words;
}

// A payment for the family: with no children to pay for, nothing is paid,
// which is said as such.
RuleMessage FamilyWords(char const* id, Player const& player, int packed)
{
    int const amount = BoardSpace::calcPayPerChild(&player, packed);
    if (amount == 0)
        return {{"S_NO_FAMILY_TO_PAY", {}}};
    return {{id, {RuleValue::Money(amount)}}};
}


} // namespace

RuleMessage Board::spaceWords(const BoardSpace& space, const Player& player) const
{
    switch (space.type) {
    case BoardSpace::PB: case BoardSpace::HD: case BoardSpace::LF: case BoardSpace::HL:
        return {{space.name, {RuleValue::Money(space.value)}}};
    case BoardSpace::CB: case BoardSpace::WC:
        return CollectionWords(space.name, player, space.value);
    case BoardSpace::TX:
        if (space.value == -1)
            return CollectionWords(space.name, player, player.getTaxes());
        if (player.getTaxes() == 0)
            return {{"S_NO_TAXES", {}}};
        return {{space.name, {RuleValue::Money(player.getTaxes())}}};
    case BoardSpace::PD:
        return CollectionWords(space.name, player, player.getSalary());
    case BoardSpace::PR:
        return RaiseWords(space.name, player);
    case BoardSpace::PC: case BoardSpace::SF: case BoardSpace::HK:
        return FamilyWords(space.name, player, space.value);
    case BoardSpace::OC: {
        int children = 0;
        for (int i = 0; i < numPlayers; ++i) {
            if (players[i] != &player)
                children += players[i]->getNumChildren();
        }
        if (children == 0)
            return {{"S_NO_KIDS", {}}};
        int const total = MoneyDoor::Receivable(player, space.value * children);
        if (total == 0)
            return {{"S_NOTHING_TO_COLLECT", {}}};
        return {{space.name, {RuleValue::Money(space.value), RuleValue::Money(total)}}};
    }
    default:
        return {{space.name, {}}};
    }
}
