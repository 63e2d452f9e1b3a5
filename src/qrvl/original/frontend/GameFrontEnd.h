// The game's front end as the framework sees it: the splash as first mode,
// the scripted loading screen, the layout and packs of the window size, and
// the sign of the Pause key.
#pragma once

#include "qrvl/menu/screens/TranslatableScreen.h"
#include "qrvl/original/framework/FrontEndHooks.h"

class GameFrontEnd : public FrontEndHooks {
public:
    FGMode* CreateSplashMode() override;
    FGMode* CreateMainMenu(char const* messageId) override;
    Norv::SmartPtr<LoadingScreen> CreateLoadingScreen(QuorvelEngine& engine) override;
    Norv::NarrowString GetBkgPak() override;
    Norv::NarrowString GetAssetsPak() override;
    BaseLayout GetBaseLayout() override;
    bool WindowTooSmall() override;
    void ClearHudTransitions() override;
    void SetPauseButtonShown(bool shown) override;
    void RequestSaveFileCheck() override;
    void ShowPausedSign(bool shown, bool toPauseMenu) override;
    void DrawPausedSign(Norv::Surface* surface) override;

private:
    Norv::SmartPtr<qrvl::TranslatableScreen> pausedSign;
};
