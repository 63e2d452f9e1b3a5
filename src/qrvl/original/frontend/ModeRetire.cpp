// The retirement screen.
#include "qrvl/original/frontend/ModeRetire.h"

#include "qrvl/menu/screens/FrameTime.h"
#include "qrvl/menu/screens/MenuSupport.h"
#include "qrvl/menu/screens/ScreenControls.h"
#include "qrvl/original/framework/CGuiFrameTouchButton.h"
#include "qrvl/original/framework/FGStringManager.h"
#include "qrvl/original/framework/GameUtil.h"
#include "qrvl/original/framework/ScreenAnswer.h"
#include "qrvl/original/frontend/ChoiceScreenScript.h"
#include "qrvl/original/frontend/ModeBranch.h"
#include "qrvl/original/game/GameScreens.h"
#include "qrvl/original/game/Hud.h"
#include "qrvl/original/rules/BoardPresenter.h"
#include "qrvl/original/rules/Car.h"
#include "qrvl/original/rules/HouseCard.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/PlayerEnums.h"
#include "qrvl/original/rules/QuorvelCard.h"
#include "qrvl/original/rules/TurnRules.h"

#include "norv/base/KeyCode.h"

#include <string>

namespace {

constexpr char const* kRetireScript = "menu/retire.lua";
// How long each step of the retirement is shown. The camera's flight to the
// peg takes longer than its second, and the jump longer than its four: the
// jump waits for the camera to arrive and the car's fade for the landing,
// so that the whole jump is seen with the car beside it.
constexpr int kCentreMs = 1000;
constexpr int kJumpMs = 4000;
// The limits on those waits: a camera that is not stepped never arrives.
// The board reports the landing once the jump's last frame has shown (at
// once without a peg, at its first step without the jump's file), but a
// jump that never advances (a model whose frame rate is 0, a board that is
// not stepped) never reports it: the retirement must not wait for good.
constexpr int kCameraBoundMs = 6000;
constexpr int kLandingBoundMs = kJumpMs + 4000;
constexpr int kHomeShownMs = 3000;
constexpr int kRevealMs = 1000;
constexpr int kCarFadeMs = 700;

// Each home has its own jump of the peg: the second jump for the first home.
int JumpTo(int home)
{
    return home == ModeRetire::FirstHome ? 1 : 0;
}

} // namespace

char const ModeRetire::className[] = "ModeRetire";

Norv::Lunar<ModeRetire>::RegType ModeRetire::methods[] = {
    {"OKKeyPressed", &ModeRetire::l_OKKeyPressed},
    {nullptr, nullptr},
};

ModeRetire::ModeRetire()
{
    timer.start(0);
    bound.start(0);
}

ModeRetire::~ModeRetire() { screen.Release(); }

void ModeRetire::init(Player* retiring, Hud* gameHud, QuorvelCard** tiles)
{
    player = retiring;
    hud = gameHud;
    remainingTiles = tiles;
    if (hud) {
        hud->setLeftPlayer(nullptr);
        hud->setRightPlayer(nullptr);
    }
    state = Start;
    timer.start(0);
    revealCounter = home = children = worth = -1;
    tileGiven = carFaded = pegLanded = false;
    resetPlayer();
}

int ModeRetire::calcNetWorth(Player* who, bool withTiles)
{
    return who ? TurnRules::RetirementWorth(*who, withTiles) : 0;
}

int ModeRetire::calcQuorvelCardWorth(Player* who)
{
    return calcNetWorth(who, true) - calcNetWorth(who, false);
}

std::string ModeRetire::tileCountText(Player const* who)
{
    return "x " + std::to_string(who ? who->getNumQuorvelCards() : 0);
}

void ModeRetire::takeLargestQuorvelToken(Player* who, QuorvelCard** list)
{
    if (!who)
        return;
    TurnRules::TakeLargestTile(*who, list, GameScreens::Get().presenter());
}

void ModeRetire::resetPlayer()
{
    Car* car = player ? player->getCar() : nullptr;
    if (!car)
        return;
    car->Fade(false, 0);
    GameScreens::Get().presenter().panToCar(car);
}

void ModeRetire::chooseHome()
{
    state = ChoosingHome;
    bool const tilesLeft = remainingTiles && *remainingTiles;
    ModeBranch* question = new ModeBranch;
    question->init(Branch::RetirementHome, player,
                   tilesLeft ? "S_GAIN_QUORVEL_CARD_I3D" : "S_GAIN_NO_QUORVEL_CARD_UNSAFE_I3D",
                   "S_GAIN_NO_QUORVEL_CARD_I3D");
    qrvl::PushMode(question);
}

void ModeRetire::centreOnPeg()
{
    if (player && player->getCar())
        GameScreens::Get().presenter().panToDriverPeg(player->getCar());
    timer.start(kCentreMs);
    bound.start(kCameraBoundMs);
    state = CentringOnPeg;
}

void ModeRetire::animToHome()
{
    // The driver leaves its seat only as its jump starts: standing apart
    // before, it would hang in the air beside the car while the home is
    // chosen and the camera comes.
    if (Car* car = player ? player->getCar() : nullptr) {
        BoardPresenter& shown = GameScreens::Get().presenter();
        shown.placeDriverPeg(car);
        shown.playDriverPegJump(car, JumpTo(home));
    }
    state = PegJumping;
    timer.start(kJumpMs);
    bound.start(kLandingBoundMs);
}

void ModeRetire::handleQuorvelToken()
{
    tileGiven = false;
    if (home == FirstHome && remainingTiles && *remainingTiles) {
        takeLargestQuorvelToken(player, remainingTiles);
        tileGiven = true;
    }
}

void ModeRetire::showHome()
{
    timer.start(kHomeShownMs);
    state = PauseBeforeStatement;
}

void ModeRetire::showStats()
{
    // Made only now: a screen sliding in unseen would hold back the home question's taps.
    if (!screen)
        screen = qrvl::MakeChoiceScreen(this, kRetireScript);
    int const character = player->getCharacter();
    qrvl::SetSpriteImage(screen.Get(), "PlayerImage", PlayerEnums::PictureAt(PlayerEnums::g_PlayerTabs, character));
    qrvl::SetSpriteImage(screen.Get(), "SliderImage", PlayerEnums::PictureAt(PlayerEnums::g_PlayerPegs, character));
    qrvl::SetSpriteImage(screen.Get(), "PlayerImageBkg",
                         PlayerEnums::PictureAt(ColourEnums::g_ColourTabs, player->getColor()));
    qrvl::SetLineText(screen.Get(), "PlayerName", player->getName(), true);
    if (QuorvelEngine* engine = qrvl::GetGameEngine())
        engine->positiveSoftkeyShow(false);
    state = Statement;
    timer.start(kRevealMs);
    revealCounter = 0;
    worth = calcNetWorth(player, false);
    children = player->getNumChildren();
    fillStatement();
}

void ModeRetire::fillStatement()
{
    Guif::Screen* shown = screen.Get();
    auto line = [&](char const* name, int from, std::string const& text) {
        qrvl::SetLineText(shown, name, revealCounter >= from ? text : std::string(), true);
    };
    qrvl::SetLineText(shown, "RetireHeader", FGStringManager::getString(home == FirstHome ? "S_MILLION" : "S_COUNT"),
                      true);
    HouseCard const* house = player->getHouse();
    line("BankLabel", BankLine, GameUtil::getMoneyString(player->getCash()));
    line("KidLabel", KidLine, GameUtil::getMoneyString(children * TurnRules::kWorthPerChild));
    line("HouseLabel", HouseLine, GameUtil::getMoneyString(house ? house->price : 0));
    line("LoanLabel", LoanLine, GameUtil::getMoneyString(-player->getLoans() * TurnRules::kWorthPerLoan));
    line("TotalNetValue", TotalLine, GameUtil::getMoneyString(worth));
    line("QuorvelLabel", TileLine, tileCountText(player));
}

void ModeRetire::tick()
{
    switch (state) {
    case Start:
        chooseHome();
        break;
    case CentringOnPeg:
        if ((timer.isOver() && GameScreens::Get().presenter().destinationReached()) || bound.isOver()) {
            handleQuorvelToken();
            animToHome();
        }
        break;
    case PegJumping:
        // The landing is noted whenever it comes; the car, and the peg with
        // it, fade away once it has come and the jump has had its time.
        pegLanded = pegLanded || GameScreens::Get().presenter().isDriverPegJumpOver(player->getCar());
        if ((pegLanded && timer.isOver()) || bound.isOver()) {
            carFaded = true;
            if (player->getCar())
                player->getCar()->Fade(true, kCarFadeMs);
            showHome();
        }
        break;
    case PauseBeforeStatement:
        if (timer.isOver())
            showStats();
        break;
    case Statement:
        screen->Update(qrvl::LastFrameMs() * 0.001);
        if (timer.isOver() && revealCounter < TileLine) {
            ++revealCounter;
            timer.start(kRevealMs);
            fillStatement();
        }
        break;
    default:
        break;
    }
    QuorvelEngine* engine = qrvl::GetGameEngine();
    if (player && player->getCar() && engine)
        player->getCar()->Tick(engine->getTickTime());
    if (hud)
        hud->tick();
}

void ModeRetire::drawSelf(Norv::Surface* surface)
{
    if (state == Statement && screen)
        screen->Render(surface, 0, 0);
}

void ModeRetire::activate()
{
    QuorvelMode::activate();
    qrvl::HideSoftkeys();
    QuorvelEngine* engine = qrvl::GetGameEngine();
    // Left from the pause menu, over the statement or the choice of home.
    bool const pauseLeft = pauseMenu.LeavingTheGame();
    if (pauseLeft || (state == ChoosingHome && engine && engine->lastChoice == kAnswerQuit)) {
        qrvl::PopMode();
        return;
    }
    if (state == ChoosingHome && engine) {
        home = engine->lastChoice == FirstHome ? FirstHome : SecondHome;
        centreOnPeg();
    }
}

void ModeRetire::deactivate()
{
    QuorvelMode::deactivate();
    qrvl::HideSoftkeys();
}

void ModeRetire::buttonSelected(CGuiFrameTouchButton*)
{
    if (state == Statement) {
        // The home is the player's before the game below hears the answer.
        player->retire(home);
        qrvl::PopMode();
    } else if (state == PauseBeforeStatement) {
        showStats();
    }
}

void ModeRetire::onTouchDown(int x, int y, int id)
{
    if (state == Statement)
        screen->OnTouchDown(x, y, id);
}

void ModeRetire::onTouchUp(int x, int y, int id)
{
    // Before the statement, a tap anywhere is the button that brings it.
    if (state == Statement)
        screen->OnTouchUp(x, y, id);
    else if (state == PauseBeforeStatement)
        showStats();
}

void ModeRetire::keyPressed(int key)
{
    if (key == Norv::KEY_ESCAPE)
        pauseMenu.Open();
    else if (state == Statement)
        screen->OnKeyDown(static_cast<Norv::KeyCode>(key));
    else if (state == PauseBeforeStatement)
        showStats();
}

int ModeRetire::l_OKKeyPressed(lua_State*)
{
    CGuiFrameTouchButton button(OK);
    buttonSelected(&button);
    return 0;
}
