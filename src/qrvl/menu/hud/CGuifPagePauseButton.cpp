// The pause button.
#include "qrvl/menu/hud/CGuifPagePauseButton.h"

#include "norv/base/core/LogLine.h"
#include "qrvl/menu/screens/HudPageScript.h"
#include "qrvl/menu/screens/MenuSupport.h"
#include "qrvl/original/framework/CGuiFrameTouchButton.h"
#include "qrvl/original/framework/QuorvelEngine.h"

namespace qrvl {

namespace {
// Runs the pause button's Lua screen and turns a press into an engine event. Touches are handed to
// the screen; its script answers through the registered PauseButtonPressed method, which passes
// the engine a button carrying the pause id.
constexpr char const* kPauseButtonScript = "menu/pauseOverlay.lua";
}

char const CGuifPagePauseButton::className[] = "CGuifPagePauseButton";

Norv::Lunar<CGuifPagePauseButton>::RegType CGuifPagePauseButton::methods[] = {
    {"PauseButtonPressed", &CGuifPagePauseButton::l_PauseButtonPressed},
    {nullptr, nullptr},
};

CGuifPagePauseButton::CGuifPagePauseButton() : screen(new TranslatableScreen(0, nullptr))
{
    RunHudPageScript(screen->GetLua(), kPauseButtonScript, this);
    // Looked up only after the script has run, since the script creates the control being
    // measured.
    button = HudHitBox::Of(screen.Get(), "PauseButton");
    if (button.IsEmpty())
        Norv::LogLine("Pause button", "%s lacks its PauseButton", kPauseButtonScript);
}

int CGuifPagePauseButton::l_PauseButtonPressed(lua_State*)
{
    // The button lives on the stack, so its pointer holds only during the call below.
    CGuiFrameTouchButton pause(kPauseButton);
    if (QuorvelEngine* engine = GetGameEngine())
        engine->onButtonSelected(&pause);
    return 0;
}

void CGuifPagePauseButton::drawSelf(Norv::Surface* surface) { screen->Render(surface, 0.0f, 0.0f); }
void CGuifPagePauseButton::onTouchUp(int x, int y, int id) { screen->OnTouchUp(x, y, id); }

} // namespace qrvl
