// The game's application object: it builds the run-time services at
// start-up (mounts, dictionaries, registry, mixer, texts in the chosen
// language, the engine object) and forwards every platform call to the
// engine object.
#pragma once

#include "norv/application/sdl/SdlApplication.h"
#include "norv/base/core/NarrowString.h"
#include "norv/base/core/SmartPtr.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class FGEngine;

namespace Norv {
class PakMount;
class RegistryKey;
class Surface;
}

class FGApp : public Norv::SdlApplication {
public:
    // 32-bit depth buffer, cursor hidden.
    static constexpr unsigned int kFlags = DepthBuffer32 | HideCursor;
    static constexpr char const* kSettingsPath = "/qrvl/settings";
    static constexpr char const* kLanguageKey = "/qrvl/settings/Language";
    // The language of a start whose setting names none the game has.
    static constexpr char const* kDefaultLanguage = "en";
    static constexpr char const* kOsLanguageKey = "/qrvl/settings/OsLanguage";
    // The game's version, set at every start for the about texts.
    static constexpr char const* kVersionKey = "/application/version";

    FGApp();
    ~FGApp() override;

    void OnStartup() override;
    void OnShutdown() override;
    void OnKeyPress(Norv::KeyCode key) override;
    void OnCharacterTyped(unsigned int character) override;
    void OnKeyRelease(Norv::KeyCode key) override;
    // The Pause key suspends the engine object, with a sign saying so on
    // the still picture, and resumes it.
    void OnFocusChange(bool focused) override;
    void OnUpdate(Norv::NorvFloat const& seconds) override;
    void OnRender(Norv::Surface* surface) override;
    void OnTickDone() override;
    bool WantsNextFrameAtOnce() const override;
    // The time until the soonest registered timer that runs is over, 0 for
    // one over since the last tick.
    double SecondsUntilTimed() const override;
    // The board's scenery at rest: a paused board has none.
    std::optional<double> SecondsUntilPacedStep() const override;
    // The 2D pages are laid out once, for the window's size at the start: a
    // window the window manager resizes is put back at that size, so that
    // no page or control lies outside it.
    void OnResize(int width, int height) override;
    void OnTouchDown(int x, int y, int id) override;
    void OnTouchUp(int x, int y, int id) override;
    void OnTouchMove(int x, int y, int id) override;
    void OnScrollUp(int x, int y) override;
    void OnScrollDown(int x, int y) override;
    bool OpenWebBrowser(Norv::WideString const& url) override;

    FGEngine* getEngine() const { return engine.get(); }
    // Writes the settings and the options file at once: the settings page's
    // Back keeps what was chosen there, whatever becomes of the program.
    static void SaveSettings();
    bool IsSupportedLanguage(Norv::NarrowString const& key) const;

    // The language map's key for a system language code such as "en-GB".
    static Norv::NarrowString LanguageKeyForCode(Norv::NarrowString const& code);
    static void OnLanguageChange(void* user, Norv::NarrowString const& path, Norv::RegistryKey* key);
    // Once, whether another language's texts stood in for those of the
    // language chosen, which could not be read.
    static bool TakeLanguageNotice();
    // Once, whether an archive of sounds or particles could not be read at
    // the start: the game plays on without it.
    static bool TakeOptionalDataNotice();
    // Holds the user's folder for this copy of the game while it runs, so
    // that no two copies write its files: false, said on stderr and in a
    // dialog, when another copy holds it. A folder not made yet is held once
    // the start makes it.
    static bool HoldUserFolder();

private:
    // False when an archive the game cannot do without is missing or
    // damaged; the program then ends with status 1, having named it.
    bool MountFiles();
    // Mounts an archive the game cannot do without; false when it is
    // missing or damaged.
    bool MountRequiredArchive(Norv::NarrowString const& name, int flags);
    // Reads the player's settings; one that cannot be read or used is kept
    // aside, and the game's defaults stand in for it.
    void LoadSettings();
    void SaveRegistrySettings();
    // Names the file of the game's Resources on stderr; its path.
    static Norv::NarrowString ReportDataFile(Norv::NarrowString const& archive);
    // Ends the program with status 1, naming the files on stderr and in a
    // dialog of the desktop's: the game's own drawing needs them.
    void FailOnDataFiles(std::vector<Norv::NarrowString> const& archives);
    void CreateServices();
    // A change of the system language since the last run selects it.
    void InitLocale();
    // Sets the language to the default when the setting names none we have.
    void ChooseDefaultLanguage();
    // Loads the language's texts, or another language's where they cannot
    // be read, and makes it the engine's language, which the text
    // substitutions and the menus' checks for a change read. False when no
    // language's texts can be read: those loaded before stay.
    bool UseLanguage(Norv::NarrowString const& languageKey);
    void SetEngineLanguage(Norv::NarrowString const& languageKey);
    bool allocEngine();
    void freeEngine();

    struct Language {
        Norv::NarrowString file;
        int index;
    };
    std::map<Norv::NarrowString, Language> languages;
    std::unique_ptr<FGEngine> engine;
    // The window's size the pages are laid out for, in logical pixels.
    int laidOutWidth = 0;
    int laidOutHeight = 0;
    int mouseX = 0;
    int mouseY = 0;
    Norv::SmartPtr<Norv::Surface> cursor;
    // The archives the game cannot do without, by the names they were
    // mounted by: a block, picture, description or script found damaged in
    // any of them ends the start, or later brings the main menu saying so.
    std::vector<std::pair<Norv::NarrowString, Norv::SmartPtr<Norv::PakMount>>> requiredArchives;
    // The archives the game plays on without (sounds, particles): one found
    // damaged brings the main menu saying so once the menu has been up, and
    // later games start without what it lacked.
    std::vector<std::pair<Norv::NarrowString, Norv::SmartPtr<Norv::PakMount>>> optionalArchives;
    bool failed = false;
    // The archives found damaged and told of: each is told once.
    std::set<Norv::NarrowString> toldDamaged;
    // A settings file that could not be read nor kept aside: the settings of
    // this run are not written over it.
    bool settingsHeld = false;
    // The window is too small for the game: nothing is written this run.
    bool leavesUserFolder = false;
    bool commandHeld = false;
    bool firstFrameDrawn = false;
    bool frontEndLoaded = false;
};
