// The house carousel.
#include "qrvl/original/frontend/ModeChooseHouse.h"

#include "norv/base/core/LogLine.h"
#include "qrvl/menu/hud/GuifHudManager.h"
#include "qrvl/menu/screens/FrameTime.h"
#include "qrvl/menu/screens/MenuSupport.h"
#include "qrvl/menu/screens/ScreenControls.h"
#include "qrvl/original/framework/CGuiFrameTouchButton.h"
#include "qrvl/original/framework/FGStringManager.h"
#include "qrvl/original/frontend/ChoiceScreenScript.h"
#include "qrvl/original/frontend/LabelledText.h"
#include "qrvl/original/game/GameScreens.h"
#include "qrvl/original/game/Hud.h"
#include "qrvl/original/rules/CardPile.h"
#include "qrvl/original/rules/HouseCard.h"
#include "qrvl/original/rules/MoneyDoor.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/TurnRules.h"

#include "norv/base/KeyCode.h"

#include <string>

namespace {

// Lets a player scroll through a pile of houses and buy the one in focus, or only displays a
// house. init copies the pile's card pointers into items, and ShowHouse puts a single card there;
// both then build the page through setupGuif and SetupUIPage. Arrow calls from the script move the
// carousel, and the buy call ends in buttonSelected, which uses the carousel's focus as an index
// into items. showOnly switches touches, keys and buttonSelected from buying to closing. The
// carousel can be null, as it is for an empty pile, so code that uses it tests it first.
std::string HouseFrameControl(int n, char const* part)
{
    return "House" + std::to_string(n) + part;
}

// Named by the pile on offer: a player on the better-house space has already
// sold the old house, and a computer has already bought the new one.
char const* BuyHeader(CardPile const* pile)
{
    // The first card alone decides the header. A null or empty pile falls back to S_BUY_STRTR.
    Card const* first = pile ? pile->getCards() : nullptr;
    return first && first->id >= HouseCard::kFirstBetterId ? "S_BTRHM" : "S_BUY_STRTR";
}

} // namespace

char const ModeChooseHouse::className[] = "ModeChooseHouse";

Norv::Lunar<ModeChooseHouse>::RegType ModeChooseHouse::methods[] = {
    {"BuyKeyPressed", &ModeChooseHouse::l_BuyKeyPressed},
    {"LeftArrowPressed", &ModeChooseHouse::l_LeftArrowPressed},
    {"RightArrowPressed", &ModeChooseHouse::l_RightArrowPressed},
    {nullptr, nullptr},
};

ModeChooseHouse::~ModeChooseHouse()
{
    CloseScreen();
}

void ModeChooseHouse::init(CardPile* housePile, Player* buyer, int timeoutMs)
{
    choice = 0;
    setTitle(FGStringManager::getString(BuyHeader(housePile)));
    ModeChoose::init(timeoutMs);
    drawBackground(false);
    showOnly = false;
    player = buyer;
    pile = housePile;
    items.clear();
    // The pile must not be null and must hold only HouseCard objects, since the cast is unchecked.
    // items keeps the pile's order and stays in step with the carousel: focus 0 is the first card,
    // focus 2 the third.
    for (Card* card = pile->getCards(); card; card = card->next)
        items.push_back(static_cast<HouseCard*>(card));
    itemCount = static_cast<int>(items.size());
    setupGuif();
    if (itemCount > 0)
        SetupUIPage(buyer);
    else
        ShowNoHouseLeft();
}

// Turns the buying page into a notice. With showOnly set the next press closes the mode, and
// without a carousel tick and the arrow methods have nothing to move.
void ModeChooseHouse::ShowNoHouseLeft()
{
    Norv::LogLine("Houses", "the pile is empty, nothing to buy");
    showOnly = true;
    carousel.reset();
    Guif::Screen* shown = screen.Get();
    qrvl::SetLineText(shown, "BuyHouseHeader", "S_NO_HOUSE_LEFT", false);
    qrvl::ShowControl(shown, "BuyButton", false);
    qrvl::SetLineText(shown, "BuyHouseMoney", "", true);
    // Frames are numbered from 1, so this hides "House1" to "House12", whatever an earlier page
    // had shown.
    for (int n = 1; n <= kLayoutFrames; ++n)
        qrvl::ShowControl(shown, ("House" + std::to_string(n)).c_str(), false);
    qrvl::ShowControl(shown, "LeftArrow", false);
    qrvl::ShowControl(shown, "RightArrow", false);
    qrvl::ShowControl(shown, "NoHouseLeft", true);
}

void ModeChooseHouse::ShowHouse(Card* card)
{
    items.assign(1, static_cast<HouseCard*>(card));
    itemCount = 1;
    showOnly = true;
    // A title that is already set is kept; S_HOU is only the fallback.
    if (!HasTitleBar())
        setTitle(FGStringManager::getString("S_HOU"));
    setupGuif();
    // The null buyer marks a display: no cash line, no buy button and no loan marks.
    SetupUIPage(nullptr);
}

void ModeChooseHouse::setupGuif()
{
    if (!screen)
        screen = qrvl::MakeChoiceScreen(this, "menu/buyHouse.lua");
    screen->FadeIn();
    qrvl::GuifHudManager::GetHudManager().HideHud();
}

// A null buyer means the houses are only shown. The screen must already exist, because the new
// carousel is initialised on it.
void ModeChooseHouse::SetupUIPage(Player* buyer)
{
    Guif::Screen* shown = screen.Get();
    carousel = std::make_unique<qrvl::CGuifFrameTouchCarousel>();
    carousel->Init(*shown, "House", kLayoutFrames, itemCount, true);
    qrvl::ShowControl(shown, "NoHouseLeft", false);
    qrvl::SetLineText(shown, "BuyHouseHeader", buyer ? BuyHeader(pile) : "S_HOU", false);
    for (int i = 0; i < itemCount; ++i) {
        // A loan is marked only when the price exceeds the cash: with 100 in cash, a price of 100
        // needs none and 101 does. A null item leaves its frame unfilled.
        if (items[i])
            PopulateCardFrame(*items[i], i, buyer && items[i]->price > buyer->getCash());
    }
    // A computer buyer gets the buying header and loan marks, but neither the button nor the cash
    // line.
    bool const person = buyer && !buyer->isComputer();
    qrvl::ShowControl(shown, "BuyButton", person);
    qrvl::SetLineText(shown, "BuyHouseMoney",
                      person ? qrvl::LabelledText("S_YOUR_CASH", Hud::moneyText(buyer->getCash())) : "", true);
    carousel->SnapToFocus(0);
}

void ModeChooseHouse::PopulateCardFrame(HouseCard const& card, int index, bool loanNeeded)
{
    Guif::Screen* shown = screen.Get();
    // Items count from 0 and controls from 1, so index 0 fills "House1Price" and its neighbours.
    int const n = index + 1;
    qrvl::SetLineText(shown, HouseFrameControl(n, "FrameHeader").c_str(), card.textId, false);
    std::string const priceName = HouseFrameControl(n, "Price");
    std::string const saleName = HouseFrameControl(n, "SellPrice");
    Guif::Control* price = shown->FindControl(priceName.c_str());
    Guif::Control* sale = shown->FindControl(saleName.c_str());
    // Both controls must be found; if either is missing, neither amount is written.
    if (price && sale) {
        // A saleValue of -1 means there is no sale price to show. The remaining line moves to the
        // midpoint: with the lines at 100 and 140 it goes to 120.
        if (card.saleValue == -1) {
            // One price only: centred where the two lines would stand.
            price->SetY((price->GetY() + sale->GetY()) / 2);
            qrvl::ShowControl(shown, saleName.c_str(), false);
        } else {
            qrvl::SetLineText(shown, saleName.c_str(), qrvl::LabelledText("S_SL4", Hud::moneyText(card.saleValue)),
                              true);
        }
        qrvl::SetLineText(shown, priceName.c_str(), Hud::moneyText(card.price), true);
    }
    qrvl::ShowControl(shown, HouseFrameControl(n, "LoanNeeded").c_str(), loanNeeded);
    qrvl::SetSpriteImage(shown, HouseFrameControl(n, "CardImage").c_str(), card.journalPicture);
}

void ModeChooseHouse::tick()
{
    UpdateScreen();
    // The carousel counts in seconds, so a frame of 20 ms is passed as 0.02.
    if (carousel)
        carousel->Update(Norv::NorvFloat(qrvl::LastFrameMs() / 1000.0f));
    ModeChoose::tick();
}

void ModeChooseHouse::onTouchUp(int x, int y, int id)
{
    // Touches during a HUD transition are dropped, so the same gesture cannot also close or buy
    // while the screen is sliding.
    if (qrvl::GuifHudManager::GetHudManager().IsTransitioning())
        return;
    if (showOnly)
        Press(kBuy);
    else
        ModeChoose::onTouchUp(x, y, id);
}

void ModeChooseHouse::keyPressed(int key)
{
    // While only showing, any key closes the page except Escape, which keeps its handling in the
    // base class.
    if (showOnly && key != Norv::KEY_ESCAPE)
        Press(kBuy);
    else
        ModeChoose::keyPressed(key);
}

void ModeChooseHouse::buttonSelected(CGuiFrameTouchButton*)
{
    // This test comes first because a notice has no carousel and a shown house must not be bought.
    if (showOnly) {
        qrvl::PopMode();
        return;
    }
    // The focus is not settled while the carousel moves, so the press is ignored and the mode
    // stays open.
    if (!carousel || carousel->IsMoving())
        return;
    choice = carousel->GetCurrentFocus();
    // The button's own id plays no part; the focus picks the house. A focus outside the items buys
    // nothing, yet the mode still closes.
    if (choice >= 0 && choice < itemCount) {
        TurnRules::BuyHouse(*player, static_cast<HouseCard*>(pile->drawThisCard(items[choice])), GameScreens::money());
    }
    qrvl::PopMode();
}

int ModeChooseHouse::l_BuyKeyPressed(lua_State*)
{
    Press(kBuy);
    return 0;
}

int ModeChooseHouse::l_LeftArrowPressed(lua_State*)
{
    // Without a carousel, as on the empty-pile notice, the arrow call does nothing.
    if (carousel)
        carousel->ScrollToPrev();
    return 0;
}

int ModeChooseHouse::l_RightArrowPressed(lua_State*)
{
    if (carousel)
        carousel->ScrollToNext();
    return 0;
}
