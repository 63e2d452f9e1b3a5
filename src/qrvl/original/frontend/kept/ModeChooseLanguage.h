// The older list menu of five languages: the chosen index is the answer
// the asking mode reads in lastChoice. Kept so that the menus stay whole: no
// screen opens it.
#pragma once

#include "qrvl/original/framework/ModeMenu.h"

class ModeChooseLanguage : public ModeMenu {
public:
    static constexpr int kLanguages = 5;

    // The items are measured with the font.
    explicit ModeChooseLanguage(FGFont const& font) : font(font) {}

    void init() override;
    // The button's id is the answer.
    void buttonSelected(CGuiFrameTouchButton* button) override;
    // Any key answers with the selected item.
    void keyReleased(int key) override;

    int GetChosenId() const { return chosenId; }

private:
    void Answer(int choice);

    MenuButton buttons[kLanguages];
    FGFont const& font;
    int chosenId = 0;
};
