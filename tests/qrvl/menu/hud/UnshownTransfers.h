// A HUD bar that shows no transfer: for the tests of what the presenter
// tells, where the overlay's counts are nobody's to see.
#pragma once

#include "qrvl/menu/hud/TransferDisplay.h"

class UnshownTransfers : public qrvl::TransferDisplay {
public:
    void StartTransfer(qrvl::TransferMode, int) override { }
    void ShowTransferElements(int, int) override { }
    void HideTransferElements() override { }
    void SetPlayerMoney(int) override { }
    void SetPlayerQuorvelCardCount(int) override { }
};
