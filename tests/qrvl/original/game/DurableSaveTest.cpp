// Saved games that survive the program being killed while it writes them,
// writes that fail without touching the previous save, and saves that
// cannot be continued kept aside.
#include "tests/support/FileSizeLimit.h"
#include "tests/qrvl/support/FrameworkFixtures.h"
#include "InGameFixture.h"

#include "qrvl/original/framework/FGData.h"
#include "qrvl/original/framework/FGFileSystem.h"
#include "qrvl/original/game/ModeGame.h"
#include "qrvl/original/rules/SaveGame.h"

#include "norv/vfs/Vfs.h"

#include <csignal>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kKills = 50;
// The longest a child saves before it is killed.
constexpr int kMaxSavingMicroseconds = 20000;

class DurableSaveTest : public InGameTest {
protected:
    // A pass-and-play game played until it is past its first round, saved.
    std::string SavePastTheFirstRound(QuorvelEngine::GameMode mode)
    {
        StartProgram(15);
        EXPECT_NE(Launch(mode, false), nullptr);
        for (int i = 0; i < kMaxTicks && !(Game() && !Game()->isSpinningForFirst() && !Game()->isFirstRound()); ++i)
            EXPECT_TRUE(Play());
        ModeGame* game = Game();
        EXPECT_NE(game, nullptr);
        if (game)
            game->saveGame();
        StopProgram();
        return SavedFile(mode == QuorvelEngine::GameModePassAndPlay ? "quorvelpnp.sav" : "quorvel.sav");
    }

    // The saved game loads as a game past its first round.
    bool LoadsPastTheFirstRound(QuorvelEngine::GameMode mode)
    {
        StartProgram(16);
        ModeGame* game = Launch(mode, true);
        bool const loaded = game && game->getNumPlayers() > 0 && !game->isFirstRound();
        StopProgram();
        return loaded;
    }

    // Continues the saved game, saving it at every tick as well as after
    // every move, until killed.
    [[noreturn]] void SaveForever(int ready)
    {
        StartProgram(17);
        ModeGame* game = Launch(QuorvelEngine::GameModePassAndPlay, true);
        if (!game || game->isFirstRound())
            _exit(1);
        char const byte = 1;
        if (write(ready, &byte, 1) != 1)
            _exit(1);
        while (Play())
            if (ModeGame* playing = Game())
                playing->saveGame();
        _exit(1);
    }
};

} // namespace

TEST_F(DurableSaveTest, AGameKilledWhileSavingLeavesASaveThatLoads)
{
    ASSERT_FALSE(SavePastTheFirstRound(QuorvelEngine::GameModePassAndPlay).empty());
    std::mt19937 random(15);
    int survived = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t const child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            SaveForever(ready[1]);
        }
        close(ready[1]);
        char byte = 0;
        bool const saving = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        usleep(std::uniform_int_distribution<useconds_t>(0, kMaxSavingMicroseconds)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // A lost save shows as a new game in the parent, or as a child
        // that finds no game to continue.
        if (!saving || !LoadsPastTheFirstRound(QuorvelEngine::GameModePassAndPlay))
            break;
        ++survived;
    }
    EXPECT_EQ(survived, kKills);
}

TEST_F(DurableSaveTest, WritesThatAllFailLeaveThePreviousSaveByteForByte)
{
    std::string const previous = SavePastTheFirstRound(QuorvelEngine::GameModeSingle);
    ASSERT_FALSE(previous.empty());
    StartProgram(18);
    ModeGame* game = Launch(QuorvelEngine::GameModeSingle, true);
    ASSERT_NE(game, nullptr);
    FGData party;
    party.duplicate(reinterpret_cast<unsigned char const*>("another game"), 12);
    ASSERT_TRUE(engine->getFileSystem().putFile("quorvelparty.sav", &party));
    std::string const partyFile = SavedFile("quorvelparty.sav");
    {
        FileSizeLimit const limit(4);
        for (int move = 0; move < 3; ++move)
            game->saveGame();
    }
    EXPECT_EQ(SavedFile("quorvel.sav"), previous);
    // The failed save empties no other saved game either.
    EXPECT_EQ(SavedFile("quorvelparty.sav"), partyFile);
    StopProgram();
    EXPECT_TRUE(LoadsPastTheFirstRound(QuorvelEngine::GameModeSingle));
}

TEST_F(DurableSaveTest, ASaveWhoseBoardCannotBeReadStaysForTheBoardsReturn)
{
    std::string const saved = SavePastTheFirstRound(QuorvelEngine::GameModeSingle);
    ASSERT_FALSE(saved.empty());
    // The board's files are gone, as with a missing archive: only the user's folder is left.
    Norv::Vfs::Shutdown();
    Norv::Vfs::Initialize();
    Norv::MountNative("Quorvel/", "", Norv::VfsMount::FallThrough | Norv::VfsMount::UserFiles);
    StartProgram(20);
    EXPECT_EQ(Launch(QuorvelEngine::GameModeSingle, true), nullptr);
    StopProgram();
    EXPECT_TRUE(SavedFile("quorvel.sav") == saved) << "the save was changed";
    EXPECT_TRUE(folder.Read("Quorvel/quorvel.sav.bad").empty()) << "the save was set aside";
    EXPECT_EQ(FGFileSystem::TakeNotice("quorvel.sav"), FGFileSystem::Notice::None) << "the save is not damaged";
}

TEST_F(DurableSaveTest, AGameTheRulesRefuseIsSetAsideAloneAndNoNewGameTakesItsPlace)
{
    // A whole single game, its body without the checksum.
    std::string const single = SavePastTheFirstRound(QuorvelEngine::GameModeSingle);
    ASSERT_GT(single.size(), size_t(FGFileSystem::kTrailerBytes));
    std::string const singleBody = single.substr(0, single.size() - FGFileSystem::kTrailerBytes);
    // The body ends with the turn's state, whether the order of play is
    // still to be spun for, the roller and the last person's seat.
    auto const withTail = [&](int state, bool spinningForFirst) {
        std::string body = singleBody;
        size_t const stateAt = body.size() - (4 + 1 + 4 + 4);
        for (size_t i = 0; i < 4; ++i)
            body.at(stateAt + i) = static_cast<char>(static_cast<uint32_t>(state) >> (24 - 8 * i));
        body.at(stateAt + 4) = spinningForFirst ? 1 : 0;
        return body;
    };
    using Notice = FGFileSystem::Notice;
    // Saves whose checksums hold but whose games cannot be continued.
    struct Case {
        char const* what;
        QuorvelEngine::GameMode mode;
        char const* file;
        std::string body;
        Notice told;
    } const cases[] = {
        {"a later version", QuorvelEngine::GameModeSingle, "quorvel.sav",
         StreamBytes().Int(SaveGame::kVersion + 1).Int(3).bytes, Notice::OtherVersion},
        {"cut short", QuorvelEngine::GameModeSingle, "quorvel.sav", StreamBytes().Int(SaveGame::kVersion).Int(3).bytes,
         Notice::Damaged},
        {"another version", QuorvelEngine::GameModePassAndPlay, "quorvelpnp.sav", StreamBytes().Int(4).bytes,
         Notice::OtherVersion},
        {"another version", QuorvelEngine::GameModeParty, "quorvelparty.sav", StreamBytes().Int(4).bytes,
         Notice::OtherVersion},
        // The body ends at its last field: the checksum is no part of it.
        {"bytes after the last field", QuorvelEngine::GameModeSingle, "quorvel.sav", singleBody + std::string(4, '\0'),
         Notice::Damaged},
        {"a single game's body, one field short", QuorvelEngine::GameModePassAndPlay, "quorvelpnp.sav", singleBody,
         Notice::Damaged},
        // Fields each in range that the game never writes together.
        {"spinning for first past the first round", QuorvelEngine::GameModeSingle, "quorvel.sav",
         withTail(TurnMachine::Wheel, true), Notice::Damaged},
        {"saved at the game's end", QuorvelEngine::GameModeSingle, "quorvel.sav",
         withTail(TurnMachine::GameOver, false), Notice::Damaged},
        {"saved in the first spin's tutorial", QuorvelEngine::GameModeSingle, "quorvel.sav",
         withTail(TurnMachine::FirstSpinTutorial, false), Notice::Damaged},
    };
    for (Case const& c : cases) {
        std::map<std::string, std::string> before;
        for (int type : {SaveGame::kSingle, SaveGame::kPassAndPlay, SaveGame::kParty}) {
            char const* name = SaveGame::fileName(SaveGame::SaveType(type));
            std::remove((folder / "Quorvel/" + name + ".bad").c_str());
            std::string const body = name == std::string(c.file) ? c.body : std::string("kept game");
            FGData data;
            data.duplicate(reinterpret_cast<unsigned char const*>(body.data()), static_cast<int>(body.size()));
            ASSERT_TRUE(FGFileSystem().putFile(name, &data));
            before[name] = SavedFile(name);
        }
        StartProgram(19);
        EXPECT_EQ(Launch(c.mode, true), nullptr) << c.what << " " << c.file;
        StopProgram();
        for (auto const& [name, bytes] : before) {
            bool const refused = name == c.file;
            EXPECT_EQ(SavedFile(name.c_str()), refused ? "" : bytes) << c.what << " " << name;
            EXPECT_EQ(folder.Read("Quorvel/" + name + ".bad"), refused ? bytes : "") << c.what << " " << name;
            EXPECT_EQ(FGFileSystem::TakeNotice(name.c_str()), refused ? c.told : Notice::None) << c.what << " " << name;
        }
    }
    // The program goes on: a new game starts in place of the refused ones.
    StartProgram(19);
    EXPECT_NE(Launch(QuorvelEngine::GameModeSingle, false), nullptr);
    StopProgram();
}
