// Saved games: a single-player game continued from "quorvel.sav" by the
// engine, as the main menu's continue does, and played for a few ticks. A
// body the game's reader accepts is also played on by the headless game,
// and must neither fault nor stand still; and the file is never thrown
// away: it stays (or is saved over), goes aside byte for byte, or goes with
// a game that has ended.
#include "GameStart.h"
#include "qrvl/original/framework/FGData.h"
#include "qrvl/original/framework/FGDataReader.h"
#include "qrvl/original/framework/FGFileSystem.h"
#include "qrvl/original/framework/QuorvelEngine.h"
#include "qrvl/original/rules/SaveGame.h"
#include "tests/qrvl/support/SavedGamePlay.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {
// Enough ticks for the launch to reach the game, then a few of play.
constexpr int kTicks = 40;
// Ticks of the headless game: two minutes of play, longer than any wait.
constexpr int kHeadlessTicks = 600;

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
bool PlayOnHeadless(char const* name)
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
    QuorvelTest::PlayOnResult const played = QuorvelTest::PlayOnSaved(body, version, kHeadlessTicks);
    if (played.outcome == QuorvelTest::PlayedOn::StoodStill || played.outcome == QuorvelTest::PlayedOn::Faulted)
        Fail("a game the reader accepts does not play on",
             "from state " + std::to_string(played.loadedState) + ", " + played.what);
    return played.ended;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    GameStart::Prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    char const* const name = SaveGame::fileName(SaveGame::kSingle);
    if (!GameStart::PutUserFile(name, data, size))
        return 0;
    std::string const put = UserFileBytes(name);
    bool const ends = PlayOnHeadless(name);
    std::unique_ptr<QuorvelEngine> engine = GameStart::Start();
    engine->launchGame(true, QuorvelEngine::GameModeSingle, false);
    for (int i = 0; i < kTicks; ++i)
        GameStart::Tick(*engine);
    engine.reset();
    std::string const bad = UserFileBytes((std::string(name) + ".bad").c_str());
    // A game that ends goes with its save.
    if (!put.empty() && UserFileBytes(name).empty() && bad != put && !ends)
        Fail("the saved game was thrown away", std::to_string(put.size()) + " bytes");
    SaveGame::DeleteAll();
    return 0;
}
