// The modal question or message: the HUD's yes/no page over the frozen
// picture of the mode below. The page writes the answer (0 yes, 1 no,
// 3 OK) into the engine's lastChoice and pops this mode.
#pragma once

#include "qrvl/original/framework/QuorvelMode.h"
#include "qrvl/original/framework/RuleText.h"
#include "qrvl/original/frontend/ScreenPause.h"

class Hud;

class ModeYesNo : public QuorvelMode {
public:
    // What the mode below reads when the dialog goes without an answer.
    static constexpr int kNoAnswer = 1;

    void tick() override;
    void drawSelf(Norv::Surface* surface) override;
    void onTouchUp(int x, int y, int id) override;
    void onTouchMove(int x, int y, int id) override;
    void keyPressed(int key) override;
    void activate() override;
    void deactivate() override;

    // The texts by their ids, put into the language as they are shown; an
    // empty one is not shown.
    virtual void init(RuleMessage const& title, RuleMessage const& text, RuleMessage const& text2, Hud* hud,
                      bool hudFlag, bool okOnly);
    using QuorvelMode::init;
    // A question the game asks during play: Escape pauses the game over it
    // instead of answering no.
    void PauseOnEscape() { pausesOnEscape = true; }

private:
    void ShowPage() const;

    Hud* hud = nullptr;
    bool wasSkipping = false;
    // Shown again, in the language chosen meanwhile, when the question
    // comes back from the pause menu.
    RuleMessage title, text, text2;
    bool okOnly = false;
    bool pausesOnEscape = false;
    ScreenPause pauseMenu;
};
