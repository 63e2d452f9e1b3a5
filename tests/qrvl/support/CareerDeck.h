// The career cards as one deck: each card held by one player or lying in its
// own pile, once, whatever road the players took to their careers.
#pragma once

#include "qrvl/original/game/HeadlessGame.h"
#include "qrvl/original/rules/CareerCard.h"

#include <string>

namespace QuorvelTest {

// What keeps the game's careers from being the whole deck, for a test's
// message; nothing when each card is held or piled once, in its own pile.
inline std::string CareerDeckFaults(HeadlessGame const& game)
{
    int copies[CareerCard::kCount] = {};
    std::string faults;
    for (int seat = 0; seat < game.count; ++seat)
        if (CareerCard const* career = game.players[seat].getCareer())
            ++copies[career->id];
    CardPile const& collegePile = game.collegeCareers;
    for (CardPile const* pile : {static_cast<CardPile const*>(&game.careers), &collegePile})
        for (Card const* card = pile->getCards(); card; card = card->next) {
            ++copies[card->id];
            if ((card->id >= CareerCard::kFirstCollegeId) != (pile == &collegePile))
                faults += "career " + std::to_string(card->id) + " in the other pile; ";
        }
    for (int id = 0; id < CareerCard::kCount; ++id)
        if (copies[id] != 1)
            faults += "career " + std::to_string(id) + " held and piled " + std::to_string(copies[id]) + " times; ";
    return faults;
}

} // namespace QuorvelTest
