// The game's engine object: it owns the mode stack and the resource loader,
// runs the launch of a game behind the loading screen, gates input while
// the stack changes or a game loads, and holds lastChoice, the answer that
// a choice screen or dialog leaves for the screen below it.
#pragma once

#include "qrvl/original/framework/FGEngine.h"
#include "qrvl/original/framework/FGModeManager.h"
#include "qrvl/original/framework/FGResLoader.h"
#include "qrvl/original/framework/FGStringManager.h"
#include "qrvl/original/framework/LoadingScreen.h"
#include "qrvl/original/framework/ScreenAnswer.h"

#include "contrib/pvr/PVRTResourceFile.h"
#include "norv/base/core/SmartPtr.h"

#include <ctime>
#include <memory>

class FGData;

namespace Norv {
class PakReadAhead;
}

class QuorvelEngine : public FGEngine {
public:
    // The board's models and textures: the most of what a game loads.
    static constexpr char const* kBoardArchive = "board.pak";
    // The particle systems' descriptions and textures, read as the game
    // mode is made.
    static constexpr char const* kParticleArchive = "original.pak";
    static constexpr char const* kSoundArchive = "sound.pak";

    enum GameMode : int {
        GameModeSingle = 0,
        GameModePassAndPlay = 1,
        GameModeParty = 2,
    };

    // Room of the resource loader: the 3D world's loading steps and more.
    static constexpr int kResourceCapacity = 500;
    // The primary pak archive of the framework's file system.
    static constexpr char const* kPrimaryPak = "quorvel.pak";
    // The button id that starts skipping the board's animations.
    static constexpr int kSkipButtonId = 198;
    // Both softkey records of the phone editions.
    struct Softkey {
        bool shown = false;
        int code = 0;
    };

    QuorvelEngine();
    ~QuorvelEngine() override;

    void init() override;
    void onKeyPressed(int key) override;
    void onKeyReleased(int key) override;
    void onCharacterTyped(unsigned int character) override;
    void onButtonSelected(CGuiFrameTouchButton* button) override;
    void onDrawSelf(Norv::Surface* surface) override;
    Norv::RectT<int> repaintArea(int width, int height) override;
    void onTick() override;
    void onPause() override;
    bool pauseOpensMenu() const override;
    void onResume() override;
    void onExitApp() override;
    void onTouchUp(int x, int y, int id) override;
    void onTouchDown(int x, int y, int id) override;
    void onTouchMove(int x, int y, int id) override;
    void onMouseWheel(int steps) override;
    bool shouldRender() override;
    bool isBusy() const override { return loading; }
    float GetTimeDistortionFactor() const override;

    // Loads the world behind the loading screen, then sets the game mode.
    virtual void launchGame(bool loadSaved, GameMode mode, bool network);
    // Selects the language of the text substitutions.
    virtual void setLanguage(int index);
    virtual int getLanguage() const { return language; }
    // The phone editions' softkey bar; nothing here asks for its height, nor
    // whether a key is its positive softkey.
    virtual int softkeyHeight() const { return softkeyHeightValue; }
    virtual bool isPositiveSoftkey(int key) const { return positiveSoftkey.shown && positiveSoftkey.code == key; }
    virtual void positiveSoftkeySet(int key);
    virtual void positiveSoftkeyShow(bool) {}
    virtual bool isNegativeSoftkey(int key) const { return negativeSoftkey.shown && negativeSoftkey.code == key; }
    virtual void negativeSoftkeySet(int key);
    // Shows or hides the HUD's pause button.
    virtual void negativeSoftkeyShow(bool shown);
    // Pause and resume every registered timer.
    virtual void megaPause();
    virtual void megaResume();

    // Kept with the engine's interface; nothing calls them.
    int getClassID() const { return 0; }
    void registerSounds() {}
    GameMode getGameMode() const { return gameMode; }
    FGModeManager* getModeManager() const { return modeManager.get(); }
    FGResLoader* getResLoader() const { return resLoader.get(); }

    // Writes the language, the sound front's flags and the version.
    bool writeOptions();
    // The stored levels when they are usable, else half volume for both.
    void setVolumeFromOptions();
    float getMusicLevel() const { return musicLevel; }
    void setMusicLevel(float level) { musicLevel = level; }
    float getEffectsLevel() const { return effectsLevel; }
    // Shows the cheat switch in the old options list; nothing sets it in a
    // shipped game.
    bool areCheatsEnabled() const { return cheatsEnabled; }
    void setCheatsEnabled(bool value) { cheatsEnabled = value; }

    bool isLoading() const { return loading; }
    bool isLoadingShown() const { return loadingShown; }
    int getLoadProgress() const { return loadProgress; }
    bool isInFrontEnd() const { return inFrontEnd; }
    void setInFrontEnd(bool value) { inFrontEnd = value; }
    // The main menu has drawn itself: from now on the game can always come
    // back to it.
    void setMainMenuDrawn() { menuReached = true; }
    // Whether games launched after a damaged archive was found still start:
    // not without the board or the screens, but without sounds or particles.
    enum class LaterGames { Refused, Start };
    // A game archive turned out damaged while the program runs. Once the
    // main menu has been up, the game in progress (its save kept as it is)
    // or the game loading gives way to the main menu, which says so, and so
    // does every later launch when they are refused: true. Before that no
    // screen could be counted on to draw a word: false.
    bool bringMenuForDamagedData(LaterGames later);
    bool isFirstRun() const { return firstRun; }
    bool isTutorialDone() const { return tutorialDone; }
    void setTutorialDone(bool value) { tutorialDone = value; }
    void setSaveOptionsOnExit(bool value) { saveOptionsOnExit = value; }
    // True hides the board: the flag's name is the phone editions'.
    void setRenderWorld(bool value) { renderWorld = value; }
    void setWorldPaused(bool value) { worldPaused = value; }
    bool isWorldHidden() const { return renderWorld; }
    bool isWorldPaused() const { return worldPaused; }

    // The answer of the last choice screen or dialog.
    int lastChoice = 0;

protected:
    void addModeTimers(SoonestTimer& soonest) const override;

private:
    // Input reaches the modes only while the stack is settled and no game loads.
    bool acceptsInput() const;
    // The options file's settings, or the defaults when it holds none; a
    // start without options counts as the first run.
    void readOptions();
    // Whether the frames show the loading screen rather than the modes.
    bool loadingScreenShown() const;
    // One step of the launch and loading state, once per tick.
    void advanceLaunch();
    // The game mode of the launched game type, on the empty stack.
    void startGameMode();
    // The main menu over the whole stack, saying the game's data is damaged,
    // once no load runs and the stack is settled.
    void showMenuForDamagedData();

    std::unique_ptr<FGResLoader> resLoader;
    std::unique_ptr<FGModeManager> modeManager;
    std::unique_ptr<FGStringManager> stringManager;
    Softkey positiveSoftkey;
    Softkey negativeSoftkey;
    int softkeyHeightValue = 0;
    bool launchRequested = false;
    bool loading = false;
    bool loadingShown = false;
    int loadProgress = 0;
    bool loadSaved = false;
    GameMode gameMode = GameModeSingle;
    bool networkGame = false;
    bool launching = false;
    bool loadStarted = false;
    std::uint32_t loadStartMs = 0;
    // The processor time of the whole process (its threads too) at that moment.
    std::clock_t loadStartCpu = 0;
    int language = 0;
    bool optionFlag = false;
    bool cheatsEnabled = false;
    bool inFrontEnd = false;
    bool menuReached = false;
    bool dataDamaged = false;
    bool dataDamageToTell = false;
    bool firstRun = false;
    bool tutorialDone = false;
    bool saveOptionsOnExit = false;
    // The options file as read, while it is another version's and not yet
    // copied aside.
    std::unique_ptr<FGData> optionsOfAnotherVersion;
    float musicLevel = -1.0f;
    float effectsLevel = -1.0f;
    Norv::SmartPtr<LoadingScreen> loadingScreen;
    // Whether the last loading frame repainted only the bar, reported to
    // tests when it changes.
    bool repaintingPart = false;
    // Held while a game loads: its models and textures are read one after
    // another into one buffer.
    std::unique_ptr<CPVRTResourceFile::ReuseBuffers> loadReadBuffers;
    // Held while a game loads: the board's archive is decoded on a worker
    // thread while this one uploads and draws.
    std::unique_ptr<Norv::PakReadAhead> boardReadAhead;
    // Likewise the particles' archive, whose small files, read by turns
    // from blocks apart, would have their blocks decoded again and again.
    std::unique_ptr<Norv::PakReadAhead> particleReadAhead;
};

// The game's engine object, for the application object.
FGEngine* createEngine();
