// The queue of money and Quorvel tile transfers shown one after another on
// the HUD bar. Each request returns how long its caller should wait and is
// shown against the figures as they stood when it was made; money's once
// the bar says its amount.
#pragma once

#include "qrvl/menu/hud/TransferDisplay.h"
#include "qrvl/original/rules/Board.h"

#include <deque>
#include <functional>
#include <vector>

class Player;

namespace qrvl {

class CGuifPageHudOverlay {
public:

    // A game has at most six players, one per car colour.
    // A cash transfer: the notes fly, then the figure counts, then a rest.
    static constexpr int kFlyingMs = 850;
    static constexpr int kCountingMs = 2100;
    static constexpr int kCashTransferMs = 3800;
    // A tile transfer: the count changes halfway through the flight.
    static constexpr int kTileCountChangeMs = 1575;
    static constexpr int kTileTransferMs = 2950;
    // While skipping, queued transfers run in steps of this length.
    static constexpr int kSkipStepMs = 1000;

    explicit CGuifPageHudOverlay(TransferDisplay& display);

    // The players in turn order (kept, not owned); slot 0 becomes current.
    void SetupPlayerOrder(Player** players, unsigned count);
    // Makes the character current. The player already current and shown
    // keeps every transfer, to count on; otherwise the queued transfers are
    // dropped, and for another player than the one shown the running one
    // ends at once and the bar shows the new player's own figures.
    void SetCurrPlayer(int character);
    int GetCurrPlayer() const;

    // Requests; applied means the caller has already moved the money or tile.
    int EnterMoneyTransferWithPlayer(int other, int amount, bool applied);
    int EnterMoneyTransferWithBank(int who, int amount, bool applied);
    // One payer's part of everyone paying the payee: a character and its amount.
    struct PayerLeg {
        int payer;
        int amount;
    };
    // The legs are counted one after another.
    int EnterMoneyTransferFromPlayers(int payee, std::vector<PayerLeg> const& legs);
    int EnterQuorvelCardTransferWithPlayer(int other, bool toCurrent, int value, bool applied);
    int EnterQuorvelCardTransferFromBank(int value, bool applied);
    int EnterMoneyTransferSTWPay(int payee, int payer, int amount, bool applied);

    // Whether the HUD bar shows the words of the money told by a number
    // (Hud::tellMoney's answer). A new one, or none, frees the transfers
    // waiting for the words of the last.
    using WordsShown = std::function<bool(int)>;
    void SetWordsShown(WordsShown shown);
    // The number of the words naming the money of the transfers asked since
    // the last words: those transfers start only once the bar shows them,
    // so that a figure never counts an amount the bar has not said. While
    // skipping nothing is shown, and nothing waits.
    void WaitForWords(int number);

    void Update(int ms);

    bool IsInTransfer() const { return mode != NoTransfer; }
    // Running or still queued.
    bool IsAllPlayersPayInProgress() const;
    // Running, or queued waiting for the words naming its amount.
    bool IsInCashTransfer() const;
    // How much of the running amount the money figure shows by now; kept
    // with the interface: the figure counts from what it shows toward the cash.
    int GetCashTallyDelta() const;
    // The slot of a character, -1 when no player has it.
    int GetPlayerIndex(int character) const;
    size_t QueuedTransfers() const { return queue.size(); }

    bool visible = false;

private:
    // The figures a queued transfer starts from.
    struct LSTransferMemento {
        int tallies[Board::kMaxPlayers];
        int currentTiles;
        int otherTiles;
        int restoreCharacter;
        int amount;
    };
    // Puts the overlay's figures back when a request is done with them.
    class MementoRAII {
    public:
        explicit MementoRAII(CGuifPageHudOverlay& overlay);
        ~MementoRAII();

    private:
        CGuifPageHudOverlay& overlay;
        LSTransferMemento memento;
    };
    struct TransferEntry {
        LSTransferMemento memento;
        std::function<void(CGuifPageHudOverlay&)> start;
        bool allPlayersPay = false;
        // The number of the words it waits for on the bar, 0 for none.
        int words = 0;
    };

    void StoreToMemento(LSTransferMemento& memento) const;
    void RestoreFromMemento(LSTransferMemento const& memento);
    // `money`: a transfer of money, which the next words told name.
    void Queue(std::function<void(CGuifPageHudOverlay&)> start, bool money);
    bool WaitsForWords(TransferEntry const& entry) const;
    // Starts the next transfer unless it waits for its words.
    void DoNextTransfer();

    void _EnterMoneyTransferWithPlayer(int other, int amount);
    void _EnterMoneyTransferWithBank(int who, int amount);
    void _EnterMoneyTransferFromPlayers(int payee, std::vector<PayerLeg> const& legs);
    void _EnterQuorvelCardTransferWithPlayer(int other, bool toCurrent);
    void _EnterQuorvelCardTransferFromBank();

    // The slot of the player whose figures the bar shows.
    int ShownSlot() const;
    void FinishRunningTransfer();
    // Where a figure shown goes when its transfer would end on `end`: there
    // when that lies between the figure and the real one, else straight to
    // the real one (a change that came meanwhile, a loan taken).
    static int Toward(int shown, int end, int real);
    // The money figure counts toward its goal through the counting phase.
    void CountMoney(int ms);
    // The next leg of an all-players pay starts, counting on from the last.
    void CountNextLeg();
    void UpdateState(int ms);
    void OnTransferCompleted();
    void SetNewTransferMode(TransferMode newMode, bool startHud);
    void SetNotInTransfer();
    void ShowNewTransferee();
    void ShowRealFigures();
    void TakeRealFigures();
    Player* PlayerAt(int slot) const;

    TransferDisplay& display;
    std::deque<TransferEntry> queue;
    WordsShown wordsShown;
    // The money transfers at the queue's back asked since the last words.
    size_t unnamed = 0;
    unsigned playerCount = 0;
    int currentSlot = 0;
    int restoreCharacter = -1;
    // The running all-players pay: who receives it and the legs still to count.
    int payeeSlot = 0;
    std::vector<PayerLeg> legsLeft;
    // Off only while a silent bank transfer of another player runs: the
    // bar's money figure then stays the shown player's.
    bool followMoney = true;
    int colours[Board::kMaxPlayers];
    int characters[Board::kMaxPlayers];
    TransferMode mode = NoTransfer;
    Player** players = nullptr;
    int tallies[Board::kMaxPlayers];
    // The figures on the bar: each moves only toward the real one.
    int shownMoney = 0;
    int shownTiles = 0;
    int currentTiles = 0;
    int otherTiles = 0;
    int time = 0;
    int otherSlot = 0;
    int amount = 0;
};

} // namespace qrvl
