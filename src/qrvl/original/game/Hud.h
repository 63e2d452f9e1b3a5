// The in-game HUD state: the player on the left, timed info popups and the
// tutorial popup, the spinner number, and money as text. The in-game mode
// and the game screens tell it what to show; the HUD pages draw it.
#pragma once

#include "qrvl/original/framework/FGTimer.h"
#include "qrvl/original/framework/RuleText.h"
#include "qrvl/original/rules/BarMessageQueue.h"

#include <string>

class Player;

namespace Norv {
class Surface;
}

class Hud : private BarMessageQueue::Bar {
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

    // Every message of the HUD bar goes through its one queue
    // (BarMessageQueue): each stands its reading time before the next.
    // An info popup: its text becomes the HUD bar's message once those before
    // it have stood; an untimed one waits for the next-event button.
    void displayInfoPopupText(RuleMessage const& words, int ms);
    void hideInfoPopupText();
    // The end of the rules' wait on a popup: an untimed popup closes, a timed
    // one keeps the rest of its time.
    void endInfoPopupText();
    // The bar's line of a space (in its colour, BoardSpace::GetHudColor) or
    // of a turn, for at least its reading time.
    // Answers its serial on the queue.
    int showMessage(RuleMessage const& words, unsigned style = 0);
    // A message the player asked for (a space picked): the one on the bar
    // has been read, and this one holds nothing back.
    void showAskedMessage(RuleMessage const& words, unsigned style);
    // The words of money moved join the moment's message (BarMessageQueue::tellMoney).
    // Answers their number, by which isMoneyShown tells when the bar shows them.
    int tellMoney(RuleMessage const& words, int amount, int lent);
    bool isMoneyShown(int number) const { return messages.moneyShown(number); }
    // The HUD's counts of money told (BarMessageQueue::setCountWaits).
    void setCountWaits(BarMessageQueue::CountWaits waits) { messages.setCountWaits(std::move(waits)); }
    // A turn's start: the last moment's message goes once it has been read.
    void clearMessage();
    // The player pressed on: the message on the bar has been read.
    void pressOn();
    // Whether a message still stands its time or waits for its turn: the
    // rules wait on it before their next move.
    bool isBarStanding() const { return messages.standing(); }
    // A message gives way unread, as BarMessageQueue::withdraw: one of
    // those serials, or the info popup's.
    void withdraw(int serial) { messages.withdraw(serial); }
    void withdrawInfo() { messages.withdraw(infoSerial); }
    bool isShowingInfoPopupText() const { return infoShown; }
    // A timed popup of the rules whose message stands or waits its time.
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
    void show(BarMessageQueue::Message const& message, bool again) override;
    void clear() override;
    void left(BarMessageQueue::Message const& message, int stoodMs, BarMessageQueue::Leaving why) override;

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
    bool infoTimed = false;
    // The info popup's message on the bar's queue.
    int infoSerial = 0;
    bool popupScreenShown = false;
    // What is left of the popup screen's time.
    int popupLeftMs = 0;
    // The bar's messages stand their time counted in the game's ticks: a
    // frame that stalls (a screen built, a model loaded) takes no more of it
    // than one tick may, so a message is on screen for its time.
    BarMessageQueue messages{*this};
    // Whether the last update saw a skip under way: one just begun hands
    // the bar's unread words to its report.
    bool skipSeen = false;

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
