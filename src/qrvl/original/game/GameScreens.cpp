// The default screens: instant answers on the mode stack.
#include "qrvl/original/game/GameScreens.h"

#include "qrvl/original/framework/FGStringManager.h"
#include "qrvl/original/framework/QuorvelMode.h"
#include "qrvl/original/framework/ScreenAnswer.h"
#include "qrvl/original/game/ModeInstantAnswer.h"
#include "qrvl/original/game/PNPPlayerInfo.h"
#include "qrvl/original/phone/journal/CJournal.h"
#include "qrvl/original/rules/CardPile.h"
#include "qrvl/original/rules/HouseCard.h"
#include "qrvl/original/rules/InMemoryPresenter.h"
#include "qrvl/original/rules/MoneyDoor.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/PlayerEnums.h"
#include "qrvl/original/rules/ShareTheWealthCard.h"
#include "qrvl/original/rules/TurnRules.h"

namespace {

// Answers of the screens.
constexpr int kOk = 3;
constexpr int kNo = 1;
constexpr int kCareer = 1;
constexpr int kSecondWay = 1;
// The default set-up: four players, the person as character 0 in colour 3.
constexpr int kDefaultPlayerCount = 4;
constexpr int kDefaultCharacter = 0;
constexpr int kDefaultColour = 3;
constexpr int kDefaultPassAndPlayPlayers = 2;
// The retirement home a person takes by default.
constexpr int kDefaultHome = 1;

// Leaves a fixed answer through a mode on the stack, the same way as the screens that do some work
// first. The choice is captured by value, so it doesn't depend on this call still running.
void answer(int choice)
{
    ModeInstantAnswer::push([choice]() { return choice; });
}

} // namespace

// Built on the first call and shared by all objects that keep this default, so the reference stays
// good after any one of them is gone.
BoardPresenter& GameScreens::presenter()
{
    static InMemoryPresenter shown;
    return shown;
}

// Goes through Get() and the virtual presenter, so money moved by these default screens shows on
// the presenter of whichever screens are installed.
MoneyDoor GameScreens::money()
{
    return MoneyDoor(Get().presenter());
}

void GameScreens::pushBranch(int, Player*)
{
    answer(kSecondWay);
}

// The career type asked about is itself the answer.
void GameScreens::pushChooseSmallCard(int careerType, int)
{
    answer(careerType);
}

void GameScreens::pushChooseCareer(Player*, CareerCard*, CareerCard*, int)
{
    answer(0);
}

// The purchase is made when the pushed mode works out its answer, so the player and the pile must
// last until then.
void GameScreens::pushChooseHouse(Player* player, CardPile* pile, int timeoutMs, HouseCard*)
{
    // A person picks the first house of the pile; a computer player's screen only shows its card.
    ModeInstantAnswer::push([player, pile, timeoutMs]() {
        // A timeout of -1 marks a person's choice. With any other value the pile is left untouched
        // and only the OK is given.
        if (timeoutMs == -1) {
            TurnRules::BuyHouse(*player, static_cast<HouseCard*>(pile->drawOne(true)), money());
        }
        return kOk;
    });
}

void GameScreens::pushYesNo(RuleMessage const&, RuleMessage const&, RuleMessage const&)
{
    answer(kNo);
}

void GameScreens::pushChoosePlayer(Player**, int count, int currentPosition, int)
{
    // Gives the first index that isn't the current position: 1 for position 0 of three, 0 for
    // position 2. A lone candidate is answered with 0 even at position 0.
    answer(currentPosition == 0 && count > 1 ? 1 : 0);
}

// Retires the player as part of answering, so the home is already settled when the OK is read.
void GameScreens::pushRetire(Player* player, QuorvelCard**)
{
    ModeInstantAnswer::push([player]() {
        player->retire(kDefaultHome);
        return kOk;
    });
}

void GameScreens::pushSpin2Win(Player* player)
{
    ModeInstantAnswer::push([player]() {
        const int numbers[] = {TurnRules::kDefaultSpinToWinNumber};
        // The count of 1 must match the array above: a single number is bet on.
        player->setSpin2Win(numbers, 1, TurnRules::kSpinToWinStake);
        return 0;
    });
}

void GameScreens::pushShowShareTheWealth(ShareTheWealthCard*)
{
    answer(kOk);
}

void GameScreens::pushShowShareTheWealthCards(ShareTheWealthCard*)
{
    answer(kOk);
}

void GameScreens::pushChoosePath(Player*)
{
    answer(kCareer);
}

// The name is written while the answer is worked out, not during this call, so the caller's buffer
// must stay alive until then.
void GameScreens::pushSetUp(Player**, Hud*, char* name, int nameBytes)
{
    ModeInstantAnswer::push([name, nameBytes]() {
        CopyPlayerName(name, nameBytes, FGStringManager::getString(PlayerEnums::kCharacterNames[kDefaultCharacter]));
        // Colour 3, character 0 and four players pack into 3 x 65536 + 0 x 256 + 4 = 196612.
        return packSetUp(kDefaultColour, kDefaultCharacter, kDefaultPlayerCount);
    });
}

void GameScreens::pushOpponents(Player**, int, int)
{
    answer(kOk);
}

void GameScreens::pushChooseShareTheWealth(CardPile* pile, Player* player)
{
    ModeInstantAnswer::push([pile, player]() {
        // A draw that gives no card adds nothing, and the OK still follows so that the game isn't
        // held up.
        if (auto* card = static_cast<ShareTheWealthCard*>(pile->drawOne(true)))
            player->addShareTheWealth(card);
        return kOk;
    });
}

void GameScreens::pushEndgame(Player**, int, Hud*)
{
    answer(kOk);
}

// The answer 0 differs from the -3 of a confirmed quit, so the game goes on.
void GameScreens::pushPause(Player*, Hud*)
{
    answer(0);
}

void GameScreens::pushPassAndPlaySetUp(Player**, Hud*, PNPPlayerInfo* info)
{
    ModeInstantAnswer::push([info]() {
        // Set first because the loop below runs up to it.
        info->count = kDefaultPassAndPlayPlayers;
        for (int i = 0; i < info->count; ++i) {
            // The seat's index serves as both colour and character, so the two players get 0 and 1
            // and never share either.
            info->colour[i] = i;
            info->character[i] = i;
            char const* name = FGStringManager::getString(PlayerEnums::kCharacterNames[i]);
            CopyPlayerName(info->name[i], PlayerEnums::kNameBytes, name);
            info->defaultName[i] = true;
        }
        return kAnswerPlayersChosen;
    });
}

// Pushes no mode, so no answer will follow; false tells the caller so.
bool GameScreens::pushStatus(Player*, Hud*, int*, int, int)
{
    return false;
}

bool GameScreens::pushOverview(Player**, Player*, Hud*, int*, int)
{
    return false;
}

// A plain mode, new on each call, takes the menu's place.
FGMode* GameScreens::createMainMenu()
{
    return new QuorvelMode;
}
