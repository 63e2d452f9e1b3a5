// What a person did at the wheel is kept when the game is left there, by
// the program ending (its window closed, or told to end) or by the pause
// menu's quit: the turn is saved as it stands, and Continue brings back the
// purchase charged once. Left during a move that has played its rules, or
// while the new career after a lost job shows, the move is kept and goes
// on from its end; left while the wheel spins, before the move has played
// anything, the last save stands. Left during the spins for the order of
// play, the players set up and their cards are kept, and spin again.
#include "InGameFixture.h"

#include "qrvl/original/framework/CGuiFrameTouchButton.h"
#include "qrvl/original/framework/FGModeManager.h"
#include "qrvl/original/framework/ScreenAnswer.h"
#include "qrvl/original/game/ModeGame.h"
#include "qrvl/original/game/ModeInstantAnswer.h"
#include "qrvl/original/rules/Board.h"
#include "qrvl/original/rules/BoardSpace.h"
#include "qrvl/original/rules/Car.h"
#include "qrvl/original/rules/MoneyLedger.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/ShareTheWealthCard.h"

#include "norv/base/KeyCode.h"
#include "tests/qrvl/support/TestMoney.h"

#include <string>

namespace {

// An investment number's price, and the number the person buys.
constexpr int kPriceOfANumber = 10000;
constexpr int kNumberBought = 4;
constexpr int kTicksToTheSpin = 2000;

// The pause menu, on which the player confirms quitting.
class QuitOnPauseScreens : public RecordingScreens {
public:
    void pushPause(Player*, Hud*) override
    {
        ModeInstantAnswer::push([]() { return kAnswerQuit; });
    }
};

enum class Leaving { ProgramEnds, PauseMenuQuit };

class KeptOnLeavingTest : public InGameTest {
protected:
    void SetUp() override
    {
        InGameTest::SetUp();
        UseScreens(new QuitOnPauseScreens);
    }

    // A new game played to the person's own turn at the wheel.
    ModeGame* PlayToThePersonsWheel()
    {
        StartProgram(3);
        if (!Launch(QuorvelEngine::GameModeSingle, false))
            return nullptr;
        for (int i = 0; i < kMaxTicks; ++i) {
            ModeGame* game = Game();
            if (game && game->getCurrState() == ModeGame::Wheel && !game->isSpinningForFirst()
                && Person(*game) == game->getPlayer(game->getCurrentPlayerIndex()))
                return game;
            if (!Play())
                return nullptr;
        }
        return nullptr;
    }

    static Player* Person(ModeGame const& game) { return game.getPlayerForStatus(); }

    // The players as the set-up made them, with their Share the Wealth cards.
    static std::string SetUpOf(ModeGame const& game)
    {
        std::string text;
        for (int seat = 0; seat < game.getNumPlayers(); ++seat) {
            Player const& player = *game.getPlayer(seat);
            text += std::string(player.getName()) + (player.isComputer() ? " computer" : " person") + ", colour "
                + std::to_string(player.getColor()) + ", cards";
            for (Card const* card = player.getShareTheWealthCards(); card; card = card->next)
                text += " " + std::to_string(card->id);
            text += "\n";
        }
        return text;
    }

    // The person's move has played its rules (a house bought, a card or a
    // lawsuit played, a fee paid) and the board only shows them.
    static bool ShowingThePersonsPlayedMove(ModeGame const* game)
    {
        Board* board = game ? game->getBoard() : nullptr;
        return board && game->getCurrState() == ModeGame::MoveDone && board->getState() == Board::kTimedWait
            && board->movePlayed() && Person(*game) == game->getPlayer(game->getCurrentPlayerIndex());
    }

    // What a move changes of the players, and where each car stands.
    static std::string PlayersAsTheyStand(ModeGame const& game)
    {
        std::string text;
        for (int seat = 0; seat < game.getNumPlayers(); ++seat) {
            Player const& player = *game.getPlayer(seat);
            text += DescribePlayer(player) + ", space "
                + std::to_string(game.getBoard()->getSpaceIndex(player.getCar()->GetCurrentSpace())) + "\n";
        }
        return text;
    }

    // As the investment page does when the person picks a number and OK.
    static void BuyANumber(ModeGame& game)
    {
        Player* person = Person(game);
        TestMoney::Bank(*person, -kPriceOfANumber, MoneyCause::InvestmentPurchase);
        person->setInvestment(kNumberBought);
        game.investmentOwnerTable()[kNumberBought] = person->getColor();
    }

    void Leave(Leaving how)
    {
        if (how == Leaving::ProgramEnds) {
            // What the program does as its window closes.
            engine->entEvent(FGEngine::EventStop, 0, 0);
        } else {
            CGuiFrameTouchButton pause(ModeGame::kButtonPause);
            engine->onButtonSelected(&pause);
            for (int i = 0; i < 5 && Game(); ++i)
                Tick();
            EXPECT_EQ(Game(), nullptr) << "the pause menu's quit did not leave the game";
        }
        StopProgram();
    }

    // Continue, as the main menu's button does.
    ModeGame* Continue()
    {
        StartProgram(4);
        return Launch(QuorvelEngine::GameModeSingle, true);
    }
};

TEST_F(KeptOnLeavingTest, ANumberBoughtAtTheWheelIsKeptChargedOnceHoweverTheGameIsLeft)
{
    for (Leaving how : {Leaving::ProgramEnds, Leaving::PauseMenuQuit}) {
        std::string const what = how == Leaving::ProgramEnds ? "the program ended" : "the pause menu's quit";
        ModeGame* game = PlayToThePersonsWheel();
        ASSERT_NE(game, nullptr) << what;
        int const cashBefore = Person(*game)->getCash();
        BuyANumber(*game);
        Leave(how);

        game = Continue();
        ASSERT_NE(game, nullptr) << what;
        EXPECT_EQ(game->getCurrState(), ModeGame::Wheel) << what;
        EXPECT_EQ(Person(*game)->getInvestment(), kNumberBought) << what;
        EXPECT_EQ(game->getInvestmentOwner(kNumberBought), Person(*game)->getColor()) << what;
        EXPECT_EQ(Person(*game)->getCash(), cashBefore - kPriceOfANumber) << what;

        // Continued and left again, the purchase is neither charged again
        // nor given back.
        Leave(Leaving::ProgramEnds);
        game = Continue();
        ASSERT_NE(game, nullptr) << what;
        EXPECT_EQ(Person(*game)->getCash(), cashBefore - kPriceOfANumber) << what;
        EXPECT_EQ(Person(*game)->getInvestment(), kNumberBought) << what;
        StopProgram();
    }
}

TEST_F(KeptOnLeavingTest, LeftWhileAMoveShowsWhatItDidTheMoveIsKeptAndGoesOnFromItsEnd)
{
    ModeGame* game = PlayToThePersonsWheel();
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < kMaxTicks && !ShowingThePersonsPlayedMove(Game()); ++i)
        ASSERT_TRUE(Play());
    ASSERT_TRUE(ShowingThePersonsPlayedMove(Game()));
    std::string const played = PlayersAsTheyStand(*Game());
    int const cash = Person(*Game())->getCash();
    int const loans = Person(*Game())->getLoans();
    Leave(Leaving::ProgramEnds);

    game = Continue();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(PlayersAsTheyStand(*game), played);
    // The move is taken up from its end: another spin, or the next turn.
    auto const atTheNextSpin = [this] {
        ModeGame const* playing = Game();
        return playing
            && (playing->getCurrState() == ModeGame::Wheel || playing->getCurrState() == ModeGame::ComputerSpin);
    };
    for (int i = 0; i < kTicksToTheSpin && !atTheNextSpin(); ++i)
        ASSERT_TRUE(Play());
    ASSERT_TRUE(atTheNextSpin());
    EXPECT_EQ(Person(*Game())->getCash(), cash) << "the person's money moved again as the move went on";
    EXPECT_EQ(Person(*Game())->getLoans(), loans);
    StopProgram();
}

TEST_F(KeptOnLeavingTest, ANewCareerAfterALostJobIsKeptWhileItsCardShows)
{
    ModeGame* game = PlayToThePersonsWheel();
    ASSERT_NE(game, nullptr);
    // One step onto the space that loses the job.
    constexpr int kLostJobSpace = 38;
    Board& board = *game->getBoard();
    ASSERT_EQ(board.getSpace(kLostJobSpace)->type, BoardSpace::LJ);
    Person(*game)->getCar()->Place(board.getSpace(kLostJobSpace - 1));
    board.setForcedStepCount(1);
    // The new career's card answers at the next tick, the game under it.
    ModeGame const* under = nullptr;
    for (int i = 0; i < kMaxTicks && !(under && under->getCurrState() == ModeGame::AfterCareer); ++i) {
        if (Game() && Game()->getCurrState() == ModeGame::Wheel)
            engine->onKeyPressed(Norv::KEY_SPACE);
        ASSERT_TRUE(Play());
        under = engine->getModeManager()->getNumModes() > 1
            ? dynamic_cast<ModeGame const*>(engine->getModeManager()->getPreviousMode(1))
            : nullptr;
    }
    ASSERT_NE(under, nullptr);
    ASSERT_EQ(under->getCurrState(), ModeGame::AfterCareer);
    std::string const taken = PlayersAsTheyStand(*under);
    Leave(Leaving::ProgramEnds);

    game = Continue();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(PlayersAsTheyStand(*game), taken);
    StopProgram();
}

TEST_F(KeptOnLeavingTest, LeftDuringTheSpinsForTheOrderTheSetUpIsKeptAndSpinsAgain)
{
    for (Leaving how : {Leaving::ProgramEnds, Leaving::PauseMenuQuit}) {
        std::string const what = how == Leaving::ProgramEnds ? "the program ended" : "the pause menu's quit";
        StartProgram(3);
        ASSERT_NE(Launch(QuorvelEngine::GameModeSingle, false), nullptr) << what;
        // The person spins first for the order: "Spin to see who goes first!"
        for (int i = 0; i < kMaxTicks
             && !(Game() && Game()->isSpinningForFirst() && Game()->getCurrState() == ModeGame::Wheel);
             ++i)
            ASSERT_TRUE(Play()) << what;
        ModeGame* game = Game();
        ASSERT_NE(game, nullptr) << what;
        ASSERT_TRUE(game->isSpinningForFirst()) << what;
        EXPECT_TRUE(game->leavingKeepsTheGame()) << "the quit question would say the set-up is lost";
        std::string const setUp = SetUpOf(*game);
        int const players = game->getNumPlayers();
        // The last round's game, when there was one, stands till now.
        std::string const earlier = SavedFile("quorvel.sav");
        Leave(how);
        std::string const kept = SavedFile("quorvel.sav");
        ASSERT_FALSE(kept.empty() || kept == earlier) << "the set-up was not kept when " << what;

        game = Continue();
        ASSERT_NE(game, nullptr) << what;
        EXPECT_TRUE(game->isSpinningForFirst()) << what;
        EXPECT_EQ(game->getNumPlayers(), players) << what;
        EXPECT_EQ(SetUpOf(*game), setUp) << what;
        // Every player spins again, and the game goes on to its first turn.
        for (int i = 0; i < kMaxTicks && Game() && Game()->isSpinningForFirst(); ++i)
            ASSERT_TRUE(Play()) << what;
        ASSERT_NE(Game(), nullptr) << what;
        EXPECT_FALSE(Game()->isSpinningForFirst()) << what;
        EXPECT_EQ(Game()->getNumPlayers(), players) << what;
        StopProgram();
    }
}

TEST_F(KeptOnLeavingTest, LeftWhileTheWheelSpinsTheLastSaveStands)
{
    ModeGame* game = PlayToThePersonsWheel();
    ASSERT_NE(game, nullptr);
    // The space bar spins the wheel once it takes a spin.
    for (int i = 0; i < kTicksToTheSpin && Game() && Game()->getCurrState() == ModeGame::Wheel; ++i) {
        engine->onKeyPressed(Norv::KEY_SPACE);
        Tick();
    }
    ASSERT_NE(Game(), nullptr);
    ASSERT_EQ(Game()->getCurrState(), ModeGame::Spinning);
    std::string const saved = SavedFile("quorvel.sav");
    ASSERT_FALSE(saved.empty());
    Leave(Leaving::ProgramEnds);
    EXPECT_EQ(SavedFile("quorvel.sav"), saved);
}

} // namespace
