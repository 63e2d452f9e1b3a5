// The bar at the bottom of the in-game screen: the current player's tab,
// money and tiles, a message box in four colours, the turn's buttons, and
// the notes or tile that fly when money or a tile changes hands.
#pragma once

#include "guif/LanguageWatch.h"
#include "norv/base/Lunar.h"
#include "norv/base/core/SmartPtr.h"
#include "norv/base/core/WeakRefCounter.h"
#include "qrvl/menu/hud/HudHitBox.h"
#include "qrvl/menu/hud/HudSlide.h"
#include "qrvl/menu/hud/TransferDisplay.h"
#include "qrvl/menu/hud/TransferFlight.h"
#include "qrvl/menu/screens/TranslatableScreen.h"
#include "qrvl/original/framework/RuleText.h"

#include <string>

class Player;

namespace Guif {
class Control;
class TransformedSprite;
} // namespace Guif

namespace qrvl {

// Weakly counted so that its script can hold it as "callback".
class CGuifPageHud : public Norv::WeakRefCounter, public TransferDisplay {
public:
    // The ids the bar's buttons send to the game.
    enum Button {
        SpinButton = 200,
        ExploreButton = 201,
        MoneyButton = 202,
        InvestButton = 203,
        InfoButton = 204,
        NextEventButton = -2,
    };
    // Message box colours; any other style is the plain box.
    enum MessageStyle { Plain = 1, Green = 2, Orange = 3, Blue = 4 };
    // The transfer tab rises and falls by this much per second, to 1024.
    static constexpr int kTabRisePerSecond = 5000;
    static constexpr int kTabRiseTop = 1024;

    static char const className[];
    static Norv::Lunar<CGuifPageHud>::RegType methods[];

    CGuifPageHud();
    virtual ~CGuifPageHud() = default;

    // Nothing to settle once the bar is built.
    virtual void Resolve() {}
    virtual void Update(int ms);
    virtual void keyPressed(int key);
    // Runs the script's own update by the board's last frame time.
    void tick();
    void drawSelf(Norv::Surface* surface);
    void onTouchUp(int x, int y, int id);
    void onTouchMove(int x, int y, int id);
    // On the bar's background, edges included; anywhere while the
    // next-event button waits.
    bool Contains(int x, int y) const;

    void SetPlayerDetails(Player* player);
    void SetPlayerMoney(int amount) override;
    void SetPlayerQuorvelCardCount(int count) override;
    void SetMessage(RuleMessage const& words, unsigned style);
    // The message's moment has passed: the bar shows none, and stays where it is.
    void ClearMessage();
    std::string const& Message() const { return message; }
    void StartExploreMode();
    void StartWheelMode();
    void SetExploreText();
    void SetWheelText();
    void EnableHud(bool on);
    void EnableNextEventButton(bool on);
    void ResetHud();

    void StartScrollOn();
    void StartScrollOff();
    void ForceOffScreen();
    HudSlide& GetSlide() { return slide; }
    int GetScrollPosition() const { return slide.GetPosition(); }
    int GetBarHeight() const { return bar.height; }

    // The transfer animation, driven by the transfer overlay.
    void StartTransfer(TransferMode mode, int amount) override;
    void ShowTransferElements(int colour, int character) override;
    void HideTransferElements() override;

    TranslatableScreen* GetScreen() const { return screen.Get(); }

    // Script methods of "callback".
    int l_SpinnerButtonPressed(lua_State* L);
    int l_ExploreButtonPressed(lua_State* L);
    int l_MoneyButtonPressed(lua_State* L);
    int l_InvestButtonPressed(lua_State* L);
    int l_InfoButtonPressed(lua_State* L);
    int l_NextEventButtonPressed(lua_State* L);
    int l_DoSpinButtonPressed(lua_State* L);

    bool visible = false;

private:
    void Press(int id);
    void UpdateTransferTab(int ms);
    void PlaceFlyingItems();
    // Tells the test report a figure of the bar ("money", "tiles") and
    // whose it is, when either changes.
    void ReportFigure(char const* figure, int value, std::string& reported);
    // Sets a figure's label to the text unless it shows it already.
    void ShowFigure(char const* label, std::string const& text, std::string& shown);
    // The money button in the currency of the text language, which the
    // settings may change during a game.
    void ShowMoneyButtonInLanguage();
    void ShowMessageText();
    static void OnLanguageChange(void* page, Norv::NarrowString const&, Norv::RegistryKey*);

    Norv::SmartPtr<TranslatableScreen> screen;
    HudSlide slide{"CGuifPageHud"};
    bool exploreMode = false;
    bool nextEventShown = false;
    bool direction = false;
    bool cashAnimation = false;
    int transferTime = 0;
    int tabRise = 0;
    bool tabShown = false;
    bool buttonsEnabled = true;
    HudHitBox bar;
    Player const* shownPlayer = nullptr;
    std::string shownName;
    // The message by its text ids: it reads in a language the settings
    // choose while it shows.
    RuleMessage messageWords;
    // The text the bar shows, as the player reads it.
    std::string message;
    // The figures' texts as their labels show them.
    std::string shownMoneyText;
    std::string shownTilesText;
    std::string reportedTiles;
    std::string reportedMoney;
    Guif::LanguageWatch languageWatch;
};

} // namespace qrvl
