// The in-game HUD state: the player on the left, timed info popups and the
// tutorial popup, the spinner number, and money as text. The in-game mode
// and the game screens tell it what to show; the HUD pages draw it.
#pragma once

#include "qrvl/original/framework/FGTimer.h"
#include "qrvl/original/framework/RuleText.h"

#include <functional>
#include <string>

class Player;

namespace Norv {
class Surface;
}

class Hud {
public:
    // Length of a money text buffer, terminating zero included.
    static constexpr int kMoneyTextBytes = 32;
    // A popup or spinner number without a timeout.
    static constexpr int kUntimed = -1;

    void init();

    void setLeftPlayer(Player* player);
    void setRightPlayer(Player* player);
    Player* getLeftPlayer() const { return leftPlayer; }
    void hideBank() { bankShown = false; }
    // Kept with the HUD's interface; nothing shows the bank again.
    void showBank() { bankShown = true; }
    bool isBankShown() const { return bankShown; }

    // An info popup: its text becomes the HUD bar's message; an untimed one
    // waits for the next-event button.
    void displayInfoPopupText(RuleMessage const& words, int ms);
    void hideInfoPopupText();
    // The end of the rules' wait on a popup: an untimed popup closes, a timed
    // one keeps the rest of its time.
    void endInfoPopupText();
    // Shows a message on the HUD bar, or, while a timed info popup is there,
    // once that popup's time is over: the game's own next message never cuts
    // a timed one short.
    void showAfterTimedInfo(std::function<void()> show);
    bool isShowingInfoPopupText() const { return infoShown; }
    bool isInfoPopupTimed() const { return infoShown && infoTimed; }
    RuleMessage const& getInfoPopupText() const { return infoWords; }
    // The popup screen with the localised text of a text id.
    void showPopupText(char const* textId, int ms);
    void showTutorial();
    void hideTutorial();

    void displayArrowPopupText(std::string const& text, int ms);
    void hideArrowPopupText() { arrowShown = false; }
    bool isArrowPopupShown() const { return arrowShown; }

    void displaySpinner(int value, int ms);
    // A number shown in place of the spinner's own, which
    // spinnerOverrideOff brings back; the position is not used.
    void displaySpinner(int value, int x, int y);
    void spinnerOverrideOff();
    void hideSpinner();
    bool isSpinnerShown() const { return spinnerShown; }
    int getSpinnerValue() const { return spinnerValue; }

    // The player's box: shown from the start of a game until the ranking
    // at its end hides it.
    void showPlayerInfoBox();
    void hidePlayerInfoBox();
    bool isPlayerInfoBoxShown() const { return playerInfoBoxShown; }

    // The HUD pages over the board.
    void drawSelf(Norv::Surface* surface);
    // A click while the popup screen is up is the next-event button.
    void onTouchUp(int x, int y, int id);
    void tick();
    // Whether the tick may show or hide the HUD overlay as the players need.
    void setActive(bool on) { active = on; }
    bool isHudOverlayReqd() const;

    // The amount in the language's money pattern, into a buffer of `size` bytes.
    static void drawMoney(int amount, char* buffer, int size);
    static std::string moneyText(int amount);

private:
    void showWaitingMessage();

    Player* leftPlayer = nullptr;
    Player* rightPlayer = nullptr;
    bool bankShown = false;

    FGTimer arrowTimer;
    std::string arrowText;
    bool arrowShown = false;

    RuleMessage infoWords;
    // The popup's text by its id: the popup says it again in a language
    // chosen while it is up.
    std::string popupTextId;
    bool infoShown = false;
    bool popupScreenShown = false;
    // What is left of a timed message's time, counted in the game's ticks:
    // a frame that stalls (a screen built, a model loaded) takes no more
    // of it than one tick may, so the message is on screen for its time.
    int infoLeftMs = 0;
    bool infoCounted = false;
    // The game's next message for the HUD bar, held back by a timed popup.
    std::function<void()> waitingMessage;
    bool infoTimed = false;

    int spinnerValue = 0;
    FGTimer spinnerTimer;
    bool spinnerShown = false;
    bool spinnerTimed = false;
    bool spinnerOverride = false;
    int spinnerValueOverridden = 0;

    bool playerInfoBoxShown = false;

    bool tutorialShown = false;
    bool active = false;
};
