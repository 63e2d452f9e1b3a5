// A benchmark's game: the game's own screens, the person's questions answered.
#include "qrvl/original/frontend/BenchGameScreens.h"

#include "qrvl/original/frontend/ModeChoose.h"
#include "qrvl/original/game/ModeInstantAnswer.h"
#include "qrvl/original/rules/Board.h"

#include <cstdio>

namespace {

// The six players' set-up: the person takes the first colour and character.
constexpr char const* kSixName = "Bench";
constexpr int kSixColour = 0;
constexpr int kSixCharacter = 0;

// A card screen with a timeout shows a computer's choice and closes by
// itself; one without waits for the person.
bool WaitsForPerson(int timeoutMs)
{
    // Only the exact value kNoTimeout means waiting; any other number is treated as a screen that
    // closes by itself.
    return timeoutMs == ModeChoose::kNoTimeout;
}

} // namespace

// The flag is read only in pushSetUp; the other overrides behave the same for either size of game.
BenchGameScreens::BenchGameScreens(bool sixPlayers)
    : sixPlayers(sixPlayers)
{
}

void BenchGameScreens::pushBranch(int branchType, Player* player)
{
    // Naming GameScreens skips the FrontEndGameScreens level, so the default answer is taken and
    // no screen waits for input. The other overrides that call GameScreens directly rely on the
    // same step; calling FrontEndGameScreens there would bring the waiting screen back.
    GameScreens::pushBranch(branchType, player);
}

void BenchGameScreens::pushChooseSmallCard(int careerType, int count)
{
    GameScreens::pushChooseSmallCard(careerType, count);
}

void BenchGameScreens::pushChooseCareer(Player* player, CareerCard* first, CareerCard* second, int timeoutMs)
{
    // The timeout tells whose choice this is: without one the person would have to answer, so the
    // default is taken, and with one the computer's choice is shown on the game's own screen.
    if (WaitsForPerson(timeoutMs))
        GameScreens::pushChooseCareer(player, first, second, timeoutMs);
    else
        FrontEndGameScreens::pushChooseCareer(player, first, second, timeoutMs);
}

void BenchGameScreens::pushChooseHouse(Player* player, CardPile* pile, int timeoutMs, HouseCard* shown)
{
    // The same split as for careers; the shown card is passed on in both cases.
    if (WaitsForPerson(timeoutMs))
        GameScreens::pushChooseHouse(player, pile, timeoutMs, shown);
    else
        FrontEndGameScreens::pushChooseHouse(player, pile, timeoutMs, shown);
}

void BenchGameScreens::pushShowShareTheWealth(ShareTheWealthCard* card)
{
    // This call carries no timeout to tell a person's card from a computer's, so it takes the
    // default in every case.
    GameScreens::pushShowShareTheWealth(card);
}

void BenchGameScreens::pushChoosePath(Player* player)
{
    GameScreens::pushChoosePath(player);
}

void BenchGameScreens::pushChooseShareTheWealth(CardPile* pile, Player* player)
{
    GameScreens::pushChooseShareTheWealth(pile, player);
}

void BenchGameScreens::pushShowShareTheWealthCards(ShareTheWealthCard* list)
{
    GameScreens::pushShowShareTheWealthCards(list);
}

void BenchGameScreens::pushYesNo(RuleMessage const& title, RuleMessage const& text, RuleMessage const& text2)
{
    GameScreens::pushYesNo(title, text, text2);
}

void BenchGameScreens::pushChoosePlayer(Player** candidates, int count, int currentPosition, int flags)
{
    GameScreens::pushChoosePlayer(candidates, count, currentPosition, flags);
}

void BenchGameScreens::pushSetUp(Player** players, Hud* hud, char* name, int nameBytes)
{
    // Without six players the inherited default set-up fills in the name and the answer.
    if (!sixPlayers) {
        GameScreens::pushSetUp(players, hud, name, nameBytes);
        return;
    }
    // The lambda keeps the raw name pointer, not a copy of the text, so the caller's buffer must
    // stay alive until the answer has been taken.
    ModeInstantAnswer::push([name, nameBytes]() {
        // Writes at most nameBytes bytes including the terminator, so the whole name needs 6 and a
        // smaller buffer gets a shortened one. nameBytes must not be negative, as the cast would
        // turn it into a huge size.
        std::snprintf(name, std::size_t(nameBytes), "%s", kSixName);
        // Colour, character and player count travel back as one packed answer, while the name
        // returns separately through the buffer.
        return packSetUp(kSixColour, kSixCharacter, Board::kMaxPlayers);
    });
}

void BenchGameScreens::pushOpponents(Player** seats, int count, int humanIndex)
{
    GameScreens::pushOpponents(seats, count, humanIndex);
}

void BenchGameScreens::pushPassAndPlaySetUp(Player** players, Hud* hud, PNPPlayerInfo* info)
{
    GameScreens::pushPassAndPlaySetUp(players, hud, info);
}

void BenchGameScreens::pushSpin2Win(Player* player)
{
    GameScreens::pushSpin2Win(player);
}

void BenchGameScreens::pushRetire(Player* player, QuorvelCard** reserveTiles)
{
    GameScreens::pushRetire(player, reserveTiles);
}

void BenchGameScreens::pushEndgame(Player** players, int count, Hud* hud)
{
    // The end of the game takes its default too, so the last step does not wait for input either.
    GameScreens::pushEndgame(players, count, hud);
}
