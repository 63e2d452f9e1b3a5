// The language list.
#include "qrvl/original/frontend/kept/ModeChooseLanguage.h"

#include "qrvl/menu/screens/MenuSupport.h"
#include "qrvl/original/framework/CGuiFrameTouchButton.h"
#include "qrvl/original/framework/QuorvelEngine.h"

namespace {
// Offers five languages and leaves the chosen index in lastChoice. The order of these names fixes
// what an answer means, since init gives each button its index as id. A touched button and a
// released key both end in Answer, which closes the list.
constexpr char const* kLanguageNames[ModeChooseLanguage::kLanguages] = {"S_ENGLISH", "S_FRENCH", "S_ITALIAN",
                                                                        "S_GERMAN", "S_SPANISH"};
}

void ModeChooseLanguage::init()
{
    for (int i = 0; i < kLanguages; ++i)
        buttons[i].init(kLanguageNames[i], i);
    items = buttons;
    itemCount = kLanguages;
    centreItems(font);
    ModeMenu::init(true);
    chosenId = 0;
}

void ModeChooseLanguage::Answer(int choice)
{
    // Stored before the pop, so the answer is in place when the mode below takes over.
    if (QuorvelEngine* engine = qrvl::GetGameEngine())
        engine->lastChoice = choice;
    qrvl::PopMode();
}

void ModeChooseLanguage::buttonSelected(CGuiFrameTouchButton* button)
{
    // No button counts as index 0, the first language.
    chosenId = button ? button->id : 0;
    Answer(chosenId);
}

void ModeChooseLanguage::keyReleased(int)
{
    Answer(selectedIndex);
}
