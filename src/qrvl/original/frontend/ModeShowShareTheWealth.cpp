// The Share the Wealth card carousel.
#include "qrvl/original/frontend/ModeShowShareTheWealth.h"

#include "qrvl/menu/screens/FrameTime.h"
#include "qrvl/menu/screens/MoneyPictures.h"
#include "qrvl/menu/hud/GuifHudManager.h"
#include "qrvl/menu/screens/ScreenControls.h"
#include "qrvl/original/framework/FGApp.h"
#include "qrvl/original/rules/ShareTheWealthCard.h"
#include "qrvl/original/frontend/ChoiceScreenScript.h"
#include "qrvl/original/framework/CGuiFrameTouchButton.h"

#include "norv/base/Registry.h"

#include <string>

namespace {

// A money card's picture shows the text language's currency.
constexpr qrvl::MoneyPictures kSharePictures = {"menu/gfx/stwCardPay.png@linear", "menu/gfx/stwCardPound.png@linear",
                                                "menu/gfx/stwCardEuro.png@linear"};
// Same order as the table above: plain, pound, euro. InMoneyOf picks one of the three by text
// language.
constexpr qrvl::MoneyPictures kExemptionPictures = {"menu/gfx/stwCardEx.png@linear",
                                                    "menu/gfx/stwCardExPound.png@linear",
                                                    "menu/gfx/stwCardExEuro.png@linear"};

// Builds the layout name of a control in card frame n, counted from 1: n = 3 with "CardImage"
// gives "STW3CardImage". The string is a temporary, so callers use its c_str() only inside the
// same call.
std::string CardFrameControl(int n, char const* part)
{
    return "STW" + std::to_string(n) + part;
}

} // namespace

char const ModeShowShareTheWealth::className[] = "ModeShowShareTheWealth";

// Names the page script can call on its "callback" object. The null pair ends the table, so new
// entries go above it.
Norv::Lunar<ModeShowShareTheWealth>::RegType ModeShowShareTheWealth::methods[] = {
    {"ConfirmKeyPressed", &ModeShowShareTheWealth::l_ConfirmKeyPressed},
    {"LeftArrowPressed", &ModeShowShareTheWealth::l_LeftArrowPressed},
    {"RightArrowPressed", &ModeShowShareTheWealth::l_RightArrowPressed},
    {nullptr, nullptr},
};

ModeShowShareTheWealth::~ModeShowShareTheWealth()
{
    CloseScreen();
}

// Static, so a picture can be looked up without an open mode. Collect and pay cards share one
// money picture, and the spin kinds share another that has no currency in it.
char const* ModeShowShareTheWealth::PictureOf(int kind, char const* language)
{
    switch (kind) {
    case ShareTheWealthCard::kShareCollect:
    case ShareTheWealthCard::kSharePay:
        return qrvl::InMoneyOf(kSharePictures, language);
    case ShareTheWealthCard::kExemption:
        return qrvl::InMoneyOf(kExemptionPictures, language);
    case ShareTheWealthCard::kSpinTwice:
    case ShareTheWealthCard::kSpinFour:
    case ShareTheWealthCard::kAnySpin:
        return "menu/gfx/stwCardSpin.png@linear";
    case ShareTheWealthCard::kNoCard:
        return "menu/gfx/stwCardExSpin.png@linear";
    default:
        return nullptr;
    }
}

// `cards` must be filled before SetupUIPage, which takes the item count from it. Even a null card
// makes one entry: the carousel then has a single frame that PopulateCardFrame leaves as the
// layout made it.
void ModeShowShareTheWealth::init(ShareTheWealthCard* card, int timeoutMs)
{
    ModeChoose::init(timeoutMs);
    drawBackground(false);
    cards.assign(1, card);
    setupGuif();
    SetupUIPage();
}

void ModeShowShareTheWealth::init(ShareTheWealthCard* list)
{
    ModeChoose::init(kNoTimeout);
    cards.clear();
    // The list is linked through the base type Card, so the cast relies on every node being a
    // ShareTheWealthCard. The vector only points at the caller's cards; the mode doesn't own them.
    for (Card* card = list; card; card = card->next)
        cards.push_back(static_cast<ShareTheWealthCard*>(card));
    setupGuif();
    SetupUIPage();
}

void ModeShowShareTheWealth::init(ShareTheWealthCard* list, bool titleBar, bool noLoop, bool background,
                                  bool withPrompt)
{
    // The list init comes first because it creates the screen that the prompt line below is
    // written to.
    init(list);
    drawTitleBar(titleBar);
    if (noLoop)
        dontLoop();
    drawBackground(background);
    prompt = withPrompt ? "S_STW_PROMPT" : nullptr;
    // The last argument is false for a string id, as with card->titleId below, and true when there
    // is no id to look up.
    qrvl::SetLineText(screen.Get(), "Prompt", prompt ? prompt : "", prompt == nullptr);
}

void ModeShowShareTheWealth::setupGuif()
{
    // The screen is built on the first init only. A later init reuses it, and SetupUIPage refills
    // its frames.
    if (!screen)
        screen = qrvl::MakeChoiceScreen(this, "menu/showSTW.lua");
    qrvl::ShowControl(screen.Get(), "BackButton", false);
    qrvl::GuifHudManager::GetHudManager().SwitchSubPage("ig_showsharethewealth");
    screen->FadeIn();
}

void ModeShowShareTheWealth::SetupUIPage()
{
    itemCount = static_cast<int>(cards.size());
    // Replaces any earlier carousel, so a pointer taken from GetCarousel is no longer valid after
    // this. Focus starts on the first card.
    carousel = std::make_unique<qrvl::CGuifFrameTouchCarousel>();
    carousel->Init(*screen, "STW", kLayoutFrames, itemCount, kCardsWrap);
    carousel->SnapToFocus(0);
    for (int i = 0; i < itemCount; ++i)
        PopulateCardFrame(cards[i], i, screen.Get());
}

void ModeShowShareTheWealth::PopulateCardFrame(ShareTheWealthCard const* card, int i, Guif::Screen* screen)
{
    if (!card)
        return;
    // Stays empty without a registry; the pictures are still looked up with it.
    Norv::NarrowString language;
    if (Norv::g_registry)
        Norv::g_registry->Get(FGApp::kLanguageKey, language);
    // Card positions count from 0 but the layout's frames from 1, so position 0 fills the STW1
    // controls.
    int const n = i + 1;
    qrvl::SetLineText(screen, CardFrameControl(n, "FrameHeader").c_str(), card->titleId, false);
    if (Guif::TextBox* description = qrvl::FindTextBox(screen, CardFrameControl(n, "CardDescription").c_str()))
        description->SetText(1, card->textId);
    // A kind without a picture returns null, and the frame then keeps the image it had.
    if (char const* picture = PictureOf(card->id, language.c_str()))
        qrvl::SetSpriteImage(screen, CardFrameControl(n, "CardImage").c_str(), picture);
}

// The frame time is in whole milliseconds and the carousel takes seconds, so 16 ms becomes 0.016.
// The carousel is null until an init has run, hence the check.
void ModeShowShareTheWealth::tick()
{
    UpdateScreen();
    if (carousel)
        carousel->Update(Norv::NorvFloat(qrvl::LastFrameMs() / 1000.0f));
    ModeChoose::tick();
}

void ModeShowShareTheWealth::buttonSelected(CGuiFrameTouchButton* button)
{
    // The arrows scroll the carousel directly, so confirm is the only id that matters here. The
    // screen starts to fade at once, while the mode itself leaves through PopWhenReady.
    if (button->id != kConfirm)
        return;
    screen->FadeOut();
    PopWhenReady();
}

// Hands the key on as a button id, so closing is decided in buttonSelected. The 0 tells Lua that
// no results were pushed.
int ModeShowShareTheWealth::l_ConfirmKeyPressed(lua_State*)
{
    Press(kConfirm);
    return 0;
}

// Scrolls without going through Press. ModeSpin2Win registers this handler and the right-hand one
// in its own table, so a change here also affects its card page.
int ModeShowShareTheWealth::l_LeftArrowPressed(lua_State*)
{
    if (carousel)
        carousel->ScrollToPrev();
    return 0;
}

int ModeShowShareTheWealth::l_RightArrowPressed(lua_State*)
{
    if (carousel)
        carousel->ScrollToNext();
    return 0;
}
