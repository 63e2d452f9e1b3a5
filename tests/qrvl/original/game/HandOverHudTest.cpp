// The HUD bar asks a person to spin only at the wheel: a screen closing
// after the move (a card drawn, a house bought) once asked the person who
// had just moved to spin again, and in a pass-and-play game that stood on
// the bar as they handed the device over.
#include "InGameFixture.h"

#include "qrvl/original/game/ModeGame.h"

#include <string>

namespace {

bool AsksToSpin(std::string const& message)
{
    std::string const id = "S_PLY_TRN";
    return message.size() >= id.size() && message.compare(message.size() - id.size(), id.size(), id) == 0;
}

// The turn's start: at the wheel, or in the first round at the tap-to-play
// bar and the choice of way that come before it.
bool AtTheWheel(int state)
{
    return state == ModeGame::Wheel || state == ModeGame::TurnStart || state == ModeGame::ChooseRoute
        || state == ModeGame::FirstActionTutorial;
}

TEST_F(InGameTest, ThePassAndPlayBarAsksToSpinOnlyAtTheWheel)
{
    UseScreens(new ThreePeople);
    StartProgram(21);
    ASSERT_NE(Launch(QuorvelEngine::GameModePassAndPlay, false), nullptr);
    size_t seen = 0;
    int asked = 0;
    for (int i = 0; i < kMaxTicks && Play(); ++i) {
        ModeGame* game = Game();
        if (!game || hud->messages.size() == seen)
            continue;
        seen = hud->messages.size();
        std::string const& standing = hud->messages.back();
        if (!AsksToSpin(standing))
            continue;
        ++asked;
        EXPECT_TRUE(AtTheWheel(game->getCurrState()))
            << "\"" << standing << "\" stands in state " << game->getCurrState() << " after message " << seen;
    }
    EXPECT_EQ(Game(), nullptr) << "the game never ended";
    EXPECT_GT(asked, 10);
}

} // namespace
