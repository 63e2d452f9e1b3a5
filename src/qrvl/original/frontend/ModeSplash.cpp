// The splash: logos, start-up checks, then the main menu.
#include "qrvl/original/frontend/ModeSplash.h"

#include "norv/base/core/LogLine.h"
#include "norv/graphics/OpenGL.h"
#include "norv/vfs/Vfs.h"
#include "qrvl/menu/screens/FrameTime.h"
#include "qrvl/menu/screens/LuaHelper.h"
#include "qrvl/menu/screens/MenuSupport.h"
#include "qrvl/menu/screens/ResManager.h"
#include "qrvl/original/framework/DataFileNames.h"
#include "qrvl/original/framework/FGFileSystem.h"
#include "qrvl/original/framework/FGSoundManager.h"
#include "qrvl/original/framework/PresentationHooks.h"
#include "qrvl/original/frontend/ModeMainMenu.h"
#include "qrvl/original/frontend/ModeYesNo.h"
#include "qrvl/original/phone/text/CLocalise.h"

#include <memory>

char const ModeSplash::className[] = "ModeSplash";

// The splash offers its scripts no methods. The table is still needed to register the class and
// push it as "callback".
Norv::Lunar<ModeSplash>::RegType ModeSplash::methods[] = {
    {nullptr, nullptr},
};

namespace {

// Room the three save files may take, in bytes, for the save-space check.
constexpr int kSaveSpaceBytes = 4000;

// An empty file counts as no partner logo, just like a missing one.
bool PartnerLogoPresent()
{
    Norv::SmartPtr<Norv::File> file = Norv::OpenFile(ModeSplash::kPartnerLogoFile);
    return file && file->GetLength() > 0;
}

} // namespace

// The partner check is made once, here. It settles the script, the total time, the number of logos
// and the row of skip times, so these agree for the life of the mode.
ModeSplash::ModeSplash() : hasPartner(PartnerLogoPresent())
{
    totalMs = hasPartner ? kTotalWithPartnerMs : kTotalMs;
    logoCount = hasPartner ? 3 : 2;
}

void ModeSplash::init()
{
    state = Checks;
    qrvl::HideSoftkeys();
    ProcessLanguage();
    // A second init restarts the checks but keeps the screen and its place in the timeline.
    if (screen)
        return;
    screen = new qrvl::TranslatableScreen(0, nullptr);
    qrvl::LuaHelper::runScreenScript(screen->GetLua(), hasPartner ? "menu/splash.lua" : "menu/splashOld.lua",
                                     [this](Norv::Lua* lua) {
                                         Norv::Lunar<ModeSplash>::Register(lua->GetState());
                                         // The false tells Lunar not to hand ownership to Lua, so
                                         // the script's garbage collector doesn't delete this
                                         // mode.
                                         Norv::Lunar<ModeSplash>::push(lua->GetState(), this, false);
                                         lua->RegisterGlobal("callback");
                                         qrvl::LuaHelper::setupLuaGlobals(lua);
                                     });
    // The control pointers are still null here, so this sets the phase but shows nothing.
    // LoadLaterPictures calls it again once they are found.
    ApplyTimeline();
}

// The logos and the background are read after the first frame, which needs
// none of them: it shows the first logo at alpha 0.
void ModeSplash::LoadLaterPictures()
{
    Norv::Lua* lua = screen ? screen->GetLua() : nullptr;
    if (!lua)
        return;
    // The stack height is restored only after the log line, so an error text left on the stack is
    // still there while it is printed.
    int const top = lua_gettop(lua->GetState());
    if (char const* error = lua->Call("LoadLaterPictures", 0, 0))
        Norv::LogLine("Splash", "The splash's later pictures: %s", error);
    lua_settop(lua->GetState(), top);
    firstLogo = screen->FindControl("KesmidLogo");
    secondLogo = screen->FindControl("VornakLogo");
    // Null without a partner, and ShowOnly skips null controls.
    partnerLogo = hasPartner ? screen->FindControl("PartnerLogo") : nullptr;
    background = screen->FindControl("background");
    ApplyTimeline();
}

// Without an options file the language is set to UK English, whatever the system chose. Once the
// file exists, the current language is left alone.
void ModeSplash::ProcessLanguage()
{
    QuorvelEngine* engine = qrvl::GetGameEngine();
    if (engine && !engine->getFileSystem().fileExists(DataFileNames::kOptions)
        && CLocalise::GetLocalise()->GetLanguage() != CLocalise::kEnglishUK)
        engine->setLanguage(CLocalise::kEnglishUK);
}

// Fades in over kFadeMs, holds at 255 and fades out over the last kFadeMs. Halfway through the
// fade-in the alpha is 127. Expects t within the logo's own kLogoMs, which ApplyTimeline ensures
// by dividing by that length.
int ModeSplash::LogoAlpha(int t, int start)
{
    int const sinceStart = t - start;
    if (sinceStart < kFadeMs)
        return sinceStart * 255 / kFadeMs;
    int const fadeOutStart = kLogoMs - kFadeMs;
    if (sinceStart >= fadeOutStart)
        return 255 - (sinceStart - fadeOutStart) * 255 / kFadeMs;
    return 255;
}

// Shows one control and hides the other three, so two pictures are not up together. A null `shown`
// hides them all, and a negative alpha leaves the control's own alpha as it is.
void ModeSplash::ShowOnly(Guif::Control* shown, int alpha)
{
    for (Guif::Control* control : {firstLogo, secondLogo, partnerLogo, background}) {
        if (!control || !control->HasVisibility())
            continue;
        control->SetVisibleFlag(control == shown);
    }
    if (shown && shown->HasAlphaMark() && alpha >= 0)
        shown->SetOwnAlpha(alpha);
}

// Turns elapsed time into a phase and a picture. Past totalMs it changes nothing, so the last
// picture stays until the menu replaces the splash.
void ModeSplash::ApplyTimeline()
{
    if (elapsed >= totalMs)
        return;
    // Whole division gives the logo's index: one and a half logo times in, it is 1, and that
    // logo's fade started at 1 * kLogoMs. An index past the last logo means the background.
    int const logo = elapsed / kLogoMs;
    if (logo >= logoCount) {
        phase = Background;
        ShowOnly(background, -1);
        return;
    }
    Guif::Control* const logos[] = {firstLogo, secondLogo, partnerLogo};
    phase = FirstLogo + logo;
    ShowOnly(logos[logo], LogoAlpha(elapsed, logo * kLogoMs));
}

void ModeSplash::RunStartupChecks()
{
    QuorvelEngine* engine = qrvl::GetGameEngine();
    // The state stays at Checks, so the next tick tries again.
    if (!engine)
        return;
    auto fileSystem = std::make_unique<FGFileSystem>();
    int room = kSaveSpaceBytes;
    // Existing saves already have their space, so only the rest is asked for: with 1500 bytes
    // saved, the check is for 4000 - 1500 = 2500.
    for (char const* save : DataFileNames::kSaves)
        if (fileSystem->fileExists(save))
            room -= fileSystem->getFileLength(save);
    if (!fileSystem->brewVerifySaveSpace(room)) {
        // tick has no case for Stopped, so the splash never moves on to the menu from here. The
        // options are not saved on exit either.
        state = Stopped;
        engine->setSaveOptionsOnExit(false);
        return;
    }
    qrvl::ResManager const* layout = qrvl::ResManager::GetInstance();
    // Without a layout manager the size can't be judged, and start-up goes on as Ready.
    state = layout && !layout->IsResolutionSupported() ? TooSmall : Ready;
    // A window too small for the game leaves the user's folder as it was.
    engine->setSaveOptionsOnExit(state == Ready);
}

void ModeSplash::tick()
{
    // The first tick comes before the first frame; the second after it.
    if (++ticks == 2)
        LoadLaterPictures();
    // The first frame shows the timeline's start, whatever the start-up
    // took since the tick timer was reset: the first logo at alpha 0, which
    // is not drawn, so that frame needs no picture and no texturing program.
    int const frameMs = ticks == 1 ? 0 : qrvl::LastFrameMs();
    double const seconds = frameMs / 1000.0;
    if (screen)
        screen->Update(seconds);
    elapsed += static_cast<int>(static_cast<float>(seconds) * 1000.0f);
    // The timeline runs in every state, so the logos keep moving during the checks and the
    // loading.
    ApplyTimeline();

    // One step per tick: Checks becomes Ready, the next tick's activate starts the loading, and
    // Loading then counts down to the menu.
    switch (state) {
    case Checks:
        RunStartupChecks();
        return;
    case Ready:
        activate();
        return;
    case TooSmall: {
        // Closing this message brings the splash back to the top, and activate then exits the app
        // because the state is still TooSmall.
        ModeYesNo* message = new ModeYesNo;
        message->init({{"S_RESOLUTION_TOO_LOW", {}}}, {}, {}, nullptr, false, true);
        qrvl::PushMode(message);
        return;
    }
    case Loading:
        // The countdown, not `elapsed`, decides when the menu opens, so a skip has to set both.
        countdown -= frameMs;
        if (countdown < 1) {
            ModeMainMenu* menu = new ModeMainMenu;
            menu->init();
            qrvl::SetOnlyMode(menu);
        }
        return;
    default:
        return;
    }
}

void ModeSplash::drawSelf(Norv::Surface* surface)
{
    // The second logo stands on white, so the frame is cleared to white before the screen is drawn
    // over it.
    if (phase == SecondLogo) {
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (screen)
        screen->Render(surface, 0.0f, 0.0f);
}

void ModeSplash::keyPressed(int key)
{
    if (screen && screen->CanReceiveEvents())
        screen->OnKeyDown(static_cast<Norv::KeyCode>(key));
}

void ModeSplash::keyReleased(int key)
{
    if (key == Norv::KEY_ESCAPE)
        DetectState();
}

void ModeSplash::onTouchUp(int, int, int id)
{
    // Only the first finger skips, so lifting several at once doesn't jump over several logos.
    if (id == 0)
        DetectState();
}

// Called by tick when the checks have passed, and by the mode stack when the splash comes back to
// the top. In other states only the base class's part runs.
void ModeSplash::activate()
{
    QuorvelMode::activate();
    switch (state) {
    case TooSmall:
        if (QuorvelEngine* engine = qrvl::GetGameEngine())
            engine->exitApp();
        return;
    case Ready:
        ProcessSoundPromptOption();
        return;
    default:
        return;
    }
}

void ModeSplash::ProcessSoundPromptOption()
{
    // Comes before the engine check, so the state moves to Loading and the menu is reached even
    // without an engine.
    LoadIngameDataBehindSplash();
    QuorvelEngine* engine = qrvl::GetGameEngine();
    if (!engine)
        return;
    engine->getSoundManager().setSoundOn(true);
    engine->setVolumeFromOptions();
    // Written last, after the sound and volume are set. From then on the options file exists,
    // which is what ProcessLanguage tests.
    engine->writeOptions();
}

void ModeSplash::LoadIngameDataBehindSplash()
{
    PresentationHooks::Get().LoadIngameResources(totalMs);
    // The menu is due after one full run of the logos, counted from here. Setting Loading also
    // keeps tick from calling activate again.
    countdown = totalMs;
    state = Loading;
}

// Skips the logo now showing, not the whole splash. Without a partner, a skip during the first
// logo sets the countdown to 8000 and moves the timeline to the start of the second.
void ModeSplash::DetectState()
{
    // The countdown left after a skip from each logo, by logo count; the
    // partner splash gives its partner logo and background 6000 ms.
    static constexpr int kCountdownAfterSkip[2][3] = {{8000, 3000, 0}, {13000, 6000, 3000}};
    // Keeps phase - 1 inside the table's three columns, and ignores skips once the background is
    // up.
    if (phase < FirstLogo || phase > logoCount)
        return;
    countdown = kCountdownAfterSkip[hasPartner ? 1 : 0][phase - 1];
    // The end of this logo is the start of the next, so the next one begins its fade-in from alpha
    // 0.
    elapsed = phase * kLogoMs;
    ApplyTimeline();
}
