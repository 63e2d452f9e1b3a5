// The front-end modes' fixtures: the real engine and mode stack running the
// game's own menu scripts, with a stand-in for the HUD whose yes/no page
// answers as the page does, and the main menu started over them.
#pragma once

#include "tests/support/ImageFixtures.h"

#include "guif/ColorText.h"
#include "guif/TextBox.h"
#include "guif/TextLine.h"
#include "guif/TransformedSprite.h"
#include "norv/base/AssetDict.h"
#include "norv/base/Registry.h"
#include "norv/base/TextDict.h"
#include "norv/graphics/GraphicsAssets.h"
#include "norv/vfs/Vfs.h"
#include "qrvl/menu/hud/CGuifPageHud.h"
#include "qrvl/menu/hud/CGuifPageYesNo.h"
#include "qrvl/menu/hud/GuifHudHooks.h"
#include "qrvl/menu/hud/GuifHudManager.h"
#include "qrvl/menu/hud/HudHooks.h"
#include "qrvl/menu/screens/GuifInfoMenu.h"
#include "qrvl/menu/screens/GuifSettingsMenu.h"
#include "qrvl/menu/screens/ResManager.h"
#include "qrvl/menu/screens/ScreenControls.h"
#include "qrvl/original/framework/CGuiFrameTouchButton.h"
#include "qrvl/original/framework/FGApp.h"
#include "qrvl/original/framework/FGData.h"
#include "qrvl/original/framework/FGFileSystem.h"
#include "qrvl/original/framework/FGFont.h"
#include "qrvl/original/framework/FGModeManager.h"
#include "qrvl/original/framework/FGStringManager.h"
#include "qrvl/original/framework/HudPages.h"
#include "qrvl/original/framework/QuorvelEngine.h"
#include "qrvl/original/framework/QuorvelMode.h"
#include "qrvl/original/frontend/FrontEndGameScreens.h"
#include "qrvl/original/frontend/GameFrontEnd.h"
#include "qrvl/original/frontend/ModeChoosePlayer.h"
#include "qrvl/original/frontend/ModeHelp.h"
#include "qrvl/original/frontend/ModeHighScores.h"
#include "qrvl/original/frontend/ModeJournal.h"
#include "qrvl/original/frontend/ModeLegal.h"
#include "qrvl/original/frontend/ModeMainMenu.h"
#include "qrvl/original/frontend/ModePNPChoosePlayer.h"
#include "qrvl/original/frontend/ModePause.h"
#include "qrvl/original/frontend/ModeSpin2Win.h"
#include "qrvl/original/frontend/ModeSplash.h"
#include "qrvl/original/frontend/ModeStatus.h"
#include "qrvl/original/frontend/ModeYesNo.h"
#include "qrvl/original/frontend/kept/ModeChooseLanguage.h"
#include "qrvl/original/frontend/kept/ModeInvest.h"
#include "qrvl/original/frontend/kept/ModeOptions.h"
#include "qrvl/original/game/GameScreens.h"
#include "qrvl/original/game/Hud.h"
#include "qrvl/original/game/PNPPlayerInfo.h"
#include "qrvl/original/phone/journal/CJournal.h"
#include "qrvl/original/phone/journal/HighScoreManager.h"
#include "qrvl/original/phone/text/CLocalise.h"
#include "qrvl/original/phone/world/CSpinnerMotion.h"
#include "qrvl/original/phone/world/CWorld.h"
#include "qrvl/original/rules/CareerCard.h"
#include "qrvl/original/rules/HouseCard.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/PlayerEnums.h"
#include "qrvl/original/rules/PlayerJournal.h"
#include "qrvl/original/rules/QuorvelCard.h"
#include "qrvl/original/rules/SaveGame.h"
#include "qrvl/original/rules/ShareTheWealthCard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr char const* kUserFolder = "user/";
std::uint32_t s_now = 1000;
std::uint32_t ReadClock() { return s_now; }

// Stands in for the HUD: records the calls and answers the yes/no page the
// way the page does, writing lastChoice and popping the dialog.
class RecordingHud : public qrvl::HudHooks {
public:
    explicit RecordingHud(std::vector<std::string>& calls) : calls(calls) {}
    // A notice's text is recorded before its title.
    void EnterYesNoModalDialogue(char const* title, char const* text, char const*, bool okOnly) override
    {
        if (okOnly && text && *text)
            calls.push_back(std::string("notice:") + text);
        calls.push_back(std::string("question:") + (title ? title : "") + (okOnly ? ":ok" : ""));
    }
    void SetWheelText() override { calls.push_back("wheel"); }
    void ResetHud() override { calls.push_back("reset"); }

    std::vector<std::string>& calls;
};

// Records the HUD pages being shown and hidden into the same list.
class RecordingPages : public HudPages {
public:
    explicit RecordingPages(std::vector<std::string>& calls) : calls(calls) {}
    void ShowHud() override { calls.push_back("show"); }
    void HideHud() override { calls.push_back("hide"); }
    void SetMessage(RuleMessage const& words) override { calls.push_back("message:" + LocaliseRuleMessage(words)); }

    std::vector<std::string>& calls;
};

class MenuModesTest : public ImageTest::MountedAssets {
protected:
    void SetUp() override
    {
        MountedAssets::SetUp();
        // The game's own scripts, copied so that the files the engine
        // writes stay in the test's folder.
        std::filesystem::copy(MENU_SCRIPTS_DIR, folder, std::filesystem::copy_options::recursive);
        // The user's files (saves, options) live below the test's folder.
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
        std::filesystem::create_directories(folder + kUserFolder);
        Norv::MountNative(kUserFolder, "", Norv::VfsMount::FallThrough | Norv::VfsMount::UserFiles);
        Norv::g_registry = new Norv::Registry();
        Norv::g_textDict = new Norv::TextDict();
        qrvl::g_resManager = new qrvl::ResManager;
        qrvl::g_resManager->Init(1024, 768);
        InstallHud();
        HudPages::Install(new RecordingPages(calls));
        FrontEndHooks::Install(new GameFrontEnd);
        FGEngine::setClock(&ReadClock);
        engine = std::make_unique<QuorvelEngine>();
        engine->setCriticals(nullptr, nullptr);
    }
    void TearDown() override
    {
        // A damaged save's notice belongs to this test alone.
        SaveGame::TakeNotice();
        // The main menu gave the high scores this engine's files, which go
        // with it: a later test's fixture must not write through them.
        HighScoreManager::GetHighScoreManager().Init(nullptr);
        engine.reset();
        FGEngine::setClock(nullptr);
        FrontEndHooks::Install(nullptr);
        HudPages::Install(nullptr);
        qrvl::HudHooks::Install(nullptr);
        qrvl::g_resManager.Release();
        Norv::g_textDict.Release();
        Norv::g_registry.Release();
        MountedAssets::TearDown();
    }

    virtual void InstallHud() { qrvl::HudHooks::Install(new RecordingHud(calls)); }

    void Start() { engine->entEvent(FGEngine::EventStart, 0, 0); }

    void Tick(std::uint32_t ms = 100)
    {
        s_now += ms;
        engine->entTick();
    }

    // The pause menu over what the test has pushed, as the game opens it.
    ModePause* PushPause()
    {
        auto* pause = new ModePause;
        pause->init(nullptr, nullptr);
        engine->getModeManager()->pushMode(pause);
        Tick();
        return pause;
    }

    FGMode* Top() const { return engine->getModeManager()->getCurrentMode(); }

    template <class Mode>
    Mode* TopAs() const
    {
        return dynamic_cast<Mode*>(Top());
    }

    // Ticks until the main menu is on top; the milliseconds it took, or -1.
    int TicksUntilMainMenu(int limitMs = 30000)
    {
        for (int ms = 0; ms <= limitMs; ms += 100) {
            if (TopAs<ModeMainMenu>())
                return ms;
            Tick();
        }
        return -1;
    }

    // Gives the open yes/no dialog an answer, as the HUD's page does.
    void Answer(int choice)
    {
        ASSERT_NE(TopAs<ModeYesNo>(), nullptr);
        engine->lastChoice = choice;
        engine->getModeManager()->popMode();
        Tick();
    }

    void Press(char const* control)
    {
        auto* menu = dynamic_cast<qrvl::GuifMenu*>(Top());
        ASSERT_NE(menu, nullptr);
        menu->OnLuaCallback("", std::string("TouchUp:") + control);
        Tick();
    }

    // A save with its checksum trailer, or a damaged one without.
    void WriteSave(char const* name, bool intact)
    {
        if (!intact) {
            std::ofstream(SavePath(name)) << "damaged game";
            return;
        }
        FGData data;
        ASSERT_TRUE(data.duplicate(reinterpret_cast<unsigned char const*>("saved game"), 10));
        ASSERT_TRUE(engine->getFileSystem().putFile(name, &data));
    }

    std::string SavePath(char const* name) const { return folder + kUserFolder + name; }

    std::vector<std::string> calls;
    std::unique_ptr<QuorvelEngine> engine;
};

class MainMenuTest : public MenuModesTest {
protected:
    void SetUp() override
    {
        MenuModesTest::SetUp();
        Start();
        Tick();
        menu = new ModeMainMenu;
        menu->init();
        engine->getModeManager()->setMode(menu);
        Tick();
        ASSERT_EQ(Top(), menu);
    }

    // Releases a control of a scripted page, as a click does.
    void ReleaseOn(qrvl::TranslatableScreen* screen, char const* control)
    {
        Norv::Lua* lua = screen->GetLua();
        lua->PushString(control);
        ASSERT_EQ(lua->Call("Released", 1, 0), nullptr) << control;
        Tick();
    }
    static bool Visible(Guif::Screen* screen, char const* control)
    {
        Guif::Control* found = screen->FindControl(control);
        return found && found->GetVisibleFlag();
    }

    ModeMainMenu* menu = nullptr;
};

} // namespace
