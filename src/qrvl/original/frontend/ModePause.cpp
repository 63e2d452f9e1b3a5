// The pause menu.
#include "qrvl/original/frontend/ModePause.h"

#include "qrvl/menu/hud/HudHooks.h"
#include "qrvl/menu/screens/GuifSettingsMenu.h"
#include "qrvl/menu/screens/MenuSupport.h"
#include "qrvl/original/framework/CGuiFrameTouchButton.h"
#include "qrvl/original/framework/FGModeManager.h"
#include "qrvl/original/framework/HudPages.h"
#include "qrvl/original/frontend/ModeHelp.h"
#include "qrvl/original/frontend/ModeYesNo.h"
#include "qrvl/original/game/ModeGame.h"
#include "qrvl/port/SoundManager.h"

// Maps four script buttons to ids and acts on them while the game's sound is paused. Returning
// resumes the sound and pops the menu; settings, help and the quit question open over it. The
// question's answer comes back through the engine's lastChoice and is read in activate, once the
// menu is on top again.
ModePause::ModePause() : qrvl::GuifMenu("menu/pauseMenu.lua")
{
    MapButton("ReturnToGameButton", ReturnToGame);
    MapButton("SettingsButton", Settings);
    MapButton("GameHelpButton", GameHelp);
    MapButton("ExitGameButton", ExitGame);
}

void ModePause::init(Player*, Hud* gameHud)
{
    hud = gameHud;
    ModeMenu::init(false);
    qrvl::HideSoftkeys();
    if (QuorvelEngine* engine = qrvl::GetGameEngine())
        language = engine->getLanguage();
    exitQuestionOpen = false;
    SoundManager::GetInstance().Pause("");
    qrvl::PlayMenuSound("menu_open");
}

ModeGame const* ModePause::GameBelow()
{
    QuorvelEngine* engine = qrvl::GetGameEngine();
    FGModeManager* modes = engine ? engine->getModeManager() : nullptr;
    // Searches downwards from the mode just below this one until a game is found or the stack
    // ends, since other screens may lie between.
    for (int below = 1; modes && modes->getPreviousMode(below); ++below)
        if (auto const* game = dynamic_cast<ModeGame const*>(modes->getPreviousMode(below)))
            return game;
    return nullptr;
}

void ModePause::initOverScreen()
{
    init(nullptr, nullptr);
    overScreen = true;
}

void ModePause::tick()
{
    GuifMenu::tick();
    qrvl::HideSoftkeys();
}

void ModePause::deactivate()
{
    GuifMenu::deactivate();
    if (QuorvelEngine* engine = qrvl::GetGameEngine())
        language = engine->getLanguage();
}

void ModePause::activate()
{
    GuifMenu::activate();
    HudPages::Get().HideHud();
    // Coming back from settings or help also lands here, and lastChoice then holds no answer to
    // the quit question.
    if (!exitQuestionOpen)
        return;
    exitQuestionOpen = false;
    QuorvelEngine* engine = qrvl::GetGameEngine();
    if (engine && engine->lastChoice == 0) {
        // The 0 that confirmed the question is also what ReturnToGame leaves, so it is replaced
        // before the pop to let the modes below tell quitting from resuming.
        engine->lastChoice = kAnswerQuit;
        qrvl::PopMode();
        SoundManager::GetInstance().Stop();
    }
}

void ModePause::buttonSelected(CGuiFrameTouchButton* button)
{
    char const* sound = "fe_select";
    switch (button->id) {
    case ReturnToGame: {
        sound = "frontend_back";
        if (QuorvelEngine* engine = qrvl::GetGameEngine())
            engine->lastChoice = 0;
        qrvl::PopMode();
        SoundManager::GetInstance().Resume("");
        // Over a screen the HUD stays hidden; the break still reaches the sound at the end.
        if (overScreen)
            break;
        HudPages::Get().ShowHud();
        qrvl::HudHooks& hudPages = qrvl::HudHooks::Get();
        if (hudPages.IsFreeLook())
            hudPages.SetExploreText();
        else
            hudPages.SetWheelText();
        break;
    }
    case Settings:
        Show(new qrvl::GuifSettingsMenu);
        break;
    case GameHelp:
        ModeHelp::Open();
        break;
    case ExitGame: {
        ModeYesNo* question = new ModeYesNo;
        ModeGame const* game = GameBelow();
        // When no game is found below, the plain question is asked.
        char const* asked = game && !game->leavingKeepsTheGame() ? "S_CONFIRM_QUIT_SET_UP_LOST" : "S_CONFIRM_QUIT";
        question->init({{asked, {}}}, {}, {}, hud, false, false);
        qrvl::PushMode(question);
        exitQuestionOpen = true;
        break;
    }
    default:
        break;
    }
    qrvl::PlayMenuSound(sound);
}
