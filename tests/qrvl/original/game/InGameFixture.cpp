// The engine, folders and keyboard of the in-game tests.
#include "InGameFixture.h"

#include "tests/qrvl/support/TurnPresses.h"

#include "qrvl/original/framework/CGuiFrameTouchButton.h"
#include "qrvl/original/framework/FGFileSystem.h"
#include "qrvl/original/game/InGameFlow.h"
#include "qrvl/original/game/ModeGame.h"
#include "qrvl/original/game/ModeInstantAnswer.h"
#include "qrvl/original/game/PNPPlayerInfo.h"
#include "qrvl/original/phone/journal/CJournal.h"
#include "qrvl/original/rules/CareerCard.h"
#include "qrvl/original/rules/HouseCard.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/PlayerJournal.h"
#include "qrvl/original/rules/SaveGame.h"

#include "norv/vfs/Vfs.h"

#include <cstdlib>
#include <cstring>

namespace {
// The length of one tick of the test's clock.
constexpr int kTickMs = 100;
// At kTickMs a tick, Launch gives a game five seconds of the test's clock to come on top.
constexpr int kLaunchTicks = 50;
// The set-up, the spins for the order of play and the computers' turns
// before the person's first.
constexpr int kTicksToTheWheel = 20000;
}

std::string DescribePlayer(Player const& player)
{
    // A missing career or house is written as -1, so players without either card can still be
    // described and compared as text.
    return "cash " + std::to_string(player.getCash()) + ", loans " + std::to_string(player.getLoans()) + ", career "
        + std::to_string(player.getCareer() ? player.getCareer()->id : -1) + ", house "
        + std::to_string(player.getHouse() ? player.getHouse()->id : -1) + ", tiles "
        + std::to_string(player.getNumQuorvelCards()) + ", children " + std::to_string(player.getNumChildren())
        + ", investment " + std::to_string(player.getInvestment()) + (player.isRetired() ? ", retired" : "");
}

bool RecordingHud::saw(std::string const& prefix) const
{
    // Only the start of a message has to match, so a test can name a text id and leave out the
    // words that follow it. A message shorter than the prefix does not match; an empty prefix
    // matches the first message there is.
    for (std::string const& message : messages) {
        if (message.compare(0, prefix.size(), prefix) == 0)
            return true;
    }
    return false;
}

void RecordingScreens::pushChoosePath(Player* player)
{
    pushed.push_back("path");
    GameScreens::pushChoosePath(player);
}

void RecordingScreens::pushSetUp(Player** players, Hud* hud, char* name, int nameBytes)
{
    pushed.push_back("setup");
    GameScreens::pushSetUp(players, hud, name, nameBytes);
}

void RecordingScreens::pushChooseShareTheWealth(CardPile* pile, Player* player)
{
    pushed.push_back("share");
    GameScreens::pushChooseShareTheWealth(pile, player);
}

void RecordingScreens::pushEndgame(Player** players, int count, Hud* hud)
{
    pushed.push_back("endgame");
    endCount = count;
    // Starts true and is only ever lowered, so a count of 0 would leave it true. A test should
    // check endCount beside it.
    endAllRetired = true;
    for (int i = 0; i < count; ++i) {
        endAllRetired = endAllRetired && players[i]->isRetired();
        PlayerJournal* journal = players[i]->getJournal();
        if (journal && journal->getEntryCount() > 1)
            journalsEndingRetired.push_back(players[i]->getName());
    }
    GameScreens::pushEndgame(players, count, hud);
}

void RecordingScreens::pushPassAndPlaySetUp(Player** players, Hud* hud, PNPPlayerInfo* info)
{
    pushed.push_back("pnpsetup");
    GameScreens::pushPassAndPlaySetUp(players, hud, info);
}

FGMode* RecordingScreens::createMainMenu()
{
    mainMenu = GameScreens::createMainMenu();
    return mainMenu;
}

bool RecordingScreens::pushedAny(std::string const& kind) const
{
    for (std::string const& seen : pushed) {
        if (seen == kind)
            return true;
    }
    return false;
}

void ThreePeople::pushPassAndPlaySetUp(Player**, Hud*, PNPPlayerInfo* info)
{
    // Answers in place of the set-up screen and does not call the base, so "pnpsetup" is not
    // recorded here. The lambda holds the bare info pointer, which has to stay valid until the
    // answer is given. Ann gets colour 5 and character 9, Ben 4 and 8, Cy 3 and 7, so no two
    // people share either.
    ModeInstantAnswer::push([info]() {
        char const* const names[] = {"Ann", "Ben", "Cy"};
        info->count = 3;
        for (int i = 0; i < 3; ++i) {
            info->colour[i] = 5 - i;
            info->character[i] = 9 - i;
            std::strcpy(info->name[i], names[i]);
        }
        return 10;
    });
}

void InGameTest::UseScreens(RecordingScreens* own)
{
    // The fixture keeps its own pointer beside the installed one, so that a test can read the
    // records after the game has ended.
    screens = own;
    GameScreens::Install(own);
}

void InGameTest::SetUp()
{
    // The 1 replaces a value already in the environment, and this comes before the file system
    // starts, so that saved games go to the temporary folder. SavedFile reads them back from there
    // directly, past the mounts.
    setenv("XDG_DATA_HOME", folder.path.c_str(), 1);
    Norv::Vfs::Initialize();
    Norv::MountNative(NORV_TEST_SOURCE_DIR "/../../../../data/board/", "", Norv::VfsMount::FallThrough);
    Norv::MountNative("Quorvel/", "", Norv::VfsMount::FallThrough | Norv::VfsMount::UserFiles);
    hud = new RecordingHud;
    HudPages::Install(hud);
    UseScreens(new RecordingScreens);
    GameFlowHooks::Install(new InGameFlow);
    // Get() has to find the flow installed on the line above, so these two keep their order.
    GameFlowHooks::Get().InitJournalData();
}

void InGameTest::TearDown()
{
    // The engine goes first, while the hooks, pages, screens and file system it works with are
    // still in place. A test that has already stopped its program loses nothing by this second
    // call.
    StopProgram();
    // A saved game set aside is told of once in a run: the notice belongs
    // to this test alone.
    SaveGame::TakeNotice();
    GameFlowHooks::Install(nullptr);
    HudPages::Install(nullptr);
    GameScreens::Install(nullptr);
    Norv::Vfs::Shutdown();
    unsetenv("XDG_DATA_HOME");
}

void InGameTest::StartProgram(unsigned seed)
{
    // The new engine is built before the assignment destroys an old one. A test that starts the
    // program twice calls StopProgram in between, so that two engines never exist together.
    engine = std::make_unique<QuorvelEngine>();
    engine->setCriticals(nullptr, nullptr);
    for (char const* file : {"quorvel.sav", "quorvelpnp.sav", "quorvelparty.sav", "highscore.sav"})
        engine->getFileSystem().CheckFileIntegrity(file);
    engine->entEvent(FGEngine::EventStart, 0, 0);
    // Seeded after the start event, so that random numbers drawn during the start do not shift the
    // game's own: the same seed gives the same game.
    engine->srand(seed);
}

void InGameTest::StopProgram()
{
    engine.reset();
}

void InGameTest::Tick()
{
    // The clock moves first, so that the engine's tick finds the 100 ms already passed. The state
    // is noted after the tick: one entered and left within a single tick does not reach
    // statesVisited.
    clock.Advance(kTickMs);
    engine->entTick();
    if (ModeGame* game = Game())
        statesVisited.insert(game->getCurrState());
}

ModeGame* InGameTest::Game() const
{
    return engine ? QuorvelTest::GameOnTop(*engine) : nullptr;
}

ModeGame* InGameTest::Launch(QuorvelEngine::GameMode mode, bool loadSaved)
{
    engine->launchGame(loadSaved, mode, false);
    // Stops at the first tick that shows the game on top. The result is null when the game stayed
    // covered, or had already ended, for all the ticks allowed.
    for (int i = 0; i < kLaunchTicks && !Game(); ++i)
        Tick();
    return Game();
}

bool InGameTest::Play()
{
    // The person taking the device over says they are ready a tick after
    // the hand-over, which a test sees in between.
    ModeGame const* before = Game();
    bool const handOverSeen = before && before->getCurrState() == ModeGame::HandOver;
    Tick();
    ModeGame* game = Game();
    if (!game) {
        // A screen the game pushed answers at its next tick.
        FGModeManager* modes = engine->getModeManager();
        // A game covered by another screen is still being played, so the whole stack is searched
        // before the game counts as gone. The cast also finds modes derived from ModeGame, such as
        // the pass-and-play one. Nothing is pressed on such a tick.
        for (int n = 0; n < modes->getNumModes(); ++n) {
            if (dynamic_cast<ModeGame*>(modes->getPreviousMode(n)))
                return true;
        }
        return false;
    }
    // Needs the hand-over both before and after the tick. The tick that enters it finds
    // handOverSeen false and goes to the other branch; the next one presses the button.
    if (handOverSeen && game->getCurrState() == ModeGame::HandOver) {
        CGuiFrameTouchButton ready(ModeGame::kButtonNextEvent);
        engine->onButtonSelected(&ready);
    } else {
        QuorvelTest::PressWhatTheTurnWaitsFor(*engine, *game);
    }
    return true;
}

bool InGameTest::PlayToEnd(int maxTicks)
{
    for (int i = 0; i < maxTicks; ++i) {
        // Play returns false once the game has left the stack, which is the success here. Running
        // out of ticks is the failure.
        if (!Play())
            return true;
    }
    return false;
}

bool InGameTest::PlayToTheWheel()
{
    for (int i = 0; i < kTicksToTheWheel; ++i) {
        // Looked at before each tick, so a game already at the wheel is left as it stands.
        if (Game() && Game()->getCurrState() == ModeGame::Wheel)
            return true;
        if (!Play())
            return false;
    }
    return false;
}
