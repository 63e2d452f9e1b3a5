// The benchmark's running game switch.
#include "qrvl/original/frontend/BenchGame.h"

#include <cstdlib>
#include <cstring>

namespace qrvl {

namespace {

// Looks the environment variable up on the first call and keeps the pointer for all later ones.
// Any value turns the benchmark on, while the special modes each need an exact, case-sensitive
// match, so at most one of them holds at a time.
char const* BenchGameSetting()
{
    static char const* const setting = std::getenv("QUORVEL_BENCH_GAME");
    return setting;
}

} // namespace

bool IsBenchGame()
{
    return BenchGameSetting() != nullptr;
}

bool BenchGameShowsChoices()
{
    // The null test must come first, because strcmp cannot take a null pointer.
    return IsBenchGame() && std::strcmp(BenchGameSetting(), "choices") == 0;
}

bool BenchGameHasSixPlayers()
{
    return IsBenchGame() && std::strcmp(BenchGameSetting(), "six") == 0;
}

bool BenchGameContinues()
{
    return IsBenchGame() && std::strcmp(BenchGameSetting(), "continue") == 0;
}

bool BenchGameKeepsFlying()
{
    return IsBenchGame() && std::strcmp(BenchGameSetting(), "flight") == 0;
}

} // namespace qrvl
