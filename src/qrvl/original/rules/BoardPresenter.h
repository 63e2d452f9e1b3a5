// What the rules show and ask of the HUD, the wheel and the camera. The
// defaults take no time, so that a game runs in memory: transfers last 0 ms,
// the wheel stops at once on a random number and the camera is always there.
// The messages have no default: every presenter says where they go (the
// in-memory one drops them), so none is lost by a forgotten override.
#pragma once

#include "qrvl/original/framework/HudMode.h"
#include "qrvl/original/rules/MoneyLedger.h"
#include "qrvl/original/framework/RuleText.h"

#include <vector>

class BoardSpace;
class Car;
class Player;

namespace Norv {
class Surface;
}

class BoardPresenter {
public:
    virtual ~BoardPresenter() = default;

    // Transfer animations of the HUD overlay; each answers its length in ms.
    // MoneyDoor asks for them as it moves the money, so each counts money
    // already moved.
    virtual void setupPlayerOrder(Player** players, int count);
    // A game that goes takes its players out, which the HUD would otherwise
    // go on reading; another game's players stay. True when they were its.
    bool forgetPlayers(Player** order);
    virtual void setCurrentPlayer(Player* player) { current = player; }
    Player const* currentPlayer() const { return current; }
    virtual int enterMoneyTransferWithBank(int, int) { return 0; }
    virtual int enterMoneyTransferWithPlayer(int, int) { return 0; }
    virtual int enterMoneyTransferSTWPay(int, int, int) { return 0; }
    virtual int enterQuorvelCardTransferFromBank(int) { return 0; }
    virtual int enterQuorvelCardTransferWithPlayer(int, int) { return 0; }
    // Each payer pays the payee its leg, counted one after another.
    virtual int enterMoneyTransferFromPlayers(const Player&, const std::vector<MoneyLeg>&) { return 0; }
    virtual bool isInCashTransfer() const { return false; }
    virtual bool isAllPlayersPayInProgress() const { return false; }
    virtual bool isTransitioning() const { return false; }
    // Whether a message of the HUD bar still stands its reading time or waits
    // for its turn (BarMessageQueue): the turn's next move waits on it.
    virtual bool isBarStanding() const { return false; }
    // The player pressed on: the message on the HUD bar has been read.
    virtual void pressOnBar() {}

    // Messages of the HUD bar and its popups: the space a car stands on, in
    // its words with their amounts, for ms, a popup for ms (now, or after the timed one shown), a line of the report of skipped turns, the number
    // the wheel stopped on for ms (-1: until hidden), a winning investment's
    // number in its place (until hidden or the screen that ends the
    // override closes), the HUD's buttons lit or dimmed, and the HUD's mode
    // (HudMode).
    virtual void showSpace(const BoardSpace* space, const RuleMessage& words, int ms) = 0;
    virtual void showInfoPopup(const RuleMessage& message, int ms) = 0;
    // A space the player picked: shown as a space's message is, but the
    // player asked for it, so what the bar shows has been read.
    virtual void showPickedSpace(const BoardSpace* space, const RuleMessage& words) { showSpace(space, words, 0); }
    virtual void hideInfoPopup() = 0;
    virtual void hideArrowPopup() = 0;
    // A line of the report of skipped turns, told before the money it
    // causes: the moves right after it that it names (with any loan) are
    // told by it, not again in their own words.
    virtual void addToReport(const RuleMessage& message) = 0;
    // Every amount MoneyDoor moved, in the words that say it: they join the
    // HUD bar's message of the moment unless that message names the amount
    // already (BarMessageQueue::tellMoney).
    virtual void tellMoney(const MoneyMove& move, const RuleMessage& words) = 0;
    // The HUD bar's moment has passed (a new turn): its message goes once read.
    virtual void clearMessage() = 0;
    virtual void displaySpinner(int value, int ms) = 0;
    virtual void overrideSpinner(int value) = 0;
    virtual void hideSpinner() = 0;
    virtual void enableHud(bool on) = 0;
    virtual void hideBank() = 0;
    virtual void setHudMode(int mode) = 0;
    // A family event's card (header and text ids, picture), drawn over the
    // board until hidden.
    virtual void showEventCard(char const*, char const*, char const*) {}
    virtual void hideEventCard() {}
    virtual void drawSelf(Norv::Surface*) {}

    // The wheel: a random spin (refused when asked to refuse), whether it
    // still turns or a finger holds it, and the number under the clicker
    // (1 to 10).
    virtual bool doRandomSpin(bool refuse) { return !refuse; }
    virtual bool isWheelSpinning() const { return false; }
    virtual bool isWheelHeld() const { return false; }
    virtual int getValuePointedTo();
    virtual void disableTouchSpin() {}
    // Whether a tap on the wheel may spin it: the tap-to-play bar allows it
    // once the player has tapped, and every spin's start takes it away.
    virtual void allowTouchSpin(bool) {}
    virtual bool isTouchSpinAllowed() const { return true; }
    // The person's hand on the wheel: held from a press on it, turned by
    // the finger's angle changes round its centre, then let go as a flick
    // that reports whether the wheel spins.
    virtual void holdWheel(bool) {}
    virtual void turnWheel(float) {}
    virtual bool flickWheel() { return false; }

    // The camera.
    virtual void panToCar(Car*) {}
    virtual void panToSpinner() {}
    virtual void panToEvent(Car*, bool) {}
    virtual bool destinationReached() const { return true; }
    // The retirement: the driver's peg stands ready to jump beside its car,
    // the camera films it, and it plays its jump 0 or 1. Without a peg to
    // watch, the jump is over at once.
    virtual void placeDriverPeg(Car*) { }
    virtual void panToDriverPeg(Car*) { }
    virtual void playDriverPegJump(Car*, int) { }
    virtual bool isDriverPegJumpOver(Car*) const { return true; }
    // Free look: a pan by window pixels, a zoom by steps (a positive step
    // brings the camera nearer).
    virtual void panCamera(float, float) {}
    virtual void zoomCamera(int) {}

protected:
    Player** players = nullptr;
    int playerCount = 0;
    Player* current = nullptr;
};
