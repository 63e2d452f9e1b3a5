// Whole seeded games through the turn machine with the HUD's transfer
// overlay and the rules' presenter the program uses: every time the money
// moves (for each cause, of computers and people, in pass and play), the
// HUD bar's figure is the cash of the player it names once the transfers
// shown for it are done.
#include "qrvl/menu/hud/CGuifPageHudOverlay.h"
#include "qrvl/menu/hud/HudBoardPresenter.h"

#include "norv/vfs/Vfs.h"
#include "qrvl/original/game/HeadlessGame.h"
#include "qrvl/original/game/TurnMachine.h"
#include "qrvl/original/rules/InstantChoices.h"
#include "qrvl/original/rules/MoneyLedger.h"
#include "qrvl/original/rules/RulesEngine.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The figures the overlay puts on the bar.
class BarFigures : public qrvl::TransferDisplay {
public:
    void StartTransfer(qrvl::TransferMode, int) override { }
    void ShowTransferElements(int, int) override { }
    void HideTransferElements() override { }
    void SetPlayerMoney(int amount) override { money = amount; }
    void SetPlayerQuorvelCardCount(int) override { }

    int money = -1;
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

// The board's files from the source tree, and a rules engine whose clock
// the game moves on.
class BoardFiles : public RulesEngine {
public:
    BoardFiles()
    {
        Norv::Vfs::Initialize();
        Norv::MountNative(Norv::PosixPath(NORV_TEST_SOURCE_DIR "/../../../../data/board/"), "", 0);
        install(this);
    }
    ~BoardFiles() override
    {
        install(nullptr);
        Norv::Vfs::Shutdown();
    }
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
    BoardFiles files;
    MoneyMoves moves;
    BarFigures bar;
    qrvl::CGuifPageHudOverlay overlay{bar};
    qrvl::HudBoardPresenter presenter{overlay};
    InstantChoices screens;
    HeadlessGame game(players, seed, presenter, screens);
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
        if (!shown || bar.money != shown->getCash()) {
            ADD_FAILURE() << "the bar shows " << bar.money << " for " << (shown ? shown->getName() : "nobody")
                          << " who has " << (shown ? shown->getCash() : 0) << ", after step " << step << ", seed "
                          << seed << ", turn state " << game.turn().getCurrState();
            break;
        }
    }
    for (std::string const& fault : game.faults())
        ADD_FAILURE() << fault;
    played.causes = moves.causes;
    played.ended = game.turn().allRetired();
    return played;
}

} // namespace

TEST(HudMoneyWholeGame, TheBarShowsTheCurrentPlayersCashAfterEveryMoneyChange)
{
    struct Case {
        char const* what;
        int players;
        unsigned seed;
        bool person;
        bool passAndPlay;
    };
    std::set<std::string> causes;
    for (Case const test : {Case{"computers", 4, 3, false, false}, Case{"a person and computers", 3, 8, true, false},
                            Case{"pass and play", 3, 21, false, true}}) {
        SCOPED_TRACE(test.what);
        Played const played = PlayChecking(test.players, test.seed, test.person, test.passAndPlay);
        EXPECT_TRUE(played.ended);
        EXPECT_GT(played.checks, 50);
        causes.insert(played.causes.begin(), played.causes.end());
    }
    // The causes a few whole games bring: each was checked on the bar.
    for (char const* cause :
         {"salary", "taxes", "space payment", "space collection", "tile space fee", "college fee", "lawsuit",
          "Share the Wealth", "loan", "investment purchase", "investment prize", "house bought", "house sold",
          "wedding gift", "baby gift", "pension", "Spin to Win prize", "Spin to Win stake"})
        EXPECT_TRUE(causes.count(cause)) << cause;
}
