// The game's HUD, built and installed.
#include "qrvl/original/frontend/GameHud.h"

#include "qrvl/menu/hud/CGuifPageSkipReport.h"
#include "qrvl/menu/hud/GuifHudHooks.h"
#include "qrvl/menu/hud/GuifHudManager.h"
#include "qrvl/menu/hud/GuifHudPages.h"
#include "qrvl/original/frontend/BenchGame.h"
#include "qrvl/original/frontend/BenchGameScreens.h"
#include "qrvl/original/frontend/FrontEndGameScreens.h"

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

} // namespace

void BuildGameHud()
{
    GuifHudManager::GetHudManager().Setup();
    HudHooks::Install(new GuifHudHooks);
    HudPages::Install(new GuifHudPages);
    if (BenchGameShowsChoices())
        GameScreens::Install(new BenchChoiceScreens);
    else if (IsBenchGame())
        GameScreens::Install(new BenchGameScreens(BenchGameHasSixPlayers()));
    else
        GameScreens::Install(new FrontEndGameScreens);
    SkipReportHooks::Install(new CGuifPageSkipReport);
}

} // namespace qrvl
