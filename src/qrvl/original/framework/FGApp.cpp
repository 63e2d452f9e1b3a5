// The game's application object: start-up, shutdown and the forwarding of
// platform calls to the engine object.
#include "qrvl/original/framework/FGApp.h"

#include "norv/application/AbstractApp.h"
#include "norv/application/BenchFrameLimit.h"
#include "norv/application/DesktopServices.h"
#include "norv/application/ShellSettings.h"
#include "norv/base/AssetDict.h"
#include "norv/base/Lua.h"
#include "norv/base/Registry.h"
#include "norv/base/TextDict.h"
#include "norv/base/core/LogLine.h"
#include "norv/graphics/Display.h"
#include "norv/graphics/GraphicsAssets.h"
#include "norv/graphics/MachineKeys.h"
#include "norv/graphics/PixelDataGL.h"
#include "norv/graphics/Surface.h"
#include "norv/sound/InstalledMixer.h"
#include "norv/sound/Mixer.h"
#include "norv/vfs/NativeMount.h"
#include "norv/vfs/PakMount.h"
#include "norv/vfs/Vfs.h"
#include "norv/vfs/posix/FolderLock.h"
#include "norv/vfs/posix/PlatformFolders.h"
#include "norv/vfs/posix/UserDataFile.h"
#include "qrvl/original/framework/DataFileNames.h"
#include "qrvl/original/framework/FGData.h"
#include "qrvl/original/framework/FGEngine.h"
#include "qrvl/original/framework/FGFileSystem.h"
#include "qrvl/original/framework/FGStartFailure.h"
#include "qrvl/original/framework/FrontEndHooks.h"
#include "qrvl/original/framework/GameFlowHooks.h"
#include "qrvl/original/framework/PresentationHooks.h"
#include "qrvl/original/framework/QuorvelEngine.h"
#include "qrvl/original/framework/TestReport.h"
#include "qrvl/original/phone/text/CLocalise.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <set>
#include <utility>

namespace {

// The mixer: CD-quality stereo, frames of 16384 bytes, and room for four
// channels that a play does not force.
constexpr Norv::AudioFormat kMixerFormat = {2, 44100};
constexpr Norv::MixerParams kMixerParams = {16384, 4};

// Mount flags of the engine's mount calls.
constexpr int kFirstPakFlags = 0;
constexpr int kPakFlags = Norv::VfsMount::FallThrough;
// The shipped files are only read: nothing the game writes may land there
// and leak into later runs.
constexpr int kResourcesFlags = Norv::VfsMount::FallThrough | Norv::VfsMount::ReadOnly;
constexpr int kUserFlags = Norv::VfsMount::FallThrough | Norv::VfsMount::UserFiles;
// Tests that play a whole game by its screens seed the game's generator
// here, so every run meets the same spins, cards and forks. Players never
// set it; unset, the clock seeds it.
constexpr char const* kSeedVariable = "QUORVEL_SEED";
constexpr char const* kUserFolder = "Quorvel/";
constexpr double kMiB = 1024.0 * 1024.0;
// The mouse pointer's picture, kept for the whole run.
constexpr char const* kCursorImage = "cursor.png@linear";

// The archives of particles and sounds, mounted after the board's: without
// either the game plays on, without particles or in silence, and names it.
constexpr char const* kOptionalPaks[] = {QuorvelEngine::kParticleArchive, QuorvelEngine::kSoundArchive};
// The archive of the screens' scripts, descriptions and fonts: without it
// the game cannot draw even a message.
constexpr char const* kDrawingArchive = "res.pak";

// The data files whose checksum is tested at every start, in this order; a
// missing one starts empty, and a damaged or unreadable one is set aside.
constexpr char const* kCheckedFiles[] = {DataFileNames::kOptions, DataFileNames::kHighScores,
                                         DataFileNames::kSingleSave, DataFileNames::kPartySave,
                                         DataFileNames::kPassAndPlaySave};

struct LanguageFile {
    char const* key;
    char const* file;
    CLocalise::eLanguageIDs index;
};

// In the order in which another language stands in for one whose texts
// cannot be read: the two Englishes first, each for the other.
constexpr LanguageFile kLanguageFiles[] = {
    {"en", "texts/englishUK.xml", CLocalise::kEnglishUK}, {"en_am", "texts/english.xml", CLocalise::kEnglishUS},
    {"fr", "texts/french.xml", CLocalise::kFrench},       {"it", "texts/italian.xml", CLocalise::kItalian},
    {"de", "texts/german.xml", CLocalise::kGerman},       {"es", "texts/spanish.xml", CLocalise::kSpanish},
};

// Texts of another language stand in for the chosen one's, and the main
// menu has yet to say so.
bool languageNoticeDue = false;
// An archive of sounds or particles could not be mounted, and the main menu
// has yet to say so.
bool optionalDataNoticeDue = false;

bool IsCommandKey(Norv::KeyCode key)
{
    return key == Norv::KEY_LMETA || key == Norv::KEY_RMETA || key == Norv::KEY_LSUPER || key == Norv::KEY_RSUPER;
}

} // namespace

FGApp::FGApp() : SdlApplication(kFlags) {}

FGApp::~FGApp()
{
    // The engine may outlive a start-up that never reached the main loop.
    freeEngine();
}

Norv::NarrowString FGApp::LanguageKeyForCode(Norv::NarrowString const& code)
{
    Norv::NarrowString const language = code.substr(0, 2);
    if (language != "en")
        return language;
    return code == "en-GB" ? "en" : "en_am";
}

bool FGApp::IsSupportedLanguage(Norv::NarrowString const& key) const
{
    return languages.count(key) != 0;
}

void FGApp::OnStartup()
{
    if (Norv::SdlSurface* screen = Norv::Display::GetCurrent() ? Norv::Display::GetCurrent()->GetScreen() : nullptr) {
        laidOutWidth = screen->GetWidth();
        laidOutHeight = screen->GetHeight();
    }
    if (!MountFiles())
        return;
    for (LanguageFile const& entry : kLanguageFiles)
        languages[entry.key] = {entry.file, entry.index};
    CreateServices();
    LoadSettings();
    Norv::g_registry->Set(kVersionKey, Norv::NarrowString(QUORVEL_VERSION));
    InitLocale();
    ChooseDefaultLanguage();
    NORV_REGISTER_CALLBACK(Norv::g_registry, kLanguageKey, &FGApp::OnLanguageChange, this);
    Norv::NarrowString language;
    Norv::g_registry->Get(kLanguageKey, language);
    if (!UseLanguage(language)) {
        FailOnDataFiles({languages[language].file});
        return;
    }
    if (!allocEngine())
        return;
    PresentationHooks::Get().LoadSplashResources();
    if (!leavesUserFolder)
        for (char const* file : kCheckedFiles)
            engine->getFileSystem().CheckFileIntegrity(file);
    engine->entEvent(FGEngine::EventStart, 0, 0);
    // The engine's start read the language of the old options file; the
    // settings decide it.
    SetEngineLanguage(language);
    GameFlowHooks::Get().InitJournalData();
    cursor = Norv::g_assetDict->Get<Norv::Surface>(kCursorImage, true);
}

void FGApp::LoadSettings()
{
    std::unique_ptr<FGData> file = FGFileSystem::ReadFromVfs(DataFileNames::kRegistry, FGFileSystem::kLargestDataFile);
    // An empty file holds nothing to keep.
    if (file && file->getLength() == 0)
        return;
    if (file) {
        Norv::NarrowString const text(reinterpret_cast<char const*>(file->getData()),
                                      static_cast<size_t>(file->getLength()));
        if (Norv::g_registry->LoadFromString(text, false, ""))
            return;
    }
    // The settings start afresh and are written over the file at the end: a
    // file that is there but cannot be read or used is kept aside first, or
    // else left as it is and not written.
    settingsHeld =
        leavesUserFolder || FGFileSystem::PutAside(DataFileNames::kRegistry, file.get()) == FGFileSystem::Aside::Held;
}

void FGApp::SaveRegistrySettings()
{
    if (Norv::g_registry && !settingsHeld && !leavesUserFolder)
        Norv::g_registry->Save(DataFileNames::kRegistry, kSettingsPath);
}

void FGApp::SaveSettings()
{
    auto* app = dynamic_cast<FGApp*>(Norv::AbstractApp::s_application);
    if (!app)
        return;
    app->SaveRegistrySettings();
    if (auto* game = dynamic_cast<QuorvelEngine*>(app->engine.get()))
        game->writeOptions();
}

bool FGApp::MountFiles()
{
    Norv::Vfs::Initialize();
    // Every archive is mounted in its order before any is missed, so that
    // one start names every archive missing from a damaged installation.
    // The board's is read only when a game starts, which then brings back
    // the menu with a message: a missing one is named, and the menu plays on.
    if (Norv::PakMount* board = Norv::MountPak(QuorvelEngine::kBoardArchive, "", kFirstPakFlags))
        requiredArchives.emplace_back(QuorvelEngine::kBoardArchive, board);
    else
        ReportDataFile(QuorvelEngine::kBoardArchive);
    for (char const* pak : kOptionalPaks) {
        if (Norv::PakMount* optional = Norv::MountPak(pak, "", kPakFlags)) {
            optionalArchives.emplace_back(pak, optional);
        } else {
            ReportDataFile(pak);
            optionalDataNoticeDue = true;
        }
    }
    // The screens' archive, and the backgrounds and pictures at the
    // window's size when the front end names them.
    std::vector<Norv::NarrowString> missing;
    for (Norv::NarrowString const& pak :
         {Norv::NarrowString(kDrawingArchive), FrontEndHooks::Get().GetBkgPak(), FrontEndHooks::Get().GetAssetsPak()})
        if (!pak.empty() && !MountRequiredArchive(pak, kPakFlags))
            missing.push_back(pak);
    if (!missing.empty()) {
        FailOnDataFiles(missing);
        return false;
    }
    Norv::MountNative(Norv::ResourcesFolder() + "/", "", kResourcesFlags);
    // The user's folder is made once, here. When it cannot be written the
    // game still reads it but saves nothing, and says so once. A window too
    // small for the game only says so: that start makes and writes nothing.
    leavesUserFolder = FrontEndHooks::Get().WindowTooSmall();
    Norv::NarrowString const userFolder = Norv::UserDataFile::MakePath(kUserFolder, false);
    bool const writable = !leavesUserFolder && Norv::PrepareWritableFolder(userFolder);
    if (!writable && !leavesUserFolder)
        Norv::LogLine("Quorvel", "the folder \"%s\" cannot be written; progress will not be saved", userFolder.c_str());
    // A folder made just now is held from here.
    if (writable && !HoldUserFolder()) {
        failed = true;
        ExitWithStatus(1);
        return false;
    }
    FGFileSystem::SetUserFolderWritable(writable);
    Norv::NativeMount* user =
        Norv::MountNative(kUserFolder, "", writable ? kUserFlags : kUserFlags | Norv::VfsMount::ReadOnly);
    // Anyone may drop files into the user's folder: it serves only the
    // files the game writes there, never scripts, pictures or archives.
    std::set<Norv::NarrowString> userFiles;
    for (char const* file : kCheckedFiles)
        userFiles.insert(file);
    userFiles.insert(DataFileNames::kRegistry);
    for (Norv::NarrowString const& file : std::set<Norv::NarrowString>(userFiles))
        for (int copy = 1; copy <= FGFileSystem::kDamagedCopies; ++copy)
            userFiles.insert(FGFileSystem::DamagedCopyName(file.c_str(), copy));
    if (user)
        user->ServeOnly(std::move(userFiles));
    return true;
}

bool FGApp::MountRequiredArchive(Norv::NarrowString const& name, int flags)
{
    Norv::PakMount* mounted = Norv::MountPak(name, "", flags);
    if (mounted)
        requiredArchives.emplace_back(name, mounted);
    return mounted != nullptr;
}

Norv::NarrowString FGApp::ReportDataFile(Norv::NarrowString const& archive)
{
    Norv::NarrowString const path = Norv::ResourcesFolder() + "/" + archive;
    Norv::LogLine("Quorvel", "the game's file \"%s\" is missing or damaged; please install the game again",
                  path.c_str());
    return path;
}

void FGApp::FailOnDataFiles(std::vector<Norv::NarrowString> const& archives)
{
    if (failed)
        return;
    failed = true;
    std::vector<Norv::NarrowString> paths;
    for (Norv::NarrowString const& archive : archives)
        paths.push_back(ReportDataFile(archive));
    // Started from the desktop, nobody reads the lines above.
    if (!FGStartFailure::tell(paths))
        Norv::LogLine("Quorvel", "no dialog could be shown to say so");
    ExitWithStatus(1);
}

bool FGApp::HoldUserFolder()
{
    // Held for the whole run; the kernel lets go of it however the run ends.
    static Norv::FolderLock lock;
    Norv::NarrowString const userFolder = Norv::UserDataFile::MakePath(kUserFolder, false);
    if (lock.Take(userFolder) != Norv::FolderLock::Outcome::HeldElsewhere)
        return true;
    Norv::LogLine("Quorvel", "another copy of the game is running with the folder \"%s\"; this one ends",
                  userFolder.c_str());
    if (!FGStartFailure::tellAlreadyRunning())
        Norv::LogLine("Quorvel", "no dialog could be shown to say so");
    return false;
}

void FGApp::CreateServices()
{
    Norv::g_textDict = new Norv::TextDict;
    Norv::g_assetDict = new Norv::AssetDict;
    Norv::g_registry = new Norv::Registry;
    Norv::AddMachineKeys(*Norv::g_registry);
    Norv::InstalledMixer::Install(new Norv::Mixer(kMixerFormat, kMixerParams));
}

void FGApp::InitLocale()
{
    Norv::NarrowString const key = LanguageKeyForCode(GetOsLanguageCode());
    Norv::NarrowString stored;
    Norv::g_registry->Get(kOsLanguageKey, stored);
    if (!IsSupportedLanguage(key) || key == stored)
        return;
    Norv::g_registry->Set(kOsLanguageKey, key);
    Norv::g_registry->Set(kLanguageKey, key);
}

void FGApp::ChooseDefaultLanguage()
{
    // Without this, a first start on a system language the game lacks would
    // load no texts at all and show text ids instead of words.
    Norv::NarrowString language;
    Norv::g_registry->Get(kLanguageKey, language);
    if (!IsSupportedLanguage(language))
        Norv::g_registry->Set(kLanguageKey, Norv::NarrowString(kDefaultLanguage));
}

bool FGApp::UseLanguage(Norv::NarrowString const& languageKey)
{
    auto const language = languages.find(languageKey);
    bool read = language != languages.end() && Norv::g_textDict->LoadStrings(language->second.file);
    // Texts that cannot be read are never shown as their ids: another
    // language's stand in (or, when none reads, those shown before), and
    // the player is told.
    languageNoticeDue = languageNoticeDue || !read;
    for (size_t i = 0; !read && i < std::size(kLanguageFiles); ++i) {
        if (languageKey == kLanguageFiles[i].key || !Norv::g_textDict->LoadStrings(kLanguageFiles[i].file))
            continue;
        read = true;
        Norv::LogLine("Quorvel", "the texts of the language \"%s\" cannot be read; those of \"%s\" stand in",
                      languageKey.c_str(), kLanguageFiles[i].key);
    }
    SetEngineLanguage(languageKey);
    return read;
}

bool FGApp::TakeLanguageNotice()
{
    return std::exchange(languageNoticeDue, false);
}

bool FGApp::TakeOptionalDataNotice()
{
    return std::exchange(optionalDataNoticeDue, false);
}

void FGApp::SetEngineLanguage(Norv::NarrowString const& languageKey)
{
    auto const language = languages.find(languageKey);
    auto* game = dynamic_cast<QuorvelEngine*>(engine.get());
    if (game && language != languages.end())
        game->setLanguage(language->second.index);
}

void FGApp::OnLanguageChange(void* user, Norv::NarrowString const&, Norv::RegistryKey*)
{
    FGApp* app = static_cast<FGApp*>(user);
    Norv::NarrowString language;
    Norv::g_registry->Get(kLanguageKey, language);
    if (app->IsSupportedLanguage(language))
        app->UseLanguage(language);
}

bool FGApp::allocEngine()
{
    engine.reset(createEngine());
    if (!engine)
        return false;
    engine->setCriticals(this, nullptr);
    if (char const* seed = std::getenv(kSeedVariable); seed && *seed)
        engine->srand(static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10)));
    engine->getSoundManager().init();
    return true;
}

void FGApp::freeEngine()
{
    engine.reset();
}

void FGApp::OnShutdown()
{
    FrontEndHooks::Get().ShowPausedSign(false, false);
    // What a benchmark's memory breakdown cannot see from outside.
    if (Norv::BenchFrameLimit::FromEnvironment().IsActive()) {
        Norv::LogLine("bench", "textures_mib=%.1f", Norv::PixelDataGL::LoadedBytes() / kMiB);
        Norv::LogLine("bench", "lua_mib=%.1f", Norv::Lua::BytesInUse() / kMiB);
    }
    if (Norv::g_registry) {
        Norv::g_registry->RemoveCallback(kLanguageKey, &FGApp::OnLanguageChange, this);
        SaveRegistrySettings();
    }
    // The window closed or the program was told to end: the game in play
    // keeps what the player has done.
    if (engine)
        engine->entEvent(FGEngine::EventStop, 0, 0);
    freeEngine();
}

void FGApp::OnUpdate(Norv::NorvFloat const&)
{
    auto* game = dynamic_cast<QuorvelEngine*>(engine.get());
    for (auto const& [name, archive] : requiredArchives) {
        if (archive->IsDamaged() && toldDamaged.insert(name).second) {
            if (!game || !game->bringMenuForDamagedData(QuorvelEngine::LaterGames::Refused)) {
                FailOnDataFiles({name});
                return;
            }
            ReportDataFile(name);
        }
    }
    // Damage found before the menu was up waits for it, to be told there.
    for (auto const& [name, archive] : optionalArchives) {
        if (archive->IsDamaged() && !toldDamaged.count(name) && game
            && game->bringMenuForDamagedData(QuorvelEngine::LaterGames::Start)) {
            toldDamaged.insert(name);
            ReportDataFile(name);
        }
    }
    // The HUD pages and the rest of the front end are read behind the
    // splash's first frame, which needs none of them.
    if (firstFrameDrawn && !frontEndLoaded) {
        PresentationHooks::Get().LoadFrontendResources();
        frontEndLoaded = true;
    }
    if (engine)
        engine->entTick();
}

void FGApp::OnTickDone()
{
    TestReport::TickDone();
}

bool FGApp::WantsNextFrameAtOnce() const
{
    // A skip draws nothing and runs its turns as fast as ticks come: a
    // rest between them would spend the player's time on frames no one sees.
    return engine && (engine->isBusy() || PresentationHooks::Get().IsSkipping());
}

double FGApp::SecondsUntilTimed() const
{
    double const untilTimed = AbstractApp::SecondsUntilTimed();
    // Timers count the clock's own milliseconds: a faster game clock has
    // already shortened them as they started.
    std::optional<int> const ms = engine ? engine->msUntilTimerOver() : std::nullopt;
    return ms ? std::min(untilTimed, *ms / 1000.0) : untilTimed;
}

std::optional<double> FGApp::SecondsUntilPacedStep() const
{
    if (!engine)
        return std::nullopt;
    std::optional<int> const ms = PresentationHooks::Get().MsUntilSceneryStep();
    return ms ? std::optional<double>(*ms / 1000.0) : std::nullopt;
}

void FGApp::OnRender(Norv::Surface* surface)
{
    if (!engine)
        return;
    engine->entRender(surface);
    if (IsPaused())
        FrontEndHooks::Get().DrawPausedSign(surface);
    firstFrameDrawn = true;
    if (surface && cursor && engine->shouldRender()) {
        Norv::RectT<int> const whole(0, 0, cursor->GetWidth(), cursor->GetHeight());
        surface->Blit(static_cast<float>(mouseX), static_cast<float>(mouseY), cursor.Get(), whole);
    }
}

void FGApp::OnResize(int width, int height)
{
    if (laidOutWidth <= 0 || (width == laidOutWidth && height == laidOutHeight))
        return;
    Norv::LogLine("FGApp", "the window was resized to %d x %d; it is put back at %d x %d, its pages' size", width,
                  height, laidOutWidth, laidOutHeight);
    SetFullscreen(Norv::g_fullScreen, laidOutWidth, laidOutHeight);
}

void FGApp::OnTouchDown(int x, int y, int id)
{
    if (engine)
        engine->entTouchDown(x, y, id);
}

void FGApp::OnTouchUp(int x, int y, int id)
{
    if (engine)
        engine->entTouchUp(x, y, id);
}

void FGApp::OnTouchMove(int x, int y, int id)
{
    mouseX = x;
    mouseY = y;
    if (engine)
        engine->entTouchMove(x, y, id);
}

void FGApp::OnKeyPress(Norv::KeyCode key)
{
    if (commandHeld && key == Norv::KEY_Q)
        Exit();
    if (IsCommandKey(key))
        commandHeld = true;
    if (engine) {
        TestReport::Write("key %d", key);
        engine->entKeyPressed(key);
    }
}

void FGApp::OnCharacterTyped(unsigned int character)
{
    if (engine)
        engine->entCharacterTyped(character);
}

void FGApp::OnKeyRelease(Norv::KeyCode key)
{
    if (IsCommandKey(key))
        commandHeld = false;
    if (engine)
        engine->entKeyReleased(key);
}

void FGApp::OnFocusChange(bool focused)
{
    // Held, the game says so on its still picture: one last frame shows the
    // game under the sign, drawn before the suspend opens the pause menu,
    // whose first frame would show nothing of it.
    FrontEndHooks::Get().ShowPausedSign(!focused, engine && engine->pauseOpensMenu());
    if (!focused) {
        if (display)
            display->RedrawNext();
        OnRedraw();
    }
    // Suspended, the engine holds its timers and, resumed, it starts the next
    // tick afresh: the game takes up where it stopped, with nothing to catch up.
    if (engine)
        engine->entEvent(focused ? FGEngine::EventResume : FGEngine::EventSuspend, 0, 0);
}

void FGApp::OnScrollUp(int, int)
{
    if (engine)
        engine->entMouseWheel(-1);
}

void FGApp::OnScrollDown(int, int)
{
    if (engine)
        engine->entMouseWheel(1);
}

bool FGApp::OpenWebBrowser(Norv::WideString const& url)
{
    Norv::NarrowString const address(url);
    bool opened = true;
    if (address.find("http://") != Norv::NarrowString::npos) {
        opened = SdlApplication::OpenWebBrowser(url);
    } else {
        // A file shipped beside the program, handed to the desktop's opener
        // as one argument (never through a shell).
        Norv::NarrowString const executable = Norv::ExecutablePath();
        Norv::NarrowString const folder = executable.substr(0, executable.rfind('/'));
        Norv::DesktopServices::OpenWebBrowser(Norv::WideString(folder + "/" + address));
    }
    Exit();
    return opened;
}
