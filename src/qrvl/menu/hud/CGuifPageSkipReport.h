// The report shown once the computers' turns have been skipped: what they
// did meanwhile, a line each, on a panel with OK. Its script knows it as
// the skip manager, whose OK it reports.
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

    // Builds the screen at the first report.
    void Show(std::vector<Norv::NarrowString> const& textLines) override;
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

    int l_OKKeyPressed(lua_State* L);

private:
    void Build();

    Norv::SmartPtr<TranslatableScreen> screen;
};

} // namespace qrvl
