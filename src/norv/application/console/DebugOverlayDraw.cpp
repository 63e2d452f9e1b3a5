// The developer console's drawing: the console panel, the read-outs, the
// activity marks, the plots and the error screen.
#include "norv/application/console/DebugOverlay.h"

#include "norv/application/console/ConsoleText.h"
#include "norv/base/AssetDict.h"
#include "norv/base/core/LogLine.h"
#include "norv/graphics/Surface.h"
#include "norv/graphics/text/Typesetter.h"
#include "norv/network/Network.h"
#include "norv/vfs/posix/PosixFile.h"

#include <algorithm>
#include <cstdio>

namespace Norv {

namespace {

// The console's own font, a small plain face that keeps long listings legible.
char const kFontDefinition[] = "fonts/arial_small.xml";
// Used only without an asset dictionary; with one, the font is requested by its definition alone.
char const kFontSheet[] = "fonts/arial_small.png";
// Line height when the font could not be read.
constexpr int kFallbackLineHeight = 16;
// The open console covers this part of the screen's height.
constexpr int kPanelPercent = 60;
constexpr int kMargin = 4;
// The plots share a band of this height at the foot of the screen.
constexpr int kPlotBandHeight = 64;
// The activity marks: a square for the disk, one for the network.
constexpr int kMarkSize = 10;
Color const kPanel(0, 0, 0, 200);
Color const kText(220, 230, 220);
Color const kPrompt(255, 220, 90);
Color const kReadout(255, 255, 120);
Color const kDiskBusy(255, 140, 40);
Color const kNetBusy(60, 200, 255);
Color const kIdleMark(70, 70, 70);
Color const kErrorBackground(0, 0, 0);
Color const kErrorText(255, 40, 30);
char const kErrorTitle[] = "GURU MEDITATION";

} // namespace

FontEx* DebugOverlay::Font()
{
    if (!fontTried) {
        // Set before the attempt, so that a missing font is neither looked for nor logged again on
        // each frame.
        fontTried = true;
        if (g_assetDict)
            font = g_assetDict->Get<FontEx>(kFontDefinition, false);
        else
            font = new FontEx(kFontDefinition, kFontSheet);
        if (!font || font->GetGlyphCount() == 0)
            Norv::LogLine("DebugOverlay", "no font %s; the console draws no text", kFontDefinition);
    }
    // A font without glyphs is logged but still returned, so a non-null answer doesn't promise
    // visible text.
    return font.Get();
}

int DebugOverlay::LineHeight()
{
    FontEx* const face = Font();
    // The fallback keeps rows and marks apart even when there is no font to measure.
    return face && face->GetHeight() > 0 ? face->GetHeight() : kFallbackLineHeight;
}

void DebugOverlay::Draw(Surface* surface)
{
    if (!surface)
        return;
    // An error report replaces everything else. Otherwise the read-outs and plots are drawn after
    // the console, so they lie over its panel, and they also show while it is closed.
    if (g_debugOverlayException) {
        DrawError(surface);
        return;
    }
    if (s_consoleEnabled)
        DrawConsole(surface);
    DrawReadouts(surface);
    DrawPlots(surface);
}

void DebugOverlay::DrawConsole(Surface* surface)
{
    FontEx* const face = Font();
    int const lineHeight = LineHeight();
    // Multiplied before dividing, as 60 / 100 would be 0 in whole numbers. A height of 720 puts
    // the panel's foot at 432.
    int const panelBottom = surface->GetHeight() * kPanelPercent / 100;
    surface->DrawFilledRectangle(0, 0, surface->GetWidth() - 1, panelBottom, kPanel);

    // The command line sits at the panel's foot with the output above it.
    int y = panelBottom - kMargin - lineHeight;
    NarrowString prompt = "> " + commandLine;
    if (blinkPhase < 0)
        prompt += "_";
    DrawConsoleText(surface, face, prompt, kMargin, y, kPrompt);

    auto const offset = static_cast<std::size_t>(viewOffset);
    // With 100 lines and a scroll offset of 20, the lowest row shows index 79.
    int index = static_cast<int>(lines.size()) - 1 - scrollOffset;
    // Runs upwards from the newest visible line and stops once a row would lie wholly above the
    // screen; a row cut by the top edge is still drawn.
    for (y -= lineHeight; index >= 0 && y + lineHeight > 0; --index, y -= lineHeight) {
        NarrowString const& line = lines[static_cast<std::size_t>(index)];
        // A line shorter than the sideways shift leaves its row blank; taking a substring from
        // beyond its end would throw.
        if (offset < line.size())
            DrawConsoleText(surface, face, line.substr(offset), kMargin, y, kText);
    }
}

void DebugOverlay::DrawReadouts(Surface* surface)
{
    std::vector<NarrowString> readouts;
    char text[64];
    if (plotsOn[FpsPlot]) {
        std::snprintf(text, sizeof text, "FPS: %i", static_cast<int>(fpsCounter.fps));
        readouts.emplace_back(text);
    }
    if (plotsOn[MemPlot]) {
        std::snprintf(text, sizeof text, "MEM: %iKB", static_cast<int>(GetMem()));
        readouts.emplace_back(text);
    }
    if (plotsOn[VideoMemPlot]) {
        std::snprintf(text, sizeof text, "VRAM: %iKB", static_cast<int>(GetVideoMem()));
        readouts.emplace_back(text);
    }
    if (batcherStats) {
        // Shows the count saved by Update, because the running one has been zeroed since and
        // covers only part of a frame.
        std::snprintf(text, sizeof text, "%5i", lastCommits);
        readouts.emplace_back(text);
    }

    FontEx* const face = readouts.empty() ? nullptr : Font();
    int const lineHeight = LineHeight();
    int const right = surface->GetWidth() - kMargin;
    int y = kMargin;
    for (NarrowString const& readout : readouts) {
        // The text is measured first so that it can end at the right margin.
        int const width = face ? Text::Typesetter().CalcWidthPlain(WideString(readout), face) : 0;
        DrawConsoleText(surface, face, readout, right - width, y, kReadout);
        y += lineHeight;
    }

    if (floppy) {
        // Room for two squares and the gap between them. On a screen 800 wide, the disk mark
        // covers 772 to 781 and the network mark 786 to 795.
        int const x = right - 2 * kMarkSize - kMargin;
        surface->DrawFilledRectangle(x, y, x + kMarkSize - 1, y + kMarkSize - 1, g_vfsAccess ? kDiskBusy : kIdleMark);
        int const netX = x + kMarkSize + kMargin;
        surface->DrawFilledRectangle(netX, y, netX + kMarkSize - 1, y + kMarkSize - 1,
                                     g_netAccess ? kNetBusy : kIdleMark);
        // Cleared once shown, so each mark reports access since the marks were last drawn.
        g_vfsAccess = false;
        g_netAccess = false;
    }
}

void DebugOverlay::DrawPlots(Surface* surface)
{
    int const shown = static_cast<int>(std::count(plotsOn.begin(), plotsOn.end(), true));
    // Also keeps the division below from dividing by zero.
    if (shown == 0)
        return;
    // There is a margin before, between and after the plots: two plots on a width of 800 get (800
    // - 12) / 2 = 394 each, starting at 4 and 402.
    int const width = (surface->GetWidth() - kMargin * (shown + 1)) / shown;
    int const top = surface->GetHeight() - kMargin - kPlotBandHeight;
    int x = kMargin;
    for (int kind = 0; kind < PlotCount; ++kind) {
        if (!plotsOn[kind])
            continue;
        // Set on each draw because the font is read on first use and doesn't exist yet when the
        // plots are made.
        plots[kind]->SetLabelFont(Font());
        plots[kind]->Draw(surface, RectT<int>(x, top, width, kPlotBandHeight));
        x += width + kMargin;
    }
}

void DebugOverlay::DrawError(Surface* surface)
{
    surface->Clear(kErrorBackground);
    FontEx* const face = Font();
    int const lineHeight = LineHeight();
    int y = kMargin;
    DrawConsoleText(surface, face, kErrorTitle, kMargin, y, kErrorText);
    std::size_t start = 0;
    while (start <= g_debugOverlayExceptionMsg.size()) {
        // The min turns "not found" into the end of the message. For "a\nb" the pieces end at 1
        // and 3; start then becomes 4, past the size of 3, and the loop ends.
        std::size_t const end = std::min(g_debugOverlayExceptionMsg.find('\n', start), g_debugOverlayExceptionMsg.size());
        // Advances for empty lines too, so blank lines in the message stay visible as gaps.
        y += lineHeight;
        DrawConsoleText(surface, face, g_debugOverlayExceptionMsg.substr(start, end - start), kMargin, y, kErrorText);
        start = end + 1;
    }
}

} // namespace Norv
