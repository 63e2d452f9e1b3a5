// The game's HUD, built and installed.
#include "qrvl/original/frontend/GameHud.h"

#include "qrvl/menu/hud/CGuifPageSkipReport.h"
#include "qrvl/menu/hud/GuifHudHooks.h"
#include "qrvl/menu/hud/GuifHudManager.h"
#include "qrvl/menu/hud/GuifHudPages.h"
#include "qrvl/original/frontend/BenchGame.h"
#include "qrvl/original/frontend/FrontEndGameScreens.h"
#include "qrvl/original/game/ModeInstantAnswer.h"

#include <cstdio>

namespace qrvl {

namespace {

// A benchmark's game that shows its choice screens: the set-up and the
// opponents still take their defaults, so the first choice waits on the
// board without input.
class BenchChoiceScreens : public FrontEndGameScreens {
public:
    void pushSetUp(Player** players, Hud* hud, char* name, int nameBytes) override
    {
        GameScreens::pushSetUp(players, hud, name, nameBytes);
    }
    void pushOpponents(Player** seats, int count, int humanIndex) override
    {
        GameScreens::pushOpponents(seats, count, humanIndex);
    }
};

// A benchmark's game of six players, every other answer the default one:
// its save is the largest a single game writes.
class BenchSixPlayers : public GameScreens {
public:
    void pushSetUp(Player**, Hud*, char* name, int nameBytes) override
    {
        ModeInstantAnswer::push([name, nameBytes]() {
            std::snprintf(name, std::size_t(nameBytes), "%s", kName);
            return packSetUp(kColour, kCharacter, kPlayers);
        });
    }

private:
    static constexpr char const* kName = "Bench";
    static constexpr int kColour = 0;
    static constexpr int kCharacter = 0;
    static constexpr int kPlayers = 6;
};

} // namespace

void BuildGameHud()
{
    GuifHudManager::GetHudManager().Setup();
    HudHooks::Install(new GuifHudHooks);
    HudPages::Install(new GuifHudPages);
    if (BenchGameShowsChoices())
        GameScreens::Install(new BenchChoiceScreens);
    else if (BenchGameHasSixPlayers())
        GameScreens::Install(new BenchSixPlayers);
    else if (!IsBenchGame())
        GameScreens::Install(new FrontEndGameScreens);
    SkipReportHooks::Install(new CGuifPageSkipReport);
}

} // namespace qrvl
