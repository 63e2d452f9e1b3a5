// The yes/no page: its script, its texts and its answer.
#include "qrvl/menu/hud/CGuifPageYesNo.h"

#include "guif/TextBox.h"
#include "guif/TextLine.h"
#include "norv/base/core/LogLine.h"
#include "qrvl/menu/hud/YesNoLabels.h"
#include "qrvl/menu/screens/HudPageScript.h"
#include "qrvl/menu/screens/MenuSupport.h"
#include "qrvl/original/framework/CGuiFrameTouchButton.h"
#include "qrvl/original/framework/QuorvelEngine.h"

namespace qrvl {

namespace {

// Asks a yes/no or OK question on a scripted page and reports the answer to the engine.
// setLabelText builds the screen if there is none, then fills the texts and picks the keys. A
// key's script callback goes through Press to buttonSelected, which stores the answer and pops the
// mode. Close drops the screen, so input and drawing do nothing until the next question.
constexpr char const* kYesNoScript = "menu/yesNo.lua";

void Show(Guif::Control* control, bool shown)
{
    // Controls that the script does not provide are null and are passed over here, so callers need
    // no checks.
    if (!control)
        return;
    control->SetVisibilityExists(true);
    control->SetVisibleFlag(shown);
}

} // namespace

char const CGuifPageYesNo::className[] = "CGuifPageYesNo";

Norv::Lunar<CGuifPageYesNo>::RegType CGuifPageYesNo::methods[] = {
    {"YesKeyPressed", &CGuifPageYesNo::l_YesKeyPressed},
    {"NoKeyPressed", &CGuifPageYesNo::l_NoKeyPressed},
    {"OKKeyPressed", &CGuifPageYesNo::l_OKKeyPressed},
    {nullptr, nullptr},
};

CGuifPageYesNo::CGuifPageYesNo() = default;

// The page's pictures are held only while a question shows: most games ask
// none, and at a large window they take megabytes.
void CGuifPageYesNo::Build()
{
    screen = new TranslatableScreen(0, nullptr);
    RunHudPageScript(screen->GetLua(), kYesNoScript, this);
    // The cast gives null for a control of another kind as well as for a missing one, and both end
    // in the log line below.
    header = dynamic_cast<Guif::TextLine*>(screen->FindControl("Header"));
    ribbon = screen->FindControl("BoardImage");
    subtext = dynamic_cast<Guif::TextBox*>(screen->FindControl("Subtext"));
    yesKey = screen->FindControl("YesKey");
    noKey = screen->FindControl("NoKey");
    okKey = screen->FindControl("OKKey");
    // The ribbon is left out of this check because the compact page has none.
    if (!header || !subtext || !yesKey || !noKey || !okKey)
        Norv::LogLine("Yes/no page", "%s lacks some of its controls", kYesNoScript);
}

void CGuifPageYesNo::Close()
{
    visible = false;
    // These plain pointers lead into the screen's controls, so they are cleared together with it;
    // otherwise they would dangle after the release.
    header = nullptr;
    ribbon = nullptr;
    subtext = nullptr;
    yesKey = noKey = okKey = nullptr;
    screen.Release();
}

void CGuifPageYesNo::setLabelText(char const* title, char const* text, char const* text2, bool okOnly)
{
    if (!screen)
        Build();
    YesNoLabels const labels = YesNoLabels::From(title, text, text2, okOnly);
    Show(header, labels.headerShown);
    // A question without a title has no ribbon to hold one (the compact page has none at all).
    Show(ribbon, labels.headerShown);
    if (header && labels.headerShown)
        header->SetText(labels.header, true);
    if (subtext && !labels.body.empty())
        subtext->SetText(1, labels.body);
    // The keys exclude each other: okOnly hides Yes and No and shows OK, and a question does the
    // reverse.
    Show(yesKey, !okOnly);
    Show(noKey, !okOnly);
    Show(okKey, okOnly);
}

void CGuifPageYesNo::buttonSelected(CGuiFrameTouchButton* button)
{
    // Only Yes gets the select sound; both No and OK play the back sound.
    if (IsSoundOn())
        PlayMenuSound(button->id == Yes ? "fe_select" : "frontend_back");
    // The answer is stored before the pop, so that code running once the mode is gone already
    // finds it.
    if (QuorvelEngine* engine = GetGameEngine())
        engine->lastChoice = button->id;
    PopMode();
}

void CGuifPageYesNo::Press(Answer answer)
{
    CGuiFrameTouchButton button(answer);
    buttonSelected(&button);
}

int CGuifPageYesNo::l_YesKeyPressed(lua_State*)
{
    Press(Yes);
    return 0;
}

int CGuifPageYesNo::l_NoKeyPressed(lua_State*)
{
    Press(No);
    return 0;
}

int CGuifPageYesNo::l_OKKeyPressed(lua_State*)
{
    Press(OK);
    return 0;
}

void CGuifPageYesNo::keyPressed(int key)
{
    if (screen)
        screen->OnKeyDown(static_cast<Norv::KeyCode>(key));
}

void CGuifPageYesNo::drawSelf(Norv::Surface* surface)
{
    if (screen)
        screen->Render(surface, 0.0f, 0.0f);
}

void CGuifPageYesNo::onTouchUp(int x, int y, int id)
{
    if (screen)
        screen->OnTouchUp(x, y, id);
}

void CGuifPageYesNo::onTouchMove(int x, int y, int id)
{
    if (screen)
        screen->OnTouchMove(x, y, id);
}

} // namespace qrvl
