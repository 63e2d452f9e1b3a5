// The options list.
#include "qrvl/original/frontend/kept/ModeOptions.h"

#include "qrvl/menu/screens/MenuSupport.h"
#include "qrvl/original/framework/CGuiFrameTouchButton.h"
#include "qrvl/original/framework/FGSoundManager.h"
#include "qrvl/original/framework/FGStringManager.h"
#include "qrvl/original/framework/QuorvelEngine.h"
#include "qrvl/original/phone/text/CLocalise.h"
#include "qrvl/original/rules/Board.h"

// Builds the options list and carries out what is chosen in it. init fills the buttons and sets
// how many of them count, and buttonSelected acts on the id of the button it is given. A new
// language reaches the engine at once, but the board's texts wait until deactivate, with
// languageChanged carrying the news between the two.
void ModeOptions::init()
{
    QuorvelEngine* engine = qrvl::GetGameEngine();
    buttons[0].init("S_SNDON", 0);
    buttons[0].addText("S_SNDOFF");
    buttons[1].init("S_VIBON", 1);
    buttons[1].addText("S_VIBOFF");
    itemCount = 2;
    // The cheat item is the last one, so leaving it out only shortens the count and the other
    // items keep their indices.
    if (engine && engine->areCheatsEnabled()) {
        buttons[kCheats].init("S_CHT_OFF", kCheats);
        buttons[kCheats].addText("S_CHT_ON");
        itemCount = 3;
    }
    items = buttons;
    centreItems(font);
    qrvl::HideSoftkeys();
    title.set(FGStringManager::getString("S_OPTIONS"));
    ModeMenu::init(false);
}

void ModeOptions::buttonSelected(CGuiFrameTouchButton* button)
{
    QuorvelEngine* engine = qrvl::GetGameEngine();
    int const id = button ? button->id : 0;
    // Id 23, for example, gives language 3.
    if (id >= kFirstLanguage && id < kFirstLanguage + kLanguages) {
        int const language = id - kFirstLanguage;
        // Choosing the language already in use leaves languageChanged alone, so closing the menu
        // doesn't redo the board for nothing.
        if (engine && language != CLocalise::GetLocalise()->GetLanguage()) {
            engine->setLanguage(language);
            languageChanged = true;
        }
        qrvl::PlayMenuSound("fe_select");
    } else if (id == kBack) {
        if (engine)
            engine->negativeSoftkeyShow(false);
        qrvl::PopMode();
        // Of the choices here, only going back writes the options out; the others change the
        // running settings alone.
        if (engine)
            engine->writeOptions();
        qrvl::PlayMenuSound("frontend_back");
    } else if (id == kVibrationOn || id == kVibrationOff) {
        // The phone's buzz has nothing to do on a computer; the switch is kept.
        if (engine)
            engine->getSoundManager().setVibrateOn(id == kVibrationOn);
    } else {
        qrvl::PlayMenuSound("fe_select");
    }
}

void ModeOptions::deactivate()
{
    ModeMenu::deactivate();
    if (languageChanged) {
        // Without a board there are no texts to redo, and the change is simply forgotten below.
        if (Board* board = Board::GetBoard())
            board->UpdateLocalisedElements();
    }
    // Cleared so that a later closing doesn't redo the texts again; from here on
    // HasLanguageChanged answers false.
    languageChanged = false;
}

void ModeOptions::StartCorrectGameMusic()
{
    // Nothing plays the user's own music on this platform, so none is stopped.
    if (QuorvelEngine* engine = qrvl::GetGameEngine()) {
        if (engine->getMusicLevel() < kLowestStoredMusicLevel)
            engine->setMusicLevel(1.0f);
    }
    qrvl::PlayMenuSound(inGame ? "ingame_music" : "theme_music");
}
