// The turn state machine: each tick's waits and step, the announcements,
// the change of player, the board's results after a move, and what happens
// when a pushed screen has answered.
#include "qrvl/original/game/TurnMachine.h"

#include "qrvl/original/rules/Board.h"
#include "qrvl/original/rules/BoardPresenter.h"
#include "qrvl/original/rules/Car.h"
#include "qrvl/original/rules/CardPile.h"
#include "qrvl/original/rules/CareerCard.h"
#include "qrvl/original/rules/ChoiceScreens.h"
#include "qrvl/original/rules/Event.h"
#include "qrvl/original/game/Hud.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/PlayerJournal.h"
#include "qrvl/original/rules/RulesEngine.h"
#include "qrvl/original/framework/ScreenAnswer.h"
#include "qrvl/original/framework/TestReport.h"

#include <algorithm>
#include <utility>

namespace {

// Lengths of the turn's popups and waits, in milliseconds.
constexpr int kGiftMs = 4500;
constexpr int kInvestMs = 3000;
constexpr int kComputerCareerMs = 3000;
// The card type of the face-down career screen.
constexpr int kCareerCards = 1;

} // namespace

TurnMachine::TurnMachine()
{
    std::fill(investmentOwners, investmentOwners + kInvestments, kNoOwner);
}

BoardPresenter& TurnMachine::presenter()
{
    return *table.presenter;
}

void TurnMachine::reportFatal(char const* message)
{
    RulesEngine::get().fatal(message);
}

void TurnMachine::centreOnSpinner()
{
    presenter().panToSpinner();
}

bool TurnMachine::allRetired() const
{
    for (int i = 0; i < numPlayers; ++i) {
        if (players[i] && !players[i]->isRetired())
            return false;
    }
    return true;
}

RuleMessage TurnMachine::text(char const* id, std::vector<RuleValue> values)
{
    return {{id, std::move(values)}};
}

RuleMessage TurnMachine::passAndPlayText(const Player* player, char const* id)
{
    return {{"", {player->getName() + std::string(":")}}, {id, {}}};
}

void TurnMachine::setCurrState(int newState)
{
    state = newState;
    wheelReadyReported = false;
    if (newState == ChooseRoute)
        waitTimer.start(0);
    // The person at the wheel acts on the HUD bar, which the board dims at
    // every spin and for every family event.
    if (newState == Wheel)
        enableHudBar();
    // The device waits for the person taking it over, who says when they are
    // ready with the next-event key; so does a game continued there.
    if (newState == HandOver)
        showInfo(passAndPlayText(currentPlayerObject(), "S_IT_IS_NOW"), Hud::kUntimed);
    stateEntered(newState);
}

bool TurnMachine::tickWaiting()
{
    // The next move waits until the HUD bar's messages have been read; at
    // the wheel the spin is the player's, who has read what they need.
    bool const read = state == Wheel || !presenter().isBarStanding();
    return waitTimer.isOver() && read && shownSettled();
}

void TurnMachine::tickTable(int ms)
{
    for (Car* car : table.cars) {
        if (car)
            car->Tick(ms);
    }
    table.board->tick();
}

void TurnMachine::addTimers(SoonestTimer& soonest) const
{
    waitTimer.addTo(soonest);
    if (table.board)
        table.board->addTimers(soonest);
}

void TurnMachine::tickTurn(int ms)
{
    if (state == GameOver)
        return;
    // The last retirement's message is read before the game ends.
    bool const lastWordsShown = numPlayers > 0 && table.board->getState() == Board::kTimedWait;
    if (allRetired() && lastWordsShown) {
        tickTable(ms);
        tickShown(ms);
        return;
    }
    if (numPlayers < 1 || allRetired()) {
        setCurrState(GameOver);
        gameEnded();
        return;
    }
    tickTable(ms);
    tickShown(ms);
    // The hand-over and the notices wait for the person's next-event key.
    if (state != HandOver && state != ShowEvents && tickWaiting())
        runStep();
    keepThePlayedMove();
}

bool TurnMachine::movePlayed()
{
    switch (state) {
    case MoveDone:
    case WeddingGifts:
    case CollegeRoute:
    case ComputerCollege:
        return table.board->movePlayed();
    case AfterCareer:
        // The career after a lost job is taken as its card shows.
        return true;
    default: return false;
    }
}

void TurnMachine::keepThePlayedMove()
{
    bool const played = movePlayed();
    bool const newlyPlayed = played && !playedMoveKept;
    playedMoveKept = played;
    if (newlyPlayed)
        saveGame();
}

void TurnMachine::runStep()
{
    switch (state) {
    case Spinning:
        if (!table.board->isSpinning())
            setCurrState(MoveDone);
        break;
    case ChooseRoute:
        chooseRoute();
        break;
    case DrawCareer:
        newCareer();
        break;
    case MoveDone:
        afterMove();
        break;
    case LostJob:
        lostJob();
        break;
    case ComputerSpin:
        if (spinningPlayer()->isComputer())
            setCurrState(Spinning);
        break;
    case ComputerCollege:
    case CollegeRoute:
        // The tuition may still be settling (a Share the Wealth card played
        // against it): the first spin waits for the board to be done.
        if (presenter().destinationReached() && table.board->getState() == Board::kIdle) {
            hideShown(kArrowPopup);
            announceCurrPlayer(false);
        }
        break;
    case ComputerCareer:
        if (presenter().destinationReached())
            setCurrState(DrawCareer);
        break;
    case ComputerInvest:
        announceCurrPlayer(false);
        break;
    case LoseTurn:
        currentPlayerObject()->setLoseNextTurn(false);
        nextTurn();
        break;
    case Wheel:
        // From here a space spins the wheel (spinAtRandomWhenReady).
        if (!wheelReadyReported && presenter().destinationReached()) {
            wheelReadyReported = true;
            TestReport::Write("wheel ready");
        }
        // A computer player's wheel (a Spin to Win spin) turns by itself.
        if (spinningPlayer()->isComputer())
            spinAtRandom();
        // A wheel set turning otherwise (the HUD bar's spin button) counts
        // only while a tap may spin it.
        if (wheelTurning || (presenter().isTouchSpinAllowed() && presenter().isWheelSpinning())) {
            wheelTurning = false;
            table.board->startSpin(kNoLongerThanThePanMs);
            setCurrState(Spinning);
            hudBarsOff();
        }
        break;
    case WeddingGifts:
        if (presenter().isAllPlayersPayInProgress())
            break;
        if (table.board->doneSpinningForGifts())
            doNextPlayer();
        break;
    case Pension:
        table.board->doneSpinningForPension();
        doNextPlayer();
        break;
    case TimedWait:
        hideShown(kInfoPopup);
        setCurrState(stateAfterWait);
        break;
    default:
        break;
    }
}

void TurnMachine::spinAtRandom()
{
    if (presenter().doRandomSpin(false))
        wheelTurning = true;
}

void TurnMachine::spinAtRandomWhenReady()
{
    if (presenter().destinationReached() && tickWaiting())
        spinAtRandom();
}

void TurnMachine::chooseRoute()
{
    Player* player = currentPlayerObject();
    hideShown(kBank);
    showTurnOf(player);
    if (!player->isComputer()) {
        centreOnSpinner();
        hideShown(kArrowPopup | kInfoPopup);
        askRoute(player);
        return;
    }
    bool college = player->getSecondFlag() ? currentPlayer % 2 == 1 : RulesEngine::get().rand() % 2 == 0;
    table.board->placeCarForStart(player->getCar(), college);
    char const* id = college ? (player->isFemale() ? "S_AICOLLEGE_F" : "S_AICOLLEGE_M") : "S_AICAREER";
    showInfo(text(id, {player->getName()}), kAnnounceMs);
    setCurrState(college ? ComputerCollege : ComputerCareer);
}

void TurnMachine::newCareer()
{
    Player* player = currentPlayerObject();
    CareerCard* card = TurnRules::TakeNewCareer(*player, *table.careers, *table.collegeCareers);
    if (!card) {
        reportFatal("AI drew NULL career card!");
        return;
    }
    table.screens->pushChooseCareer(player, card, nullptr, player->isComputer() ? kComputerCareerMs : -1);
}

void TurnMachine::afterMove()
{
    rankPlayers();
    Player* player = currentPlayerObject();
    switch (TurnRules::AfterMove(table.board->getState(), *player, turnMemory)) {
    case TurnRules::Step::EndTurn:
        doNextPlayer();
        break;
    case TurnRules::Step::SpinAgain:
        saveGame();
        announceCurrPlayer(true);
        break;
    case TurnRules::Step::LostJob:
        setCurrState(LostJob);
        if (player->isComputer()) {
            newCareer();
        } else {
            table.screens->pushChooseSmallCard(kCareerCards, table.careers->getNumCards());
            hideShown(kSpinner);
        }
        break;
    case TurnRules::Step::SpinToWin:
        setHudMessage(text("S_OK_SPIN2WIN"));
        setCurrState(Wheel);
        break;
    case TurnRules::Step::SpinForFirst:
        doSpinForFirstStuff();
        break;
    case TurnRules::Step::WeddingSpin:
        announceCurrPlayer(true, true);
        break;
    case TurnRules::Step::WeddingGifts:
        weddingGifts();
        break;
    case TurnRules::Step::PensionSpin:
        announceCurrPlayer(true, false, true);
        break;
    case TurnRules::Step::Pension:
        pension();
        break;
    case TurnRules::Step::Wait:
        break;
    }
}

void TurnMachine::weddingGifts()
{
    Player* player = currentPlayerObject();
    int gift = TurnRules::WeddingGift(table.board->getSpinnerValue());
    setCurrState(WeddingGifts);
    if (gift == 0) {
        showInfo(player->isComputer() ? text("S_AI_WED_NO_GIFT", {player->getName()}) : text("S_HUM_WED_NO_GIFT"),
                 kGiftMs);
        waitTimer.start(kGiftMs);
        return;
    }
    RuleValue const money = RuleValue::Money(gift);
    RuleMessage const message =
        player->isComputer() ? text("S_AI_WED_GIFT", {player->getName(), money}) : text("S_HUM_WED_GIFT", {money});
    if (!player->isComputer())
        RulesEngine::get().playSound("good_sound");
    else
        presenter().addToReport(message);
    table.board->noteGiftInNotices(Event::kMarried, gift);
    // Nobody left to pay answers -1: the popup is then shown for no time at all.
    int ms = table.board->everyonePays(gift, false, MoneyCause::WeddingGift);
    if (ms < 0)
        ms = 0;
    showInfo(message, ms);
    waitTimer.start(ms);
}

void TurnMachine::pension()
{
    Player* player = currentPlayerObject();
    int amount = TurnRules::Pension(table.board->getSpinnerValue());
    RuleValue const money = RuleValue::Money(amount);
    showInfo(player->isComputer() ? text("S_AI_PENSION", {player->getName(), money}) : text("S_HUM_PENSION", {money}),
             kGiftMs);
    int ms = table.board->money().bankPays(*player, amount, MoneyCause::Pension);
    waitTimer.start(ms > kGiftMs ? ms : kGiftMs);
    setCurrState(Pension);
    RulesEngine::get().playSound("player_get_cash");
}

void TurnMachine::lostJob()
{
    Player* player = currentPlayerObject();
    if (player->isComputer()) {
        player->loseRaises();
        nextTurn();
        return;
    }
    newCareer();
    player->loseRaises();
    setCurrState(AfterCareer);
}

void TurnMachine::rankPlayers()
{
    Player* order[Board::kMaxPlayers];
    int worth[Board::kMaxPlayers];
    for (int i = 0; i < numPlayers; ++i) {
        order[i] = players[i];
        worth[i] = players[i]->calcNetWorth();
    }
    // From the back, swapping only a strictly poorer earlier player, so equal worth keeps seat order.
    for (int pass = 0; pass < numPlayers; ++pass) {
        for (int i = numPlayers - 1; i > 0; --i) {
            if (worth[i - 1] < worth[i]) {
                std::swap(worth[i - 1], worth[i]);
                std::swap(order[i - 1], order[i]);
            }
        }
    }
    for (int k = 0; k < numPlayers; ++k)
        order[k]->setRank(k);
}

void TurnMachine::announceCurrPlayer(bool special, bool wedding, bool pension)
{
    Player* player = currentPlayerObject();
    // The last turn's message is over; this turn's replaces it, or, where it
    // writes none (a popup, the skipped turns' report), the bar holds none.
    presenter().clearMessage();
    showTurnOf(player);
    if (passAndPlay)
        rankPlayers();
    showCorrectAIOverlay();
    if (!player->isComputer() && skipReportWaits()) {
        setCurrState(SkipReport);
        return;
    }
    // Pass and play names the person whose turn it is, but for the spins of
    // a wedding or a pension and a retired player's turn.
    bool const named = passAndPlay && !wedding && !pension && (special || !player->isRetired());
    bool loseTurn = player->getLoseNextTurn();
    RuleMessage message;
    char const* id = spinTextId(*player, special, wedding, pension);
    if (player->isComputer()) {
        message = text(id, {player->getName()});
        showInfo(message, kAnnounceMs);
    } else {
        message = named ? passAndPlayText(player, id) : text(id);
        if (special)
            enableHudBar();
        if (loseTurn)
            showInfo(message, Hud::kUntimed);
        // A named player who loses the turn still sees where the car stands.
        if (!loseTurn || !named)
            centreOnSpinner();
    }
    if (loseTurn) {
        setCurrState(LoseTurn);
        waitTimer.start(kAnnounceMs);
        return;
    }
    if (player->isComputer()) {
        startComputerSpin();
        return;
    }
    // The first turn's popup asks for the spin itself: the HUD bar leaves
    // for it, and a message written to the bar now would go unread.
    if (!wedding && !pension && firstActionTutorialPending) {
        firstActionTutorialPending = false;
        setCurrState(FirstActionTutorial);
    } else {
        setHudMessage(message);
        setCurrState(Wheel);
    }
}

char const* TurnMachine::spinTextId(const Player& player, bool special, bool wedding, bool pension)
{
    bool const loseTurn = player.getLoseNextTurn();
    if (player.isComputer()) {
        if (!special)
            return player.isRetired() ? "S_AI_RET_SPN" : (loseTurn ? "S_AI_LOSETURN" : "S_TURN_2_SPIN");
        return wedding ? "S_SPINWED" : (pension ? "S_SPIN_PENSION" : "S_SPINSAGAIN");
    }
    if (!special)
        return player.isRetired() ? "S_PLY_RET_SPN" : (loseTurn ? "S_PLY_LOSETURN" : "S_PLY_TRN");
    return wedding ? "S_PLY_WED" : (pension ? "S_PLY_PENSION" : "S_PLY_AGAIN");
}

char const* TurnMachine::wheelTextId(const Player& player) const
{
    int const asked = table.board->getState();
    bool const wedding = asked == Board::kWeddingGiftSpin;
    bool const pension = asked == Board::kPensionSpin;
    return spinTextId(player, wedding || pension || asked == Board::kSpinAgain, wedding, pension);
}

void TurnMachine::reportTurn() const
{
    Player const& player = *currentPlayerObject();
    TestReport::Write("turn %d %s %s", currentPlayer, player.isComputer() ? "computer" : "person", player.getName());
}

void TurnMachine::passTurn()
{
    playedMoveKept = false;
    if (++currentPlayer >= numPlayers) {
        currentPlayer = 0;
        firstRound = false;
    }
    ++turnsPassed;
}

void TurnMachine::nextPlayer()
{
    if (passAndPlay) {
        hideShown(kInfoPopup);
        passTurn();
        handOver();
        handOverPending = true;
        saveGame();
        return;
    }
    passTurn();
    Player* player = currentPlayerObject();
    reportTurn();
    showTurnOf(player);
    rankPlayers();
    table.board->setCurrPlayer(currentPlayer);
    // The person's turn ends a skip of the computers' turns.
    if (!player->isComputer())
        endSkipping();
    showCorrectAIOverlay();
    if (!player->isComputer() && skipReportWaits()) {
        setCurrState(SkipReport);
        saveGame();
        return;
    }
    if (firstRound)
        setCurrState(ChooseRoute);
    else if (player->isComputer() && !player->isRetired() && player->willBuyInvestment())
        buyComputerInvestment();
    saveGame();
}

void TurnMachine::buyComputerInvestment()
{
    Player* player = currentPlayerObject();
    int const index = TurnRules::ComputerInvestment(investmentOwners);
    if (index < 0)
        return;
    setCurrState(ComputerInvest);
    waitTimer.start(kInvestMs);
    RuleMessage const bought =
        text("S_AI_INVEST_BUYS",
             {player->getName(), std::to_string(index + 1), RuleValue::Money(TurnRules::kInvestmentPrice)});
    // Told before the price is paid, on the bar and in the report of skipped
    // turns, so that the sentence naming the price tells the payment: the
    // presenter's, as a game without a window keeps its bar there too.
    presenter().addToReport(bought);
    presenter().showInfoPopup(bought, kInvestMs);
    TurnRules::BuyInvestment(*player, index, investmentOwners, table.board->money());
}

void TurnMachine::doNextPlayer()
{
    // A turn that passes is saved once it has passed (nextPlayer).
    if (TurnRules::MovesAgain(*currentPlayerObject())) {
        saveGame();
        announceCurrPlayer(true);
        return;
    }
    nextTurn();
}

bool TurnMachine::nextTurnWaits() const
{
    return firstRound || state == ComputerInvest || state == HandOver || state == SkipReport;
}

void TurnMachine::startComputerSpin()
{
    setCurrState(ComputerSpin);
    waitTimer.start(kAnnounceMs);
    table.board->startSpin(kAnnounceMs, Board::kRandomSpinSpeed);
}

void TurnMachine::nextTurn()
{
    nextPlayer();
    if (!nextTurnWaits())
        announceCurrPlayer(false);
}

void TurnMachine::handOver()
{
    setCurrState(HandOver);
    reportTurn();
    showTurnOf(currentPlayerObject());
    showCarOrWheel();
}

void TurnMachine::showCarOrWheel()
{
    // Making the player current films their car. A car not yet on the road
    // (the first round) stands where nothing shows it, and a retired
    // player's has left the road: the wheel stands in for both.
    Player* player = currentPlayerObject();
    table.board->setCurrPlayer(currentPlayer);
    Car const* car = player->getCar();
    if (player->isRetired() || !car || !car->isPlaced())
        centreOnSpinner();
}

void TurnMachine::PNPNextPlayer()
{
    handOverPending = false;
    hideShown(kNextEventKey);
    if (currentPlayerObject()->eventPending()) {
        processEvent();
        return;
    }
    startTurn();
}

void TurnMachine::processEvent()
{
    Event* event = currentPlayerObject()->getNextEvent();
    showInfo(event->toMessage(players, numPlayers), Hud::kUntimed);
    setCurrState(ShowEvents);
    delete event;
}

void TurnMachine::startTurn()
{
    // Making the player current films their car; the announcement then
    // turns to the wheel, or stays on the car of a player who loses the turn.
    showTurnOf(currentPlayerObject());
    showCarOrWheel();
    announceCurrPlayer(false);
    if (firstRound)
        setCurrState(TurnStart);
    saveGame();
}

void TurnMachine::startPersonsTurn()
{
    if (firstRound)
        setCurrState(ChooseRoute);
    else
        announceCurrPlayer(false);
}

void TurnMachine::nextNoticeRead()
{
    if (state == HandOver || state == ShowEvents)
        PNPNextPlayer();
}

void TurnMachine::tapToPlay()
{
    if (state != TurnStart)
        return;
    currentPlayerObject()->setTapped(true);
    setCurrState(ChooseRoute);
}

void TurnMachine::dealComputersShareCards()
{
    for (int i = 0; i < numPlayers; ++i) {
        if (players[i]->isComputer())
            TurnRules::DealComputerShareCards(*players[i], *table.shareTheWealth);
    }
}

void TurnMachine::chooseFirstShareCard(Player* person)
{
    table.screens->pushChooseShareTheWealth(table.shareTheWealth, person);
}

void TurnMachine::startTurnOf(int seat, bool inFirstRound)
{
    currentPlayer = seat;
    firstRound = inFirstRound;
    turnMemory = {};
    if (passAndPlay) {
        handOver();
        return;
    }
    reportTurn();
    table.board->setCurrPlayer(seat);
    if (firstRound)
        setCurrState(ChooseRoute);
    else
        announceCurrPlayer(false);
}

void TurnMachine::screenAnswered(int choice)
{
    activateState(choice);
    if (state == Quitting)
        return;
    showCorrectAIOverlay();
    int const boardState = table.board->getState();
    if ((boardState == Board::kForkAnswer || boardState == Board::kPaidForkAnswer) && choice == kAnswerBack)
        setCurrState(ChoiceCancelled);
    RulesEngine::get().lastChoice = choice;
    table.board->activate();
    keepThePlayedMove();
}

void TurnMachine::activateState(int choice)
{
    Player* player = numPlayers > 0 ? currentPlayerObject() : nullptr;
    switch (state) {
    case ChooseRoute:
        player->setJournalFlags(player->getJournalFlags() | Player::kJournalChosePath);
        showRouteChosen(player);
        if (choice != 0) {
            player->setPendingJournalEvent(PlayerJournal::hashName("je_career_start"));
            setCurrState(FirstCareer);
            table.board->placeCarForStart(player->getCar(), false);
            table.screens->pushChooseSmallCard(kCareerCards, table.careers->getNumCards());
        } else {
            if (player->getJournal())
                player->getJournal()->addEntry(PlayerJournal::hashName("je_college"), player);
            player->setPendingJournalEvent(PlayerJournal::hashName("je_career_college"));
            table.board->placeCarForStart(player->getCar(), true);
            setCurrState(CollegeRoute);
            hideShown(kArrowPopup);
        }
        hideShown(kSpinner);
        break;
    case DrawCareer:
        announceCurrPlayer(false);
        saveGame();
        hideShown(kArrowPopupNextTick);
        break;
    case LostJob:
        lostJob();
        break;
    case ChoiceCancelled:
        if (table.board->getState() != Board::kForkAnswer && table.board->getState() != Board::kPaidForkAnswer)
            break;
        [[fallthrough]];
    case Resume:
        announceCurrPlayer(true);
        hideShown(kArrowPopup | kInfoPopup | kSpinner);
        break;
    case FirstCareer:
        setCurrState(DrawCareer);
        break;
    case AfterCareer:
        // In pass and play the next person takes the device over first,
        // while the one who took the new career may still be at the mouse.
        nextTurn();
        break;
    default:
        break;
    }
}
