// Saved games: a single-player or pass-and-play game continued by the
// engine, as the main menu's continue does, and played for a while with a
// person pressing what each turn waits for. A body the game's reader
// accepts is also played on by the headless game, and must neither fault
// nor stand still; the file is never thrown away: it stays (or is saved
// over), goes aside byte for byte, or goes with a game that has ended; and
// whatever the game leaves in it, it reads back (a round trip).
//
// The first input byte chooses the form as GameStart::PutUserFile reads it,
// and with kPassAndPlayBit the kind of game: the file is the pass-and-play
// game's, continued as one.
#include "GameStart.h"
#include "qrvl/original/framework/FGData.h"
#include "qrvl/original/framework/FGDataReader.h"
#include "qrvl/original/framework/FGFileSystem.h"
#include "qrvl/original/framework/QuorvelEngine.h"
#include "qrvl/original/game/ModeGame.h"
#include "qrvl/original/rules/SaveGame.h"
#include "tests/qrvl/support/SavedGamePlay.h"
#include "tests/qrvl/support/TurnPresses.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {
// The launch reaches the game within these ticks, or the save was refused.
constexpr int kLaunchTicks = 40;
// Ticks of play after the launch: long enough for a few turns' saves.
constexpr int kPlayTicks = 400;
// Ticks of the headless game: two minutes of play, longer than any wait.
constexpr int kHeadlessTicks = 600;
constexpr uint8_t kPassAndPlayBit = 2;

struct Kind {
    SaveGame::SaveType type;
    QuorvelEngine::GameMode mode;
    QuorvelTest::SavedKind headless;
};

std::string UserFileBytes(char const* name)
{
    std::ifstream file(GameStart::UserFolder() + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void Fail(char const* what, std::string const& detail)
{
    std::fprintf(stderr, "savegame: %s: %s\n", what, detail.c_str());
    std::abort();
}

// The body as the game's reader takes it (under an intact trailer, of a
// version the game reads), played on; true when it plays to its end.
bool PlayOnHeadless(char const* name, QuorvelTest::SavedKind kind)
{
    std::unique_ptr<FGData> file = FGFileSystem::ReadFromVfs(name, FGFileSystem::kLargestDataFile);
    if (!file || !FGFileSystem::HasIntactTrailer(*file)
        || !file->setLength(file->getLength() - FGFileSystem::kTrailerBytes))
        return false;
    FGDataReader reader;
    reader.init(file.get());
    int const version = reader.readInt();
    if (reader.hasError() || version < SaveGame::kOldestReadVersion || version > SaveGame::kVersion)
        return false;
    std::string body(static_cast<size_t>(reader.getRemaining()), '\0');
    if (!reader.readFromData(body.data(), static_cast<int>(body.size())))
        return false;
    QuorvelTest::PlayOnResult const played = QuorvelTest::PlayOnSaved(body, version, kHeadlessTicks, kind);
    if (played.outcome == QuorvelTest::PlayedOn::StoodStill || played.outcome == QuorvelTest::PlayedOn::Faulted)
        Fail("a game the reader accepts does not play on",
             "from state " + std::to_string(played.loadedState) + ", " + played.what);
    return played.ended;
}

// Continues the kind's saved game in a new start of the engine: true once
// the game is on the stack.
bool Continue(QuorvelEngine& engine, Kind const& kind)
{
    engine.launchGame(true, kind.mode, false);
    for (int i = 0; i < kLaunchTicks; ++i) {
        GameStart::Tick(engine);
        if (QuorvelTest::GameOnTop(engine))
            return true;
    }
    return false;
}

// Plays on, a person pressing what each turn waits for, then leaves the
// game as the program's end leaves it; true when the game came to its end.
bool PlayAndLeave(std::unique_ptr<QuorvelEngine> engine)
{
    bool ended = false;
    for (int i = 0; i < kPlayTicks; ++i) {
        if (ModeGame const* game = QuorvelTest::GameOnTop(*engine)) {
            ended = ended || game->getCurrState() == ModeGame::GameOver;
            QuorvelTest::PressWhatTheTurnWaitsFor(*engine, *game);
        }
        GameStart::Tick(*engine);
    }
    engine.reset();
    return ended;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    GameStart::Prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    Kind const kind = size > 0 && (data[0] & kPassAndPlayBit)
                          ? Kind{SaveGame::kPassAndPlay, QuorvelEngine::GameModePassAndPlay,
                                 QuorvelTest::SavedKind::PassAndPlay}
                          : Kind{SaveGame::kSingle, QuorvelEngine::GameModeSingle, QuorvelTest::SavedKind::Single};
    char const* const name = SaveGame::fileName(kind.type);
    if (!GameStart::PutUserFile(name, data, size))
        return 0;
    std::string const put = UserFileBytes(name);
    bool const ends = PlayOnHeadless(name, kind.headless);
    std::unique_ptr<QuorvelEngine> engine = GameStart::Start();
    bool const continued = Continue(*engine, kind);
    bool const ended = PlayAndLeave(std::move(engine)) || ends;
    std::string const bad = UserFileBytes((std::string(name) + ".bad").c_str());
    std::string const left = UserFileBytes(name);
    // A game that ends goes with its save.
    if (!put.empty() && left.empty() && bad != put && !ended)
        Fail("the saved game was thrown away", std::to_string(put.size()) + " bytes");
    // What a game played leaves in its file, it reads back.
    if (continued && !left.empty()) {
        std::unique_ptr<QuorvelEngine> again = GameStart::Start();
        if (!Continue(*again, kind))
            Fail("the game refused the save it wrote", std::to_string(left.size()) + " bytes");
        again.reset();
    }
    SaveGame::DeleteAll();
    return 0;
}
