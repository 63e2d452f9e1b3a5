// The in-game popup.
#include "qrvl/menu/hud/CGuifPagePopup.h"

#include "norv/base/core/LogLine.h"
#include "qrvl/menu/screens/LuaHelper.h"
#include "qrvl/menu/screens/ScreenControls.h"

namespace qrvl {

namespace {
// Shows one text on a scripted panel: the constructor runs the script, SetText fills the panel's
// text box and drawSelf renders it.
constexpr char const* kPopupScript = "menu/popup.lua";
}

CGuifPagePopup::CGuifPagePopup() : screen(new TranslatableScreen(0, nullptr))
{
    LuaHelper::runScreenScript(screen->GetLua(), kPopupScript,
                               [](Norv::Lua* lua) { LuaHelper::setupLuaGlobals(lua); });
    if (!FindTextBox(screen.Get(), "PopupTextBox"))
        Norv::LogLine("Popup", "%s lacks its PopupTextBox", kPopupScript);
}

void CGuifPagePopup::SetText(std::string const& text)
{
    if (text == shown)
        return;
    // Remembered before the box is looked up, so a repeated text returns early even if the script
    // has no box.
    shown = text;
    if (Guif::TextBox* box = FindTextBox(screen.Get(), "PopupTextBox"))
        box->SetText(1, text);
}

void CGuifPagePopup::drawSelf(Norv::Surface* surface) { screen->Render(surface, 0.0f, 0.0f); }

} // namespace qrvl
