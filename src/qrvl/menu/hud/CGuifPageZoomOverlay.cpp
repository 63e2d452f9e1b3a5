// The zoom keys.
#include "qrvl/menu/hud/CGuifPageZoomOverlay.h"

#include "norv/base/core/LogLine.h"
#include "qrvl/menu/screens/HudPageScript.h"
#include "qrvl/menu/screens/MenuSupport.h"
#include "qrvl/menu/screens/ResManager.h"
#include "qrvl/menu/screens/ScreenControls.h"
#include "qrvl/original/framework/FGModeManager.h"
#include "qrvl/original/framework/QuorvelEngine.h"
#include "qrvl/original/game/ModeGame.h"

namespace qrvl {

namespace {
// Draws the two zoom keys and passes their presses to the running game. The constructor runs the
// script and measures one hit box per key, which Contains tests. Touches go to the screen, and the
// script's callbacks bring a step size to Zoom, which adds the direction and looks up the current
// mode.
constexpr char const* kZoomOverlayScript = "menu/zoomOverlay.lua";
constexpr int kZoomIn = 1;
constexpr int kZoomOut = -1;
} // namespace

char const CGuifPageZoomOverlay::className[] = "CGuifPageZoomOverlay";

Norv::Lunar<CGuifPageZoomOverlay>::RegType CGuifPageZoomOverlay::methods[] = {
    {"ZoomInPressed", &CGuifPageZoomOverlay::l_ZoomInPressed},
    {"ZoomOutPressed", &CGuifPageZoomOverlay::l_ZoomOutPressed},
    {nullptr, nullptr},
};

// The keys' pictures are centred on their controls, so the hit box runs
// half a key either side of the controls' own places.
CGuifPageZoomOverlay::CGuifPageZoomOverlay()
    : screen(new TranslatableScreen(0, nullptr))
{
    RunHudPageScript(screen->GetLua(), kZoomOverlayScript, this);
    Guif::Control* zoomIn = screen->FindControl("ZoomInKey");
    Guif::Control* zoomOut = screen->FindControl("ZoomOutKey");
    // The same control as zoomIn, fetched as a sprite because its width and height are needed.
    Guif::TransformedSprite* key = FindTransformedSprite(screen.Get(), "ZoomInKey");
    if (!zoomIn || !zoomOut || !key) {
        Norv::LogLine("Zoom keys", "%s lacks its ZoomInKey or ZoomOutKey", kZoomOverlayScript);
        return;
    }
    ResManager const* layout = ResManager::GetInstance();
    int const offsetX = layout ? layout->GetOffsetX() : 0;
    int const offsetY = layout ? layout->GetOffsetY() : 0;
    // The zoom-in key's size serves for both keys, so their pictures have to be equally large.
    keyWidth = static_cast<int>(key->GetWidth());
    keyHeight = static_cast<int>(key->GetHeight());
    // With an offset of 10, a control at x 100 and a key 40 wide, left is 10 + 100 - 20 = 90. The
    // zoom-out key shares this column.
    left = offsetX + static_cast<int>(zoomIn->GetX()) - keyWidth / 2;
    zoomInTop = offsetY + static_cast<int>(zoomIn->GetY()) - keyHeight / 2;
    zoomOutTop = offsetY + static_cast<int>(zoomOut->GetY()) - keyHeight / 2;
}

void CGuifPageZoomOverlay::Update(unsigned ms)
{
    // The screen counts in seconds: 250 ms become 0.25.
    screen->Update(static_cast<float>(ms) / 1000.0f);
}
void CGuifPageZoomOverlay::drawSelf(Norv::Surface* surface)
{
    screen->Render(surface, 0.0f, 0.0f);
}
void CGuifPageZoomOverlay::onTouchUp(int x, int y, int id)
{
    screen->OnTouchUp(x, y, id);
}
void CGuifPageZoomOverlay::onTouchMove(int x, int y, int id)
{
    screen->OnTouchMove(x, y, id);
}
void CGuifPageZoomOverlay::onTouchDown(int x, int y, int id)
{
    screen->OnTouchDown(x, y, id);
}
void CGuifPageZoomOverlay::ResetTouch()
{
    // Sends a release of touch 0 at the origin, wherever the finger really is.
    screen->OnTouchUp(0, 0, 0);
}

bool CGuifPageZoomOverlay::Contains(int x, int y) const
{
    // Both edges belong to the key: with left 90 and width 40, x from 90 to 130 passes. The gap
    // between the two keys is outside, since y must fall within one of them.
    if (x < left || x > left + keyWidth)
        return false;
    bool const onZoomIn = zoomInTop <= y && y <= zoomInTop + keyHeight;
    bool const onZoomOut = zoomOutTop <= y && y <= zoomOutTop + keyHeight;
    return onZoomIn || onZoomOut;
}

void CGuifPageZoomOverlay::Zoom(float step, int direction)
{
    QuorvelEngine* engine = GetGameEngine();
    FGModeManager* modes = engine ? engine->getModeManager() : nullptr;
    // The press has an effect only while the game itself is the current mode; with another mode on
    // top, or no engine, it is dropped.
    if (ModeGame* game = modes ? dynamic_cast<ModeGame*>(modes->getCurrentMode()) : nullptr)
        game->Zoom(step, direction);
}

int CGuifPageZoomOverlay::l_ZoomInPressed(lua_State* L)
{
    // The step is the first argument of the script's call; the direction is fixed by which key was
    // pressed.
    Zoom(static_cast<float>(Norv::Lua(L).CheckNumber(1)), kZoomIn);
    return 0;
}

int CGuifPageZoomOverlay::l_ZoomOutPressed(lua_State* L)
{
    Zoom(static_cast<float>(Norv::Lua(L).CheckNumber(1)), kZoomOut);
    return 0;
}

} // namespace qrvl
