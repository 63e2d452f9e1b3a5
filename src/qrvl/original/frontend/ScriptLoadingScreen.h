// The screen shown while a game loads, run by "menu/loading.lua", with a
// bar under its text that fills as the game's resources load.
#pragma once

#include "qrvl/menu/screens/TranslatableScreen.h"
#include "qrvl/original/framework/LoadingScreen.h"

class QuorvelEngine;

class ScriptLoadingScreen : public LoadingScreen {
public:
    explicit ScriptLoadingScreen(QuorvelEngine& engine);
    void Update(Norv::NorvFloat const& seconds) override { screen->Update(seconds); }
    void Render(Norv::Surface* surface, float dx, float dy) override;
    // The bar: the rest of the screen stands still.
    Norv::RectT<int> ChangingArea() const override { return BarRect(0.0f, 0.0f); }

private:
    // The bar's frame, drawn at an offset; empty without a layout.
    static Norv::RectT<int> BarRect(float dx, float dy);
    void RenderProgressBar(Norv::Surface* surface, float dx, float dy);

    QuorvelEngine& engine;
    Norv::SmartPtr<qrvl::TranslatableScreen> screen;
    // The progress the bar last showed, reported to tests when it changes.
    int drawnProgress = -1;
};
