// The pause menu over a screen of the game.
#include "qrvl/original/frontend/ScreenPause.h"

#include "qrvl/menu/screens/MenuSupport.h"
#include "qrvl/original/framework/HudPages.h"
#include "qrvl/original/framework/ScreenAnswer.h"
#include "qrvl/original/frontend/ModePause.h"

// Pauses the game under a menu and later puts it back as it was. Open notes whether the world was
// paused and the HUD shown before it changes anything, and Return restores from those notes. The
// open flag pairs the two: a second Open does nothing, and a Return without an Open answers
// NotPaused.
void ScreenPause::Open()
{
    QuorvelEngine* engine = qrvl::GetGameEngine();
    if (!engine || open)
        return;
    open = true;
    // Noted before the world is paused below; read afterwards it would be true each time, and
    // Return would leave the world standing.
    worldWasPaused = engine->isWorldPaused();
    hudWasShown = HudPages::Get().IsHudShown();
    engine->megaPause();
    engine->setWorldPaused(true);
    ModePause* menu = new ModePause;
    menu->initOverScreen();
    qrvl::PushMode(menu);
}

ScreenPause::Returned ScreenPause::Return()
{
    QuorvelEngine* engine = qrvl::GetGameEngine();
    if (!engine || !open)
        return Returned::NotPaused;
    open = false;
    engine->megaResume();
    engine->setWorldPaused(worldWasPaused);
    // The pause menu hides the HUD while it is up.
    if (hudWasShown)
        HudPages::Get().ShowHud();
    return engine->lastChoice == kAnswerQuit ? Returned::LeavingTheGame : Returned::ToTheScreen;
}
