/*
 * Answers choice screens the moment they are pushed, so that a game can run with nobody at the
 * controls. The pushes below note a kind or title in the pushed list, make any change to the
 * player that the screen stands for, and end in answer(). That leaves the choice in the engine's
 * shared lastChoice and raises a flag. Whoever drives the game polls takePending() and must then
 * act on lastChoice before another screen overwrites it.
 */
#include "qrvl/original/rules/InstantChoices.h"

#include "qrvl/original/rules/Board.h"
#include "qrvl/original/rules/CardPile.h"
#include "qrvl/original/rules/HouseCard.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/RulesEngine.h"
#include "qrvl/original/rules/ShareTheWealthCard.h"
#include "qrvl/original/rules/TurnRules.h"

#include <utility>

namespace {
// The answer that closes a screen which only shows something.
constexpr int kAnswerOk = 3;
} // namespace

// Reads and lowers the flag in one step, so one answer activates the board once.
bool InstantChoices::takePending()
{
    return std::exchange(pending, false);
}

void InstantChoices::answer(int choice)
{
    RulesEngine::get().lastChoice = choice;
    pending = true;
}

void InstantChoices::pushBranch(int branchType, Player*)
{
    pushed.push_back("branch" + std::to_string(branchType));
    int choice = 1;
    // Scripted answers are used up from the front; with 0 and 1 queued, the third branch gets the
    // default 1.
    if (!branchAnswers.empty()) {
        choice = branchAnswers.front();
        branchAnswers.erase(branchAnswers.begin());
    }
    answer(choice);
}

void InstantChoices::pushChooseHouse(Player* player, CardPile* pile, int timeoutMs, HouseCard*)
{
    pushed.push_back("house");
    // A person picks a house from the pile; a computer player's screen only shows its card.
    if (timeoutMs == -1) {
        // An empty pile may give no card; then nothing is bought, but the screen still answers so
        // the turn goes on.
        HouseCard* card = static_cast<HouseCard*>(pile->drawOne(true));
        Board* board = Board::GetBoard();
        if (card && board)
            TurnRules::BuyHouse(*player, card, board->money());
    }
    answer(kAnswerOk);
}

void InstantChoices::pushChooseShareTheWealth(CardPile* pile, Player* player)
{
    pushed.push_back("first share card");
    // The player takes over the drawn card.
    if (auto* card = static_cast<ShareTheWealthCard*>(pile->drawOne(true)))
        player->addShareTheWealth(card);
    answer(kAnswerOk);
}

void InstantChoices::pushYesNo(const RuleMessage& title, const RuleMessage&, const RuleMessage&)
{
    pushed.push_back(title.at(0).id);
    answer(yesNo);
}

void InstantChoices::pushChoosePlayer(Player**, int count, int currentPosition, int)
{
    pushed.push_back("player");
    int choice = playerChoice;
    // Picks the first position that is not the current player's: position 0 of 3 chooses 1,
    // position 2 chooses 0. A lone candidate gives 0.
    if (choice == -2)
        choice = currentPosition == 0 && count > 1 ? 1 : 0;
    answer(choice);
}

void InstantChoices::pushRetire(Player* player, QuorvelCard**)
{
    pushed.push_back("retire");
    // The home is settled before the answer, so the player is already retired when the board
    // resumes.
    player->retire(1);
    answer(kAnswerOk);
}

void InstantChoices::pushSpin2Win(Player* player)
{
    pushed.push_back("spin2win");
    // A local array is enough, as setSpin2Win copies the numbers.
    int numbers[] = {TurnRules::kDefaultSpinToWinNumber};
    player->setSpin2Win(numbers, 1, TurnRules::kSpinToWinStake);
    answer(0);
}

void InstantChoices::pushChoosePath(Player*)
{
    pushed.push_back("path");
    answer(pathChoice);
}
