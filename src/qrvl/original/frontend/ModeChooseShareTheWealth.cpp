// The start of the game's Share the Wealth choice.
#include "qrvl/original/frontend/ModeChooseShareTheWealth.h"

#include "qrvl/menu/screens/FrameTime.h"
#include "qrvl/menu/hud/GuifHudManager.h"
#include "qrvl/original/rules/CardPile.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/ShareTheWealthCard.h"
#include "qrvl/original/frontend/ChoiceScreenScript.h"
#include "qrvl/original/framework/FGStringManager.h"
#include "qrvl/original/phone/text/CLocalise.h"
#include "qrvl/menu/screens/ScreenControls.h"

#include <algorithm>

// Deals Share the Wealth cards from the pile into the slots of cards, lets the person pick among
// them and hands the picks to the player. init draws and sets up the page, l_CardSelected passes
// the script's presses to that page, and tick waits for its selections and then calls Deal once.
// From the draw until Deal or the destructor, this mode is what keeps track of the drawn cards, so
// each slot is emptied as its card leaves.
char const ModeChooseShareTheWealth::className[] = "ModeChooseShareTheWealth";

Norv::Lunar<ModeChooseShareTheWealth>::RegType ModeChooseShareTheWealth::methods[] = {
    {"CardSelected", &ModeChooseShareTheWealth::l_CardSelected},
    {nullptr, nullptr},
};

// Deal leaves every slot null, so after a finished choice this loop finds nothing to put back.
ModeChooseShareTheWealth::~ModeChooseShareTheWealth()
{
    // A screen closed before the picks were made loses no card.
    for (ShareTheWealthCard*& card : cards) {
        if (card && pile)
            pile->putBack(card);
        card = nullptr;
    }
    CloseScreen();
}

void ModeChooseShareTheWealth::init(CardPile* cardPile, Player* chooser)
{
    ModeChoose::init(kNoTimeout);
    player = chooser;
    pile = cardPile;
    itemCount = 0;
    // An empty pile ends the draw early, leaving itemCount at the number of cards really held.
    while (itemCount < kCardsDrawn) {
        auto* card = static_cast<ShareTheWealthCard*>(pile->drawOne(true));
        if (!card)
            break;
        cards[itemCount++] = card;
    }
    if (!screen)
        screen = qrvl::MakeChoiceScreen(this, "menu/chooseSTW.lua", {{"cardsDisplayed", kCardsDrawn}});
    screen->FadeIn();
    page = std::make_unique<qrvl::CGuifPageChooseCard>(Norv::SmartPtr<Guif::Screen>(screen.Get()));
    page->SetHeaderLabel("S_CHOOSE_SHARE_THE_WEALTH");
    // People taking turns at one screen each pick their own cards.
    char const* const owner[] = {player->getName()};
    qrvl::SetLineText(screen.Get(), "OwnerLine",
                      CLocalise::Fill(FGStringManager::getString("S_STW_CARDS_FOR"), owner, 1), true);
    // With two cards drawn the person must pick both; with six, three of them.
    page->Setup(std::min(kCardsKept, itemCount), itemCount);
    done = false;
    qrvl::GuifHudManager::GetHudManager().SwitchSubPage("ig_choosestw");
    qrvl::GuifHudManager::GetHudManager().HideHud();
    // With no cards there is nothing to wait for. Setting done keeps tick from dealing; it must
    // follow the reset above.
    if (itemCount == 0) {
        done = true;
        PopWhenReady();
    }
}

void ModeChooseShareTheWealth::tick()
{
    UpdateScreen();
    if (page)
        page->Update(qrvl::LastFrameMs());
    if (!done && page) {
        // GetSelections gives null until the picks are complete. done then keeps the same
        // selections from being dealt again on later ticks.
        if (int const* selections = page->GetSelections()) {
            Deal(selections);
            done = true;
            screen->FadeOut();
            PopWhenReady();
        }
    }
    ModeChoose::tick();
}

void ModeChooseShareTheWealth::Deal(int const* selections)
{
    // The list ends at -1 or after kCardsDrawn entries. Selections 4, 0, 2, -1 give those three
    // slots to the player, and slots 1, 3 and 5 go back below. Emptying a slot at once means a
    // repeated number adds no card twice and the second loop returns no card the player now has.
    for (int i = 0; i < kCardsDrawn && selections[i] != -1; ++i) {
        int const slot = selections[i];
        if (slot >= 0 && slot < kCardsDrawn && cards[slot]) {
            player->addShareTheWealth(cards[slot]);
            cards[slot] = nullptr;
        }
    }
    for (ShareTheWealthCard*& card : cards) {
        if (card)
            pile->putBack(card);
        card = nullptr;
    }
}

int ModeChooseShareTheWealth::l_CardSelected(lua_State* L)
{
    if (page && !done)
        page->HandleButtonSelected(static_cast<int>(luaL_checknumber(L, 1)));
    return 0;
}
