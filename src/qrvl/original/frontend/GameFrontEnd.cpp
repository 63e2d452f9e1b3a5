// The game's front-end hooks.
#include "qrvl/original/frontend/GameFrontEnd.h"

#include "qrvl/menu/hud/CGuifPagePauseButton.h"
#include "qrvl/menu/hud/GuifHudManager.h"
#include "qrvl/menu/screens/HudTransitions.h"
#include "qrvl/menu/screens/LuaHelper.h"
#include "qrvl/menu/screens/ResManager.h"
#include "qrvl/menu/screens/ScreenControls.h"
#include "qrvl/original/framework/TestReport.h"
#include "qrvl/original/frontend/ModeMainMenu.h"
#include "qrvl/original/frontend/ModeSplash.h"
#include "qrvl/original/frontend/ScriptLoadingScreen.h"

namespace {

// The layout is chosen the first time it is needed, which is when the
// application mounts its packs: the window exists by then.
qrvl::ResManager& Layout()
{
    qrvl::ResManager* layout = qrvl::ResManager::GetInstance();
    // Create runs only while no instance exists; later calls get the same layout, so pack names,
    // offsets and sizes all come from one choice.
    return layout ? *layout : *qrvl::ResManager::Create();
}

} // namespace

FGMode* GameFrontEnd::CreateSplashMode() { return new ModeSplash; }

FGMode* GameFrontEnd::CreateMainMenu(char const* messageId)
{
    ModeMainMenu* menu = new ModeMainMenu;
    menu->init();
    menu->ShowMessage(messageId);
    return menu;
}

Norv::SmartPtr<LoadingScreen> GameFrontEnd::CreateLoadingScreen(QuorvelEngine& engine)
{
    // The raw pointer turns into the returned SmartPtr, which holds the screen from here on.
    return new ScriptLoadingScreen(engine);
}

Norv::NarrowString GameFrontEnd::GetBkgPak() { return Layout().GetBkgPak(); }
Norv::NarrowString GameFrontEnd::GetAssetsPak() { return Layout().GetAssetsPak(); }

bool GameFrontEnd::WindowTooSmall()
{
    return !Layout().IsResolutionSupported();
}

BaseLayout GameFrontEnd::GetBaseLayout()
{
    qrvl::ResManager const& layout = Layout();
    BaseLayout base;
    base.offsetX = layout.GetOffsetX();
    base.offsetY = layout.GetOffsetY();
    base.width = layout.GetBaseWidth();
    base.height = layout.GetBaseHeight();
    return base;
}

void GameFrontEnd::ClearHudTransitions() { qrvl::HudTransitions::Clear(); }

void GameFrontEnd::SetPauseButtonShown(bool shown)
{
    // If the button has not been built yet, the request is dropped and not remembered for later.
    if (qrvl::CGuifPagePauseButton* button = qrvl::GuifHudManager::GetHudManager().GetPauseButton())
        button->visible = shown;
}

// Only raises a flag in ModeMainMenu; no file is looked at during this call.
void GameFrontEnd::RequestSaveFileCheck() { ModeMainMenu::s_CheckSaveFileIntegrity = true; }

void GameFrontEnd::ShowPausedSign(bool shown, bool toPauseMenu)
{
    if (!shown) {
        // With the sign released, DrawPausedSign finds null and draws nothing.
        pausedSign.Release();
        return;
    }
    // Each showing makes a fresh sign, and the assignment lets go of one still held, so a repeated
    // call can change the hint.
    pausedSign = new qrvl::TranslatableScreen(0, nullptr);
    // The script runs before SetLineText below, which looks for a control by name in the sign.
    qrvl::LuaHelper::runScreenScript(pausedSign->GetLua(), "menu/pausedSign.lua",
                                     [](Norv::Lua* lua) { qrvl::LuaHelper::setupLuaGlobals(lua); });
    // Pause, Escape and a click each end the hold; in a game the pause menu
    // it opened is then in front.
    char const* const hint = toPauseMenu ? "S_GAME_PAUSED_TO_MENU" : "S_GAME_PAUSED_RESUME";
    qrvl::SetLineText(pausedSign.Get(), "ResumeTextLine", hint, false);
    TestReport::Write("paused sign %s", hint);
}

void GameFrontEnd::DrawPausedSign(Norv::Surface* surface)
{
    // The framework may call this on any frame; it has an effect only between a showing and a
    // hiding of the sign.
    if (pausedSign)
        pausedSign->Render(surface, 0.0f, 0.0f);
}
