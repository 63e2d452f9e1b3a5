// Spin to Win and investment numbers.
#include "qrvl/original/frontend/ModeSpin2Win.h"

#include "qrvl/menu/hud/GuifHudManager.h"
#include "qrvl/menu/screens/FrameTime.h"
#include "qrvl/menu/screens/HudPageScript.h"
#include "qrvl/menu/screens/MenuSupport.h"
#include "qrvl/menu/screens/ScreenControls.h"
#include "qrvl/original/framework/CGuiFrameTouchButton.h"
#include "qrvl/original/framework/FGStringManager.h"
#include "qrvl/original/framework/GameUtil.h"
#include "qrvl/original/framework/HudPages.h"
#include "qrvl/original/framework/ScreenAnswer.h"
#include "qrvl/original/framework/TestReport.h"
#include "qrvl/original/frontend/ChoiceScreenScript.h"
#include "qrvl/original/frontend/ModeYesNo.h"
#include "qrvl/original/game/GameScreens.h"
#include "qrvl/original/game/Hud.h"
#include "qrvl/original/phone/text/CLocalise.h"
#include "qrvl/original/rules/BoardPresenter.h"
#include "qrvl/original/rules/MoneyDoor.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/PlayerEnums.h"
#include "qrvl/original/rules/ShareTheWealthCard.h"

#include <cstdio>
#include <string>

namespace {

constexpr char const* kNumberScript = "menu/spinToWinSelect.lua";
constexpr char const* kWagerScript = "menu/spinToWinWager.lua";
// The same layout the base class uses, so SetupUIPage and PopulateCardFrame find their STW
// controls on the spin card page too.
constexpr char const* kCardsScript = "menu/showSTW.lua";
// How long the shown stake takes to roll to a new stake.
constexpr int kWagerRollMs = 1000;

char const* WagerTab(int colour) { return PlayerEnums::PictureAt(ColourEnums::g_WagerTabs, colour); }

// Undoes the kHudBothOff mode that the card and number pages set. Both ways out, Finish and a
// confirmed quit in activate, go through it before popping the mode.
void SetHudOn() { qrvl::GuifHudManager::GetHudManager().SetHudMode(kHudOn); }

// How many numbers a spin card lets the player pick; "no card" one.
int NumbersAllowedBy(int kind)
{
    // The result becomes `allowed`. It must not exceed kMaxChosen, the size of `chosen`; the
    // largest value here is 4, which just fits.
    switch (kind) {
    case ShareTheWealthCard::kSpinFour:
        return 4;
    case ShareTheWealthCard::kSpinTwice:
        return 2;
    default:
        return 1;
    }
}

} // namespace

char const ModeSpin2Win::className[] = "ModeSpin2Win";

// The two arrow entries point at the base class's handlers, which scroll the inherited carousel;
// the other entries turn script calls into Button ids.
Norv::Lunar<ModeSpin2Win>::RegType ModeSpin2Win::methods[] = {
    {"BackKeyPressed", &ModeSpin2Win::l_BackKeyPressed},
    {"OKKeyPressed", &ModeSpin2Win::l_OKKeyPressed},
    {"WagerLeftArrowPressed", &ModeSpin2Win::l_WagerLeftArrowPressed},
    {"WagerRightArrowPressed", &ModeSpin2Win::l_WagerRightArrowPressed},
    {"WagerButtonPressed", &ModeSpin2Win::l_WagerButtonPressed},
    {"ConfirmKeyPressed", &ModeSpin2Win::l_ConfirmKeyPressed},
    {"LeftArrowPressed", &ModeShowShareTheWealth::l_LeftArrowPressed},
    {"RightArrowPressed", &ModeShowShareTheWealth::l_RightArrowPressed},
    {nullptr, nullptr},
};

// The card page lives in the inherited `screen`, while the number and stake pages have their own,
// so all three are let go here.
ModeSpin2Win::~ModeSpin2Win()
{
    CloseScreen();
    numberScreen.Release();
    wagerScreen.Release();
}

// The fields are set before a page is opened because both page functions read them. Someone
// holding a spin card starts on the card page; anyone else goes straight to picking one number.
void ModeSpin2Win::init(Hud* gameHud, Player* who)
{
    hud = gameHud;
    player = who;
    investment = false;
    allowed = 1;
    playedCard = nullptr;
    wager = shownWager = kMinWager;
    if (player && player->hasSTWCard(ShareTheWealthCard::kAnySpin))
        ShowSpinCards();
    else
        SelectNumbers(true);
}

// carouselCards owns the card and `cards` gets a plain pointer to it, in the same order, so the
// carousel's focus is an index into `cards`. Growing the owning vector moves only the unique_ptrs,
// so pointers already handed out stay good.
void ModeSpin2Win::addCarouselCard(int kind)
{
    carouselCards.emplace_back(ShareTheWealthCard::create(kind));
    cards.push_back(carouselCards.back().get());
}

void ModeSpin2Win::ShowSpinCards()
{
    page = CardPage;
    // Filled once per mode, so coming back from the number page doesn't add the cards again. A
    // player holding both spin cards sees three: spin twice, spin four and "no card".
    if (carouselCards.empty()) {
        for (int kind : {ShareTheWealthCard::kSpinTwice, ShareTheWealthCard::kSpinFour}) {
            if (player->hasSTWCard(kind))
                addCarouselCard(kind);
        }
        // Added whatever the player holds, so there is a way to go on without spending a card and
        // the carousel is not empty.
        addCarouselCard(ShareTheWealthCard::kNoCard);
    }
    if (!screen) {
        screen = qrvl::MakeChoiceScreen(this, kCardsScript);
        qrvl::SetLineText(screen.Get(), "ConfirmKeyLabel", FGStringManager::getString("S_STW_USECARD"), true);
    }
    qrvl::GuifHudManager::GetHudManager().SetHudMode(kHudBothOff);
    SetupUIPage();
}

// Takes the same two pointers as the Spin to Win init but in the other order, plus the owners
// array. That array is kept by pointer, read on each repaint and handed to
// TurnRules::BuyInvestment, so it must outlive the mode.
void ModeSpin2Win::init(Player* who, Hud* gameHud, int* numberOwners)
{
    hud = gameHud;
    player = who;
    owners = numberOwners;
    investment = true;
    allowed = 1;
    SelectNumbers(true);
}

// Number and investment pages share numberScreen, so both fall under default. The result is null
// until that page has been built, which is why drawing and input check it.
qrvl::TranslatableScreen* ModeSpin2Win::GetCurrentScreen() const
{
    switch (page) {
    case WagerPage:
        return wagerScreen.Get();
    case CardPage:
        return screen.Get();
    default:
        return numberScreen.Get();
    }
}

// Looks only at the first chosenCount slots; the slots after them hold -1.
bool ModeSpin2Win::numberIsTaken(int n) const
{
    for (int i = 0; i < chosenCount; ++i) {
        if (chosen[i] == n)
            return true;
    }
    return false;
}

// Opens or repaints the number page. With `first` the picks are cleared; without it they stay,
// which Toggle and Back from the stake page rely on. Every text and tab is set again on each call,
// so this is the one place that shows the state of the picks.
void ModeSpin2Win::SelectNumbers(bool first)
{
    page = investment ? InvestmentPage : NumberPage;
    if (first) {
        chosenCount = 0;
        for (int& n : chosen)
            n = -1;
    }
    if (!numberScreen) {
        numberScreen = new qrvl::TranslatableScreen(0, nullptr);
        qrvl::RunHudPageScript(numberScreen->GetLua(), kNumberScript, this);
    }
    qrvl::GuifHudManager::GetHudManager().SetHudMode(kHudBothOff);
    // This local hides the inherited `screen`, which belongs to the card page. Below here the name
    // means the number page.
    Guif::Screen* screen = numberScreen.Get();
    qrvl::SetLineText(screen, "FrameHeader", FGStringManager::getString(investment ? "LTI_TITLE" : "S_SPN2"), true);
    if (Guif::TextBox* description = qrvl::FindTextBox(screen, "SpinDescription"))
        description->SetText(1,
                             investment ? InvestmentPrompt().c_str() : FGStringManager::getString("S_STW_SELNUMBER"));
    int const colour = player ? player->getColor() : 0;
    qrvl::SetSpriteImage(screen, "WagerTab", WagerTab(colour));
    char text[32];
    // Shows how many picks are left: with 4 allowed and 1 chosen it reads "x3".
    std::snprintf(text, sizeof text, "x%d", allowed - chosenCount);
    qrvl::SetLineText(screen, "WagerTabLabel", text, true);
    // Numbers are 0-based in the code and 1-based in the layout, so n = 0 drives "Number1Wager". A
    // picked number gets the player's own colour; on the investment page an unpicked one gets its
    // owner's.
    for (int n = 0; n < TurnRules::kWheelNumbers; ++n) {
        std::snprintf(text, sizeof text, "Number%dWager", n + 1);
        int owner = TurnRules::kNoOwner;
        if (numberIsTaken(n))
            owner = colour;
        else if (investment && owners)
            owner = owners[n];
        // The range check keeps unowned numbers without a tab and guards the picture lookup by
        // colour.
        bool const marked = owner >= 0 && owner < ColourEnums::kColours;
        qrvl::ShowControl(screen, text, marked);
        if (marked)
            qrvl::SetSpriteImage(screen, text, WagerTab(owner));
    }
    // OK appears only when exactly the allowed count is picked. buttonSelected tests the same
    // condition, so the two must change together.
    qrvl::ShowControl(screen, "OKKey", chosenCount == allowed);
    TestReport::Write("numbers %d of %d", chosenCount, allowed);
}

std::string ModeSpin2Win::InvestmentPrompt() const
{
    // Kept in a named string because args holds a pointer into it, which must stay valid until
    // Fill has run.
    std::string const price = GameUtil::getMoneyString(TurnRules::kInvestmentPrice);
    char const* const args[] = {price.c_str()};
    return CLocalise::Fill(FGStringManager::getString("LTI_PROMPT"), args, 1);
}

// Hides the arrow that would lead past the end of the range. It looks at `wager`, the real stake,
// not at the rolling figure on the label.
void ModeSpin2Win::ShowWagerArrows()
{
    qrvl::ShowControl(wagerScreen.Get(), "WagerLeftArrow", wager > kMinWager);
    qrvl::ShowControl(wagerScreen.Get(), "WagerRightArrow", wager < kMaxWager);
}

void ModeSpin2Win::ShowWager()
{
    page = WagerPage;
    if (!wagerScreen) {
        wagerScreen = new qrvl::TranslatableScreen(0, nullptr);
        qrvl::RunHudPageScript(wagerScreen->GetLua(), kWagerScript, this);
    }
    qrvl::SetLineText(wagerScreen.Get(), "FrameHeader", FGStringManager::getString("S_SPN2"), true);
    qrvl::SetLineText(wagerScreen.Get(), "TitleTextLine", FGStringManager::getString("S_CHS_AMT"), true);
    // Writes shownWager rather than wager: tick moves the label towards the real stake, and a page
    // reopened in mid-roll goes on from the figure last shown.
    qrvl::SetLineText(wagerScreen.Get(), "WagerLabel", GameUtil::getMoneyString(shownWager), true);
    ShowWagerArrows();
    TestReport::Write("stake");
}

// Only asks. The question runs as a mode on top of this one, and quitAsked tells activate to read
// the answer when this mode comes back.
void ModeSpin2Win::confirmQuit(char const* textId)
{
    ModeYesNo* question = new ModeYesNo;
    question->init({{textId ? textId : "S_QUIT_S2W", {}}}, {}, {}, hud, false, false);
    qrvl::PushMode(question);
    qrvl::PlayMenuSound("frontend_back");
    quitAsked = true;
}

// Runs whenever this mode comes back to the top. If confirmQuit had asked, answer 0 means leave;
// any other answer keeps the page and its picks as they were.
void ModeSpin2Win::activate()
{
    // Left from the pause menu, the pages go with the game.
    ModeChoose::activate();
    qrvl::HideSoftkeys();
    if (!quitAsked)
        return;
    // Cleared before the answer is read, so a later return, such as from the pause menu, doesn't
    // take an old lastChoice for a reply.
    quitAsked = false;
    QuorvelEngine* engine = qrvl::GetGameEngine();
    if (engine && engine->lastChoice == 0) {
        // Replaces the question's own answer before popping, so that kAnswerBack is what remains
        // in lastChoice.
        engine->lastChoice = kAnswerBack;
        SetHudOn();
        qrvl::PopMode();
    }
}

// The way out once a choice is complete. Whatever the board is to read, such as lastChoice, must
// be stored before this call, because it pops the mode.
void ModeSpin2Win::Finish()
{
    if (hud)
        hud->spinnerOverrideOff();
    SetHudOn();
    qrvl::PopMode();
}

// Reached from OK with one number picked, as `allowed` is 1 for an investment, so chosen[0] is
// valid. The player is dereferenced without a check and must not be null.
void ModeSpin2Win::BuyInvestment()
{
    int const number = chosen[0];
    // Charged once: the mode is gone after this. The notes fly from the
    // player's portrait as the money goes.
    TurnRules::BuyInvestment(*player, number, owners, GameScreens::money());
    // Back to the printed number: index 4 is announced as 5.
    std::string const shownNumber = std::to_string(number + 1);
    RuleMessage const bought{{"S_PL_BUYS_INVEST", {shownNumber, RuleValue::Money(TurnRules::kInvestmentPrice)}}};
    // The price the door told joins this message on the bar's queue.
    if (hud)
        hud->showMessage(bought);
    else
        HudPages::Get().SetMessage(bought);
}

// Takes the 1-based button id. A picked number is removed, a free one is added if there is room,
// and anything else changes nothing; the page is repainted in all cases.
void ModeSpin2Win::Toggle(int number)
{
    int const n = number - 1;
    if (numberIsTaken(n)) {
        int at = 0;
        // Ends without a bounds check because numberIsTaken has just found n among the picks.
        while (chosen[at] != n)
            ++at;
        // Closes the gap so the picks stay packed at the front. Removing 5 from {2, 5, 7} copies 7
        // into slot 1 and sets slot 2 to -1, leaving {2, 7, -1}.
        for (; at + 1 < chosenCount; ++at)
            chosen[at] = chosen[at + 1];
        chosen[--chosenCount] = -1;
        qrvl::PlayMenuSound("frontend_back");
    } else if (chosenCount < allowed && !(investment && owners && owners[n] != TurnRules::kNoOwner)) {
        // Stays inside the array because chosenCount is below `allowed`, which is at most
        // kMaxChosen.
        chosen[chosenCount++] = n;
        qrvl::PlayMenuSound("fe_select");
    }
    SelectNumbers(false);
}

void ModeSpin2Win::buttonSelected(CGuiFrameTouchButton* button)
{
    int const id = button->id;
    // Ids mean something only together with the page: 1 is PlayCard, WagerUp or the wheel's number
    // one. So the page is tested first.
    switch (page) {
    case CardPage:
        // Waits until the carousel is at rest, so that the focus names the card the player sees in
        // the middle.
        if (id == PlayCard && carousel && !carousel->IsMoving() && !cards.empty()) {
            ShareTheWealthCard const* card = cards[static_cast<size_t>(carousel->GetCurrentFocus())];
            allowed = NumbersAllowedBy(card->id);
            // Only remembers the card. It is spent when the stake is confirmed, so going Back
            // before then costs nothing. The pointer stays valid because carouselCards keeps the
            // card for the life of the mode.
            playedCard = card->id == ShareTheWealthCard::kNoCard ? nullptr : card;
            SelectNumbers(true);
        } else if (id == Back) {
            confirmQuit(nullptr);
        }
        break;
    case NumberPage:
    case InvestmentPage:
        // With spin cards in hand, Back returns to the card page and drops the card choice. The
        // old picks are cleared when the next card opens the number page.
        if (id == Back && !investment && player && player->hasSTWCard(ShareTheWealthCard::kAnySpin)) {
            qrvl::PlayMenuSound("frontend_back");
            allowed = 1;
            playedCard = nullptr;
            ShowSpinCards();
        } else if (id == Back) {
            confirmQuit(investment ? "S_QUIT_LTI" : nullptr);
        } else if (id == OK) {
            if (chosenCount != allowed)
                break;
            qrvl::PlayMenuSound("fe_select");
            if (!investment) {
                ShowWager();
                break;
            }
            BuyInvestment();
            Finish();
        } else if (id >= 1 && id <= TurnRules::kWheelNumbers) {
            Toggle(id);
        }
        break;
    case WagerPage:
        if (id == WagerUp || id == WagerDown) {
            wager += id == WagerUp ? kWagerStep : -kWagerStep;
            // Clamps after the step. The step equals the minimum stake, so going down from the
            // minimum gives 0, which is raised to the minimum again; going up from 50000 stays at
            // 50000.
            wager = wager < kMinWager ? kMinWager : (wager > kMaxWager ? kMaxWager : wager);
            qrvl::PlayMenuSound(id == WagerUp ? "fe_select" : "frontend_back");
            // Each press restarts the full roll time, and the label rolls on from whatever it
            // shows at that moment.
            wagerTimerMs = kWagerRollMs;
            ShowWagerArrows();
        } else if (id == Back) {
            qrvl::PlayMenuSound("frontend_back");
            SelectNumbers(false);
        } else if (id == OK) {
            qrvl::PlayMenuSound("fe_select");
            // The card is used up only here, where the choice is final. chosenCount still equals
            // `allowed`, because the number page's OK is the way to this page, so the first
            // `allowed` slots are all real picks.
            if (playedCard)
                player->useSTWCard(playedCard->id);
            player->setSpin2Win(chosen, allowed, wager);
            if (QuorvelEngine* engine = qrvl::GetGameEngine())
                engine->lastChoice = kConfirmed;
            Finish();
        }
        break;
    default:
        if (id != Back)
            Finish();
        break;
    }
}

// Replaces the base tick without calling it: this mode updates the visible page itself, then the
// carousel, then the stake label.
void ModeSpin2Win::tick()
{
    int const ms = qrvl::LastFrameMs();
    if (qrvl::TranslatableScreen* shown = GetCurrentScreen())
        shown->Update(ms * 0.001);
    if (carousel)
        carousel->Update(ms * 0.001);
    // The roll advances only on the stake page and only while the label lags behind the stake.
    if (page != WagerPage || shownWager == wager)
        return;
    wagerTimerMs -= ms;
    if (wagerTimerMs <= 0 || ms <= 0)
        shownWager = wager;
    else
        shownWager += (wager - shownWager) * ms / (wagerTimerMs + ms);
    qrvl::SetLineText(wagerScreen.Get(), "WagerLabel", GameUtil::getMoneyString(shownWager), true);
}

// Draws only the current page. The touch handlers below choose their target in the same way, so
// hidden pages get no input.
void ModeSpin2Win::drawSelf(Norv::Surface* surface)
{
    if (qrvl::TranslatableScreen* shown = GetCurrentScreen())
        shown->Render(surface, 0, 0);
}

void ModeSpin2Win::onTouchUp(int x, int y, int id)
{
    if (qrvl::TranslatableScreen* shown = GetCurrentScreen())
        shown->OnTouchUp(x, y, id);
}

void ModeSpin2Win::onTouchDown(int x, int y, int id)
{
    if (qrvl::TranslatableScreen* shown = GetCurrentScreen())
        shown->OnTouchDown(x, y, id);
}

void ModeSpin2Win::onTouchMove(int x, int y, int id)
{
    if (qrvl::TranslatableScreen* shown = GetCurrentScreen())
        shown->OnTouchMove(x, y, id);
}

void ModeSpin2Win::keyPressed(int key)
{
    // Over Spin to Win Escape pauses, as over every choice of the game; over
    // an investment bought from the HUD it is the page's Back, as over the
    // HUD's other screens.
    if (!investment && PauseOnEscape(key))
        return;
    if (qrvl::TranslatableScreen* shown = GetCurrentScreen())
        shown->OnKeyDown(static_cast<Norv::KeyCode>(key));
}

int ModeSpin2Win::l_BackKeyPressed(lua_State*)
{
    Press(Back);
    return 0;
}

int ModeSpin2Win::l_OKKeyPressed(lua_State*)
{
    Press(OK);
    return 0;
}

// Left lowers the stake and right raises it. The enum gives WagerUp the lower id, so go by the
// names, not the order of the numbers.
int ModeSpin2Win::l_WagerLeftArrowPressed(lua_State*)
{
    Press(WagerDown);
    return 0;
}

int ModeSpin2Win::l_WagerRightArrowPressed(lua_State*)
{
    Press(WagerUp);
    return 0;
}

// Serves every number on the wheel: the script passes the 1-based number as its first argument,
// and Press gets it unchanged as the button id.
int ModeSpin2Win::l_WagerButtonPressed(lua_State* L)
{
    Press(static_cast<int>(Norv::Lua(L).CheckNumber(1)));
    return 0;
}

// The card page's script uses the base class's key name, but this table binds it to PlayCard, so
// confirming opens the number page instead of closing the mode.
int ModeSpin2Win::l_ConfirmKeyPressed(lua_State*)
{
    Press(PlayCard);
    return 0;
}
