// The board's waits beside a message of the HUD bar end once the bar has
// stood its messages, however long that takes, not when their own time is
// up; a fast-forward shortens them and a skip ends them at once.
#include "RulesFixture.h"

#include "qrvl/original/framework/PresentationHooks.h"
#include "qrvl/original/game/TurnMachine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Longer than any wait of the board: a message ahead of the board's own
// that still stands when the board's time is up.
constexpr int kLingeringMs = 20000;
// Ticks enough for a move and the lingering message at the slowest pace.
constexpr int kMoveTicks = 4000;

class SkippedBoard : public PresentationHooks {
public:
    bool IsSkipping() override { return true; }
};

// Skips the board's animations while it lives.
struct BoardSkipped {
    explicit BoardSkipped(bool on)
    {
        if (on)
            PresentationHooks::Install(new SkippedBoard);
    }
    ~BoardSkipped() { PresentationHooks::Install(nullptr); }
};

// The player's car spins from `from` and moves `steps`, at the pan a
// computer's or a person's spin takes in the game.
void SpinFrom(RulesFixture& game, int seat, int from, int steps)
{
    game.putCar(seat, from);
    game.board->setCurrPlayer(seat);
    game.board->setForcedStepCount(steps);
    bool const computer = game.players[seat].isComputer();
    game.board->startSpin(computer ? TurnMachine::kAnnounceMs : TurnMachine::kNoLongerThanThePanMs,
                          Board::kRandomSpinSpeed);
}

} // namespace

TEST(BarReadWaits, EachWaitBesideAMessageEndsOnceTheBarHasStoodIt)
{
    struct Case {
        char const* what;
        // The board's state whose wait lets a message be read.
        int waiting;
        void (*play)(RulesFixture&);
    } const cases[] = {
        {"a space's text", Board::kSpaceShown, [](RulesFixture& game) { SpinFrom(game, 0, 15, 1); }},
        {"a space's text before its rule", Board::kTimedWait,
         [](RulesFixture& game) {
             game.makeHuman(0);
             SpinFrom(game, 0, 19, 1); // a lawsuit
         }},
        {"a tile from the bank", Board::kTileFromBank, [](RulesFixture& game) { SpinFrom(game, 0, 14, 1); }},
        {"a Share the Wealth space", Board::kShareTheWealthShown, [](RulesFixture& game) { SpinFrom(game, 0, 16, 1); }},
        {"a popup's wait: a computer retires", Board::kTimedWait,
         [](RulesFixture& game) { SpinFrom(game, 0, 151, 1); }},
        {"a baby's gifts", Board::kBabyGifts, [](RulesFixture& game) { SpinFrom(game, 0, 29, 1); }},
        {"a computer's choice of a house", Board::kComputerChoiceShown,
         [](RulesFixture& game) { SpinFrom(game, 0, 27, 1); }},
        {"a won investment", Board::kShowSpinResult,
         [](RulesFixture& game) {
             game.players[1].setInvestment(4);
             game.presenter.wheel = {5};
             SpinFrom(game, 0, 12, 1);
         }},
        {"a computer's spin after its announcement", Board::kSpinAfterPan,
         [](RulesFixture& game) { SpinFrom(game, 0, 12, 1); }},
    };
    struct Pace {
        char const* what;
        float speed;
        bool skipping;
    } const paces[] = {{"at play", 1.0f, false}, {"fast-forwarded", 4.0f, false}, {"skipped", 1.0f, true}};
    unsigned const tickMs = HeadlessGame::kStepMs;
    for (Pace const& pace : paces) {
        for (Case const& test : cases) {
            SCOPED_TRACE(std::string(test.what) + ", " + pace.what);
            BoardSkipped const skipped(pace.skipping);
            RulesFixture game(2);
            game.engine.clockSpeed = pace.speed;
            game.putCar(1, 0);
            test.play(game);
            // Once the board waits, a long message stands on the bar
            // beside (or ahead of) its own.
            bool lingering = false;
            unsigned since = 0;
            unsigned read = 0;
            unsigned left = 0;
            for (int tick = 0; tick < kMoveTicks && !left; ++tick) {
                if (!lingering && game.board->getState() == test.waiting) {
                    game.presenter.showInfoPopup({{"S_NO_KIDS", {}}}, kLingeringMs);
                    lingering = true;
                    since = game.engine.timeMs();
                }
                game.step();
                unsigned const now = game.engine.timeMs();
                if (lingering && game.board->getState() != test.waiting)
                    left = now;
                else if (lingering && !read && !game.presenter.isBarStanding())
                    read = now;
            }
            ASSERT_TRUE(lingering) << "the board never waited there";
            ASSERT_NE(left, 0u) << "the board never went on";
            if (pace.skipping) {
                EXPECT_LE(left - since, 2 * tickMs) << "a skip waits for nothing";
            } else {
                EXPECT_GE((left - since) * pace.speed, kLingeringMs) << "the board went on while the bar stood";
                EXPECT_TRUE(!read || left - read <= tickMs) << "the board went on " << left - read << " ms late";
                if (pace.speed > 1.0f) {
                    EXPECT_LT(left - since, static_cast<unsigned>(kLingeringMs))
                        << "a fast-forward runs the bar's time";
                }
            }
            // The move ends as it would have.
            EXPECT_NE(game.runBoard(), -1);
        }
    }
}
