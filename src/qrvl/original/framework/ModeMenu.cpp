// The old list menus' layout.
#include "qrvl/original/framework/ModeMenu.h"

#include "qrvl/original/framework/FGEngine.h"
#include "qrvl/original/framework/FGFont.h"

#include <algorithm>

void ModeMenu::centreItems(FGFont const& font)
{
    // The first pass finds the widest line over all items, so that they share one left edge; null
    // lines are passed over.
    int widest = 0;
    for (int i = 0; i < itemCount; ++i) {
        for (int line = 0; line < items[i].lineCount; ++line) {
            if (items[i].lines[line])
                widest = std::max(widest, font.getDisplayLength(items[i].lines[line]));
        }
    }
    int const width = widest + font.getDisplayLength("MM");
    FGEngine const* engine = FGEngine::getEngine();
    int const screenWidth = engine ? engine->getScreenWidth() : 0;
    int const screenHeight = engine ? engine->getScreenHeight() : 0;
    for (int i = 0; i < itemCount; ++i) {
        // With a widest line of 200, "MM" 40 wide and a screen of 800, x is (800 - 240) / 2 = 280.
        // Each item gets the same y.
        items[i].x = (screenWidth - width) / 2;
        items[i].y = screenHeight / 2;
    }
}
