// Where the base layout area of the menus and HUD sits in the window.
#pragma once

#include <climits>

struct BaseLayout {
    // A base area this large covers any window: the layout of a game
    // without a layout manager.
    static constexpr int kWholeWindow = INT_MAX / 2;

    int offsetX = 0;
    int offsetY = 0;
    int width = kWholeWindow;
    int height = kWholeWindow;
};
