// The rules that move money or tiles between players: Share the Wealth
// cards, lawsuits, stealing tiles, baby gifts, day care, Spin to Win and
// the Share the Wealth draw.
#include "qrvl/original/rules/Board.h"

#include "qrvl/original/rules/BoardPresenter.h"
#include "qrvl/original/rules/Car.h"
#include "qrvl/original/rules/CardPile.h"
#include "qrvl/original/rules/ChoiceScreens.h"
#include "qrvl/original/rules/Event.h"
#include "qrvl/original/rules/MoneyLedger.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/QuorvelCard.h"
#include "qrvl/original/rules/RulesEngine.h"
#include "qrvl/original/rules/ShareTheWealthCard.h"
#include "qrvl/original/rules/TurnRules.h"

#include <algorithm>
#include <string>

namespace {

// All times here are in milliseconds. The waits hold the turn, and in several places they also act
// as a floor under the time that a payment reports.
constexpr int kShortWaitMs = 2250;
constexpr int kLongWaitMs = 4500;
constexpr int kCardPopupMs = 3000;
constexpr int kLawsuitAmount = 100000;
constexpr int kBabyGift = 5000;
// A bet on one number wins on 10 of every 100 draws; the Spin to Win cards multiply this chance in
// startSpinToWin.
constexpr int kSpinToWinOdds = 10;          // wheel numbers out of 100 for one number
// The prize is this many times the bet, and the stake is not taken on a win: a bet of 5000 brings
// 50000, or costs 5000 when lost.
constexpr int kSpinToWinPrizeFactor = 10;
constexpr int kPnpFlag = 0x80;

// Keeps a message from being cut short by a quick payment: atLeast(0, 2250) gives 2250, while
// atLeast(6000, 2250) lets the longer payment finish.
int atLeast(int ms, int floor)
{
    return ms > floor ? ms : floor;
}

// What a lawsuit won costs the sued player, told after who sued whom.
RuleText damages()
{
    return {"S_SUE_DAMAGES", {RuleValue::Money(kLawsuitAmount)}};
}

// What a payment borrowed: the loans the player took since it held
// `loansBefore`.
int lentSince(Player const& player, int loansBefore)
{
    // Loans are held as a count, so the difference is turned into money here: a player who goes
    // from 1 loan to 3 borrowed 2 * kLoanAmount. The count has to be read before the payment, or
    // the result is 0.
    return (player.getLoans() - loansBefore) * Player::kLoanAmount;
}

// The damages as the bar tells them once paid: with the loan they took, in
// one sentence, as the bar's box holds no third.
RuleText damagesPaid(int lent)
{
    // Without a loan the words stay the same as those already given to the report.
    if (lent == 0)
        return damages();
    return {"S_SUE_DAMAGES_LOAN", {RuleValue::Money(kLawsuitAmount), RuleValue::Money(lent)}};
}

// The sum a card moved, after its message that names none: to the person
// the card was played on, what they pay.
RuleText paidWords(int amount, bool byYou)
{
    return {byYou ? "S_YOU_PAY_SUM" : "S_SUM_PAID", {RuleValue::Money(amount)}};
}

// A kind other than kShareCollect is worded as a pay card.
char const* cardWord(int kind)
{
    return kind == ShareTheWealthCard::kShareCollect ? "S_CLCT" : "S_PAY";
}

} // namespace

// Finds the person a question on the screen is meant for. With isPNP set that is whoever has the
// turn; otherwise it is the one seat at humanIndex. The result can be null, so collectFromBank
// tests it before it puts the question that answerCollectCard later settles.
Player* Board::askedHuman() const
{
    if (isPNP)
        return currentPlayer;
    // A game of computer players only (a simulator's) has nobody to ask.
    if (humanIndex < 0 || humanIndex >= numPlayers || players[humanIndex]->isComputer())
        return nullptr;
    return players[humanIndex];
}

// Takes a seat index to leave out, not a player. Ties go to the lower seat because the comparison
// is strict: with cash of 50000, 80000 and 80000 and seat 0 excluded, seat 1 is returned. The
// result is null when no other seat qualifies, and callers must allow for that.
Player* Board::playerWithMostCash(int exclude) const
{
    Player* richest = nullptr;
    // Cash may be below zero, so the search starts far under it. A player at or below this figure
    // is not picked.
    int most = -1000000;
    for (int i = 0; i < numPlayers; ++i) {
        if (i == exclude)
            continue;
        if (players[i]->getCash() > most) {
            most = players[i]->getCash();
            richest = players[i];
        }
    }
    return richest;
}

// Picks the victim for a computer thief: the richest in cash among the others who hold at least
// one tile. Retired players whose home is 1 are passed over. startSteal applies the same test when
// it builds the list for a person, so the two must be changed together. Null means there is
// nothing to steal.
Player* Board::playerToStealQuorvelTokenFrom(int exclude) const
{
    Player* richest = nullptr;
    for (int i = 0; i < numPlayers; ++i) {
        Player* player = players[i];
        if (i == exclude || player->getNumQuorvelCards() == 0 || (player->isRetired() && player->getHome() == 1))
            continue;
        // The first player who qualifies is taken whatever their cash, so this search needs no
        // starting figure; a later one must have strictly more.
        if (!richest || player->getCash() > richest->getCash())
            richest = player;
    }
    return richest;
}

// Decides whether a pay card comes into play before the charge is shown. No money moves in this
// method: the charge itself is in BoardSpace::Process, and a card only makes another player hand
// over half of it.
void Board::payBank(Player* player, const BoardSpace* space)
{
    // These three types pack a base and a sum per child into the value, just as
    // BoardSpace::Process reads them. Showing or halving the raw value would give a wrong sum.
    bool perChild = space->type == BoardSpace::PC || space->type == BoardSpace::SF || space->type == BoardSpace::HK;
    int due = perChild ? BoardSpace::calcPayPerChild(player, space->value) : space->value;
    // A player without children on a space without a base owes nothing, so there is no vibration
    // and no card is offered.
    if (due == 0) {
        displayCurrSpace(kSpaceShown, kSpaceTextMs);
        return;
    }
    RulesEngine::get().vibrate(RulesEngine::kLostMoneyVibrationMs);
    // Null here means there is no opponent to share the cost, which makes the card useless.
    Player* richest = playerWithMostCash(currentPlayerIndex);
    if (!player->hasSTWCard(ShareTheWealthCard::kSharePay) || !richest) {
        displayCurrSpace(kSpaceShown, kSpaceTextMs);
        return;
    }
    // The sum is kept in a member because the card is settled in a later step, after the space has
    // been shown.
    amount = due;
    // A computer holding the card plays it without weighing the sum, and its target is the richest
    // opponent. A person is asked first and picks the target.
    if (player->isComputer()) {
        cardHolder = player;
        cardTarget = richest;
        cardKind = ShareTheWealthCard::kSharePay;
        showSpaceThen(kSpaceTextMs, kPlayShareCard);
    } else {
        showSpaceThen(kSpaceTextMs, kAskUsePayCard);
    }
}

// The question names the full sum due, although the card will move half of it. The state is set so
// that the answer is picked up by answerPayCard.
void Board::askPayCard()
{
    state = kUsePayCardAnswer;
    screens->pushYesNo({{"S_USE_PAY", {}}}, {{"S_PLYR_USE_PAY", {RuleValue::Money(amount)}}}, {});
}

void Board::answerPayCard()
{
    // Choice 0 means yes. Any other answer ends the move with the card still in the player's hand.
    if (RulesEngine::get().lastChoice != 0) {
        state = kIdle;
        return;
    }
    // With two players there is no target to choose: 1 - index turns seat 0 into 1 and seat 1 into
    // 0.
    if (numPlayers == 2) {
        useSTWCard(currentPlayer, players[1 - currentPlayerIndex], ShareTheWealthCard::kSharePay, amount);
        return;
    }
    state = kPayCardTargetAnswer;
    screens->pushChoosePlayer(players, numPlayers, currentPlayerIndex, 0x60 | (isPNP ? kPnpFlag : 0));
}

// The choice is an index into players, as the whole array was given to the screen. It is checked
// before use because backing out can leave a value that is no seat, and a player cannot target
// themselves.
void Board::answerPayCardTarget()
{
    RulesEngine& engine = RulesEngine::get();
    int chosen = engine.lastChoice;
    if (chosen < 0 || chosen >= numPlayers || chosen == currentPlayerIndex) {
        // Back (or no other player) cancels the card and ends the move.
        engine.lastChoice = 0;
        state = kIdle;
        return;
    }
    useSTWCard(currentPlayer, players[chosen], ShareTheWealthCard::kSharePay, amount);
}

// Looks for another player who can claim half of what the lander collects. Outside isPNP games a
// person holding the card comes first, and the computers are then not considered, even if the
// person declines. Otherwise one holder is drawn at random. The bank's own payment is not made
// here.
void Board::collectFromBank(Player* landing, const BoardSpace* space)
{
    Player* candidates[kMaxPlayers];
    int count = 0;
    Player* human = askedHuman();
    lander = landing;
    amount = space->value;
    if (!isPNP && human && human != landing && human->hasSTWCard(ShareTheWealthCard::kShareCollect)) {
        showSpaceThen(kSpaceTextMs, kAskUseCollectCard);
        return;
    }
    // Outside isPNP games only computers become candidates, since a person must be asked before
    // their card is spent. With isPNP set every other holder counts, and the card is played for
    // them.
    for (int i = 0; i < numPlayers; ++i) {
        Player* other = players[i];
        if (other == landing || !other->hasSTWCard(ShareTheWealthCard::kShareCollect))
            continue;
        if (isPNP || other->isComputer())
            candidates[count++] = other;
    }
    if (count == 0) {
        displayCurrSpace(kSpaceShown, kSpaceTextMs);
        return;
    }
    // The return above guarantees a count of at least 1, so the remainder is defined. With 3
    // candidates a draw of 7 picks index 1.
    cardHolder = candidates[RulesEngine::get().rand() % count];
    cardTarget = landing;
    cardKind = ShareTheWealthCard::kShareCollect;
    showSpaceThen(kSpaceTextMs, kPlayShareCard);
}

void Board::askCollectCard()
{
    state = kUseCollectCardAnswer;
    char const* pronoun = lander->isFemale() ? "S_SHE" : "S_HE";
    screens->pushYesNo({{"S_USE_COLLECT", {}}},
                       {{"S_AI_LAND_COLLECT", {lander->getName(), RuleValue::Money(amount), pronoun}}}, {});
}

// Settles the collect card of the person who was asked, with the lander as the one who pays. The
// lander gets no question: an exemption card in their hand is spent at once.
void Board::answerCollectCard()
{
    // Declining keeps the card and leaves a short pause before the game goes on.
    if (RulesEngine::get().lastChoice != 0) {
        waitThen(kShortWaitMs, kIdle);
        return;
    }
    Player* human = askedHuman();
    // The card is used up before the exemption is looked at, so a blocked card is lost too.
    human->useSTWCard(ShareTheWealthCard::kShareCollect);
    int half = amount / 2;
    int wait;
    bool blocked = lander->hasSTWCard(ShareTheWealthCard::kExemption);
    if (!blocked) {
        if (!isPNP)
            presenter->addToReport({{"S_YOU_USED", {lander->getName(), RuleValue::Money(half)}}});
        wait = money().playerPays(*lander, *human, half, MoneyCause::ShareTheWealth);
        RulesEngine::get().playSound("player_get_cash");
    } else {
        lander->useSTWCard(ShareTheWealthCard::kExemption);
        popup({{"S_USE_EXMPT_CRD", {lander->getName()}}}, kLongWaitMs);
        wait = kLongWaitMs;
        if (!isPNP)
            presenter->addToReport({{"S_YOU_USED_BLK", {lander->getName()}}});
    }
    if (isPNP)
        queueEvent(lander, Event::kCardAnswered, human->getPassNPlayId(), half, blocked);
    waitThen(wait, kIdle);
}

// Plays a card for its holder and picks the way it is told and answered. Both kinds move money in
// the same direction, from target to holder: a pay card has the target refund half of the holder's
// cost, a collect card hands over half of the target's gain. For a sum of 10000 that is 5000, and
// an odd sum rounds down.
void Board::useSTWCard(Player* holder, Player* target, int kind, int sum)
{
    // The card is spent before anyone can block it, so no later branch may spend it again.
    holder->useSTWCard(kind);
    bool targetBlocks = target->hasSTWCard(ShareTheWealthCard::kExemption);
    int half = sum / 2;
    if (isPNP) {
        // With isPNP set, the side that has the turn decides the route. A card played against the
        // current player can be answered on the screen; a card played by the current player is
        // settled at once and its target is told through an event.
        if (holder != currentPlayer) {
            doAIvsHumanUseSTW(holder, target, sum, kind, targetBlocks);
            if (!targetBlocks)
                queueEvent(holder, Event::kCardPlayedAgainst, target->getPassNPlayId(), half);
        } else {
            doHumanUseSTW(holder, target, sum, targetBlocks);
            queueEvent(target, Event::kCardAnswered, holder->getPassNPlayId(), half, targetBlocks);
        }
        return;
    }
    if (!holder->isComputer()) {
        doHumanUseSTW(holder, target, sum, targetBlocks);
        return;
    }
    // Here the holder is a computer and the target a person, who may be asked about an exemption.
    // What remains below is computer against computer, where an exemption is spent without a
    // question.
    if (!target->isComputer()) {
        doAIvsHumanUseSTW(holder, target, sum, kind, targetBlocks);
        return;
    }
    RuleMessage text{{"S_USE_CARD", {holder->getName(), cardWord(kind), target->getName()}}};
    int wait = kShortWaitMs;
    if (!targetBlocks) {
        text.push_back(paidWords(half, false));
        presenter->addToReport(text);
        wait = atLeast(money().playerPays(*target, *holder, half, MoneyCause::ShareTheWealth), kShortWaitMs);
        RulesEngine::get().playSound("player_get_cash");
    } else {
        text.push_back({"S_BUT_USE_EXMPT", {}});
        target->useSTWCard(ShareTheWealthCard::kExemption);
        presenter->addToReport(text);
    }
    popup(text, kCardPopupMs);
    waitThen(wait, kIdle);
}

// Plays a card against the person at the screen. With an exemption in hand nothing is paid yet:
// the question goes up and answerBlock finishes the job. Without one the payment happens here.
void Board::doAIvsHumanUseSTW(Player* holder, Player* target, int sum, int kind, bool targetBlocks)
{
    RuleMessage text{{"S_PL_CARD", {holder->getName(), cardWord(kind)}}};
    // answerBlock has no arguments and reads the holder and the sum from these members, so they
    // must be set before the question is shown.
    cardHolder = holder;
    cardTarget = target;
    cardKind = kind;
    amount = sum;
    int half = sum / 2;
    // The stake shown is the half that would be paid, not the whole sum. Returning here leaves
    // payment, report and event to answerBlock.
    if (targetBlocks) {
        state = kExemptionAnswer;
        screens->pushYesNo({{"S_USE_EXMPT", {}}}, text, {{"S_PL_EXMPT", {}}, {"S_AT_STAKE", {RuleValue::Money(half)}}});
        return;
    }
    text.push_back(paidWords(half, true));
    presenter->addToReport(text);
    int wait = atLeast(money().playerPays(*target, *holder, half, MoneyCause::ShareTheWealth), kShortWaitMs);
    RulesEngine::get().playSound("lost_money");
    popup(text, kCardPopupMs);
    waitThen(wait, kIdle);
}

// Settles a card at once, without asking the target. An exemption is spent for them and no money
// moves. The card's kind is not needed, as the target is the payer in both cases.
void Board::doHumanUseSTW(Player* holder, Player* target, int sum, bool targetBlocks)
{
    int wait;
    if (targetBlocks) {
        popup({{"S_USE_EXMPT_CRD", {target->getName()}}}, kCardPopupMs);
        target->useSTWCard(ShareTheWealthCard::kExemption);
        wait = kLongWaitMs;
    } else {
        int half = sum / 2;
        wait = money().playerPays(*target, *holder, half, MoneyCause::ShareTheWealth);
        RulesEngine::get().playSound("player_get_cash");
    }
    waitThen(wait, kIdle);
}

// Finishes the card that doAIvsHumanUseSTW left open. The person asked is the target, so they are
// the one who spends the exemption or pays cardHolder.
void Board::answerBlock()
{
    Player* human = askedHuman();
    int half = amount / 2;
    int wait;
    // Choice 0 means the exemption is used. A sum of 10000 then costs nothing, where refusing
    // costs 5000.
    bool blocked = RulesEngine::get().lastChoice == 0;
    if (blocked) {
        wait = kShortWaitMs;
        human->useSTWCard(ShareTheWealthCard::kExemption);
        if (!isPNP)
            presenter->addToReport({{"", {cardHolder->getName()}}, {"S_USED_STW", {}}, {"S_BLKD", {}}});
    } else {
        if (!isPNP)
            presenter->addToReport(
                {{"", {cardHolder->getName()}}, {"S_USED_STW", {}}, {"S_HAD2PAY", {RuleValue::Money(half)}}});
        // The report line goes in before this payment, so the card is told ahead of the money it
        // moves.
        wait = money().playerPays(*human, *cardHolder, half, MoneyCause::ShareTheWealth);
    }
    if (isPNP)
        queueEvent(cardHolder, Event::kCardPlayedAgainst, human->getPassNPlayId(), half, blocked);
    waitThen(wait, kIdle);
}

// A computer sues the richest opponent, a person picks one, and with two players the choice falls
// away. The computer's search can give null, which suePlayer accepts.
void Board::startLawsuit()
{
    if (currentPlayer->isComputer()) {
        suePlayer(currentPlayer, playerWithMostCash(currentPlayerIndex));
        return;
    }
    if (numPlayers == 2) {
        suePlayer(currentPlayer, players[1 - currentPlayerIndex]);
        return;
    }
    screens->pushChoosePlayer(players, numPlayers, currentPlayerIndex, 0x44 | (isPNP ? kPnpFlag : 0));
}

void Board::answerLawsuit()
{
    int chosen = RulesEngine::get().lastChoice;
    if (chosen < 0 || chosen >= numPlayers || chosen == currentPlayerIndex) {
        state = kIdle; // nobody to sue
        return;
    }
    suePlayer(currentPlayer, players[chosen]);
}

// Carries out a lawsuit, or stops halfway to ask a person about their exemption, in which case
// answerSuedExemption completes it. The order matters: the report is written first, then the money
// moves, and only then can the popup name a loan.
void Board::suePlayer(Player* suing, Player* suedPlayer)
{
    if (!suedPlayer || suedPlayer == suing) {
        state = kIdle; // a game of one has nobody to sue
        return;
    }
    RulesEngine::get().playSound("player_sued");
    // Kept in members because answerSuedExemption needs both players after the question has been
    // answered.
    suer = suing;
    sued = suedPlayer;
    bool exempt = sued->hasSTWCard(ShareTheWealthCard::kExemption);
    // Only a person outside an isPNP game is asked. Computers and isPNP players have the exemption
    // spent for them further down.
    if (exempt && !sued->isComputer() && !isPNP) {
        state = kSuedExemptionAnswer;
        screens->pushYesNo({{"S_USE_EXMPT", {}}}, {{"S_AI_SUE", {suer->getName(), sued->getName()}}},
                           {{"S_PL_EXMPT", {}}, {"S_AT_STAKE", {RuleValue::Money(kLawsuitAmount)}}});
        return;
    }
    RuleMessage text;
    int wait = kShortWaitMs;
    // Must be read before the payment, which may add loans.
    int const loansBefore = sued->getLoans();
    if (exempt) {
        sued->useSTWCard(ShareTheWealthCard::kExemption);
        if (suer->isComputer())
            text.push_back({"S_AI_SUE", {suer->getName(), sued->getName()}});
        else
            text.push_back({"S_PLYR_SUE", {sued->getName()}});
        text.push_back({"S_BUT_USE_EXMPT", {}});
    } else {
        if (suer->isComputer()) {
            text.push_back({"S_AI_SUE", {suer->getName(), sued->getName()}});
            if (!sued->isComputer()) {
                RulesEngine::get().playSound("lost_money");
                RulesEngine::get().vibrate(RulesEngine::kLostMoneyVibrationMs);
            }
        } else {
            text.push_back({"S_PLYR_SUE", {sued->getName()}});
            RulesEngine::get().playSound("player_get_cash");
        }
        // The damages have to be the last sentence, as text.back() is replaced below once the loan
        // is known.
        text.push_back(damages());
    }
    // The report of skipped turns tells the lawsuit before the payment.
    presenter->addToReport(text);
    if (!exempt)
        wait = atLeast(money().playerPays(*sued, *suer, kLawsuitAmount, MoneyCause::Lawsuit), kShortWaitMs);
    // With an exemption nothing was paid, so this is 0 and the event carries no loan.
    int const lent = lentSince(*sued, loansBefore);
    // The sued player reads at their turn what the damages cost them.
    if (isPNP)
        queueEvent(sued, Event::kSued, suer->getPassNPlayId(), kLawsuitAmount, exempt, lent);
    // The report already holds the plain sentence; this changes just the popup. If the payment
    // took one loan, the sentence names the damages and kLoanAmount together.
    if (!exempt)
        text.back() = damagesPaid(lent);
    popup(text, kLongWaitMs);
    waitThen(wait, kIdle);
}

// Second half of suePlayer for a person who held an exemption. It keeps the same order of report,
// payment and popup, so that the loan can be put into the last sentence after the payment.
void Board::answerSuedExemption()
{
    RuleMessage text{{"S_AI_SUE", {suer->getName(), sued->getName()}}};
    // Choice 0 spends the card; any other answer pays the full damages.
    bool const exempt = RulesEngine::get().lastChoice == 0;
    int wait = kLongWaitMs;
    if (exempt) {
        sued->useSTWCard(ShareTheWealthCard::kExemption);
        text.push_back({"S_BUT_USE_EXMPT", {}});
    } else {
        RulesEngine::get().playSound("lost_money");
        text.push_back(damages());
    }
    presenter->addToReport(text);
    if (!exempt) {
        int const loansBefore = sued->getLoans();
        wait = atLeast(money().playerPays(*sued, *suer, kLawsuitAmount, MoneyCause::Lawsuit), kLongWaitMs);
        text.back() = damagesPaid(lentSince(*sued, loansBefore));
    }
    popup(text, kLongWaitMs);
    waitThen(wait, kIdle);
}

// Starts the theft of a tile. A computer takes from the richest holder, while a person gets a list
// of those who have a tile. tileShortage is cleared on each path that ends the theft, here, in
// answerSteal and in stealFrom, and a new way out must do the same.
void Board::startSteal()
{
    Player* thief = currentPlayer;
    if (thief->isComputer()) {
        Player* victim = playerToStealQuorvelTokenFrom(currentPlayerIndex);
        if (victim) {
            stealFrom(victim);
        } else {
            tileShortage = false;
            popup({{"S_NO_QUORVELTILES_LEFT", {}}}, kLongWaitMs);
            waitThen(kLongWaitMs, kIdle);
        }
        return;
    }
    stealCandidateCount = 0;
    // The thief takes slot 0 of the list, so a count of 1 means no victims and a count of 2 means
    // one victim, who needs no question.
    stealCandidates[stealCandidateCount++] = thief;
    for (int i = 0; i < numPlayers; ++i) {
        Player* other = players[i];
        if (other != thief && other->getNumQuorvelCards() > 0 && !(other->isRetired() && other->getHome() == 1))
            stealCandidates[stealCandidateCount++] = other;
    }
    if (stealCandidateCount == 1) {
        tileShortage = false;
        popup({{"S_NO_QUORVELTILES_LEFT", {}}}, kLongWaitMs);
        waitThen(kLongWaitMs, kIdle);
    } else if (stealCandidateCount == 2) {
        stealFrom(stealCandidates[1]);
    } else {
        state = kStealAnswer;
        // The screen gets the shortened list, so its answer is a place in stealCandidates and not
        // a seat. The thief stands at index 0, hence the 0 given as the chooser.
        screens->pushChoosePlayer(stealCandidates, stealCandidateCount, 0, 0x48 | (isPNP ? kPnpFlag : 0));
    }
}

void Board::answerSteal()
{
    int chosen = RulesEngine::get().lastChoice;
    // Slot 0 is the thief, so valid answers begin at 1. With candidates from seats 2, 0 and 3, an
    // answer of 2 means seat 3.
    if (chosen < 1 || chosen >= stealCandidateCount) {
        tileShortage = false; // no victim chosen: no tile changes hands
        state = kIdle;
        return;
    }
    stealFrom(stealCandidates[chosen]);
}

// Moves one tile from the victim to the current player. The same card object leaves one hand and
// enters the other, with no copy made.
void Board::stealFrom(Player* victim)
{
    Player* thief = currentPlayer;
    QuorvelCard* tile = victim->takeQuorvelCard();
    // The victim had no tile to give, so the theft ends without a message.
    if (!tile) {
        tileShortage = false;
        state = kIdle;
        return;
    }
    thief->addQuorvelCard(tile);
    bool bothComputers = thief->isComputer() && victim->isComputer();
    // Between two computers the value is passed as 0, so the person watching is not shown the real
    // one.
    int ms = presenter->enterQuorvelCardTransferWithPlayer(victim->getCharacter(), bothComputers ? 0 : tile->value);
    RulesEngine::get().playSound("good_sound");
    RuleMessage text;
    if (!thief->isComputer())
        text.push_back({"S_HUM_STOLE", {victim->getName()}});
    else if (!victim->isComputer())
        text.push_back({"S_AI_STOLE_YOU", {thief->getName()}});
    else
        text.push_back({"S_AI_STOLE_AI", {thief->getName(), victim->getName()}});
    popup(text, kLongWaitMs);
    if (isPNP)
        queueEvent(victim, Event::kTileStolen, thief->getPassNPlayId(), tile->value);
    tileShortage = false;
    // The transfer reports its own length, and the wait covers the longer of that and the popup.
    waitThen(atLeast(ms, kLongWaitMs), kIdle);
}

// Has the others pay the current player a fixed gift. The wording depends on whether the parent is
// a computer, and only a computer's gift goes into the report.
void Board::startBabyGifts()
{
    RuleValue const gift = RuleValue::Money(kBabyGift);
    bool const computer = currentPlayer->isComputer();
    RuleMessage told{{"S_HUM_BABY_GIFT", {gift}}};
    if (computer)
        told = {{"S_AI_BABY_GIFT", {currentPlayer->getName(), gift}}};
    // The report of skipped turns tells the gift before the payments it causes.
    if (computer)
        presenter->addToReport(told);
    // A negative time is raised to 0, as the same figure drives both the popup and the timer.
    int const ms = std::max(0, everyonePays(kBabyGift, false, MoneyCause::BabyGift));
    popup(told, ms);
    if (!computer)
        RulesEngine::get().playSound("good_sound");
    noteGiftInNotices(Event::kChild, kBabyGift);
    waitTimer.start(ms);
}

// Collects a sum per child from the other players for the current one. The payments are listed
// before they are made, so an empty list can be told as having no children to charge for.
void Board::startDayCare()
{
    // The rate comes from the space the current player's car stands on, so the car must still be
    // there.
    int perChild = currentPlayer->getCar()->GetCurrentSpace()->value;
    std::vector<MoneyLeg> const legs = everyonePaying(perChild, true);
    if (legs.empty()) {
        popup({{"S_NO_KIDS", {}}}, kLongWaitMs);
        waitThen(kLongWaitMs, kIdle);
        return;
    }
    // The report of skipped turns tells the nursery before the payments,
    // each in its payer's own words.
    if (!isPNP && currentPlayer->isComputer())
        presenter->addToReport({{"", {currentPlayer->getName()}}, {"S_OPNDYCR", {}}});
    int const ms = money().everyonePays(*currentPlayer, legs, MoneyCause::DayCare);
    if (currentPlayer->isComputer())
        popup({{"S_AI_OPPC", {currentPlayer->getName()}}}, ms);
    else
        popup({{"S_HUM_OPPC", {}}}, ms);
    RulesEngine::get().playSound("good_sound");
    waitTimer.start(ms);
    // The isPNP test sits in the loop condition, so other games skip the loop. Each payer is told
    // their own total: 3 children at a rate of 5000 make 15000.
    for (int i = 0; isPNP && i < numPlayers; ++i) {
        Player* other = players[i];
        if (other != currentPlayer && other->getNumChildren() > 0)
            queueEvent(other, Event::kDayCare, currentPlayer->getPassNPlayId(), other->getNumChildren() * perChild);
    }
}

// A person gets the betting screen and later a real spin, settled by calcSpin2WinResults. For a
// computer the whole game is decided here by one random number, without the wheel.
void Board::startSpinToWin()
{
    RulesEngine& engine = RulesEngine::get();
    Player* player = currentPlayer;
    if (!player->isComputer()) {
        screens->pushSpin2Win(player);
        return;
    }
    int bet = player->calcSpin2WinBet();
    int ms = 0;
    // A bet of 0 means the computer stays out, and it keeps its spin cards.
    if (bet == 0) {
        popup({{"S_AI_NOSPIN", {player->getName()}}}, kLongWaitMs);
    } else {
        int chance = kSpinToWinOdds;
        // At most one card is spent, the stronger one first. The chance becomes 40 in 100 with
        // kSpinFour and 20 in 100 with kSpinTwice.
        if (player->hasSTWCard(ShareTheWealthCard::kSpinFour)) {
            player->useSTWCard(ShareTheWealthCard::kSpinFour);
            chance = 4 * kSpinToWinOdds;
        } else if (player->hasSTWCard(ShareTheWealthCard::kSpinTwice)) {
            player->useSTWCard(ShareTheWealthCard::kSpinTwice);
            chance = 2 * kSpinToWinOdds;
        }
        // The remainder runs from 0 to 99, so a chance of 10 wins on 0 to 9.
        if (engine.rand() % 100 < chance) {
            int prize = kSpinToWinPrizeFactor * bet;
            ms = money().bankPays(*player, prize, MoneyCause::SpinToWinPrize);
            popup({{"S_AI_WONSPIN", {player->getName(), RuleValue::Money(prize)}}}, kLongWaitMs);
            engine.playSound("player_get_cash");
        } else {
            ms = money().bankIsPaid(*player, bet, MoneyCause::SpinToWinStake);
            popup({{"S_AI_LOSTSPIN", {player->getName(), RuleValue::Money(bet)}}}, kLongWaitMs);
        }
    }
    waitThen(atLeast(ms, kLongWaitMs), kIdle);
}

// Going back leaves without a bet. Otherwise spin2Win marks the coming spin as a wager, and
// calcSpin2WinResults clears it again.
void Board::answerSpinToWin()
{
    if (RulesEngine::get().lastChoice == kAnswerBack) {
        state = kIdle;
        return;
    }
    spin2Win = true;
    state = kSpinToWinSpin;
}

// Settles a person's bet after the spin. Several numbers may be backed, but the prize is paid
// once, whichever of them matched.
void Board::calcSpin2WinResults()
{
    RulesEngine& engine = RulesEngine::get();
    Player* player = currentPlayer;
    bool won = false;
    for (int i = 0; i < player->getSpin2WinCount(); ++i) {
        // The chosen numbers count from 0 and the spinner from 1, so a spin of 7 matches a stored
        // 6.
        if (player->getSpin2WinNumbers()[i] == spinnerValue - 1)
            won = true;
    }
    // A wager of 0 stands for the standard stake and is not a free game.
    int wager = player->getWager() == 0 ? TurnRules::kSpinToWinStake : player->getWager();
    int ms;
    if (won) {
        int prize = kSpinToWinPrizeFactor * wager;
        ms = money().bankPays(*player, prize, MoneyCause::SpinToWinPrize);
        popup({{"S_PLYR_WON_S2W", {RuleValue::Money(prize)}}}, kLongWaitMs);
        engine.playSound("player_get_cash");
        engine.playSound("player_win_competition");
    } else {
        ms = money().bankIsPaid(*player, wager, MoneyCause::SpinToWinStake);
        popup({{"S_PLYR_LOSE_S2W", {RuleValue::Money(wager)}}}, kLongWaitMs);
        engine.vibrate(RulesEngine::kLostMoneyVibrationMs);
        engine.playSound("player_get_cash");
        engine.playSound("player_lose_cash");
    }
    spin2Win = false;
    waitThen(atLeast(ms, kLongWaitMs), kIdle);
}

// Gives the current player a card from the pile. The cast relies on this pile holding nothing but
// ShareTheWealthCard objects.
void Board::drawShareTheWealth()
{
    Player* player = currentPlayer;
    ShareTheWealthCard* card = static_cast<ShareTheWealthCard*>(shareTheWealthPile->drawOne(true));
    if (!card) {
        // A short wait that a tap or the next-event button ends sooner.
        popup({{"S_NO_SHARE_THE_WEALTH", {}}}, kLongWaitMs);
        waitThen(kLongWaitMs, kIdle);
        return;
    }
    // The card joins the hand before it is shown, so the player owns it whatever happens on the
    // screen.
    player->addShareTheWealth(card);
    if (!player->isComputer()) {
        state = kShareTheWealthAnswer;
        screens->pushShowShareTheWealth(card);
        return;
    }
    // The popup names the computer but not the card it drew.
    popup({{"S_AI_STW", {player->getName()}}}, kLongWaitMs);
    waitThen(kLongWaitMs, kIdle);
}
