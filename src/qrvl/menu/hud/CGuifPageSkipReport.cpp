// The skip report screen.
#include "qrvl/menu/hud/CGuifPageSkipReport.h"

#include "guif/TextBox.h"
#include "guif/TextLine.h"
#include "norv/base/core/LogLine.h"
#include "qrvl/menu/screens/HudPageScript.h"
#include "qrvl/menu/screens/MenuSupport.h"
#include "qrvl/menu/screens/ScreenControls.h"
#include "qrvl/original/framework/CGuiFrameTouchButton.h"
#include "qrvl/original/framework/FGModeManager.h"
#include "qrvl/original/framework/QuorvelEngine.h"
#include "qrvl/original/framework/TestReport.h"

namespace qrvl {

namespace {
constexpr char const* kSkipReportScript = "menu/skipReport.lua";
constexpr char const* kTextBox = "PopupTextBox";
constexpr char const* kOkLabel = "OKKeyLabel";
// Between two lines, a line of its own: an empty text would take no height,
// and a line wrapped in two would run into the next.
constexpr char const* kBetweenLines = " ";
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

void CGuifPageSkipReport::Show(std::vector<Norv::NarrowString> const& reported)
{
    if (!screen)
        Build();
    Guif::TextBox* box = GetTextBox();
    if (!box)
        return;
    lines = reported;
    LayOutPages(*box);
    ShowPage(0);
}

void CGuifPageSkipReport::LayOutPages(Guif::TextBox& box)
{
    // Each line typeset once to the box's width, and the blank after them.
    box.SetTextLines(static_cast<unsigned int>(lines.size() + 1));
    for (size_t i = 0; i < lines.size(); ++i)
        box.SetText(static_cast<unsigned int>(i + 1), lines[i]);
    box.SetText(static_cast<unsigned int>(lines.size() + 1), kBetweenLines);
    std::vector<Guif::TextBox::TextBlock> const& blocks = box.GetBlocks();
    auto const height = [&](size_t i) { return blocks[i].screenText ? blocks[i].screenText->GetHeight() : 0; };
    int const blank = height(lines.size());
    pages.clear();
    int used = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!pages.empty() && used + blank + height(i) <= box.GetBoxHeight()) {
            used += blank + height(i);
            pages.back().end = i + 1;
        } else {
            // A line taller than the box still has a page of its own.
            pages.push_back({i, i + 1});
            used = height(i);
        }
    }
}

void CGuifPageSkipReport::ShowPage(int shown)
{
    Guif::TextBox* box = GetTextBox();
    if (!box || shown < 0 || shown >= GetPageCount())
        return;
    page = shown;
    Page const& lineRange = pages[static_cast<size_t>(shown)];
    size_t const count = lineRange.end - lineRange.first;
    box->SetTextLines(static_cast<unsigned int>(2 * count - 1));
    for (size_t i = 0; i < count; ++i) {
        box->SetText(static_cast<unsigned int>(2 * i + 1), lines[lineRange.first + i]);
        if (i + 1 < count)
            box->SetText(static_cast<unsigned int>(2 * i + 2), kBetweenLines);
    }
    box->UpdateTexts();
    bool const last = shown + 1 == GetPageCount();
    if (Guif::TextLine* label = FindTextLine(screen.Get(), kOkLabel))
        label->SetText(last ? "S_OK" : "S_SKIP_NEXT", false);
    TestReport::Write("skip report page %d of %d", shown + 1, GetPageCount());
    for (size_t i = lineRange.first; i < lineRange.end; ++i)
        TestReport::Write("skip report line %s", lines[i].c_str());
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
    if (page + 1 < GetPageCount()) {
        ShowPage(page + 1);
        return 0;
    }
    CGuiFrameTouchButton ok(kOkButton);
    if (QuorvelEngine* engine = GetGameEngine())
        engine->getModeManager()->buttonSelected(&ok);
    return 0;
}

} // namespace qrvl
