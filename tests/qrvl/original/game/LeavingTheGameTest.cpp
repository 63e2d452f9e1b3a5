// The HUD outlives a game and goes on ticking its transfers: a game that
// goes takes its players out of the HUD, so nothing reads them once gone.
#include "InGameFixture.h"

#include "qrvl/original/game/ModeGame.h"
#include "qrvl/original/rules/InMemoryPresenter.h"

namespace {

// Switches a running game to the main menu and checks that the presenter's player order and the
// HUD's current player are cleared. The screens supply a presenter that opens its stored order to
// the test. A second test calls a presenter alone, without a game.
class OrderShowingScreens : public RecordingScreens {
public:
    class Order : public InMemoryPresenter {
    public:
        Player** shown() const { return players; }
        int shownCount() const { return playerCount; }
        Player* shownCurrent() const { return current; }
    };

    BoardPresenter& presenter() override { return order; }

    Order order;
};

TEST_F(InGameTest, LeavingTheGameTakesItsPlayersOutOfTheHud)
{
    auto* screens = new OrderShowingScreens;
    UseScreens(screens);
    StartProgram(3);
    ASSERT_NE(Launch(QuorvelEngine::GameModeSingle, false), nullptr);
    ASSERT_TRUE(PlayToTheWheel());
    // Both must be set here, or the null checks after the switch would pass with nothing cleared.
    ASSERT_NE(screens->order.shown(), nullptr);
    ASSERT_NE(hud->current, nullptr);

    engine->getModeManager()->setMode(screens->createMainMenu());
    Tick();
    ASSERT_EQ(Game(), nullptr);
    EXPECT_EQ(screens->order.shown(), nullptr);
    EXPECT_EQ(screens->order.shownCount(), 0);
    EXPECT_EQ(screens->order.shownCurrent(), nullptr);
    EXPECT_EQ(hud->current, nullptr);
}

TEST(BoardPresenterPlayers, AGameThatGoesLeavesAnotherGamesPlayersInPlace)
{
    InMemoryPresenter presenter;
    // Both arrays hold two nulls, so only their addresses tell them apart.
    Player* others[2] = {};
    Player* mine[2] = {};
    presenter.setupPlayerOrder(others, 2);
    EXPECT_FALSE(presenter.forgetPlayers(mine));
    EXPECT_FALSE(presenter.forgetPlayers(nullptr));
    // Asked last, to show that the two refused calls left the order in place.
    EXPECT_TRUE(presenter.forgetPlayers(others));
}

} // namespace
