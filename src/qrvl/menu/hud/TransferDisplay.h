// What the transfer overlay drives on the HUD bar: the transfer animation,
// the other party's tab and the current player's money and tile figures.
#pragma once

namespace qrvl {

// What moves between the current player and the other party; NoTransfer
// ends one.
enum TransferMode {
    MoneyWithBank = 0,
    MoneyWithPlayer = 1,
    MoneyFromAllPlayers = 2,
    TileWithPlayer = 3,
    TileFromBank = 4,
    ShareTheWealthFirstLeg = 5,
    ShareTheWealthSecondLeg = 6,
    NoTransfer = 7,
};

class TransferDisplay {
public:
    virtual ~TransferDisplay() = default;

    virtual void StartTransfer(TransferMode mode, int amount) = 0;
    // Colour and character -1 stand for the bank.
    virtual void ShowTransferElements(int colour, int character) = 0;
    virtual void HideTransferElements() = 0;
    virtual void SetPlayerMoney(int amount) = 0;
    virtual void SetPlayerQuorvelCardCount(int count) = 0;
};

} // namespace qrvl
