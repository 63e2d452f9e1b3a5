// The in-game pause menu: back to the game, settings, help, or the question
// whether to quit to the main menu.
#pragma once

#include "qrvl/menu/screens/GuifMenu.h"

class Hud;
class ModeGame;
class Player;

class ModePause : public qrvl::GuifMenu {
public:
    enum Button { ReturnToGame = 0, Settings = 1, GameHelp = 3, ExitGame = 4 };
    ModePause();

    virtual void init(Player* player, Hud* hud);
    // Over a screen of the game rather than the board: Back to the Game only
    // closes the menu, and the screen below takes up where it was.
    void initOverScreen();
    using qrvl::GuifMenu::init;
    void tick() override;
    void activate() override;
    void deactivate() override;
    void buttonSelected(CGuiFrameTouchButton* button) override;

private:
    // The game the menu pauses, below it on the mode stack.
    static ModeGame const* GameBelow();

    Hud* hud = nullptr;
    int language = 0;
    bool exitQuestionOpen = false;
    bool overScreen = false;
};
