// The older list menu of options: sound, vibration and cheat switches and
// the language by id; what it changes in the settings is the same as the
// settings menu's. Kept so that the menus stay whole: no screen opens it.
#pragma once

#include "qrvl/original/framework/ModeMenu.h"

class ModeOptions : public ModeMenu {
public:
    // Ids 20 to 25 choose the language id - 20.
    static constexpr int kFirstLanguage = 20;
    static constexpr int kLanguages = 6;
    static constexpr int kVibrationOn = 0;
    static constexpr int kVibrationOff = 1;
    static constexpr int kBack = -1;
    // The cheat item shows only while the engine's cheat flag is set.
    static constexpr int kCheats = 2;
    static constexpr int kMaxItems = 3;
    // A stored music level below this is taken for an unset one, and the
    // music plays at full volume.
    static constexpr float kLowestStoredMusicLevel = 300.0f;

    // The items are measured with the font; inGame chooses the music that
    // StartCorrectGameMusic plays.
    explicit ModeOptions(FGFont const& font, bool inGame = false) : font(font), inGame(inGame) {}

    void init() override;
    void buttonSelected(CGuiFrameTouchButton* button) override;
    // Board texts in the old language are redone once the menu closes.
    void deactivate() override;
    // The game's or the front end's music, in place of the user's own.
    void StartCorrectGameMusic();

    bool HasLanguageChanged() const { return languageChanged; }

private:
    MenuButton buttons[kMaxItems];
    FGFont const& font;
    bool languageChanged = false;
    bool inGame = false;
};
