// The pause menu opened over a screen the game shows (a question, a choice,
// the retirement): Escape pauses the game there as it does over the board.
// The game's clocks and the board wait under the menu; Back to the Game
// returns to the screen with nothing answered, and a quit confirmed there
// takes the screen away too, leaving the quit to the mode below.
#pragma once

class ScreenPause {
public:
    enum class Returned { NotPaused, ToTheScreen, LeavingTheGame };

    // Opens the pause menu over the screen, the top mode.
    void Open();
    // Called as the screen becomes the top mode again. When the game is
    // being left the screen must pop itself, leaving the quit in lastChoice
    // for the mode below.
    Returned Return();
    bool LeavingTheGame() { return Return() == Returned::LeavingTheGame; }

private:
    bool open = false;
    bool worldWasPaused = false;
    bool hudWasShown = false;
};
