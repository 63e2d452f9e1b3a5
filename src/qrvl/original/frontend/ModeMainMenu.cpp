// The main menu.
#include "qrvl/original/frontend/ModeMainMenu.h"
#include "qrvl/original/frontend/BenchGame.h"
#include "qrvl/original/frontend/BrowserLink.h"

#include "norv/vfs/Vfs.h"
#include "qrvl/menu/hud/HudHooks.h"
#include "qrvl/menu/screens/GuifSettingsMenu.h"
#include "qrvl/menu/screens/MenuSupport.h"
#include "qrvl/menu/screens/ScreenControls.h"
#include "qrvl/original/framework/CGuiFrameTouchButton.h"
#include "qrvl/original/framework/DataFileNames.h"
#include "qrvl/original/framework/FGApp.h"
#include "qrvl/original/framework/FGFileSystem.h"
#include "qrvl/original/framework/FGSoundManager.h"
#include "qrvl/original/framework/FGStringManager.h"
#include "qrvl/original/framework/HudPages.h"
#include "qrvl/original/framework/QuorvelEngine.h"
#include "qrvl/original/framework/TestReport.h"
#include "qrvl/original/frontend/ModeHighScores.h"
#include "qrvl/original/frontend/ModeLegal.h"
#include "qrvl/original/frontend/ModeYesNo.h"
#include "qrvl/original/phone/journal/HighScoreManager.h"
#include "qrvl/original/phone/world/CWorld.h"
#include "qrvl/original/rules/SaveGame.h"
#include "qrvl/port/SoundManager.h"

#include <cstring>

ModeMainMenu* ModeMainMenu::s_pSingleton = nullptr;
bool ModeMainMenu::s_CheckSaveFileIntegrity = false;

namespace {

// A question's text, when it has one.
RuleMessage OptionalText(char const* textId)
{
    return textId ? RuleMessage{{textId, {}}} : RuleMessage{};
}

using DataFileNames::kPartySave;
using DataFileNames::kPassAndPlaySave;
using DataFileNames::kSingleSave;

struct Launch {
    int action;
    bool loadSaved;
    QuorvelEngine::GameMode mode;
};

constexpr Launch kLaunches[] = {
    {ModeMainMenu::NewGame, false, QuorvelEngine::GameModeSingle},
    {ModeMainMenu::Continue, true, QuorvelEngine::GameModeSingle},
    {ModeMainMenu::ContinuePassAndPlay, true, QuorvelEngine::GameModePassAndPlay},
    {ModeMainMenu::NewPassAndPlay, false, QuorvelEngine::GameModePassAndPlay},
    {ModeMainMenu::PassAndPlayAlias, false, QuorvelEngine::GameModePassAndPlay},
    {ModeMainMenu::NewParty, false, QuorvelEngine::GameModeParty},
    {ModeMainMenu::ContinueParty, true, QuorvelEngine::GameModeParty},
};

// The new game a damaged continue turns into.
int NewGameFor(int id)
{
    switch (id) {
    case ModeMainMenu::Continue:
        return ModeMainMenu::NewGame;
    case ModeMainMenu::ContinuePassAndPlay:
        return ModeMainMenu::NewPassAndPlay;
    case ModeMainMenu::ContinueParty:
        return ModeMainMenu::NewParty;
    default:
        return id;
    }
}

// The save a game of this action continues, or replaces when it is new.
char const* SaveFileFor(int id)
{
    switch (id) {
    case ModeMainMenu::ContinuePassAndPlay:
    case ModeMainMenu::NewPassAndPlay:
    case ModeMainMenu::PassAndPlayAlias:
        return kPassAndPlaySave;
    case ModeMainMenu::ContinueParty:
    case ModeMainMenu::NewParty:
        return kPartySave;
    default:
        return kSingleSave;
    }
}

// What the continue button continues: the pass-and-play game when there is
// one, the party game when it is the only save, else the single game. The
// menu offers no party game of its own, so a party save is continued here.
int ContinueAction()
{
    if (SaveGame::Exists(kPassAndPlaySave))
        return ModeMainMenu::ContinuePassAndPlay;
    if (SaveGame::Exists(kPartySave) && !SaveGame::Exists(kSingleSave))
        return ModeMainMenu::ContinueParty;
    return ModeMainMenu::Continue;
}

// The title and text of a notice.
struct NoticeTexts {
    char const* title;
    char const* text;
};
// The texts of each notice of the saved games, by FGFileSystem::Notice.
constexpr NoticeTexts kSaveNoticeTexts[] = {
    {nullptr, nullptr},
    {"S_SAVE_OTHER_VERSION_TITLE", "S_SAVE_OTHER_VERSION"},
    {"S_SAVE_DAMAGED_TITLE", "S_SAVE_DAMAGED"},
    {"S_SAVE_UNREADABLE_TITLE", "S_SAVE_UNREADABLE"},
    {"S_SAVE_NOT_A_FILE_TITLE", "S_SAVE_NOT_A_FILE"},
    {"S_SAVE_NOT_A_FILE_TITLE", "S_SAVE_NOT_COPIED"},
    {"S_NO_ROOM_FOR_COPY_TITLE", "S_NO_ROOM_FOR_COPY"},
};

// Once, the text that tells that the options or the settings could not be
// read, which put the language and volumes back to their defaults: set
// aside, or left in place as no file of the game's or as no copy of them
// could be kept; null when neither. Both notices are taken, for one message.
char const* TakeSettingsNotice()
{
    using Notice = FGFileSystem::Notice;
    Notice const options = FGFileSystem::TakeNotice(DataFileNames::kOptions);
    Notice const settings = FGFileSystem::TakeNotice(DataFileNames::kRegistry);
    auto const damaged = [](Notice notice) { return notice == Notice::Damaged || notice == Notice::Unreadable; };
    auto const notCopied = [](Notice notice) { return notice == Notice::NotCopied || notice == Notice::NoRoomForCopy; };
    if (options == Notice::NotAFile || settings == Notice::NotAFile)
        return "S_SETTINGS_NOT_A_FILE";
    if (notCopied(options) || notCopied(settings))
        return "S_SETTINGS_NOT_COPIED";
    return damaged(options) || damaged(settings) ? "S_SETTINGS_DAMAGED" : nullptr;
}

// Once, the notice that the high-score table was set aside, or that no
// table can be kept for what stands in its file's place; no title when
// neither.
NoticeTexts TakeScoresNotice()
{
    using Notice = FGFileSystem::Notice;
    switch (HighScoreManager::TakeNotice()) {
    case Notice::NotAFile: return {"S_SCORES_NOT_A_FILE_TITLE", "S_SCORES_NOT_A_FILE"};
    // Held where it stands, as the folder would take no copy of it.
    case Notice::NotCopied: return {"S_SCORES_NOT_A_FILE_TITLE", "S_SCORES_NOT_COPIED"};
    // Written by a newer version: kept aside for it.
    case Notice::OtherVersion: return {"S_SCORES_NEWER_VERSION_TITLE", "S_SCORES_NEWER_VERSION"};
    case Notice::Damaged:
    case Notice::Unreadable: return {"S_SCORES_DAMAGED_TITLE", "S_SCORES_DAMAGED"};
    // Held where it stands, as every copy's name is taken: no score is kept.
    case Notice::NoRoomForCopy: return {"S_SCORES_NOT_A_FILE_TITLE", "S_SCORES_NO_ROOM"};
    case Notice::None: break;
    }
    return {nullptr, nullptr};
}

bool IsGame(int id)
{
    return id == ModeMainMenu::NewGame || id == ModeMainMenu::Continue || id == ModeMainMenu::ContinuePassAndPlay ||
           id == ModeMainMenu::NewPassAndPlay || id == ModeMainMenu::NewParty || id == ModeMainMenu::ContinueParty;
}

} // namespace

ModeMainMenu::ModeMainMenu() : qrvl::GuifMenu("menu/mainMenu.lua")
{
    bool const anySave = SaveGame::ExistsAny();
    MapButton("MainMenuButton", NewGame);
    if (anySave)
        MapButton("ContinueButton", Continue);
    MapButton("PassNPlayButton", NewPassAndPlay);
    MapButton("HighScoresButton", HighScores);
    MapButton("SettingsButton", Settings);
    MapButton("HelpButton", HelpAndAbout);
    MapButton("ExitGameButton", Exit);
    s_pSingleton = this;
    script->CallFunction(anySave ? "EnableContinue" : "DisableContinue", Lua::Arguments());
    if (SaveGame::Exists(kPassAndPlaySave))
        qrvl::SetLineText(script->GetScreen(), "ContinueButtonLabel", "S_CONTINUEPARTY", false);
}

ModeMainMenu::~ModeMainMenu()
{
    if (s_pSingleton == this)
        s_pSingleton = nullptr;
}

void ModeMainMenu::init()
{
    QuorvelEngine* engine = qrvl::GetGameEngine();
    if (engine)
        engine->setInFrontEnd(true);
    singleSave = SaveGame::Exists(kSingleSave);
    passAndPlaySave = SaveGame::Exists(kPassAndPlaySave);
    partySave = SaveGame::Exists(kPartySave);
    ModeMenu::init(true);
    // The theme starts with sound on; a later init (a language change)
    // restarts it in any case.
    if (qrvl::IsSoundOn() || initialised) {
        SoundManager::GetInstance().Stop();
        qrvl::PlayMenuSound("theme_music");
    }
    initialised = true;
    launchPending = exitQuestion = browserQuestion = secondBrowserQuestion = deleteQuestion = false;
    launchAtNextDraw = false;
    qrvl::HideSoftkeys();
    rememberState();
    if (engine)
        HighScoreManager::GetHighScoreManager().Init(&engine->getFileSystem());
}

void ModeMainMenu::rememberState()
{
    soundWasOn = qrvl::IsSoundOn();
    if (QuorvelEngine* engine = qrvl::GetGameEngine())
        language = engine->getLanguage();
}

void ModeMainMenu::tick()
{
    GuifMenu::tick();
    static bool benchGameStarted = false;
    if (!benchGameStarted && qrvl::IsBenchGame()) {
        benchGameStarted = true;
        action = qrvl::BenchGameContinues() ? ContinueAction() : NewGame;
        if (qrvl::BenchGameKeepsFlying())
            CWorld::GetWorld().KeepFlying();
        initiateLoad();
        return;
    }
    // One notice at a time: the menu ticks again once the first is closed.
    // A saved game set aside at its launch is why the game did not start:
    // its notice says so in place of the general message.
    if (FGFileSystem::Notice const saveNotice = launchPending ? FGFileSystem::Notice::None : SaveGame::TakeNotice();
        saveNotice != FGFileSystem::Notice::None) {
        messageId = nullptr;
        NoticeTexts const& texts = kSaveNoticeTexts[static_cast<int>(saveNotice)];
        showNotice(texts.title, texts.text);
        return;
    }
    if (messageId) {
        showNotice(messageId, nullptr);
        messageId = nullptr;
        return;
    }
    if (!FGFileSystem::UserFolderWritable() && SaveGame::TakeFailureNotice()) {
        showNotice("S_CANNOT_SAVE_TITLE", "S_CANNOT_SAVE");
        return;
    }
    // A disk found full by the start's writes (the first start writes the
    // high-score table) is told before any game is played, once for the run.
    if (Norv::VfsDiskFull() && SaveGame::TakeFailureNotice()) {
        showNotice("S_CANNOT_SAVE_TITLE", "S_CANNOT_SAVE_DISK_FULL");
        return;
    }
    if (NoticeTexts const scores = launchPending ? NoticeTexts {} : TakeScoresNotice(); scores.title) {
        showNotice(scores.title, scores.text);
        return;
    }
    if (char const* settingsText = launchPending ? nullptr : TakeSettingsNotice()) {
        showNotice("S_SETTINGS_DAMAGED_TITLE", settingsText);
        return;
    }
    if (!launchPending && FGApp::TakeLanguageNotice()) {
        showNotice("S_TEXTS_UNREADABLE_TITLE", "S_TEXTS_UNREADABLE");
        return;
    }
    if (!launchPending && FGApp::TakeOptionalDataNotice()) {
        showNotice("S_OPTIONAL_DATA_DAMAGED_TITLE", "S_OPTIONAL_DATA_DAMAGED");
        return;
    }
    if (s_CheckSaveFileIntegrity) {
        s_CheckSaveFileIntegrity = false;
        CheckSaveFileIntegrity();
    }
}

bool ModeMainMenu::CheckSaveFileIntegrity()
{
    return CheckSaveFileIntegrity(SaveFileFor(ContinueAction()));
}

bool ModeMainMenu::CheckSaveFileIntegrity(char const* file)
{
    if (!SaveGame::Exists(file))
        return true;
    QuorvelEngine* engine = qrvl::GetGameEngine();
    bool const intact = engine && engine->getFileSystem().CheckFileIntegrity(file);
    bool* const flags[] = {&singleSave, &passAndPlaySave, &partySave};
    for (int type : {SaveGame::kSingle, SaveGame::kPassAndPlay, SaveGame::kParty})
        if (std::strcmp(file, SaveGame::fileName(SaveGame::SaveType(type))) == 0)
            *flags[type] = intact;
    return intact;
}

void ModeMainMenu::drawSelf(Norv::Surface* surface)
{
    GuifMenu::drawSelf(surface);
    if (QuorvelEngine* engine = qrvl::GetGameEngine())
        engine->setMainMenuDrawn();
    if (launchPending && launchAtNextDraw) {
        launchAtNextDraw = false;
        launch();
    }
}

void ModeMainMenu::launch()
{
    QuorvelEngine* engine = qrvl::GetGameEngine();
    if (!engine)
        return;
    for (Launch const& entry : kLaunches)
        if (entry.action == action)
            engine->launchGame(entry.loadSaved, entry.mode, false);
}

void ModeMainMenu::initiateLoad()
{
    launchPending = true;
    launchAtNextDraw = true;
    if (action < Settings)
        qrvl::HideSoftkeys();
}

void ModeMainMenu::showNotice(char const* titleId, char const* textId)
{
    TestReport::Write("notice %s", titleId);
    ModeYesNo* notice = new ModeYesNo;
    notice->init({{titleId, {}}}, OptionalText(textId), {}, nullptr, false, true);
    qrvl::PushMode(notice);
}

void ModeMainMenu::askQuestion(char const* titleId, char const* textId, bool& openFlag)
{
    ModeYesNo* question = new ModeYesNo;
    question->init({{titleId, {}}}, OptionalText(textId), {}, nullptr, false, false);
    qrvl::PushMode(question);
    openFlag = true;
}

void ModeMainMenu::buttonSelected(CGuiFrameTouchButton* button)
{
    int id = button->id;
    if (id == Ignored1 || id == Ignored2)
        return;
    if (id == LeaveAbout) {
        // No about text is ever shown over this menu, so nothing to leave.
        qrvl::PlayMenuSound("fe_select");
        return;
    }
    if (id == Continue)
        id = ContinueAction();

    if (IsGame(id)) {
        qrvl::HudHooks::Get().ResetHud();
        bool const intact = CheckSaveFileIntegrity(SaveFileFor(id));
        bool const isContinue = id == Continue || id == ContinuePassAndPlay || id == ContinueParty;
        if (isContinue && intact) {
            action = id;
            initiateLoad();
        } else {
            action = NewGameFor(id);
            if (AnySaveFlag())
                askQuestion("S_CONFIRM_DELETE_TITLE", "S_CONFIRM_DELETE", deleteQuestion);
            else
                initiateLoad();
        }
    } else {
        switch (id) {
        case Settings:
            Show(new qrvl::GuifSettingsMenu);
            break;
        case HelpAndAbout: {
            ModeLegal* legal = new ModeLegal;
            legal->init();
            qrvl::PushMode(legal);
            break;
        }
        case HighScores: {
            ModeHighScores* scores = new ModeHighScores;
            scores->init();
            qrvl::PushMode(scores);
            break;
        }
        case Exit:
            askQuestion("S_SURE_QUIT", nullptr, exitQuestion);
            break;
        case MoreGames:
            askQuestion("S_LAUNCH_BROWSER", nullptr, browserQuestion);
            break;
        case PassAndPlayAlias:
            action = PassAndPlayAlias;
            initiateLoad();
            break;
        default:
            break;
        }
    }
    qrvl::PlayMenuSound("fe_select");
}

void ModeMainMenu::deactivate()
{
    GuifMenu::deactivate();
    rememberState();
}

void ModeMainMenu::activate()
{
    GuifMenu::activate();
    CheckSaveFileIntegrity();
    QuorvelEngine* engine = qrvl::GetGameEngine();
    if (!engine)
        return;
    if (!engine->isLoading())
        HudPages::Get().HideHud();
    bool const yes = engine->lastChoice == 0;

    if (exitQuestion || browserQuestion || secondBrowserQuestion) {
        if (exitQuestion) {
            exitQuestion = false;
            if (yes) {
                engine->exitApp();
                return;
            }
        } else if (browserQuestion) {
            browserQuestion = false;
            if (yes) {
                askQuestion("S_SURE_QUIT", nullptr, secondBrowserQuestion);
                return;
            }
        } else {
            secondBrowserQuestion = false;
            if (yes) {
                qrvl::FollowWebLink(FGStringManager::getString("S_MORE_GAMES_URL"));
                return;
            }
        }
        qrvl::HideSoftkeys();
        return;
    }

    if (deleteQuestion) {
        deleteQuestion = false;
        // Yes keeps the saved game until the new game's first save replaces
        // it: a set-up left or a crash before then leaves it to continue.
        if (yes)
            initiateLoad();
        return;
    }

    qrvl::HideSoftkeys();
    bool const soundOn = qrvl::IsSoundOn();
    if (soundOn && !soundWasOn) {
        SoundManager::GetInstance().Stop();
        qrvl::PlayMenuSound("theme_music");
    }
    if (engine->getLanguage() != language)
        init();
}
