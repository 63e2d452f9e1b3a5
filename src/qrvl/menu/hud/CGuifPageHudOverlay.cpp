// The transfer queue, its timing and what it shows on the HUD bar.
#include "qrvl/menu/hud/CGuifPageHudOverlay.h"

#include "norv/base/core/LogLine.h"
#include "qrvl/original/framework/GameUtil.h"
#include "qrvl/original/framework/PresentationHooks.h"
#include "qrvl/original/framework/TestReport.h"
#include "qrvl/original/rules/Board.h"
#include "qrvl/original/rules/Player.h"

#include <algorithm>
#include <cstdlib>

namespace qrvl {

CGuifPageHudOverlay::CGuifPageHudOverlay(TransferDisplay& display)
    : display(display)
{
    std::fill(std::begin(colours), std::end(colours), 0);
    std::fill(std::begin(characters), std::end(characters), -1);
    std::fill(std::begin(tallies), std::end(tallies), -1);
}

void CGuifPageHudOverlay::SetupPlayerOrder(Player** order, unsigned count)
{
    if (count > Board::kMaxPlayers) {
        Norv::LogLine("HUD overlay", "%u players, showing the first %d", count, Board::kMaxPlayers);
        count = Board::kMaxPlayers;
    }
    players = order;
    playerCount = count;
    for (int slot = 0; slot < Board::kMaxPlayers; ++slot) {
        Player* player = PlayerAt(slot);
        colours[slot] = player ? player->getColor() : 0;
        characters[slot] = player ? player->getCharacter() : -1;
    }
    currentSlot = 0;
    TakeRealFigures();
}

void CGuifPageHudOverlay::SetCurrPlayer(int character)
{
    int const slot = GetPlayerIndex(character);
    if (slot < 0)
        return;
    bool const otherPlayer = slot != ShownSlot();
    // The player already current and shown keeps what is queued for them:
    // dropped, a count still to come would become a jump to the cash.
    bool const again = !otherPlayer && slot == currentSlot;
    currentSlot = slot;
    if (again)
        return;
    // The transfers only show money the rules have already moved.
    queue.clear();
    unnamed = 0;
    // A running transfer counts the figures of the player it was asked for:
    // drawn on, they would stand under the new player's name.
    if (otherPlayer && mode != NoTransfer)
        FinishRunningTransfer();
    // The bar shows the new player's own figures, which count from there.
    if (otherPlayer)
        ShowRealFigures();
}

int CGuifPageHudOverlay::ShownSlot() const
{
    // A bank transfer of another player's runs silently with that player
    // made current; the bar still shows the player to restore.
    int const restored = GetPlayerIndex(restoreCharacter);
    return restored >= 0 ? restored : currentSlot;
}

void CGuifPageHudOverlay::FinishRunningTransfer()
{
    legsLeft.clear();
    restoreCharacter = -1;
    SetNotInTransfer();
}

int CGuifPageHudOverlay::GetCurrPlayer() const
{
    return characters[currentSlot];
}

int CGuifPageHudOverlay::GetPlayerIndex(int character) const
{
    if (character < 0)
        return -1;
    for (unsigned slot = 0; slot < playerCount; ++slot)
        if (characters[slot] == character)
            return static_cast<int>(slot);
    return -1;
}

Player* CGuifPageHudOverlay::PlayerAt(int slot) const
{
    if (!players || slot < 0 || static_cast<unsigned>(slot) >= playerCount)
        return nullptr;
    return players[slot];
}

bool CGuifPageHudOverlay::IsInCashTransfer() const
{
    if (mode != NoTransfer && mode != TileWithPlayer && mode != TileFromBank)
        return true;
    // The rules wait, as for a running one, while money's count waits for its words.
    return std::any_of(queue.begin(), queue.end(), [this](TransferEntry const& entry) { return WaitsForWords(entry); });
}

int CGuifPageHudOverlay::GetCashTallyDelta() const
{
    if (!IsInCashTransfer())
        return amount;
    if (time < kFlyingMs)
        return 0;
    if (time < kFlyingMs + kCountingMs)
        return (time - kFlyingMs) * amount / kCountingMs;
    return amount;
}

// Requests: set the starting figures, queue, and let the guard restore.

int CGuifPageHudOverlay::EnterMoneyTransferWithPlayer(int other, int value, bool applied)
{
    int const slot = GetPlayerIndex(other);
    Player* current = PlayerAt(currentSlot);
    if (slot < 0 || !current)
        return 0;
    MementoRAII guard(*this);
    int const moved = applied ? value : 0;
    tallies[currentSlot] = current->getCash() - moved;
    tallies[slot] = PlayerAt(slot)->getCash() + moved;
    Queue([other, value](CGuifPageHudOverlay& self) { self._EnterMoneyTransferWithPlayer(other, value); }, true);
    return kCashTransferMs;
}

int CGuifPageHudOverlay::EnterMoneyTransferWithBank(int who, int value, bool applied)
{
    int const slot = GetPlayerIndex(who);
    if (slot < 0)
        return 0;
    MementoRAII guard(*this);
    tallies[slot] = PlayerAt(slot)->getCash() - (applied ? value : 0);
    Queue([who, value](CGuifPageHudOverlay& self) { self._EnterMoneyTransferWithBank(who, value); }, true);
    return kCashTransferMs;
}

int CGuifPageHudOverlay::EnterMoneyTransferFromPlayers(int payee, std::vector<PayerLeg> const& asked)
{
    int const slot = GetPlayerIndex(payee);
    std::vector<PayerLeg> legs;
    for (PayerLeg const& leg : asked)
        if (GetPlayerIndex(leg.payer) >= 0)
            legs.push_back(leg);
    if (slot < 0 || legs.empty())
        return 0;
    MementoRAII guard(*this);
    for (unsigned each = 0; each < playerCount; ++each)
        tallies[each] = PlayerAt(each)->getCash();
    Queue([slot, legs](CGuifPageHudOverlay& self) { self._EnterMoneyTransferFromPlayers(slot, legs); }, true);
    queue.back().allPlayersPay = true;
    return kCashTransferMs * static_cast<int>(legs.size());
}

int CGuifPageHudOverlay::EnterQuorvelCardTransferWithPlayer(int other, bool toCurrent, int, bool applied)
{
    int const slot = GetPlayerIndex(other);
    Player* current = PlayerAt(currentSlot);
    if (slot < 0 || !current)
        return 0;
    MementoRAII guard(*this);
    int const moved = applied ? (toCurrent ? 1 : -1) : 0;
    currentTiles = current->getNumQuorvelCards() - moved;
    otherTiles = PlayerAt(slot)->getNumQuorvelCards() + moved;
    Queue([other, toCurrent](CGuifPageHudOverlay& self) { self._EnterQuorvelCardTransferWithPlayer(other, toCurrent); },
          false);
    return 0;
}

int CGuifPageHudOverlay::EnterQuorvelCardTransferFromBank(int, bool applied)
{
    Player* current = PlayerAt(currentSlot);
    if (!current)
        return 0;
    MementoRAII guard(*this);
    currentTiles = current->getNumQuorvelCards() - (applied ? 1 : 0);
    Queue([](CGuifPageHudOverlay& self) { self._EnterQuorvelCardTransferFromBank(); }, false);
    return kTileTransferMs;
}

int CGuifPageHudOverlay::EnterMoneyTransferSTWPay(int payee, int payer, int value, bool)
{
    EnterMoneyTransferWithBank(payer, -value, false);
    EnterMoneyTransferWithBank(payee, value, false);
    return 2 * kCashTransferMs;
}

// The queue.

void CGuifPageHudOverlay::StoreToMemento(LSTransferMemento& memento) const
{
    std::copy(tallies, tallies + playerCount, memento.tallies);
    memento.currentTiles = currentTiles;
    memento.otherTiles = otherTiles;
    memento.restoreCharacter = restoreCharacter;
    memento.amount = amount;
}

void CGuifPageHudOverlay::RestoreFromMemento(LSTransferMemento const& memento)
{
    std::copy(memento.tallies, memento.tallies + playerCount, tallies);
    currentTiles = memento.currentTiles;
    otherTiles = memento.otherTiles;
    restoreCharacter = memento.restoreCharacter;
    amount = memento.amount;
}

CGuifPageHudOverlay::MementoRAII::MementoRAII(CGuifPageHudOverlay& overlay)
    : overlay(overlay)
{
    overlay.StoreToMemento(memento);
}

CGuifPageHudOverlay::MementoRAII::~MementoRAII()
{
    overlay.RestoreFromMemento(memento);
}

void CGuifPageHudOverlay::Queue(std::function<void(CGuifPageHudOverlay&)> start, bool money)
{
    TransferEntry entry;
    StoreToMemento(entry.memento);
    entry.start = std::move(start);
    queue.push_back(std::move(entry));
    // A tile has no words: the words told next name the money asked after it.
    unnamed = money ? unnamed + 1 : 0;
}

void CGuifPageHudOverlay::SetWordsShown(WordsShown shown)
{
    wordsShown = std::move(shown);
    // Another bar's numbers: what waited for the last bar's words waits no more.
    for (TransferEntry& entry : queue)
        entry.words = 0;
    unnamed = 0;
}

void CGuifPageHudOverlay::WaitForWords(int number)
{
    size_t const named = std::min(unnamed, queue.size());
    for (size_t at = queue.size() - named; at < queue.size(); ++at)
        queue[at].words = number;
    unnamed = 0;
}

bool CGuifPageHudOverlay::WaitsForWords(TransferEntry const& entry) const
{
    return entry.words != 0 && wordsShown && !PresentationHooks::Get().IsSkipping() && !wordsShown(entry.words);
}

void CGuifPageHudOverlay::DoNextTransfer()
{
    // The figure stays as the last count left it meanwhile: the real one
    // already holds the waiting money.
    if (WaitsForWords(queue.front()))
        return;
    TransferEntry entry = std::move(queue.front());
    queue.pop_front();
    unnamed = std::min(unnamed, queue.size());
    RestoreFromMemento(entry.memento);
    entry.start(*this);
}

// The queued starts.

void CGuifPageHudOverlay::_EnterMoneyTransferWithPlayer(int other, int value)
{
    otherSlot = GetPlayerIndex(other);
    if (otherSlot < 0) {
        SetNotInTransfer();
        return;
    }
    amount = value;
    SetNewTransferMode(MoneyWithPlayer, true);
    ShowNewTransferee();
}

void CGuifPageHudOverlay::_EnterMoneyTransferWithBank(int who, int value)
{
    amount = value;
    restoreCharacter = GetCurrPlayer();
    if (who == GetCurrPlayer()) {
        SetNewTransferMode(MoneyWithBank, true);
        ShowNewTransferee();
        return;
    }
    // Another player's money: taken in silence, with that player current.
    currentSlot = std::max(0, GetPlayerIndex(who));
    SetNewTransferMode(MoneyWithBank, false);
    followMoney = false;
}

void CGuifPageHudOverlay::_EnterMoneyTransferFromPlayers(int payee, std::vector<PayerLeg> const& legs)
{
    payeeSlot = payee;
    legsLeft = legs;
    amount = 0;
    CountNextLeg();
    SetNewTransferMode(MoneyFromAllPlayers, true);
    ShowNewTransferee();
}

void CGuifPageHudOverlay::CountNextLeg()
{
    // The payee's figure counts on from where the last leg brought it.
    tallies[payeeSlot] += amount;
    PayerLeg const leg = legsLeft.front();
    legsLeft.erase(legsLeft.begin());
    otherSlot = GetPlayerIndex(leg.payer);
    amount = leg.amount;
    time = 0;
}

void CGuifPageHudOverlay::_EnterQuorvelCardTransferWithPlayer(int other, bool toCurrent)
{
    otherSlot = GetPlayerIndex(other);
    if (otherSlot < 0) {
        SetNotInTransfer();
        return;
    }
    amount = toCurrent ? 1 : -1;
    SetNewTransferMode(TileWithPlayer, true);
    ShowNewTransferee();
}

void CGuifPageHudOverlay::_EnterQuorvelCardTransferFromBank()
{
    amount = 1;
    SetNewTransferMode(TileFromBank, true);
    ShowNewTransferee();
}

bool CGuifPageHudOverlay::IsAllPlayersPayInProgress() const
{
    if (mode == MoneyFromAllPlayers)
        return true;
    return std::any_of(queue.begin(), queue.end(), [](TransferEntry const& entry) { return entry.allPlayersPay; });
}

// Running a transfer.

void CGuifPageHudOverlay::Update(int ms)
{
    if (!players)
        return;
    if (!PresentationHooks::Get().IsSkipping()) {
        UpdateState(ms);
        return;
    }
    while (!queue.empty() || mode != NoTransfer)
        UpdateState(kSkipStepMs);
}

void CGuifPageHudOverlay::UpdateState(int ms)
{
    switch (mode) {
    case MoneyWithBank:
    case MoneyWithPlayer:
    case MoneyFromAllPlayers:
    case ShareTheWealthFirstLeg:
    case ShareTheWealthSecondLeg:
        time += ms;
        if (followMoney)
            CountMoney(ms);
        if (time >= kCashTransferMs)
            OnTransferCompleted();
        return;
    case TileWithPlayer:
    case TileFromBank:
        time += ms;
        if (time >= kTileCountChangeMs) {
            Player* current = PlayerAt(currentSlot);
            shownTiles =
                Toward(shownTiles, currentTiles + amount, current ? current->getNumQuorvelCards() : shownTiles);
            display.SetPlayerQuorvelCardCount(shownTiles);
        }
        if (time >= kTileTransferMs)
            OnTransferCompleted();
        return;
    case NoTransfer:
        if (!queue.empty())
            DoNextTransfer();
        else
            ShowRealFigures();
        return;
    }
}

int CGuifPageHudOverlay::Toward(int shown, int end, int real)
{
    bool const between = std::min(shown, real) <= end && end <= std::max(shown, real);
    return between ? end : real;
}

void CGuifPageHudOverlay::CountMoney(int ms)
{
    Player* current = PlayerAt(currentSlot);
    int const countEnd = kFlyingMs + kCountingMs;
    int const from = std::max(time - ms, kFlyingMs);
    // The figure moves only while the count runs, and reaches its goal as
    // the count ends.
    if (!current || time <= kFlyingMs || time - ms >= countEnd)
        return;
    int const goal = Toward(shownMoney, tallies[currentSlot] + amount, current->getCash());
    // The figure starts to move: the report says by how much.
    if (time - ms <= kFlyingMs)
        TestReport::Write("hud count %s %s", GameUtil::getMoneyString(std::abs(amount)).c_str(), current->getName());
    if (time >= countEnd)
        shownMoney = goal;
    else
        shownMoney += static_cast<int>(static_cast<long long>(goal - shownMoney) * (time - from) / (countEnd - from));
    display.SetPlayerMoney(shownMoney);
}

void CGuifPageHudOverlay::OnTransferCompleted()
{
    if (mode == MoneyWithBank) {
        // The player shown comes back before the bar follows the money
        // again: a silent payment of another player's ends here, and the
        // figures shown next are the restored player's own.
        if (restoreCharacter >= 0 && restoreCharacter != GetCurrPlayer())
            currentSlot = std::max(0, GetPlayerIndex(restoreCharacter));
        restoreCharacter = -1;
        SetNotInTransfer();
        return;
    }
    if (mode != MoneyFromAllPlayers) {
        SetNotInTransfer();
        return;
    }
    if (legsLeft.empty()) {
        SetNotInTransfer();
        return;
    }
    CountNextLeg();
    ShowNewTransferee();
    display.StartTransfer(MoneyFromAllPlayers, amount);
}

void CGuifPageHudOverlay::SetNewTransferMode(TransferMode newMode, bool startHud)
{
    if (newMode == NoTransfer) {
        SetNotInTransfer();
        return;
    }
    time = 0;
    mode = newMode;
    if (startHud)
        display.StartTransfer(mode, amount);
}

void CGuifPageHudOverlay::SetNotInTransfer()
{
    mode = NoTransfer;
    // Only a running silent transfer keeps the bar off the money; once it
    // ends, the bar shows the current player's cash however it changed.
    followMoney = true;
    display.HideTransferElements();
    // The next transfer counts on from the figures shown: the real ones
    // already hold its change.
    if (queue.empty())
        ShowRealFigures();
    else
        DoNextTransfer();
}

void CGuifPageHudOverlay::ShowNewTransferee()
{
    if (mode == MoneyWithBank || mode == TileFromBank || mode == ShareTheWealthFirstLeg ||
        mode == ShareTheWealthSecondLeg)
        display.ShowTransferElements(-1, -1);
    else
        display.ShowTransferElements(colours[otherSlot], characters[otherSlot]);
}

void CGuifPageHudOverlay::TakeRealFigures()
{
    Player* current = PlayerAt(currentSlot);
    if (!current)
        return;
    shownMoney = current->getCash();
    shownTiles = current->getNumQuorvelCards();
}

void CGuifPageHudOverlay::ShowRealFigures()
{
    if (!followMoney || !PlayerAt(currentSlot))
        return;
    TakeRealFigures();
    display.SetPlayerMoney(shownMoney);
    display.SetPlayerQuorvelCardCount(shownTiles);
}

} // namespace qrvl
