// The report shown once the computers' turns have been skipped: what they
// did meanwhile, a line each, on a panel with OK. Lines that do not fit
// its box go on pages after it, each shown by OK, which the last page's
// OK plays on from. Its script knows it as the skip manager.
#pragma once

#include "norv/base/Lunar.h"
#include "norv/base/core/SmartPtr.h"
#include "norv/base/core/WeakRefCounter.h"
#include "qrvl/menu/screens/TranslatableScreen.h"
#include "qrvl/original/phone/world/SkipReportHooks.h"

namespace Guif {
class TextBox;
}

namespace qrvl {

// Weakly counted so that its script can hold it as "callback".
class CGuifPageSkipReport : public Norv::WeakRefCounter, public SkipReportHooks {
public:
    // The id OK sends straight to the mode stack.
    static constexpr int kOkButton = 1;

    static char const className[];
    static Norv::Lunar<CGuifPageSkipReport>::RegType methods[];

    // Builds the screen at the first report and shows the first page.
    void Show(std::vector<Norv::NarrowString> const& lines) override;
    void Update(float seconds) override;
    void Draw(Norv::Surface* surface) override;
    void onTouchUp(int x, int y, int id) override;
    void onTouchDown(int x, int y, int id) override;
    void onTouchMove(int x, int y, int id) override;
    void keyPressed(int key) override;
    void keyReleased(int key) override;

    // The box of the report's lines; null before the first report or when
    // the script lacks it.
    Guif::TextBox* GetTextBox() const;
    int GetPageCount() const { return static_cast<int>(pages.size()); }
    int GetPage() const { return page; }

    // The next page, or the report's OK sent to the game after the last.
    int l_OKKeyPressed(lua_State* L);

private:
    // The report's lines from `first` up to `end`.
    struct Page {
        size_t first;
        size_t end;
    };

    void Build();
    // Pages of lines that each fit the box, a blank line between two lines.
    void LayOutPages(Guif::TextBox& box);
    void ShowPage(int shown);

    Norv::SmartPtr<TranslatableScreen> screen;
    std::vector<Norv::NarrowString> lines;
    std::vector<Page> pages;
    int page = 0;
};

} // namespace qrvl
