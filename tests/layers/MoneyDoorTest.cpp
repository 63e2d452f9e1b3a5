// Only the door of the money changes a player's cash and starts the HUD's
// count of it, so that no amount moves without being counted and told.
#include "MoneyMoves.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Gives one "file:line: text" line for each move, so that a failed check shows where to look; no
// moves give an empty string.
std::string DescribeMoves(std::vector<MoneyMoveOutsideDoor> const& moves)
{
    std::string text;
    for (MoneyMoveOutsideDoor const& move : moves)
        text += move.file + ":" + std::to_string(move.line) + ": " + move.text + "\n";
    return text;
}

} // namespace

// Runs the search over the real source tree, so a new move of money outside the door fails here
// with its place named.
TEST(MoneyDoorTest, NothingButTheDoorMovesMoney)
{
    std::vector<MoneyMoveOutsideDoor> const moves = FindMoneyMovesOutsideDoor(QUORVEL_SOURCE_ROOT);
    EXPECT_TRUE(moves.empty()) << DescribeMoves(moves);
}

// Checks the search itself on small made-up trees, since an empty result on the real one would
// also come from a search that finds nothing at all.
TEST(MoneyDoorTest, AMoveOutsideTheDoorIsFound)
{
    // The path in `file` matters as much as the code: the same EnterMoneyTransferWithBank call is
    // expected to be found in GameHud.cpp and passed over in HudBoardPresenter.cpp.
    struct Case {
        char const* what;
        char const* file;
        char const* code;
        bool found;
    };
    // The first eight rows must be found and the last four must not. The snippets are only written
    // to disk and searched as text, so they need not compile.
    Case const cases[] = {
        {"cash changed by a rule", "src/qrvl/original/rules/BoardSpace.cpp",
         "    player->changeCash(-value, nullptr);\n", true},
        {"a count started by a screen", "src/qrvl/original/frontend/ModeShop.cpp",
         "    shown.enterMoneyTransferWithBank(who, -price);\n", true},
        {"a count started by a tool", "tools/sim/Cheat.cpp", "    p.enterMoneyTransferSTWPay(1, 2, 3);\n", true},
        {"the player's cash set by one of its rules", "src/qrvl/original/rules/Player.cpp",
         "void Player::payRaise()\n{\n    cash += 10;\n}\n", true},
        {"the player's cash counted up in a new file of the player's", "src/qrvl/original/rules/PlayerBonus.cpp",
         "void Player::bonus()\n{\n    ++cash;\n}\n", true},
        {"the player's cash counted down", "src/qrvl/original/rules/Player.cpp",
         "void Player::fine()\n{\n    cash--;\n}\n", true},
        {"an all-players count started by the rules", "src/qrvl/original/rules/BoardSharing.cpp",
         "    presenter->enterMoneyTransferFromPlayers(*current, legs);\n", true},
        {"the overlay's count started past its presenter", "src/qrvl/menu/hud/GameHud.cpp",
         "    overlay.EnterMoneyTransferWithBank(3, 100, false);\n", true},
        {"the overlay's presenter", "src/qrvl/menu/hud/HudBoardPresenter.cpp",
         "    return overlay.EnterMoneyTransferWithBank(character, amount, false);\n", false},
        {"the door itself", "src/qrvl/original/rules/MoneyDoor.cpp",
         "    int const lent = payer->changeCash(-amount, ledger);\n    shown.enterMoneyTransferWithBank(c, a);\n",
         false},
        {"the player's own move and a save's reading", "src/qrvl/original/rules/PlayerSaving.cpp",
         "char const* Player::loadMoney(FGDataReader* reader)\n{\n    cash = reader->readInt();\n}\n", false},
        {"a declaration and a comparison", "src/qrvl/original/rules/Player.h",
         "    int changeCash(int amount, MoneyLedger* ledger);\n    bool rich = cash == 5;\n", false},
    };
    for (Case const& test : cases) {
        // Each row gets a folder object of its own, so the search sees that row's file alone.
        TempFolder temp;
        temp.Write(test.file, test.code);
        std::vector<MoneyMoveOutsideDoor> const moves = FindMoneyMovesOutsideDoor(temp.path);
        // Only whether something was found is compared, not how many moves; EXPECT lets the
        // remaining rows run after a failure.
        EXPECT_EQ(!moves.empty(), test.found) << test.what << "\n" << DescribeMoves(moves);
    }
}
