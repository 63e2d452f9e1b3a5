// Whole seeded games through the turn machine with the HUD's transfer
// overlay and the rules' presenter the program uses: each step of the HUD
// bar's money and tile figures goes from the figure before it toward the
// real one of the player shown, and every time the money moves (for each
// cause, of computers and people, in pass and play), the bar's figure is
// the cash of the player it names once the transfers shown for it are done.
#include "qrvl/menu/hud/CGuifPageHudOverlay.h"
#include "qrvl/menu/hud/HudBoardPresenter.h"
#include "tests/qrvl/menu/hud/HudBoardFiles.h"

#include "qrvl/original/game/HeadlessGame.h"
#include "qrvl/original/game/TurnMachine.h"
#include "qrvl/original/rules/InstantChoices.h"
#include "qrvl/original/rules/MoneyLedger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// A figure on the bar: a new player's starts at the real one; each step
// after lies between the figure before it and the real one.
struct Figure {
    Player const* player = nullptr;
    int shown = -1;

    // What is wrong with showing `next`, or nothing.
    std::string Step(Player const* shownPlayer, int next, int real)
    {
        bool const fresh = shownPlayer != player;
        int const before = shown;
        player = shownPlayer;
        shown = next;
        if (fresh)
            return next == real
                ? ""
                : "a new player's figure " + std::to_string(next) + " is not its own " + std::to_string(real);
        if (std::min(before, real) <= next && next <= std::max(before, real))
            return "";
        return std::to_string(before) + " -> " + std::to_string(next) + " while the real figure is "
            + std::to_string(real);
    }
};

// The figures the overlay puts on the bar, each step held against the real
// figures of the player the overlay shows.
class BarFigures : public qrvl::TransferDisplay {
public:
    void StartTransfer(qrvl::TransferMode, int) override { }
    void ShowTransferElements(int, int) override { }
    void HideTransferElements() override { }
    void SetPlayerMoney(int amount) override
    {
        Player const* player = Shown();
        Note("money", money.Step(player, amount, player ? player->getCash() : amount));
    }
    void SetPlayerQuorvelCardCount(int count) override
    {
        Player const* player = Shown();
        Note("tiles", tiles.Step(player, count, player ? player->getNumQuorvelCards() : count));
    }

    qrvl::CGuifPageHudOverlay const* overlay = nullptr;
    Player* const* order = nullptr;
    Figure money;
    Figure tiles;
    int steps = 0;
    std::vector<std::string> wrong;

private:
    Player const* Shown() const
    {
        int const slot = overlay ? overlay->GetPlayerIndex(overlay->GetCurrPlayer()) : -1;
        return slot >= 0 ? order[slot] : nullptr;
    }
    void Note(char const* figure, std::string const& fault)
    {
        ++steps;
        if (!fault.empty())
            wrong.push_back(std::string(figure) + ": " + fault);
    }
};

// Every move of money, with its cause, still to be checked on the bar.
class MoneyMoves : public MoneyLedger {
public:
    MoneyMoves() { install(this); }
    ~MoneyMoves() override { install(nullptr); }
    void record(MoneyMove const& move) override
    {
        causes.insert(MoneyCauseName(move.cause));
        unchecked = true;
    }

    std::set<std::string> causes;
    bool unchecked = false;
};

// A game's ticks are few enough to end; each cash transfer takes 3.8 s.
constexpr int kMaxSteps = 400000;

struct Played {
    int checks = 0;
    std::set<std::string> causes;
    bool ended = false;
};

Played PlayChecking(int players, unsigned seed, bool person, bool passAndPlay)
{
    HudBoardFiles files;
    MoneyMoves moves;
    BarFigures bar;
    qrvl::CGuifPageHudOverlay overlay{bar};
    qrvl::HudBoardPresenter presenter{overlay};
    InstantChoices screens;
    HeadlessGame game(players, seed, presenter, screens);
    bar.overlay = &overlay;
    bar.order = game.order;
    if (person)
        game.makeHuman(0);
    if (passAndPlay)
        game.makePassAndPlay();
    game.startGame();
    Played played;
    for (int step = 0; step < kMaxSteps && !game.turn().allRetired() && game.faults().empty(); ++step) {
        game.step();
        overlay.Update(HeadlessGame::kStepMs);
        if (!moves.unchecked || overlay.IsInTransfer() || overlay.QueuedTransfers() > 0)
            continue;
        moves.unchecked = false;
        ++played.checks;
        int const slot = overlay.GetPlayerIndex(overlay.GetCurrPlayer());
        Player const* shown = slot >= 0 ? game.order[slot] : nullptr;
        if (!shown || bar.money.shown != shown->getCash()) {
            ADD_FAILURE() << "the bar shows " << bar.money.shown << " for " << (shown ? shown->getName() : "nobody")
                          << " who has " << (shown ? shown->getCash() : 0) << ", after step " << step << ", seed "
                          << seed << ", turn state " << game.turn().getCurrState();
            break;
        }
    }
    for (std::string const& fault : game.faults())
        ADD_FAILURE() << fault;
    EXPECT_GT(bar.steps, 100);
    EXPECT_TRUE(bar.wrong.empty()) << bar.wrong.size() << " steps away from the real figures, seed " << seed
                                   << ", the first: " << bar.wrong.front();
    played.causes = moves.causes;
    played.ended = game.turn().allRetired();
    return played;
}

} // namespace

TEST(HudMoneyWholeGame, TheBarCountsOnlyTowardTheCashAndRestsOnItAfterEveryMoneyChange)
{
    struct Case {
        char const* what;
        int players;
        unsigned seed;
        bool person;
        bool passAndPlay;
    };
    std::set<std::string> causes;
    for (Case const test :
         {Case{"computers", 4, 3, false, false}, Case{"a person and a computer", 2, 5, true, false},
          Case{"a person and computers", 3, 8, true, false}, Case{"a person and computers", 5, 13, true, false},
          Case{"a person and computers", 6, 17, true, false}, Case{"pass and play", 2, 34, false, true},
          Case{"pass and play", 3, 21, false, true}, Case{"pass and play", 4, 55, false, true},
          Case{"pass and play", 6, 89, false, true}}) {
        SCOPED_TRACE(std::string(test.what) + ", " + std::to_string(test.players) + " players");
        Played const played = PlayChecking(test.players, test.seed, test.person, test.passAndPlay);
        EXPECT_TRUE(played.ended);
        EXPECT_GT(played.checks, 30);
        causes.insert(played.causes.begin(), played.causes.end());
    }
    // The causes a few whole games bring: each was checked on the bar.
    for (char const* cause :
         {"salary", "taxes", "space payment", "space collection", "tile space fee", "college fee", "lawsuit",
          "Share the Wealth", "loan", "investment purchase", "investment prize", "house bought", "house sold",
          "wedding gift", "baby gift", "pension", "Spin to Win prize", "Spin to Win stake"})
        EXPECT_TRUE(causes.count(cause)) << cause;
}
