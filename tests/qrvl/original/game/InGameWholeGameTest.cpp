// Whole games played through the in-game mode on the engine's mode stack:
// a single game of a person and computer players and a pass-and-play game
// to the end, the saved game written after every turn, and a game
// continued after the program was started again.
#include "InGameFixture.h"

#include "qrvl/original/framework/CGuiFrameTouchButton.h"
#include "qrvl/original/game/GameScreens.h"
#include "qrvl/original/game/ModeGame.h"
#include "qrvl/original/game/ModeInstantAnswer.h"
#include "qrvl/original/game/ModePassNPlay.h"
#include "qrvl/original/game/PNPPlayerInfo.h"
#include "qrvl/original/rules/Board.h"
#include "qrvl/original/rules/InMemoryPresenter.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/SaveGame.h"
#include "qrvl/original/rules/ShareTheWealthCard.h"
#include "tests/qrvl/support/TestMoney.h"

#include <cstdint>
#include <cstring>

namespace {

// The current player as the saved body holds it: the int after the version.
int savedCurrentPlayer(const std::string& file)
{
    // A missing file reads as an empty string and gives -1, which equals no player's index, so a
    // turn without a saved game fails the comparison.
    if (file.size() < 8)
        return -1;
    uint32_t value = 0;
    // Bytes 4 to 7, the highest first: 00 00 00 02 gives 2. The cast to unsigned char keeps a byte
    // of 0x80 or more from being sign-extended over the bytes already gathered.
    for (int i = 4; i < 8; ++i)
        value = value << 8 | static_cast<unsigned char>(file[i]);
    return static_cast<int>(value);
}

// What has to survive a stop and a new start. The fields are filled by position in snapshot(), and
// cash and space are both ints, so a changed order here would compile and mix them up.
struct PlayerSnapshot {
    std::string name;
    int cash;
    int space;
    bool computer;
    bool operator==(const PlayerSnapshot& other) const
    {
        return name == other.name && cash == other.cash && space == other.space && computer == other.computer;
    }
};

std::vector<PlayerSnapshot> snapshot(const ModeGame* game)
{
    // Kept in seat order, so comparing two snapshots also compares the number of players and who
    // sits where.
    std::vector<PlayerSnapshot> players;
    for (int i = 0; i < game->getNumPlayers(); ++i) {
        const Player* player = game->getPlayer(i);
        players.push_back({player->getName(), player->getCash(), player->getBoardSpaceIdx(), player->isComputer()});
    }
    return players;
}

} // namespace

TEST_F(InGameTest, ASingleGameIsPlayedToTheEndAndItsSavedGameDeleted)
{
    StartProgram(11);
    ModeGame* game = Launch(QuorvelEngine::GameModeSingle, false);
    ASSERT_NE(game, nullptr);

    int turns = 0;
    // No player has index -1, so the first player seen counts as a change.
    int lastPlayer = -1;
    bool everyTurnSaved = true;
    for (int i = 0; i < kMaxTicks; ++i) {
        if (!Play())
            break;
        ModeGame* now = Game();
        // Skips ticks on which a screen covers the game, the spins for the order of play, and a
        // game whose players are not yet made.
        if (!now || now->isSpinningForFirst() || now->getNumPlayers() == 0)
            continue;
        // Turns are counted by the change of player: somebody who plays twice running counts once.
        // The saved file is read on the very tick that first shows the new player, so the save has
        // to be written by then and not later in the turn.
        if (now->getCurrentPlayerIndex() != lastPlayer) {
            lastPlayer = now->getCurrentPlayerIndex();
            ++turns;
            if (now->getCurrState() != ModeGame::GameOver)
                everyTurnSaved = everyTurnSaved && savedCurrentPlayer(SavedFile("quorvel.sav")) == lastPlayer;
        }
    }
    // The loop also ends when kMaxTicks run out; a null game tells the real end from that.
    EXPECT_EQ(Game(), nullptr) << "the game never ended";
    // The game hands the stack over to the main menu: the one mode left.
    ASSERT_NE(screens->mainMenu, nullptr);
    EXPECT_EQ(engine->getModeManager()->getCurrentMode(), screens->mainMenu);
    EXPECT_EQ(engine->getModeManager()->getNumModes(), 1);
    EXPECT_GT(turns, 20);
    EXPECT_TRUE(everyTurnSaved);
    EXPECT_FALSE(SavedExists("quorvel.sav"));

    // Set-up, tutorial, spin for first, first-round choices, turns and the end.
    for (int state : {ModeGame::Tutorial, ModeGame::ShareTutorial, ModeGame::FirstSpinTutorial,
                      ModeGame::FirstActionTutorial, ModeGame::ComputerSpin, ModeGame::Wheel, ModeGame::Spinning,
                      ModeGame::MoveDone, ModeGame::ComputerCollege, ModeGame::ComputerCareer})
        EXPECT_TRUE(statesVisited.count(state)) << "state " << state;
    for (char const* screen : {"setup", "share", "path", "endgame"})
        EXPECT_TRUE(screens->pushedAny(screen)) << screen;
    // Checked beside endAllRetired, which would be true for no players at all.
    EXPECT_EQ(screens->endCount, 4);
    EXPECT_TRUE(screens->endAllRetired);
    EXPECT_EQ(screens->journalsEndingRetired.size(), 4u);
    for (char const* announcement : {"S_PLYR_FIRST", "S_AI_FIRST", "S_PLY_TRN", "S_TURN_2_SPIN", "S_AICAREER"})
        EXPECT_TRUE(hud->saw(announcement)) << announcement;
    EXPECT_TRUE(engine->isTutorialDone());
}

TEST_F(InGameTest, TheSameSeedPlaysTheSameGame)
{
    auto play = [this](unsigned seed) {
        StartProgram(seed);
        Launch(QuorvelEngine::GameModeSingle, false);
        // The same recording HUD serves all three runs, so each run starts from an empty list.
        // Messages from the launch itself are dropped in every run alike.
        hud->messages.clear();
        EXPECT_TRUE(PlayToEnd(kMaxTicks));
        StopProgram();
        // The lambda returns a copy, so clearing the list for the next run leaves the earlier
        // result whole.
        return hud->messages;
    };
    std::vector<std::string> first = play(5);
    EXPECT_EQ(first, play(5));
    // Another seed has to give another game; otherwise the equality above would also hold for a
    // game that ignored its seed.
    EXPECT_NE(first, play(6));
}

TEST_F(InGameTest, AGameContinuesAfterTheProgramStartsAgain)
{
    StartProgram(3);
    ASSERT_NE(Launch(QuorvelEngine::GameModeSingle, false), nullptr);
    // Play until a few turns after the first round, then stop right after a save.
    int changes = 0;
    int lastPlayer = -1;
    std::vector<PlayerSnapshot> before;
    int current = -1;
    // The loop ends with the twelfth change, before another tick can move the game on from what
    // was saved. A game that ends sooner stops the test at the assertion below.
    for (int i = 0; i < kMaxTicks && changes < 12; ++i) {
        ASSERT_TRUE(Play());
        ModeGame* game = Game();
        if (!game || game->isSpinningForFirst() || game->getNumPlayers() == 0 || game->isFirstRound())
            continue;
        if (game->getCurrentPlayerIndex() != lastPlayer) {
            lastPlayer = game->getCurrentPlayerIndex();
            ++changes;
            // Overwritten at each change, so that the last one, which belongs to the file read
            // after the loop, is what remains.
            before = snapshot(game);
            current = lastPlayer;
        }
    }
    ASSERT_EQ(changes, 12);
    std::string saved = SavedFile("quorvel.sav");
    StopProgram();
    // Ending the program must not write the file again: the continued game has to come from the
    // save made at the turn.
    ASSERT_EQ(SavedFile("quorvel.sav"), saved);

    // Seeded differently from the first start, so that the same players and cash can only come
    // from the file, not from the same random numbers played again.
    StartProgram(4);
    ModeGame* game = Launch(QuorvelEngine::GameModeSingle, true);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getCurrentPlayerIndex(), current);
    EXPECT_FALSE(game->isFirstRound());
    // Compared as soon as Launch returns, before Play presses anything that could change cash or
    // places.
    EXPECT_EQ(snapshot(game), before);
    EXPECT_TRUE(PlayToEnd(kMaxTicks));
    EXPECT_FALSE(SavedExists("quorvel.sav"));
}

// A pause menu on which the player confirms quitting, and a set-up that
// the player may leave (Back, then Yes).
class QuitFromPause : public RecordingScreens {
public:
    void pushPause(Player*, Hud*) override { ModeInstantAnswer::push([]() { return -3; }); }
    void pushSetUp(Player** players, Hud* hud, char* name, int nameBytes) override
    {
        // Answers at once in place of the set-up; otherwise the base records the screen and pushes
        // the usual one.
        if (leaveSetUp)
            ModeInstantAnswer::push([]() { return -3; });
        else
            RecordingScreens::pushSetUp(players, hud, name, nameBytes);
    }
    bool leaveSetUp = false;
};

TEST_F(InGameTest, QuittingANewGameBeforeItsFirstSaveLeavesTheGameItWasToReplace)
{
    // One set of screens serves all the cases, since it stays installed when the engine is
    // replaced. What it remembers therefore has to be reset by hand between them.
    auto* quitting = new QuitFromPause;
    UseScreens(quitting);
    CGuiFrameTouchButton pause(ModeGame::kButtonPause);
    struct Case {
        char const* what;
        int stopAt;
        // Needed beside the state because computers also spin for the order of play: the last case
        // means a spin in a real turn, after the order is settled.
        bool spinningForFirst;
        // Whether the new game had saved itself when the player quit.
        bool newGameSaved;
    };
    // The folder is not emptied between cases. The one that leaves a quorvel.sav stands last, so
    // that its file cannot be found by a case that expects none.
    for (Case test : {Case{"the set-up left", ModeGame::NewGame, false, false},
                      Case{"the tutorial", ModeGame::Tutorial, true, false},
                      Case{"the Share the Wealth introduction", ModeGame::ShareTutorial, true, false},
                      Case{"a computer's first spin", ModeGame::ComputerSpin, false, true}}) {
        quitting->leaveSetUp = test.stopAt == ModeGame::NewGame;
        StartProgram(2);
        // The old game is a pass-and-play one and the new game a single one, each with its own
        // file. The old file has to stay until the new game first saves: the first three cases
        // still read "old", the last reads nothing.
        folder.Write("Quorvel/quorvelpnp.sav", "old");
        // A set-up left at once ends the game before the launch sees it.
        ModeGame* launched = Launch(QuorvelEngine::GameModeSingle, false);
        if (!quitting->leaveSetUp) {
            ASSERT_NE(launched, nullptr);
            // Plays on until both the state and the spinning flag match. A covered game gives null
            // and is played past; a game that ends first stops the test at the assertion.
            while (!Game() || Game()->getCurrState() != test.stopAt
                   || Game()->isSpinningForFirst() != test.spinningForFirst)
                ASSERT_TRUE(Play());
        }
        // Read before the pause is pressed, so that the comparison further down shows quitting
        // left the saved game as it was.
        std::string saved = SavedFile("quorvel.sav");
        if (!quitting->leaveSetUp)
            engine->onButtonSelected(&pause);
        // The pause screen, its answer and the return to the menu each need the engine to tick.
        // Play is not used, since it would press buttons for the turn.
        for (int i = 0; i < 5; ++i)
            Tick();
        EXPECT_EQ(Game(), nullptr) << test.what;
        EXPECT_NE(quitting->mainMenu, nullptr) << test.what << ": the game did not hand back to the menu";
        // Without this the next case could pass on the menu remembered from this one.
        quitting->mainMenu = nullptr;
        EXPECT_EQ(SavedFile("quorvelpnp.sav"), test.newGameSaved ? "" : "old") << test.what;
        EXPECT_EQ(SavedExists("quorvel.sav"), test.newGameSaved) << test.what;
        if (test.newGameSaved) {
            EXPECT_EQ(SavedFile("quorvel.sav"), saved);
        }
        StopProgram();
    }
}

TEST_F(InGameTest, APassAndPlayGameHandsOverWithNoticesToTheEnd)
{
    UseScreens(new ThreePeople);
    StartProgram(21);
    ModeGame* game = Launch(QuorvelEngine::GameModePassAndPlay, false);
    ASSERT_NE(game, nullptr);
    // The game is launched through the same call as a single one; the mode asked for has to decide
    // which class is made.
    ASSERT_NE(dynamic_cast<ModePassNPlay*>(game), nullptr);
    bool savedDuringHandOver = false;
    for (int i = 0; i < kMaxTicks; ++i) {
        if (!Play())
            break;
        auto* now = dynamic_cast<ModePassNPlay*>(Game());
        if (now && now->isHandOverPending()) {
            std::string file = SavedFile("quorvelpnp.sav");
            // One pending hand-over whose file holds a 1 in the fifth byte from its end is enough,
            // which is index 95 in a file of 100 bytes. Once true, the flag stays true.
            savedDuringHandOver = savedDuringHandOver || (!file.empty() && file[file.size() - 5] == '\1');
        }
    }
    EXPECT_EQ(Game(), nullptr) << "the game never ended";
    EXPECT_TRUE(screens->endAllRetired);
    EXPECT_EQ(screens->endCount, 3);
    EXPECT_TRUE(savedDuringHandOver);
    EXPECT_FALSE(SavedExists("quorvelpnp.sav"));
    for (int state : {ModeGame::HandOver, ModeGame::ShowEvents, ModeGame::TurnStart, ModeGame::Wheel,
                      ModeGame::Spinning, ModeGame::MoveDone})
        EXPECT_TRUE(statesVisited.count(state)) << "state " << state;
    // statesVisited starts empty for each test, so this covers the whole game: the people here are
    // never shown the tutorial state.
    EXPECT_FALSE(statesVisited.count(ModeGame::Tutorial));
    for (char const* message : {"Ann: S_PLYR_FIRST", "Cy: S_PLYR_FIRST", "Ann: S_IT_IS_NOW", "Ben: S_IT_IS_NOW",
                                "Cy: S_IT_IS_NOW", "Ann: S_PLY_TRN", "Cy: S_PLY_AGAIN"})
        EXPECT_TRUE(hud->saw(message)) << message;
}

// A wheel that stops on the numbers given, then on 7.
class FixedWheel : public InMemoryPresenter {
public:
    int getValuePointedTo() override
    {
        if (numbers.empty())
            return 7;
        // Copied before the erase, which moves the remaining numbers forward. The list is used up
        // in the order of the calls.
        int value = numbers.front();
        numbers.erase(numbers.begin());
        return value;
    }
    std::vector<int> numbers;
};

class FixedWheelScreens : public RecordingScreens {
public:
    // The wheel is a member handed out by reference, so the numbers already used stay used from
    // one call to the next.
    BoardPresenter& presenter() override { return wheel; }
    FixedWheel wheel;
};

TEST_F(InGameTest, TheHighestSpinPlaysFirstAndTiesGoToTheEarlierSeat)
{
    auto* own = new FixedWheelScreens;
    // One number for each seat's spin for first: seats 1 and 2 tie at 9, seat 3 has 5 and seat 0
    // has 3. The order of play is then seats 1, 2, 3, 0, which puts the person at index 3. They
    // are set before the launch, ahead of the first spin.
    own->wheel.numbers = {3, 9, 9, 5};
    UseScreens(own);
    StartProgram(8);
    ASSERT_NE(Launch(QuorvelEngine::GameModeSingle, false), nullptr);
    while (!Game() || Game()->isSpinningForFirst())
        ASSERT_TRUE(Play());
    ModeGame* game = Game();
    // The person spun 3 in the first seat and now plays last.
    EXPECT_EQ(game->getHumanIndex(), 3);
    EXPECT_FALSE(game->getPlayer(3)->isComputer());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(game->getPlayer(i)->isComputer());
    EXPECT_EQ(game->getCurrentPlayerIndex(), 0);
    EXPECT_TRUE(game->isFirstRound());

    // Equal worth keeps seat order.
    game->rankPlayers();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(game->getPlayer(i)->getRank(), i);
    // One more in the bank is enough to lift player 2 from rank 2 to 0, and player 0 drops to 1.
    TestMoney::Bank(*game->getPlayer(2), 1);
    game->rankPlayers();
    EXPECT_EQ(game->getPlayer(2)->getRank(), 0);
    EXPECT_EQ(game->getPlayer(0)->getRank(), 1);

    // Fast-forward of computer players: a second press within five ticks is ignored.
    CGuiFrameTouchButton fastForward(ModeGame::kButtonFastForward);
    game->buttonSelected(&fastForward);
    // No tick lies between the two presses, so the second has no effect. Had it counted, the
    // factor would be back at 1 instead of 3.
    game->buttonSelected(&fastForward);
    EXPECT_FLOAT_EQ(game->GetTimeDistortionFactor(), 3.0f);
    for (int i = 0; i < 5; ++i)
        Tick();
    // The game is asked for afresh after the ticks, and this press, five ticks after the first,
    // counts: it turns the fast-forward off.
    Game()->buttonSelected(&fastForward);
    EXPECT_FLOAT_EQ(Game()->GetTimeDistortionFactor(), 1.0f);
}

namespace {

int payCards(const Player* player)
{
    int count = 0;
    // The cards form a linked list; a player without any gives null at once and a count of 0.
    for (const Card* card = player->getShareTheWealthCards(); card; card = card->next)
        count += card->id == ShareTheWealthCard::kSharePay;
    return count;
}

} // namespace

TEST_F(InGameTest, AComputerStudentPlaysItsPayCardAtTheTuition)
{
    int studentsWithACard = 0;
    // Not every seed gives a computer student who holds a pay card, so several games are tried.
    // The count at the end makes sure at least one did, or the check inside would never have run.
    for (unsigned seed = 1; seed <= 6; ++seed) {
        StartProgram(seed);
        ASSERT_NE(Launch(QuorvelEngine::GameModeSingle, false), nullptr);
        int student = -1;
        int cardsBefore = 0;
        for (int i = 0; i < kMaxTicks && Play(); ++i) {
            ModeGame* game = Game();
            if (!game)
                continue;
            // Only the first computer player seen choosing college is followed, and its cards are
            // counted at that moment, before it spins.
            if (student < 0 && game->getCurrState() == ModeGame::ComputerCollege) {
                student = game->getCurrentPlayerIndex();
                cardsBefore = payCards(game->getPlayer(student));
            } else if (student >= 0 && game->getCurrState() == ModeGame::Spinning &&
                       game->getCurrentPlayerIndex() == student) {
                // By the student's next spin exactly one pay card has to be gone: a student with 2
                // is left with 1. A student who held none proves nothing and is not counted.
                if (cardsBefore > 0) {
                    ++studentsWithACard;
                    EXPECT_EQ(payCards(game->getPlayer(student)), cardsBefore - 1) << "seed " << seed;
                }
                // The rest of the game does not matter here; StopProgram ends it in the middle,
                // ahead of the next seed.
                break;
            }
        }
        StopProgram();
    }
    EXPECT_GT(studentsWithACard, 0);
}
