// The in-game flow's HUD hooks handed to the HUD manager and its pages.
#pragma once

#include "qrvl/original/framework/HudPages.h"

#include <memory>

namespace qrvl {

// Declares the HudPages hooks through which the in-game flow reaches the HUD without knowing its
// pages. Messages, bars, overlays, the map and touches all come in here and are passed on, so the
// class keeps no HUD state beyond its popup. Modes travel as plain ints and are checked in
// SetHudMode, which leaves callers free of the HudMode type.
class CGuifPagePopup;

class GuifHudPages : public HudPages {
public:
    void SetMessage(RuleMessage const& words) override;
    void SetStyledMessage(RuleMessage const& words, unsigned style) override;
    std::string Message() override;
    void ClearMessage() override;
    void EnableNextEventButton(bool on) override;
    void EnableHud(bool on) override;
    void StartWheelMode() override;
    void StartExploreMode() override;

    GuifHudPages();
    // Must be defined where CGuifPagePopup is a complete type, because the unique_ptr below
    // deletes one; defaulting it in this header would not compile against the forward declaration.
    ~GuifHudPages() override;

    void DrawSelf(Norv::Surface* surface) override;
    void DrawPopup(Norv::Surface* surface, std::string const& text) override;
    void OnTouchUp(int x, int y, int id) override;
    void OnTouchMove(int x, int y, int id) override;
    void OnTouchDown(int x, int y, int id) override;
    bool Contains(int x, int y) override;
    int CurrentHudElementHeight() override;
    int HudBarShown() override;
    int GetHudMode() override;
    void SetHudMode(int mode) override;
    void ResetHudAutoHideTimer() override;
    void ShowHud() override;
    void HideHud() override;
    bool IsHudShown() override;
    void SetHideAll(bool hide) override;
    bool IsTransitioning() override;
    void SetCurrentPlayer(Player* player, bool resetButtons) override;
    void ShowAIOverlay(bool fastForward) override;
    void HideAIOverlay() override;
    void ShowZoomOverlay(bool show) override;
    void ResetZoomTouch() override;
    void SetOverlayVisible(bool visible) override;
    bool IsOverlayVisible() override;
    bool IsOverlayInTransfer() override;
    void ShowMap(bool show) override;
    bool IsMapPressed() override;
    void GetMapTarget(float& x, float& z) override;
    void MapKeyPressed(int key) override;
    // Gives false, and presses nothing, unless the bar is drawn and at rest on screen.
    bool PressTapToPlayBar() override;

private:
    // Built the first time a popup shows.
    std::unique_ptr<CGuifPagePopup> popup;
};

} // namespace qrvl
