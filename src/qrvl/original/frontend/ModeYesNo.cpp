// The modal yes/no dialog.
#include "qrvl/original/frontend/ModeYesNo.h"

#include "qrvl/menu/hud/HudHooks.h"
#include "qrvl/menu/screens/MenuSupport.h"
#include "qrvl/original/framework/FGModeManager.h"
#include "qrvl/original/game/Hud.h"
#include "qrvl/original/framework/PresentationHooks.h"

#include "norv/base/KeyCode.h"

#include <string>

// Puts a question or message over the picture of the mode below and passes input to the HUD's
// page. init keeps the texts as ids and shows the page; deactivate closes it, and activate shows
// it again after a pause. While the dialog is up, tick keeps writing "no" as the engine's answer,
// so a real answer has to be written after the last tick.
void ModeYesNo::init(RuleMessage const& askedTitle, RuleMessage const& askedText, RuleMessage const& askedText2,
                     Hud* gameHud, bool hudFlag, bool onlyOk)
{
    title = askedTitle;
    text = askedText;
    text2 = askedText2;
    okOnly = onlyOk;
    if (qrvl::IsSoundOn())
        qrvl::PlayMenuSound("menu_open");
    hud = gameHud;
    // Without the flag the HUD stays as the mode below left it: no bar
    // slides up under the question.
    if (hud)
        hud->setActive(hudFlag);
    ShowPage();
    qrvl::HideSoftkeys();
}

void ModeYesNo::ShowPage() const
{
    std::string const shownTitle = LocaliseRuleMessage(title);
    std::string const shownText = LocaliseRuleMessage(text);
    std::string const shownText2 = LocaliseRuleMessage(text2);
    // An empty message becomes a null pointer, which tells the page to leave that text out. The
    // other pointers belong to the strings above and are valid only until this method returns.
    auto const shown = [](RuleMessage const& words, std::string const& said) {
        return words.empty() ? nullptr : said.c_str();
    };
    qrvl::HudHooks::Get().EnterYesNoModalDialogue(shown(title, shownTitle), shown(text, shownText),
                                                  shown(text2, shownText2), okOnly);
}

void ModeYesNo::tick()
{
    QuorvelMode::tick();
    if (hud)
        hud->tick();
    // Whatever removes the dialog without an answer leaves "no" below: a
    // dismissal must never quit a game or delete a save.
    if (QuorvelEngine* engine = qrvl::GetGameEngine())
        engine->lastChoice = kNoAnswer;
}

void ModeYesNo::drawSelf(Norv::Surface* surface)
{
    QuorvelEngine* engine = qrvl::GetGameEngine();
    FGModeManager* modes = engine ? engine->getModeManager() : nullptr;
    // The mode below is drawn first so that the page lies on top of it. With no engine, mode
    // manager or lower mode, the page is drawn alone.
    if (FGMode* below = modes ? modes->getPreviousMode(1) : nullptr)
        below->drawSelf(surface);
    qrvl::HudHooks::Get().DrawSelf(surface);
}

void ModeYesNo::onTouchUp(int x, int y, int id) { qrvl::HudHooks::Get().OnTouchUp(x, y, id); }
void ModeYesNo::onTouchMove(int x, int y, int id) { qrvl::HudHooks::Get().OnTouchMove(x, y, id); }
void ModeYesNo::keyPressed(int key)
{
    // Without PauseOnEscape, Escape goes to the page like the other keys.
    if (pausesOnEscape && key == Norv::KEY_ESCAPE)
        pauseMenu.Open();
    else
        qrvl::HudHooks::Get().KeyPressed(key);
}

void ModeYesNo::activate()
{
    QuorvelMode::activate();
    ScreenPause::Returned const paused = pauseMenu.Return();
    // Leaving the game takes the dialog away too, before the skipping state is touched or the page
    // shown again.
    if (paused == ScreenPause::Returned::LeavingTheGame) {
        qrvl::PopMode();
        return;
    }
    // Read before the next line turns skipping off, because deactivate puts this value back. In
    // the other order it would restore false each time.
    wasSkipping = PresentationHooks::Get().IsSkipping();
    PresentationHooks::Get().SetSkipping(false, false);
    // The page was closed under the pause menu.
    if (paused == ScreenPause::Returned::ToTheScreen)
        ShowPage();
}

void ModeYesNo::deactivate()
{
    QuorvelMode::deactivate();
    qrvl::HudHooks::Get().ExitYesNoModalDialogue();
    PresentationHooks::Get().SetSkipping(wasSkipping, false);
}
