// The skip report screen.
#include "qrvl/menu/hud/CGuifPageSkipReport.h"

#include "norv/base/core/LogLine.h"
#include "qrvl/menu/screens/HudPageScript.h"
#include "qrvl/menu/screens/MenuSupport.h"
#include "qrvl/menu/screens/ScreenControls.h"
#include "qrvl/original/framework/CGuiFrameTouchButton.h"
#include "qrvl/original/framework/FGModeManager.h"
#include "qrvl/original/framework/QuorvelEngine.h"

namespace qrvl {

namespace {
constexpr char const* kSkipReportScript = "menu/skipReport.lua";
constexpr char const* kTextBox = "PopupTextBox";
} // namespace

// The script speaks to the skip manager, whatever layer draws its screen.
char const CGuifPageSkipReport::className[] = "CSkipManager";

Norv::Lunar<CGuifPageSkipReport>::RegType CGuifPageSkipReport::methods[] = {
    {"OKKeyPressed", &CGuifPageSkipReport::l_OKKeyPressed},
    {nullptr, nullptr},
};

// Built at the first report, not with the rest of the HUD: its panel is a
// picture of megabytes in a large window, which a game that never skips
// need not keep.
void CGuifPageSkipReport::Build()
{
    screen = new TranslatableScreen(0, nullptr);
    RunHudPageScript(screen->GetLua(), kSkipReportScript, this);
    if (!GetTextBox())
        Norv::LogLine("Skip report", "%s lacks its %s", kSkipReportScript, kTextBox);
}

Guif::TextBox* CGuifPageSkipReport::GetTextBox() const
{
    return screen ? FindTextBox(screen.Get(), kTextBox) : nullptr;
}

void CGuifPageSkipReport::Show(std::vector<Norv::NarrowString> const& textLines)
{
    if (!screen)
        Build();
    Guif::TextBox* box = GetTextBox();
    if (!box)
        return;
    box->SetTextLines(static_cast<unsigned int>(textLines.size()));
    for (size_t i = 0; i < textLines.size(); ++i)
        box->SetText(static_cast<unsigned int>(i + 1), textLines[i]);
    box->UpdateTexts();
}

void CGuifPageSkipReport::Update(float seconds)
{
    if (screen)
        screen->Update(seconds);
}

void CGuifPageSkipReport::Draw(Norv::Surface* surface)
{
    if (screen)
        screen->Render(surface, 0.0f, 0.0f);
}

void CGuifPageSkipReport::onTouchUp(int x, int y, int id)
{
    if (screen)
        screen->OnTouchUp(x, y, id);
}

void CGuifPageSkipReport::onTouchDown(int x, int y, int id)
{
    if (screen)
        screen->OnTouchDown(x, y, id);
}

void CGuifPageSkipReport::onTouchMove(int x, int y, int id)
{
    if (screen)
        screen->OnTouchMove(x, y, id);
}

void CGuifPageSkipReport::keyPressed(int key)
{
    if (screen)
        screen->OnKeyDown(static_cast<Norv::KeyCode>(key));
}

void CGuifPageSkipReport::keyReleased(int key)
{
    if (screen)
        screen->OnKeyUp(static_cast<Norv::KeyCode>(key));
}

int CGuifPageSkipReport::l_OKKeyPressed(lua_State*)
{
    CGuiFrameTouchButton ok(kOkButton);
    if (QuorvelEngine* engine = GetGameEngine())
        engine->getModeManager()->buttonSelected(&ok);
    return 0;
}

} // namespace qrvl
