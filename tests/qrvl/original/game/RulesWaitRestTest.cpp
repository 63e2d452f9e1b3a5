// The main loop rests on a still screen only until the rules' next wait ends:
// over a game's first turns, the engine's soonest timer is never later than
// the turn's and the board's running waits.
#include "InGameFixture.h"

#include "qrvl/original/framework/SoonestTimer.h"
#include "qrvl/original/game/ModeGame.h"

namespace {

// Ticks of play: the order of play's spins, the first turns' moves.
constexpr int kRulesWaitTicks = 3000;

TEST_F(InGameTest, TheRestNeverOutlastsTheRulesWaits)
{
    StartProgram(5);
    ASSERT_NE(Launch(QuorvelEngine::GameModeSingle, false), nullptr);
    int ticksWithARulesWait = 0;
    for (int i = 0; i < kRulesWaitTicks && Play(); ++i) {
        ModeGame const* game = Game();
        if (!game)
            continue;
        // Read right after the tick, as the main loop reads it.
        SoonestTimer rules(0);
        game->addTimers(rules);
        if (!rules.ms() || *rules.ms() == 0)
            continue;
        ++ticksWithARulesWait;
        std::optional<int> const rest = engine->msUntilTimerOver();
        ASSERT_TRUE(rest.has_value()) << "tick " << i;
        EXPECT_LE(*rest, *rules.ms()) << "tick " << i;
    }
    EXPECT_GT(ticksWithARulesWait, 100);
}

} // namespace
