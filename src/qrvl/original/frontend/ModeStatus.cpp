// The status screen.
#include "qrvl/original/frontend/ModeStatus.h"

#include "qrvl/menu/screens/FrameTime.h"
#include "qrvl/menu/hud/GuifHudManager.h"
#include "qrvl/original/game/Hud.h"
#include "qrvl/menu/screens/HudPageScript.h"
#include "qrvl/menu/screens/MenuSupport.h"
#include "qrvl/menu/screens/ScreenControls.h"
#include "qrvl/original/rules/CareerCard.h"
#include "qrvl/original/framework/FGStringManager.h"
#include "qrvl/original/rules/HouseCard.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/PlayerEnums.h"
#include "qrvl/original/rules/ShareTheWealthCard.h"
#include "qrvl/original/frontend/ModeShowShareTheWealth.h"
#include "qrvl/original/frontend/ModeSpin2Win.h"
#include "qrvl/original/frontend/ModeYesNo.h"
#include "qrvl/original/framework/CGuiFrameTouchButton.h"
#include "qrvl/original/phone/text/CLocalise.h"
#include "qrvl/original/phone/world/CSpinnerMotion.h"
#include "qrvl/original/phone/world/CWorld.h"
#include "qrvl/original/framework/GameUtil.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Shows one player's money, investment number, cards, home and career on two scripted screens, and
// leads on to buying a number. init only stores what to show; activate picks the tab, fills the
// tab screen and, when the mode was opened for investing or for the cards, goes straight there and
// sets closing. That flag makes the next activate, or Back, leave the mode instead of returning to
// the tabs. subScreen decides which of the two screens gets updates, drawing and input. init must
// come before activate, since the player pointer is used without a check.
constexpr char const* kStatusScript = "menu/status.lua";
constexpr char const* kStatusCardsScript = "menu/showSTW.lua";
// Indexed by the Tab enum, as is kTabIcons, so both lists must keep the enum's order. Raising
// kTabs without adding names here would leave null entries that SetCurrentPage passes on.
constexpr char const* kTabControls[ModeStatus::kTabs] = {"PlayerTab", "LTITab", "STWTab", "HouseTab", "CareerTab"};
constexpr char const* kTabIcons[ModeStatus::kTabs] = {"PlayerTabIcon", "LTITabIcon", "STWTabIcon", "HouseTabIcon",
                                                     "CareerTabIcon"};

// A number bought while the wheel still turns would pay out on this spin.
bool WheelMoving()
{
    // A world without a wheel counts as one at rest, so buying is not held up by it.
    CSpinnerMotion const* wheel = CWorld::GetWorld().spinnerMotion.get();
    return wheel && wheel->state == CSpinnerMotion::kSpinning;
}

// A null picture hides the control and leaves its old image in place, so a player without a home
// or career shows no icon.
void ShowPicture(Guif::Screen* screen, char const* name, char const* picture)
{
    qrvl::ShowControl(screen, name, picture != nullptr);
    if (picture)
        qrvl::SetSpriteImage(screen, name, picture);
}

std::string Number(int value)
{
    // Sixteen bytes hold the longest 32-bit value, -2147483648, which takes 11 characters and the
    // terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

} // namespace

char const ModeStatus::className[] = "ModeStatus";

// The names the two screen scripts call on this mode. The null pair ends the list and must stay
// last.
Norv::Lunar<ModeStatus>::RegType ModeStatus::methods[] = {
    {"BackKeyPressed", &ModeStatus::l_BackKeyPressed},
    {"InvestButtonPressed", &ModeStatus::l_InvestButtonPressed},
    {"STWButtonPressed", &ModeStatus::l_STWButtonPressed},
    {"UpArrowPressed", &ModeStatus::l_UpArrowPressed},
    {"DownArrowPressed", &ModeStatus::l_DownArrowPressed},
    {"LeftArrowPressed", &ModeStatus::l_LeftArrowPressed},
    {"RightArrowPressed", &ModeStatus::l_RightArrowPressed},
    {"TabPressed", &ModeStatus::l_TabPressed},
    {nullptr, nullptr},
};

// Both screens are built at once and both scripts get this mode as their callback object, so
// opening the cards later only changes which screen is current.
ModeStatus::ModeStatus()
    : screen(new qrvl::TranslatableScreen(0, nullptr)), cardsScreen(new qrvl::TranslatableScreen(0, nullptr))
{
    qrvl::RunHudPageScript(screen->GetLua(), kStatusScript, this);
    qrvl::RunHudPageScript(cardsScreen->GetLua(), kStatusCardsScript, this);
    // The cards are only looked at here: Back leaves them.
    qrvl::ShowControl(cardsScreen.Get(), "ConfirmKey", false);
}

ModeStatus::~ModeStatus()
{
    screen.Release();
    cardsScreen.Release();
}

// Updating, drawing, touches and keys all ask here, so setting subScreen is enough to redirect
// them together.
qrvl::TranslatableScreen* ModeStatus::GetCurrentScreen() const
{
    return subScreen == CardsOpen ? cardsScreen.Get() : screen.Get();
}

void ModeStatus::init(Hud* gameHud, Player* shown, bool isCurrent, int* numberOwners, int investRefusal,
                      StatusMode opening)
{
    hud = gameHud;
    player = shown;
    current = isCurrent;
    owners = numberOwners;
    refusal = investRefusal;
    mode = opening;
    // Cleared so that the first activate opens the screen. Left true, it would pop the mode at
    // once. The page is not reset here; activate checks it against the new player.
    closing = false;
}

char const* ModeStatus::Said(char const* own, char const* others) const
{
    // The condition groups as (human and current) ? own : others. A human whose turn it is not
    // gets the same wording as a computer player.
    return !player->isComputer() && current ? own : others;
}

// Decides which tabs can be opened for the shown player. The range test covers numbers sent by the
// script as well, so -1 or 5 is refused; only the cards tab has further conditions.
bool ModeStatus::IsValidPage(int tab) const
{
    if (tab != CardsTab)
        return tab >= 0 && tab < kTabs;
    if (player->isComputer())
        return false;
    QuorvelEngine* engine = qrvl::GetGameEngine();
    // When one device is passed around, only the player whose turn it is may have their cards
    // shown. In other game modes any human player's cards tab is valid.
    bool const passAndPlay = engine && engine->getGameMode() == QuorvelEngine::GameModePassAndPlay;
    return !passAndPlay || current;
}

// Shows one tab with its icon and hides the others. It neither checks the number nor fills the
// tab: callers test it with IsValidPage first and call RedrawStatusScreen afterwards.
void ModeStatus::SetCurrentPage(int tab)
{
    for (int t = 0; t < kTabs; ++t) {
        qrvl::ShowControl(screen.Get(), kTabControls[t], t == tab);
        qrvl::ShowControl(screen.Get(), kTabIcons[t], t == tab);
    }
    page = tab;
}

void ModeStatus::Step(int direction)
{
    int tab = page;
    do {
        // Adding kTabs keeps the remainder from going negative: up from tab 0 gives (0 - 1 + 5) %
        // 5 = 4. For a computer player, down from tab 1 tries 2, which is invalid, and lands on 3.
        // Coming back to the starting tab ends the loop even if nothing else is valid.
        tab = (tab + direction + kTabs) % kTabs;
    } while (!IsValidPage(tab) && tab != page);
    SetCurrentPage(tab);
    RedrawStatusScreen();
}

// Fills what stays the same while the tabs are stepped through. It runs on activate, so a number
// bought in a mode opened from here shows up on return; the rest of each tab is filled by
// RedrawStatusScreen.
void ModeStatus::PopulateScreens()
{
    Guif::Screen* shown = screen.Get();
    qrvl::SetSpriteImage(shown, "PlayerImage", PlayerEnums::PictureAt(PlayerEnums::g_PlayerTabs, player->getCharacter()));
    qrvl::SetSpriteImage(shown, "SliderImage", PlayerEnums::PictureAt(PlayerEnums::g_PlayerPegs, player->getCharacter()));
    qrvl::SetSpriteImage(shown, "PlayerImageBkg", PlayerEnums::PictureAt(ColourEnums::g_ColourTabs, player->getColor()));
    qrvl::SetLineText(shown, "PlayerName", player->getName(), true);
    int const number = player->getInvestment();
    // The number is stored from zero and negative means none, so a stored 0 is shown as 1 and a
    // stored 9 as 10.
    qrvl::SetLineText(shown, "LTIWagerLabel", number >= 0 ? Number(number + 1) : std::string(), true);
    HouseCard const* house = player->getHouse();
    qrvl::ShowControl(shown, "HouseLabel", house != nullptr);
    ShowPicture(shown, "HouseIcon", house ? house->journalPicture : nullptr);
    if (house)
        qrvl::SetLineText(shown, "HouseLabel", FGStringManager::getString(house->textId), true);
    CareerCard const* career = player->getCareer();
    qrvl::ShowControl(shown, "CareerJobLabel", career != nullptr);
    ShowPicture(shown, "CareerJobIcon", career ? career->journalPicture : nullptr);
    if (career)
        qrvl::SetLineText(shown, "CareerJobLabel", FGStringManager::getString(career->textId), true);
}

// Fills only the tab in page, so it has to run after each change of page. The other tabs keep old
// values until they are opened.
void ModeStatus::RedrawStatusScreen()
{
    Guif::Screen* shown = screen.Get();
    char const* const name = player->getName();
    switch (page) {
    case PlayerTab:
        qrvl::SetLineText(shown, "PlayerQuorvelLabel", "x" + Number(player->getNumQuorvelCards()), true);
        qrvl::SetLineText(shown, "PlayerCashLabel", GameUtil::getMoneyString(player->getCash()), true);
        // The player holds a count of loans, not a sum, so it is multiplied by the size of one
        // loan.
        qrvl::SetLineText(shown, "PlayerLoansLabel", GameUtil::getMoneyString(player->getLoans() * Player::kLoanAmount),
                          true);
        break;
    case InvestmentTab: {
        int const number = player->getInvestment();
        bool const invested = number >= 0;
        char const* const args[] = {name};
        // The label of the wager tab, which shows the number.
        char const* const id = invested ? Said("S_PL_INVEST", "S_AI_INVEST") : Said("S_PL_NO_INVEST", "S_AI_NO_INVEST");
        qrvl::SetLineText(shown, "LTILabel", CLocalise::Fill(FGStringManager::getString(id), args, 1), true);
        qrvl::ShowControl(shown, "LTIWager", invested);
        // The button depends on the player and the turn but not on refusal. Pressing it while
        // buying is refused leads to a message with the reason.
        qrvl::ShowControl(shown, "LTIButton", !invested && !player->isComputer() && current);
        break;
    }
    case CardsTab: {
        bool const holdsCards = player->getShareTheWealthCards() != nullptr;
        qrvl::SetLineText(shown, "STWLabel",
                          FGStringManager::getString(holdsCards ? "S_STW_PRESS_OK" : "S_I3D_NO_SHARE_CARDS"), true);
        qrvl::ShowControl(shown, "STWButton", holdsCards);
        break;
    }
    case HouseTab: {
        HouseCard const* house = player->getHouse();
        qrvl::ShowControl(shown, "HouseData", house != nullptr);
        qrvl::ShowControl(shown, "HouseNoHouseLabel", house == nullptr);
        if (!house) {
            char const* const args[] = {name};
            qrvl::SetLineText(
                shown, "HouseNoHouseLabel",
                CLocalise::Fill(FGStringManager::getString(Said("S_PL_NO_HOUSE", "S_AI_NO_HOUSE")), args, 1), true);
            // Leaves before the price lines, which read through the house pointer.
            break;
        }
        qrvl::SetLineText(shown, "HousePaidLabel", GameUtil::getMoneyString(house->price), true);
        // A sale value of zero or less counts as no sale price, and the words in front of the
        // amount are hidden with it.
        bool const sells = house->saleValue > 0;
        qrvl::ShowControl(shown, "HouseSellForPrelabel", sells);
        qrvl::SetLineText(shown, "HouseSellForLabel", sells ? GameUtil::getMoneyString(house->saleValue) : "", true);
        break;
    }
    case CareerTab: {
        CareerCard const* career = player->getCareer();
        qrvl::ShowControl(shown, "CareerData", career != nullptr);
        qrvl::ShowControl(shown, "CareerNoJobLabel", career == nullptr);
        if (!career) {
            char const* const args[] = {name};
            qrvl::SetLineText(
                shown, "CareerNoJobLabel",
                CLocalise::Fill(FGStringManager::getString(Said("S_PL_NO_CAREER", "S_AI_NO_CAREER")), args, 1), true);
            break;
        }
        qrvl::SetLineText(shown, "CareerSalaryLabel", GameUtil::getMoneyString(player->getSalary()), true);
        qrvl::SetLineText(shown, "CareerMaxLabel",
                          career->maxSalary < 1 ? FGStringManager::getString("S_NONE")
                                                : GameUtil::getMoneyString(career->maxSalary),
                          true);
        qrvl::SetLineText(shown, "CareerTaxLabel", GameUtil::getMoneyString(career->tax), true);
        break;
    }
    default:
        break;
    }
}

void ModeStatus::Message(char const* textId)
{
    ModeYesNo* message = new ModeYesNo;
    // The text goes in as the title, with the two other texts empty. The flags leave the HUD
    // inactive and offer only OK.
    message->init({{textId, {}}}, {}, {}, hud, false, true);
    qrvl::PushMode(message);
}

// Gives the first reason that applies, or opens the purchase. The refusal is the one passed to
// init and is not worked out again, while the player's number and the wheel are looked at on each
// press.
void ModeStatus::EnterInvestScreen()
{
    if (refusal == RefusedNotYourTurn) {
        Message("S_NO_INVEST_NOT_YOUR_TURN");
    } else if (refusal == RefusedTurnOrder) {
        Message("S_NO_INVEST_TURN_ORDER");
    } else if (refusal == InvestAllowed) {
        if (player->getInvestment() >= 0) {
            Message("S_ALREADY_INVESTED");
        } else if (WheelMoving()) {
            Message("S_INVEST_SPINNER_MOVING");
        } else {
            ModeSpin2Win* buy = new ModeSpin2Win;
            buy->init(player, hud, owners);
            qrvl::PushMode(buy);
        }
    }
}

// Reached from the cards button, and from activate when the mode was opened for the cards. The
// carousel is filled before subScreen makes its screen current.
void ModeStatus::EnterShareTheWealthScreen()
{
    qrvl::GuifHudManager::GetHudManager().SwitchSubPage("ig_statusSTW");
    FillStatusSTWCarousel();
    subScreen = CardsOpen;
}

void ModeStatus::FillStatusSTWCarousel()
{
    // Built once for the life of this mode. Opening the cards again reuses the carousel as it was
    // left.
    if (carousel)
        return;
    std::vector<ShareTheWealthCard*> cards;
    // The cards form a linked list. The cast is unchecked and relies on this list holding nothing
    // but Share the Wealth cards.
    for (Card* card = player->getShareTheWealthCards(); card; card = card->next)
        cards.push_back(static_cast<ShareTheWealthCard*>(card));
    // The screen has 12 frames: with 3 cards the count is 3, with 15 it is 12 and the first 12 in
    // list order are shown.
    int const count = std::min(static_cast<int>(cards.size()), kCardFrames);
    carousel = std::make_unique<qrvl::CGuifFrameTouchCarousel>();
    carousel->Init(*cardsScreen, "STW", kCardFrames, count, ModeShowShareTheWealth::kCardsWrap);
    for (int i = 0; i < count; ++i)
        ModeShowShareTheWealth::PopulateCardFrame(cards[static_cast<size_t>(i)], i, cardsScreen.Get());
    carousel->SnapToFocus(0);
}

// Runs on opening and again when a mode pushed from here is gone, so it both sets up the tabs and
// finishes a visit that went straight to one task.
void ModeStatus::activate()
{
    QuorvelMode::activate();
    // The purchase or message this mode was opened for is over, so it leaves without showing the
    // tabs.
    if (closing) {
        EndSpinnerOverride();
        qrvl::PopMode();
        qrvl::GuifHudManager::GetHudManager().SetHudMode(kHudOn);
        return;
    }
    qrvl::GuifHudManager::GetHudManager().SwitchSubPage("ig_status");
    subScreen = TabsOpen;
    PopulateScreens();
    qrvl::HideSoftkeys();
    // The page survives from the last visit and may be the cards tab, which the player now shown
    // may not allow.
    if (!IsValidPage(page))
        page = PlayerTab;
    // Only a player's own cards are shown, and only when there are some;
    // otherwise their tab says why there are none.
    bool const cardsShown = IsValidPage(CardsTab);
    if (mode == OnCards && cardsShown)
        page = CardsTab;
    SetCurrentPage(page);
    RedrawStatusScreen();
    if (mode == OnInvestment) {
        EnterInvestScreen();
        // Set after the purchase or message is pushed, so the activate that follows its end closes
        // this mode.
        closing = true;
    } else if (mode == OnCards && cardsShown && player->getShareTheWealthCards()) {
        EnterShareTheWealthScreen();
        // Here no mode is pushed; the flag makes Back on the cards leave altogether.
        closing = true;
    }
}

void ModeStatus::EndSpinnerOverride()
{
    if (hud)
        hud->spinnerOverrideOff();
}

void ModeStatus::deactivate()
{
    QuorvelMode::deactivate();
    qrvl::HideSoftkeys();
}

void ModeStatus::buttonSelected(CGuiFrameTouchButton* button)
{
    switch (button->id) {
    case Invest:
        EnterInvestScreen();
        break;
    case Cards:
        EnterShareTheWealthScreen();
        break;
    case Back:
        qrvl::PlayMenuSound("frontend_back");
        // Cards opened from their tab go back to the tabs. Cards opened directly have closing set
        // and fall through to leaving the mode.
        if (subScreen == CardsOpen && !closing) {
            qrvl::GuifHudManager::GetHudManager().SwitchSubPage("ig_status");
            subScreen = TabsOpen;
            break;
        }
        EndSpinnerOverride();
        qrvl::PopMode();
        if (closing)
            qrvl::GuifHudManager::GetHudManager().SetHudMode(kHudOn);
        break;
    default:
        break;
    }
}

void ModeStatus::tick()
{
    // The frame time comes in milliseconds and the screens take seconds: 20 ms becomes 0.02.
    Norv::NorvFloat const seconds = qrvl::LastFrameMs() * 0.001;
    GetCurrentScreen()->Update(seconds);
    // Once built, the carousel is updated even while the tabs are showing.
    if (carousel)
        carousel->Update(seconds);
}

void ModeStatus::drawSelf(Norv::Surface* surface) { GetCurrentScreen()->Render(surface, 0, 0); }
void ModeStatus::onTouchUp(int x, int y, int id) { GetCurrentScreen()->OnTouchUp(x, y, id); }
void ModeStatus::onTouchDown(int x, int y, int id) { GetCurrentScreen()->OnTouchDown(x, y, id); }
void ModeStatus::onTouchMove(int x, int y, int id) { GetCurrentScreen()->OnTouchMove(x, y, id); }

void ModeStatus::keyPressed(int key)
{
    if (GetCurrentScreen()->CanReceiveEvents())
        GetCurrentScreen()->OnKeyDown(static_cast<Norv::KeyCode>(key));
}

// Wraps the id in a temporary button, so script callbacks and touch buttons share the handling in
// buttonSelected, which reads nothing but the id.
void ModeStatus::Press(int id)
{
    CGuiFrameTouchButton button(id);
    buttonSelected(&button);
}

int ModeStatus::l_BackKeyPressed(lua_State*)
{
    Press(Back);
    return 0;
}

int ModeStatus::l_InvestButtonPressed(lua_State*)
{
    Press(Invest);
    return 0;
}

int ModeStatus::l_STWButtonPressed(lua_State*)
{
    Press(Cards);
    return 0;
}

int ModeStatus::l_UpArrowPressed(lua_State*)
{
    // Up means one tab back, and from the first tab it wraps to the last.
    Step(-1);
    return 0;
}

int ModeStatus::l_DownArrowPressed(lua_State*)
{
    Step(1);
    return 0;
}

int ModeStatus::l_TabPressed(lua_State* L)
{
    // Lua raises an error here if the argument is not a number. A fraction is cut off, so 2.9
    // opens tab 2.
    int const tab = static_cast<int>(luaL_checknumber(L, 1));
    // A tab that cannot open (another player's cards) stays as it is.
    if (IsValidPage(tab)) {
        SetCurrentPage(tab);
        RedrawStatusScreen();
    }
    return 0;
}

int ModeStatus::l_LeftArrowPressed(lua_State*)
{
    // There is no carousel until the cards have been opened once; before that the arrow does
    // nothing.
    if (carousel)
        carousel->ScrollToPrev();
    return 0;
}

int ModeStatus::l_RightArrowPressed(lua_State*)
{
    if (carousel)
        carousel->ScrollToNext();
    return 0;
}
