// The game's own screens behind the in-game flow.
#include "qrvl/original/frontend/FrontEndGameScreens.h"

#include "qrvl/menu/hud/GuifHudManager.h"
#include "qrvl/menu/screens/MenuSupport.h"
#include "qrvl/original/rules/Board.h"
#include "qrvl/original/rules/HouseCard.h"
#include "qrvl/original/framework/RuleText.h"
#include "qrvl/original/frontend/BoardScenePresenter.h"
#include "qrvl/original/frontend/ModeBranch.h"
#include "qrvl/original/frontend/ModeChooseCareer.h"
#include "qrvl/original/frontend/ModeChooseHouse.h"
#include "qrvl/original/frontend/ModeChoosePath.h"
#include "qrvl/original/frontend/ModeChoosePlayer.h"
#include "qrvl/original/frontend/ModeChooseShareTheWealth.h"
#include "qrvl/original/frontend/ModeChooseSmallCard.h"
#include "qrvl/original/frontend/ModeEndgame.h"
#include "qrvl/original/frontend/ModeMainMenu.h"
#include "qrvl/original/frontend/ModePNPChoosePlayer.h"
#include "qrvl/original/frontend/ModePause.h"
#include "qrvl/original/frontend/ModeRetire.h"
#include "qrvl/original/frontend/ModeShowShareTheWealth.h"
#include "qrvl/original/frontend/ModeSpin2Win.h"
#include "qrvl/original/frontend/ModeStatus.h"
#include "qrvl/original/frontend/ModeYesNo.h"

#include <memory>
#include <string>

namespace {

// The presenter over the board and the HUD pages, once the pages are built.
BoardScenePresenter* ScenePresenter()
{
    // Built once, on the first call that finds the overlay, and kept for the life of the program.
    // Until then the result is null, and presenter() falls back to the base class.
    static std::unique_ptr<BoardScenePresenter> shown;
    qrvl::CGuifPageHudOverlay* overlay = qrvl::GuifHudManager::GetHudManager().GetHudOverlay();
    if (overlay && !shown)
        shown = std::make_unique<BoardScenePresenter>(*overlay);
    return shown.get();
}

} // namespace

BoardPresenter& FrontEndGameScreens::presenter()
{
    BoardScenePresenter* shown = ScenePresenter();
    if (!shown)
        return GameScreens::presenter();
    // The pages may be built after the game has attached its HUD state.
    shown->SetHud(gameHud);
    return *shown;
}

// Calling presenter() here is for its side effect: it passes the new pointer to the scene
// presenter at once. Without it the presenter would keep the former HUD until somebody next asked
// for it. A null pointer takes the same way, which is how detachHud clears it.
void FrontEndGameScreens::attachHud(Hud* hud)
{
    gameHud = hud;
    presenter();
}

void FrontEndGameScreens::detachHud(Hud* hud)
{
    // Only the HUD that is attached now can be detached. If a new game has already attached its
    // own, a late detach of the old one changes nothing.
    if (gameHud == hud)
        attachHud(nullptr);
}

void FrontEndGameScreens::pushBranch(int branchType, Player* player)
{
    // The board's forks say what each way brings.
    ModeBranch::Look const* look = ModeBranch::LookOf(branchType);
    ModeBranch* fork = new ModeBranch;
    // A type without a look gets null details, and ModeBranch then answers the fork itself at its
    // first tick. The init has to come before the push, since activate reads the type, texts and
    // screen that it sets.
    fork->init(static_cast<Branch::BranchType>(branchType), player, look ? look->leftDetails : nullptr,
               look ? look->rightDetails : nullptr);
    qrvl::PushMode(fork);
}

void FrontEndGameScreens::pushChooseSmallCard(int careerType, int count)
{
    ModeChooseSmallCard* fan = new ModeChooseSmallCard;
    fan->init(careerType, count);
    qrvl::PushMode(fan);
}

void FrontEndGameScreens::pushChooseCareer(Player*, CareerCard* first, CareerCard* second, int timeoutMs)
{
    ModeChooseCareer* cards = new ModeChooseCareer;
    cards->init(timeoutMs);
    // Two cards make a choice; with second null, the first card is only shown.
    if (second)
        cards->SetCards(first, second);
    else
        cards->ShowJob(first);
    qrvl::PushMode(cards);
}

void FrontEndGameScreens::pushChooseHouse(Player* player, CardPile* pile, int timeoutMs, HouseCard* shown)
{
    ModeChooseHouse* houses = new ModeChooseHouse;
    houses->init(pile, player, timeoutMs);
    if (shown)
        houses->ShowHouse(shown);
    qrvl::PushMode(houses);
}

void FrontEndGameScreens::pushShowShareTheWealth(ShareTheWealthCard* card)
{
    ModeShowShareTheWealth* display = new ModeShowShareTheWealth;
    // ModeChoose::kNoTimeout is -1, the value that ModeChoose reads as no time limit.
    display->init(card, ModeChoose::kNoTimeout);
    qrvl::PushMode(display);
}

void FrontEndGameScreens::pushShowShareTheWealthCards(ShareTheWealthCard* list)
{
    ModeShowShareTheWealth* display = new ModeShowShareTheWealth;
    display->init(list);
    qrvl::PushMode(display);
}

void FrontEndGameScreens::pushChoosePath(Player*)
{
    ModeChoosePath* path = new ModeChoosePath;
    path->init();
    // This must follow init: ModeChoose::init sets noLoop back to false, so an earlier call would
    // be undone by any init that reaches it.
    path->dontLoop();
    qrvl::PushMode(path);
}

void FrontEndGameScreens::pushChooseShareTheWealth(CardPile* pile, Player* player)
{
    ModeChooseShareTheWealth* choice = new ModeChooseShareTheWealth;
    choice->init(pile, player);
    qrvl::PushMode(choice);
}

void FrontEndGameScreens::pushYesNo(RuleMessage const& title, RuleMessage const& text, RuleMessage const& text2)
{
    ModeYesNo* question = new ModeYesNo;
    question->init(title, text, text2, nullptr, false, false);
    question->PauseOnEscape();
    qrvl::PushMode(question);
}

void FrontEndGameScreens::pushPause(Player* player, Hud* hud)
{
    ModePause* pause = new ModePause;
    pause->init(player, hud);
    qrvl::PushMode(pause);
}

void FrontEndGameScreens::pushChoosePlayer(Player** candidates, int count, int currentPosition, int flags)
{
    // The screen looks at six seats; the candidates may be fewer.
    Player* seats[Board::kMaxPlayers] = {};
    // Both bounds matter: count guards the caller's array and kMaxPlayers guards seats. With three
    // candidates, seats 0 to 2 are filled and the rest stay null; candidates past kMaxPlayers are
    // dropped. The array lives only for this call.
    for (int i = 0; i < count && i < Board::kMaxPlayers; ++i)
        seats[i] = candidates[i];
    ModeChoosePlayer* choice = new ModeChoosePlayer;
    choice->init(seats, nullptr, currentPosition, flags, nullptr, 0);
    qrvl::PushMode(choice);
}

// The count is ignored and the seats go on without the padding that pushChoosePlayer does, so the
// caller's array has to cover every seat the screen looks at, with null for an empty one.
void FrontEndGameScreens::pushOpponents(Player** seats, int, int humanIndex)
{
    ModeChoosePlayer* opponents = new ModeChoosePlayer;
    opponents->init(seats, nullptr, humanIndex, ModeChoosePlayer::kOpponents | ModeChoosePlayer::kFilter, nullptr, 0);
    qrvl::PushMode(opponents);
}

void FrontEndGameScreens::pushSetUp(Player** players, Hud* hud, char* name, int nameBytes)
{
    ModeChoosePlayer* setUp = new ModeChoosePlayer;
    // No seat is current during the set-up, hence -1. This is the one use of ModeChoosePlayer here
    // that passes a name buffer, together with its size in bytes; the others pass null and 0.
    setUp->init(players, hud, -1, ModeChoosePlayer::kSetUp, name, nameBytes);
    qrvl::PushMode(setUp);
}

void FrontEndGameScreens::pushPassAndPlaySetUp(Player** players, Hud* hud, PNPPlayerInfo* info)
{
    ModePNPChoosePlayer* setUp = new ModePNPChoosePlayer;
    setUp->init(players, hud, info);
    qrvl::PushMode(setUp);
}

void FrontEndGameScreens::pushSpin2Win(Player* player)
{
    ModeSpin2Win* spin = new ModeSpin2Win;
    spin->init(nullptr, player);
    qrvl::PushMode(spin);
}

void FrontEndGameScreens::pushRetire(Player* player, QuorvelCard** reserveTiles)
{
    ModeRetire* retire = new ModeRetire;
    // The call brings no HUD of its own, so the attached one is used; it is null before attachHud
    // and after detachHud.
    retire->init(player, gameHud, reserveTiles);
    qrvl::PushMode(retire);
}

void FrontEndGameScreens::pushEndgame(Player** players, int count, Hud* hud)
{
    ModeEndgame* end = new ModeEndgame;
    end->init(players, hud, count);
    qrvl::PushMode(end);
}

bool FrontEndGameScreens::pushStatus(Player* player, Hud* hud, int* owners, int investRefusal, int mode)
{
    ModeStatus* status = new ModeStatus;
    // The mode number is cast unchecked, so callers must pass a valid StatusMode value.
    status->init(hud, player, true, owners, investRefusal, static_cast<ModeStatus::StatusMode>(mode));
    qrvl::PushMode(status);
    return true;
}

bool FrontEndGameScreens::pushOverview(Player** players, Player* atScreen, Hud* hud, int* owners, int investRefusal)
{
    int seat = -1;
    for (int i = 0; i < Board::kMaxPlayers; ++i) {
        // The first test keeps a null atScreen from matching an empty seat. With atScreen in
        // players[2] the seat becomes 2; if the player is not found it stays -1, as in pushSetUp.
        if (players[i] && players[i] == atScreen)
            seat = i;
    }
    ModeChoosePlayer* overview = new ModeChoosePlayer;
    overview->init(players, hud, seat, 0, nullptr, 0);
    overview->setInvestInfo(owners, investRefusal);
    qrvl::PushMode(overview);
    return true;
}

FGMode* FrontEndGameScreens::createMainMenu()
{
    ModeMainMenu* menu = new ModeMainMenu;
    menu->init();
    // The menu is handed back without being pushed; putting it on the mode stack is left to the
    // caller.
    return menu;
}
