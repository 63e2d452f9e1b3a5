// The loading screen: its script's picture and the progress bar.
#include "qrvl/original/frontend/ScriptLoadingScreen.h"

#include "norv/graphics/Color.h"
#include "norv/graphics/Surface.h"
#include "qrvl/menu/screens/LuaHelper.h"
#include "qrvl/original/framework/FrontEndHooks.h"
#include "qrvl/original/framework/QuorvelEngine.h"
#include "qrvl/original/framework/TestReport.h"

#include <algorithm>

namespace {

// The bar's place as fractions of the layout: centred, below the loading
// line, and its thickness; framed in the logo's blue, filled with its
// orange over a white track.
constexpr float kBarWidth = 0.4f;
constexpr float kBarTop = 0.66f;
constexpr float kBarThickness = 0.025f;
// The frame's width on each side. It also sets the bar's least height, three borders or 9, so that
// a strip of 3 stays between the upper and lower edge.
constexpr int kBorder = 3;
constexpr int kFullProgress = 100;
Norv::Color const kFrame(0x1e, 0x5a, 0x8c);
Norv::Color const kTrack(0xff, 0xfa, 0xf0);
Norv::Color const kFill(0xff, 0xb5, 0x2e);

} // namespace

// The engine is kept by reference and asked for its progress at each drawing, so it must outlive
// this screen.
ScriptLoadingScreen::ScriptLoadingScreen(QuorvelEngine& engine_)
    : engine(engine_), screen(new qrvl::TranslatableScreen(0, nullptr))
{
    qrvl::LuaHelper::runScreenScript(screen->GetLua(), "menu/loading.lua", &qrvl::LuaHelper::setupLuaGlobals);
}

// The bar comes second so that it lies over the script's picture.
void ScriptLoadingScreen::Render(Norv::Surface* surface, float dx, float dy)
{
    screen->Render(surface, dx, dy);
    RenderProgressBar(surface, dx, dy);
}

// Both the drawing and ChangingArea take the bar's place from here, so the area announced as
// changing matches the one drawn at offset zero.
Norv::RectT<int> ScriptLoadingScreen::BarRect(float dx, float dy)
{
    BaseLayout const layout = FrontEndHooks::Get().GetBaseLayout();
    // A width of kWholeWindow or more is taken as no layout; the empty rectangle makes
    // RenderProgressBar draw nothing.
    if (layout.width >= BaseLayout::kWholeWindow)
        return {};
    int const width = static_cast<int>(static_cast<float>(layout.width) * kBarWidth);
    // A layout 600 high gives 15; one 240 high would give 6 and is raised to 9.
    int const height = std::max(static_cast<int>(static_cast<float>(layout.height) * kBarThickness), 3 * kBorder);
    // Centred in the layout: with a width of 800 the bar is 320 wide and starts 240 in from the
    // layout's left edge.
    int const left = layout.offsetX + static_cast<int>(dx) + (layout.width - width) / 2;
    int const top =
        layout.offsetY + static_cast<int>(dy) + static_cast<int>(static_cast<float>(layout.height) * kBarTop);
    return {left, top, width, height};
}

void ScriptLoadingScreen::RenderProgressBar(Norv::Surface* surface, float dx, float dy)
{
    Norv::RectT<int> const bar = BarRect(dx, dy);
    if (!surface || bar.width <= 0)
        return;
    // Painted from the outside in: the whole bar in the frame's colour, then the track inside the
    // border, then the fill. Another order would cover what should show.
    surface->DrawFilledRectangle(bar.x, bar.y, bar.x + bar.width, bar.y + bar.height, kFrame);
    int const innerLeft = bar.x + kBorder;
    int const innerTop = bar.y + kBorder;
    int const innerBottom = bar.y + bar.height - kBorder;
    int const innerWidth = bar.width - 2 * kBorder;
    surface->DrawFilledRectangle(innerLeft, innerTop, innerLeft + innerWidth, innerBottom, kTrack);
    // Held to 0 to 100 so that the fill can't run past the track.
    int const progress = std::clamp(engine.getLoadProgress(), 0, kFullProgress);
    // Multiplied before dividing, as the whole-number division would otherwise give 0 until 100.
    // An inner width of 314 at 50 fills 157.
    int const filled = innerWidth * progress / kFullProgress;
    if (filled > 0)
        surface->DrawFilledRectangle(innerLeft, innerTop, innerLeft + filled, innerBottom, kFill);
    // Drawn many times but reported once per value. The starting -1 equals no clamped progress, so
    // the first bar drawn is reported even at 0.
    if (progress != drawnProgress) {
        drawnProgress = progress;
        TestReport::Write("loading %d", progress);
    }
}
