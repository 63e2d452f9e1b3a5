// The investment purchase and the status launcher.
#include "qrvl/original/frontend/kept/ModeInvest.h"

#include "qrvl/menu/screens/MenuSupport.h"
#include "qrvl/original/framework/FGModeManager.h"
#include "qrvl/original/framework/FGStringManager.h"
#include "qrvl/original/frontend/ModeChoosePlayer.h"
#include "qrvl/original/game/GameScreens.h"
#include "qrvl/original/rules/MoneyDoor.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/TurnRules.h"

// Sells a player a random free investment number, and separately launches the player overview. One
// ModeInvest::init draws, marks and charges for a number, while the other only shows a given one;
// both begin with Start, which clears any pop still requested. ModeLaunchStatus pushes the
// overview on its first tick and pops itself on a later tick once SetDone has been called.
void ModeInvest::Start()
{
    label = FGStringManager::getString("S_LTI");
    popRequested = false;
}

void ModeInvest::init(Player* buyer, Hud*, int* taken)
{
    Start();
    player = buyer;
    bool anyFree = false;
    for (int n = 0; n < TurnRules::kWheelNumbers; ++n)
        anyFree = anyFree || !taken[n];
    if (!anyFree) {
        // Drawing again could never end: nothing is sold.
        number = -1;
        // Only asked for here; the next tick does the pop.
        popRequested = true;
        return;
    }
    QuorvelEngine* engine = qrvl::GetGameEngine();
    // Draws again while the number is held, which relies on the check above having found a free
    // one.
    do {
        number = (engine ? engine->rand() : 0) % TurnRules::kWheelNumbers;
    } while (taken[number]);
    // Marked in the caller's own table, so a later purchase from the same table can't draw this
    // number again.
    taken[number] = 1;
    GameScreens::money().bankIsPaid(*player, kPrice, MoneyCause::InvestmentPurchase);
    player->setInvestment(number);
}

void ModeInvest::init(Hud*, int shownNumber)
{
    Start();
    number = shownNumber;
}

void ModeInvest::tick()
{
    if (popRequested) {
        // Cleared before the pop so that one request pops one mode.
        popRequested = false;
        qrvl::PopMode();
    }
}

void ModeInvest::drawSelf(Norv::Surface* surface)
{
    QuorvelEngine* engine = qrvl::GetGameEngine();
    FGModeManager* modes = engine ? engine->getModeManager() : nullptr;
    // The mode beneath is drawn in this one's place, which keeps the game in view.
    if (FGMode* below = modes ? modes->getPreviousMode(1) : nullptr)
        below->drawSelf(surface);
}

void ModeInvest::activate()
{
    QuorvelMode::activate();
    qrvl::HideSoftkeys();
}

void ModeInvest::keyReleased(int key)
{
    QuorvelEngine* engine = qrvl::GetGameEngine();
    if (engine && engine->isNegativeSoftkey(key))
        qrvl::PopMode();
}

void ModeLaunchStatus::init(Player** shown, Hud* gameHud, FGImage**, Player*)
{
    players = shown;
    hud = gameHud;
    done = launched = false;
    qrvl::PlayMenuSound("menu_open");
}

void ModeLaunchStatus::tick()
{
    if (!launched) {
        // Set at once so that later ticks wait for done instead of pushing another overview.
        launched = true;
        ModeChoosePlayer* overview = new ModeChoosePlayer;
        overview->init(players, hud, -1, 0, nullptr, 0);
        qrvl::PushMode(overview);
    } else if (done) {
        done = false;
        qrvl::PopMode();
    }
}
