// The HUD bar: its script, figures, messages, buttons, slide and transfer.
#include "qrvl/menu/hud/CGuifPageHud.h"

#include "guif/TransformedSprite.h"
#include "norv/application/Time.h"
#include "norv/base/core/LogLine.h"
#include "qrvl/menu/hud/GuifHudManager.h"
#include "qrvl/menu/hud/HudHitBox.h"
#include "qrvl/menu/hud/HudImages.h"
#include "qrvl/menu/screens/FrameTime.h"
#include "qrvl/menu/screens/HudPageScript.h"
#include "qrvl/menu/screens/MenuSupport.h"
#include "qrvl/menu/screens/MoneyPictures.h"
#include "qrvl/menu/screens/ResManager.h"
#include "qrvl/menu/screens/ScreenControls.h"
#include "qrvl/original/framework/CGuiFrameTouchButton.h"
#include "qrvl/original/framework/PresentationHooks.h"
#include "qrvl/original/framework/QuorvelEngine.h"
#include "qrvl/original/framework/TestReport.h"
#include "qrvl/original/game/GameScreens.h"
#include "qrvl/original/game/Hud.h"
#include "qrvl/original/rules/BoardPresenter.h"
#include "qrvl/original/rules/Player.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace qrvl {

namespace {

constexpr char const* kHudScript = "menu/hud.lua";
constexpr char const* kBankTab = "menu/gfx/bankTab.png@linear";
constexpr int kDimmedAlpha = 128;
constexpr int kFullAlpha = 255;
// The wheel button's glow while the map is up: a slow pulse round 50.
constexpr float kGlowDepth = 31.0f;
constexpr int kGlowMiddle = 50;

// The position in this list pairs a control with the flight item of the same index.
constexpr char const* kMoneyItems[TransferFlight::kMoneyItems] = {
    "AnimableObject1", "AnimableObject2", "AnimableObject3", "AnimableObject4", "AnimableObject5"};
constexpr char const* kTileItem = "QuorvelTransferIcon";
// The money button and the notes show the currency of the text language.
constexpr MoneyPictures kMoneyButton = {"menu/gfx/MoneyButton.png@linear", "menu/gfx/MoneyButtonPound.png@linear",
                                        "menu/gfx/MoneyButtonEuro.png@linear"};
constexpr MoneyPictures kMoneyNote = {"menu/gfx/moneyNote.png@linear", "menu/gfx/moneyNotePound.png@linear",
                                      "menu/gfx/moneyNoteEuro.png@linear"};

struct MessageBox {
    char const* left;
    char const* middle;
    char const* right;
};

// A style other than the three named colours gets the plain box, so there is always a full set of
// three pictures.
MessageBox MessageBoxOf(unsigned style)
{
    switch (style) {
    case CGuifPageHud::Green:
        return {"menu/gfx/UImessageBoxLeft_Green.png@linear", "menu/gfx/UImessageBoxMid_Green.png@linear",
                "menu/gfx/UImessageBoxRight_Green.png@linear"};
    case CGuifPageHud::Orange:
        return {"menu/gfx/UImessageBoxLeft_Oran.png@linear", "menu/gfx/UImessageBoxMid_Oran.png@linear",
                "menu/gfx/UImessageBoxRight_Oran.png@linear"};
    case CGuifPageHud::Blue:
        return {"menu/gfx/UImessageBoxLeft_Blue.png@linear", "menu/gfx/UImessageBoxMid_Blue.png@linear",
                "menu/gfx/UImessageBoxRight_Blue.png@linear"};
    default:
        return {"menu/gfx/UImessageBoxLeft.png@linear", "menu/gfx/UImessageBoxMid.png@linear",
                "menu/gfx/UImessageBoxRight.png@linear"};
    }
}

bool Skipping() { return PresentationHooks::Get().IsSkipping(); }

} // namespace

char const CGuifPageHud::className[] = "CGuifPageHud";

// The script calls these by name, so a name changed here must change in the script too; the null
// pair ends the list.
Norv::Lunar<CGuifPageHud>::RegType CGuifPageHud::methods[] = {
    {"SpinnerButtonPressed", &CGuifPageHud::l_SpinnerButtonPressed},
    {"ExploreButtonPressed", &CGuifPageHud::l_ExploreButtonPressed},
    {"MoneyButtonPressed", &CGuifPageHud::l_MoneyButtonPressed},
    {"InvestButtonPressed", &CGuifPageHud::l_InvestButtonPressed},
    {"InfoButtonPressed", &CGuifPageHud::l_InfoButtonPressed},
    {"NextEventButtonPressed", &CGuifPageHud::l_NextEventButtonPressed},
    {"DoSpinButtonPressed", &CGuifPageHud::l_DoSpinButtonPressed},
    {nullptr, nullptr},
};

// The script has to run before the rest, because it creates the controls that are measured and
// hidden here. The transfer's pieces start hidden and come up only when a transfer is shown.
CGuifPageHud::CGuifPageHud() : screen(new TranslatableScreen(0, nullptr))
{
    RunHudPageScript(screen->GetLua(), kHudScript, this);
    // Measured once, with the bar at rest; Contains and the transfer tab both work from this box.
    bar = HudHitBox::Of(screen.Get(), "HUDMidBkg");
    if (bar.IsEmpty() || !screen->FindControl("NextEventButton"))
        Norv::LogLine("HUD bar", "%s lacks some of its controls", kHudScript);
    ShowControl(screen.Get(), "TransferImage", false);
    for (char const* item : kMoneyItems)
        ShowControl(screen.Get(), item, false);
    ShowControl(screen.Get(), kTileItem, false);
    // The watch hands the page back to OnLanguageChange, which uses its controls, so it starts
    // once they are in place.
    languageWatch.Start(&CGuifPageHud::OnLanguageChange, this);
}

void CGuifPageHud::ShowMoneyButtonInLanguage()
{
    SetSpriteImage(screen.Get(), "MoneyButtonImage", InCurrentMoney(kMoneyButton));
}

// The watch knows the page only as an untyped pointer, so it must be started with a CGuifPageHud.
// The currency picture and the message are redone because both depend on the language.
void CGuifPageHud::OnLanguageChange(void* page, Norv::NarrowString const&, Norv::RegistryKey*)
{
    auto* bar = static_cast<CGuifPageHud*>(page);
    bar->ShowMoneyButtonInLanguage();
    bar->ShowMessageText();
}

// Most of the bar's script callbacks end here: the id travels in a button on the stack, valid only
// for this call. Without an engine the press is dropped.
void CGuifPageHud::Press(int id)
{
    CGuiFrameTouchButton button(id);
    if (QuorvelEngine* engine = GetGameEngine())
        engine->onButtonSelected(&button);
}

int CGuifPageHud::l_SpinnerButtonPressed(lua_State*)
{
    Press(SpinButton);
    return 0;
}

int CGuifPageHud::l_ExploreButtonPressed(lua_State*)
{
    Press(ExploreButton);
    return 0;
}

int CGuifPageHud::l_MoneyButtonPressed(lua_State*)
{
    Press(MoneyButton);
    return 0;
}

int CGuifPageHud::l_InvestButtonPressed(lua_State*)
{
    Press(InvestButton);
    return 0;
}

int CGuifPageHud::l_InfoButtonPressed(lua_State*)
{
    Press(InfoButton);
    return 0;
}

int CGuifPageHud::l_NextEventButtonPressed(lua_State*)
{
    Press(NextEventButton);
    return 0;
}

int CGuifPageHud::l_DoSpinButtonPressed(lua_State*)
{
    // Unlike the other keys, this one goes straight to the presenter and sends no button id.
    GameScreens::Get().presenter().doRandomSpin(false);
    return 0;
}

void CGuifPageHud::SetPlayerDetails(Player* player)
{
    if (!player)
        return;
    SetLineText(screen.Get(), "NameLabel", player->getName(), true);
    // The same player's figures stay with the transfer overlay, which may
    // be counting them toward the real ones.
    if (player != shownPlayer || shownName != player->getName()) {
        // The name is compared as well as the pointer, so a player object that now carries another
        // name counts as a new player. It is stored before the figures are set because
        // ReportFigure writes it beside the value.
        shownPlayer = player;
        shownName = player->getName();
        SetPlayerMoney(player->getCash());
        SetPlayerQuorvelCardCount(player->getNumQuorvelCards());
    }
    SetSpriteImage(screen.Get(), "PlayerImage", TabImageOf(player->getCharacter()));
    SetSpriteImage(screen.Get(), "SliderImage", PegImageOf(player->getCharacter()));
    SetSpriteImage(screen.Get(), "PlayerImageBkg", TabBackgroundOf(player->getColor()));
}

// The label and the test report each remember what they last had, so one can be up to date while
// the other still has something to write.
void CGuifPageHud::SetPlayerMoney(int amount)
{
    ShowFigure("MoneyLabel", Hud::moneyText(amount), shownMoneyText);
    ReportFigure("money", amount, reportedMoney);
}

void CGuifPageHud::SetPlayerQuorvelCardCount(int count)
{
    ShowFigure("QuorvelLabel", "x " + std::to_string(count), shownTilesText);
    ReportFigure("tiles", count, reportedTiles);
}

void CGuifPageHud::ShowFigure(char const* label, std::string const& text, std::string& shown)
{
    // The figures are told every frame; setting a text lays it out again.
    if (text == shown)
        return;
    SetLineText(screen.Get(), label, text, true);
    shown = text;
}

void CGuifPageHud::ReportFigure(char const* figure, int value, std::string& reported)
{
    if (!TestReport::On())
        return;
    // The name is part of what is compared, so the same amount is reported again for another
    // player: "1500 Ann" followed by "1500 Bob" gives two reports, a second "1500 Bob" none.
    std::string const shown = std::to_string(value) + " " + shownName;
    if (shown == reported)
        return;
    reported = shown;
    TestReport::Write("hud %s %s", figure, shown.c_str());
}

void CGuifPageHud::SetMessage(RuleMessage const& words, unsigned style)
{
    MessageBox const box = MessageBoxOf(style);
    SetSpriteImage(screen.Get(), "NotificationLeftBkg", box.left);
    SetSpriteImage(screen.Get(), "NotificationMidBkg", box.middle);
    SetSpriteImage(screen.Get(), "NotificationRightBkg", box.right);
    // Stored before the text is shown, because ShowMessageText reads its words from here.
    messageWords = words;
    ShowMessageText();
    // A bar already leaving (a tap that came as it hid itself) turns back
    // at once rather than carrying the message away.
    if (slide.GetState() == HudSlide::SlidingOff)
        slide.StartScrollOn();
    GuifHudManager& manager = GuifHudManager::GetHudManager();
    // The slide above is turned round directly, while the calls from here on ask the manager to
    // keep the bar up for the message.
    manager.SetHudMode(kHudOn);
    manager.ResetHudAutoHideTimer();
    manager.HoldHudForMessage();
}

// Starts from the stored words rather than the finished text, so a language change can call it
// again and get the message in the new language. The finished text is kept in message, which
// ClearMessage tests to see whether there is anything to remove.
void CGuifPageHud::ShowMessageText()
{
    std::string const text = LocaliseRuleMessage(messageWords);
    SetLineText(screen.Get(), "NotificationMessage", text, true);
    message = text;
    TestReport::Write("message %s", text.c_str());
}

void CGuifPageHud::ClearMessage()
{
    // Repeated calls stop here, so the test report gets a single line for a message that goes.
    if (message.empty())
        return;
    message.clear();
    // The words go with the text; otherwise the next language change would bring the old message
    // back.
    messageWords = RuleMessage{};
    SetLineText(screen.Get(), "NotificationMessage", message, true);
    TestReport::Write("message gone");
}

void CGuifPageHud::StartExploreMode()
{
    SetExploreText();
    // This flag, together with enabled buttons, is what makes the wheel button glow in Update.
    exploreMode = true;
    GuifHudManager& manager = GuifHudManager::GetHudManager();
    manager.SetHudMode(kHudOnThenTapToPlay);
    // A bar already up stays its full while: its spin button is the way
    // back to the wheel.
    manager.ResetHudAutoHideTimer();
    manager.ShowZoomOverlay();
}

// Changes the label and the flag only; the bar and its HUD mode stay as they are.
void CGuifPageHud::StartWheelMode()
{
    SetWheelText();
    exploreMode = false;
}

// The label names what the button offers next, not the present mode: the map while exploring,
// exploring while at the wheel. Both are text ids, hence the false.
void CGuifPageHud::SetExploreText() { SetLineText(screen.Get(), "ExploreLabel", "S_MAP", false); }
void CGuifPageHud::SetWheelText() { SetLineText(screen.Get(), "ExploreLabel", "S_I3D_EXPLORE", false); }

// Sets which buttons answer and how bright they look, from the switch and the current player
// together. The player may be null, in which case the money and invest buttons stay off even when
// the rest are on.
void CGuifPageHud::EnableHud(bool on)
{
    buttonsEnabled = on;
    Player* player = GuifHudManager::GetHudManager().GetCurrentPlayer();
    // The money button works only for a player who holds such a card, and the invest button only
    // for one who is prepared, so either can stay dim on an enabled bar.
    bool const shares = on && player && player->getShareTheWealthCards();
    bool const invest = on && player && player->isPrepared();
    for (char const* button : {"WheelButton", "ExploreButton", "InfoButton"})
        SetControlActive(screen.Get(), button, on);
    SetControlActive(screen.Get(), "MoneyButton", shares);
    SetControlActive(screen.Get(), "InvestButton", invest);
    for (char const* shown : {"ExploreLabel", "InfoImage", "ExploreButton", "WheelButton"})
        SetControlAlpha(screen.Get(), shown, on ? kFullAlpha : kDimmedAlpha);
    // The invest picture is on its button, so it dims with its label.
    for (char const* shown : {"InvestLabel", "InvestButton"})
        SetControlAlpha(screen.Get(), shown, invest ? kFullAlpha : kDimmedAlpha);
    SetControlAlpha(screen.Get(), "MoneyButtonImage", shares ? kFullAlpha : kDimmedAlpha);
    ShowMoneyButtonInLanguage();
}

// The next-event button and the ordinary ones exclude each other. Turning it on disables the bar;
// turning it off gives the bar back only when the current player is a person, so during a
// computer's turn it stays dim.
void CGuifPageHud::EnableNextEventButton(bool on)
{
    if (on) {
        EnableHud(false);
    } else {
        Player* player = GuifHudManager::GetHudManager().GetCurrentPlayer();
        EnableHud(player && !player->isComputer());
    }
    SetControlActive(screen.Get(), "NextEventButton", on);
    ShowControl(screen.Get(), "NextEventButton", on);
    // Contains reads this flag and claims the whole screen while it is set.
    nextEventShown = on;
}

// Drops at once whatever runs over time: the flight, the tab and the slide, none of which finishes
// its movement. The tab's control is hidden along with its state, so UpdateTransferTab leaves it
// alone until the next transfer.
void CGuifPageHud::ResetHud()
{
    ShowControl(screen.Get(), "TransferImage", false);
    transferTime = 0;
    tabRise = 0;
    tabShown = false;
    slide.ForceOffScreen();
    buttonsEnabled = true;
    nextEventShown = false;
    SetControlActive(screen.Get(), "NextEventButton", false);
    ShowControl(screen.Get(), "NextEventButton", false);
    StartWheelMode();
}

void CGuifPageHud::StartScrollOn()
{
    // Without this test, a bar already up would start its slide again and its script would get
    // another key event.
    if (slide.IsOnScreen())
        return;
    slide.StartScrollOn();
    screen->OnKeyDown(static_cast<Norv::KeyCode>(0));
}

void CGuifPageHud::StartScrollOff() { slide.StartScrollOff(); }
void CGuifPageHud::ForceOffScreen() { slide.ForceOffScreen(); }

void CGuifPageHud::Update(int ms)
{
    // Done before the visibility test, so a hidden bar also loses its transfer when the turn is
    // skipped and does not resume it on its return.
    if (Skipping()) {
        ShowControl(screen.Get(), "TransferImage", false);
        transferTime = 0;
        tabRise = 0;
        tabShown = false;
    }
    if (!visible)
        return;
    // The screen counts in seconds: a step of 16 ms is passed as 0.016.
    screen->Update(static_cast<float>(ms) / 1000.0f);
    slide.Update(ms);
    int glow = 0;
    if (buttonsEnabled && exploreMode) {
        // The product is formed in 64 bits, as three times the millisecond clock could overflow an
        // int. The factor 3 makes one pulse last about 2.1 seconds (2 pi / 3).
        float const now = static_cast<float>(3LL * static_cast<long long>(Norv::Time::GetTimeMs()));
        // The sine swings between -1 and 1, so the alpha runs from 50 - 31 = 19 to 50 + 31 = 81
        // and never reaches zero while glowing. Outside explore mode it stays 0, which makes the
        // overlay invisible.
        glow = static_cast<int>(std::trunc(std::sin(now / 1000.0f) * kGlowDepth)) + kGlowMiddle;
    }
    SetControlAlpha(screen.Get(), "WheelButtonOverlay", glow);
    UpdateTransferTab(ms);
    // Counted down last and held at zero, since PlaceFlyingItems takes a value above zero as a
    // flight under way.
    transferTime = std::max(0, transferTime - ms);
}

// Advances the script's screen alone, by the length of the last frame; the slide, the glow and the
// transfer move only in Update.
void CGuifPageHud::tick()
{
    screen->Update(static_cast<float>(LastFrameMs()) / 1000.0f);
}

// Moves the tab toward its top or back to the foot, depending on tabShown. The control's visible
// flag outlasts tabShown, so the tab can still be seen sinking after the transfer has ended.
void CGuifPageHud::UpdateTransferTab(int ms)
{
    Guif::Control* tab = screen->FindControl("TransferImage");
    if (!tab || !tab->GetVisibleFlag())
        return;
    // Whole numbers: the multiplication comes before the division so that short frames are not
    // rounded to nothing too soon, and the remainder is dropped.
    int const step = ms * kTabRisePerSecond / 1000;
    tabRise = tabShown ? std::min(kTabRiseTop, tabRise + step) : std::max(0, tabRise - step);
    // Hidden only at the foot and only when no longer wanted; a tab just starting to rise is also
    // at 0 and must stay visible.
    if (tabRise == 0 && !tabShown)
        tab->SetVisibleFlag(false);
    // The tab rises from the bar's foot, in the page's coordinates: the hit
    // box counts the base area's offset in.
    ResManager const* layout = ResManager::GetInstance();
    float const barFoot = static_cast<float>(bar.y + bar.height - (layout ? layout->GetOffsetY() : 0));
    // Smaller y is higher. At the foot the sine is 0; at the top it is sin(-1), about -0.84, so
    // with a bar 100 high the tab ends 84 above the bar's foot. The rise slows slightly toward the
    // end.
    tab->SetY(barFoot + static_cast<float>(bar.height) * std::sin(-static_cast<float>(tabRise) / kTabRiseTop));
}

void CGuifPageHud::StartTransfer(TransferMode mode, int amount)
{
    // While turns are skipped, a new transfer also cancels the one in flight.
    if (mode == NoTransfer || Skipping()) {
        transferTime = 0;
        return;
    }
    GuifHudManager::GetHudManager().SetHudMode(kHudOn);
    // Only the sign of the amount is used: 200 gives true, -200 and 0 give false.
    // TransferFlight::Place reads it as the way the items travel.
    direction = amount > 0;
    // The two tile modes fly the tile picture; the other modes that get this far fly the notes.
    cashAnimation = mode != TileWithPlayer && mode != TileFromBank;
    transferTime = TransferFlight::kFlightMs;
}

// Raises the tab of the other party. A negative colour stands for the bank, which has its own
// picture and no portrait, so character is not used then. The flight itself is started separately
// by StartTransfer.
void CGuifPageHud::ShowTransferElements(int colour, int character)
{
    ShowControl(screen.Get(), "TransferImage", true);
    tabShown = true;
    // Starting from the foot makes the tab rise again even if an earlier one was still up.
    tabRise = 0;
    bool const bank = colour < 0;
    ShowControl(screen.Get(), "TransferPlayerImage", !bank);
    SetSpriteImage(screen.Get(), "TransferImage", bank ? kBankTab : TabBackgroundOf(colour));
    if (!bank)
        SetSpriteImage(screen.Get(), "TransferPlayerImage", TabImageOf(character));
    // The notes' pictures are chosen at each showing, so a language changed since the last
    // transfer gets its own currency here.
    for (char const* note : kMoneyItems)
        SetSpriteImage(screen.Get(), note, InCurrentMoney(kMoneyNote));
}

// Also ends the flight: a transfer ended early (the player changed) leaves
// nothing flying to the new player's portrait.
void CGuifPageHud::HideTransferElements()
{
    // The tab is not hidden at once: with this flag down, Update lets it sink and then hides it.
    tabShown = false;
    transferTime = 0;
}

// Works out the places from the controls' current positions at each drawing, so the items follow
// the tab as it rises or sinks.
void CGuifPageHud::PlaceFlyingItems()
{
    TransferFlight::Item items[TransferFlight::kMoneyItems];
    Guif::Control* player = screen->FindControl("PlayerImage");
    Guif::Control* tab = screen->FindControl("TransferImage");
    Guif::TransformedSprite* playerSprite = FindTransformedSprite(screen.Get(), "PlayerImage");
    Guif::TransformedSprite* tabSprite = FindTransformedSprite(screen.Get(), "TransferImage");
    // A missing control is treated like no flight: the items are marked as not shown, and the
    // calls below then hide them.
    if (transferTime > 0 && player && tab && playerSprite && tabSprite) {
        // The end points are set off from the controls' positions by parts of the pictures' sizes:
        // a portrait at x 200, y 300, sized 80 by 60, gives the point 180, 330.
        TransferFlight::Point const own{player->CalculateX() - 0.25f * playerSprite->GetWidth(),
                                        player->CalculateY() + 0.5f * playerSprite->GetHeight()};
        TransferFlight::Point const other{tab->CalculateX() - 0.5f * tabSprite->GetWidth(),
                                          tab->CalculateY() - 0.7f * tabSprite->GetHeight()};
        TransferFlight::Place(own, other, direction, cashAnimation, transferTime, items);
    } else {
        for (TransferFlight::Item& item : items)
            item.shown = false;
    }
    // All the items are placed whichever kind flies, so those of the other kind are switched off
    // in the same pass.
    for (int k = 0; k < TransferFlight::kMoneyItems; ++k)
        PlaceControl(screen.Get(), kMoneyItems[k], items[k].at.x, items[k].at.y, cashAnimation && items[k].shown);
    // The tile borrows the first item's place; cashAnimation decides whether a note or the tile
    // appears there.
    PlaceControl(screen.Get(), kTileItem, items[0].at.x, items[0].at.y, !cashAnimation && items[0].shown);
}

void CGuifPageHud::drawSelf(Norv::Surface* surface)
{
    // At position 0 the bar is fully away, so neither the flying items nor the page need any work.
    if (slide.GetPosition() == 0)
        return;
    PlaceFlyingItems();
    // The drop moves the whole page down while the bar is part of the way in. Without a surface it
    // is worked out for a height of 0.
    screen->Render(surface, 0.0f, static_cast<float>(slide.Drop(surface ? surface->GetHeight() : 0)));
}

bool CGuifPageHud::Contains(int x, int y) const
{
    // While the next-event button is up, a touch at any point counts as the bar's, wherever it
    // lands. Otherwise only the box measured in the constructor does.
    if (nextEventShown)
        return true;
    return bar.Contains(x, y);
}

void CGuifPageHud::onTouchUp(int x, int y, int id)
{
    // A bar that is away or not yet on screen ignores touches, so its buttons cannot be pressed
    // where they are not seen.
    if (slide.IsOnScreen())
        screen->OnTouchUp(x, y, id);
}

void CGuifPageHud::onTouchMove(int x, int y, int id)
{
    if (slide.IsOnScreen())
        screen->OnTouchMove(x, y, id);
}

// Keys have no place on the screen, so they pass whatever the slide's state.
void CGuifPageHud::keyPressed(int key) { screen->OnKeyDown(static_cast<Norv::KeyCode>(key)); }

} // namespace qrvl
