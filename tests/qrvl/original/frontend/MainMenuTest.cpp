// The main menu's buttons and questions, the pages it opens, the pause
// menu, and the old options and language lists.
#include "tests/qrvl/original/frontend/MenuModesFixture.h"
#include "tests/qrvl/support/TestMoney.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// The user folder holds no save here, so nothing can be lost and no question is due. The launch is
// only marked as pending: it is still so after the tick that Press runs.
TEST_F(MainMenuTest, ANewGameWithoutSavesStartsWithoutAQuestion)
{
    // Continue has nothing to load and must start nothing, so the launch seen below can come only
    // from MainMenuButton.
    Press("ContinueButton");
    EXPECT_FALSE(menu->IsLaunchPending());
    Press("MainMenuButton");
    EXPECT_EQ(Top(), menu);
    EXPECT_TRUE(menu->IsLaunchPending());
    EXPECT_EQ(menu->GetChosenAction(), ModeMainMenu::NewGame);
}

TEST_F(MainMenuTest, UnknownMessagesChangeNothing)
{
    // The cases are a message without its colon, one with an empty name, one naming no control,
    // and the two forms of Back that close other pages but must not close the menu.
    for (char const* message : {"TouchUp", "TouchUp:", "TouchUp:NoSuchButton", "Back", "Back:now"}) {
        // Sent directly because Press puts "TouchUp:" before whatever it is given and could not
        // produce these messages.
        menu->OnLuaCallback("", message);
        Tick();
        EXPECT_EQ(Top(), menu) << message;
    }
    EXPECT_FALSE(menu->IsLaunchPending());
}

TEST_F(MainMenuTest, ExitAsksAndOnlyYesEndsTheGame)
{
    Press("ExitGameButton");
    // The recording HUD adds ":ok" to the title of a notice, so a title without it is a real
    // yes/no question.
    EXPECT_EQ(calls.back(), "question:S_SURE_QUIT");
    // In these dialogs 0 is yes and 1 is no. Answer stores the choice, removes the dialog and
    // ticks once, which lets the page below act on it.
    Answer(1);
    EXPECT_EQ(Top(), menu);
    EXPECT_FALSE(engine->isExitRequested());
    Press("ExitGameButton");
    Answer(0);
    EXPECT_TRUE(engine->isExitRequested());
}

TEST_F(MainMenuTest, ANewGameOverASaveAsksAndKeepsTheSaveForTheNewGamesFirstSave)
{
    WriteSave("quorvel.sav", true);
    WriteSave("quorvelpnp.sav", true);
    // The fixture initialised the menu before these saves existed, so it is initialised again with
    // them in place.
    menu->init();
    Press("PassNPlayButton");
    ASSERT_NE(TopAs<ModeYesNo>(), nullptr);
    EXPECT_EQ(calls.back(), "question:S_CONFIRM_DELETE_TITLE");
    Answer(1);
    EXPECT_FALSE(menu->IsLaunchPending());
    EXPECT_GT(std::filesystem::file_size(SavePath("quorvel.sav")), 0u);

    // The refusal must leave the menu ready to ask again: the same button leads to a new question,
    // and only this second answer starts anything.
    Press("PassNPlayButton");
    Answer(0);
    EXPECT_TRUE(menu->IsLaunchPending());
    EXPECT_EQ(menu->GetChosenAction(), ModeMainMenu::NewPassAndPlay);
    // Both go only when the new game has saved itself.
    EXPECT_GT(std::filesystem::file_size(SavePath("quorvelpnp.sav")), 0u);
    EXPECT_GT(std::filesystem::file_size(SavePath("quorvel.sav")), 0u);
}

TEST_F(MainMenuTest, ADamagedSaveTurnsContinueIntoANewGame)
{
    WriteSave("quorvel.sav", false);
    menu->init();
    // A second menu is made after the damaged file is written. It is never pushed on the mode
    // stack, so its message goes to it directly, as Press reaches only the mode on top.
    ModeMainMenu fresh;
    fresh.init();
    fresh.OnLuaCallback("", "TouchUp:ContinueButton");
    EXPECT_TRUE(fresh.IsLaunchPending()) << ::testing::PrintToString(calls);
    EXPECT_EQ(fresh.GetChosenAction(), ModeMainMenu::NewGame);
    // The save stays in the folder as an empty file, while its former contents are found in the
    // copy ending in ".bad".
    EXPECT_EQ(std::filesystem::file_size(SavePath("quorvel.sav")), 0u);
    std::ifstream kept(SavePath("quorvel.sav.bad"), std::ios::binary);
    // The default-made second iterator marks the end of the stream, so the string holds the whole
    // file, byte for byte.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "damaged game");
}

TEST_F(MainMenuTest, ADamagedSaveFoundAtTheStartIsToldOnceOverTheMenu)
{
    WriteSave("quorvel.sav", false);
    WriteSave("quorvelpnp.sav", false);
    // As the program's start checks them.
    EXPECT_FALSE(engine->getFileSystem().CheckFileIntegrity("quorvel.sav"));
    // Both files fail the check before the menu gets a tick, so two damaged saves are waiting when
    // it first looks, yet one message must cover them.
    EXPECT_FALSE(engine->getFileSystem().CheckFileIntegrity("quorvelpnp.sav"));
    Tick();
    ASSERT_NE(TopAs<ModeYesNo>(), nullptr);
    EXPECT_EQ(calls.back(), "question:S_SAVE_DAMAGED_TITLE:ok");
    Answer(0);
    // A repeated message would need a tick to appear, so a few are given before the list is
    // counted.
    for (int i = 0; i < 3; ++i)
        Tick();
    EXPECT_EQ(Top(), menu);
    // The list has not been cleared since the fixture's start, so the count covers the whole test
    // and not just the ticks after the answer.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "question:S_SAVE_DAMAGED_TITLE:ok"), 1);
}

TEST_F(MainMenuTest, ADamagedHighScoreTableThatCannotBeCopiedIsToldOverTheMenu)
{
    // The unnamed stream is destroyed at the end of the statement, which writes the text out and
    // closes the file before anything reads it.
    std::ofstream(SavePath("highscore.sav")) << "damaged table";
    std::ofstream(SavePath("highscore.sav.bad")) << "an old copy";
    // The first copy has no number and the later ones run from ".bad2" to ".bad9", so with the
    // line above nine names are taken and none is left for this table.
    for (int copy = 2; copy <= 9; ++copy)
        std::ofstream(SavePath(("highscore.sav.bad" + std::to_string(copy)).c_str())) << "an old copy";
    // The score table is one shared object. Giving it this engine's file system makes it meet the
    // damaged file; the fixture's TearDown takes the file system away again.
    HighScoreManager::GetHighScoreManager().Init(&engine->getFileSystem());
    Tick();
    ASSERT_NE(TopAs<ModeYesNo>(), nullptr);
    EXPECT_EQ(calls.back(), "question:S_SCORES_NOT_A_FILE_TITLE:ok");
    std::ifstream kept(SavePath("highscore.sav"));
    // With no copy made, the original must keep its contents, since it is the only one there is.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "damaged table");
}

// A file the game cannot read whose copy the folder will not take stays as
// it is, and the player hears of it: a folder stands in the place of the
// copy being written.
TEST_F(MainMenuTest, AFileLeftAsItIsForWantOfACopyIsToldOverTheMenu)
{
    struct Case {
        char const* file;
        char const* title;
        char const* text;
    } const cases[] = {
        {"quorvel.sav", "S_SAVE_NOT_A_FILE_TITLE", "S_SAVE_NOT_COPIED"},
        {"highscore.sav", "S_SCORES_NOT_A_FILE_TITLE", "S_SCORES_NOT_COPIED"},
        {"options.dat", "S_SETTINGS_DAMAGED_TITLE", "S_SETTINGS_NOT_COPIED"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.file);
        std::ofstream(SavePath(c.file)) << "damaged file";
        std::filesystem::create_directory(SavePath(c.file) + ".bad.tmp");
        // What the check writes to the error stream is held back and dropped, which keeps the
        // test's output readable.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(engine->getFileSystem().CheckFileIntegrity(c.file));
        testing::internal::GetCapturedStderr();
        Tick();
        ASSERT_NE(TopAs<ModeYesNo>(), nullptr);
        EXPECT_EQ(calls.back(), std::string("question:") + c.title + ":ok");
        EXPECT_EQ(calls[calls.size() - 2], std::string("notice:") + c.text);
        std::ifstream kept(SavePath(c.file));
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "damaged file");
        // Told once: the menu looks at its saved game again as it comes back.
        Answer(0);
        for (int i = 0; i < 3; ++i)
            Tick();
        EXPECT_EQ(Top(), menu);
    }
}

TEST_F(MainMenuTest, ContinueChecksTheSaveItLoads)
{
    // Continue loads the pass-and-play game: a damaged single game beside
    // it is neither checked nor emptied.
    WriteSave("quorvelpnp.sav", true);
    // The damaged file is the single game, which Continue would have had to set aside had it
    // looked at it.
    WriteSave("quorvel.sav", false);
    ModeMainMenu fresh;
    fresh.init();
    fresh.OnLuaCallback("", "TouchUp:ContinueButton");
    EXPECT_TRUE(fresh.IsLaunchPending());
    EXPECT_EQ(fresh.GetChosenAction(), ModeMainMenu::ContinuePassAndPlay);
    // "damaged game" is 12 characters long, so 12 means untouched, where an emptied save would
    // have 0.
    EXPECT_EQ(std::filesystem::file_size(SavePath("quorvel.sav")), 12u);
}

TEST_F(MainMenuTest, ContinueResumesAPartyGameThatIsTheOnlySave)
{
    // The menu offers no party game of its own; its saved game is continued
    // by Continue, or replaced by a new one when damaged.
    struct Case {
        char const* what;
        bool partyIntact;
        bool singleToo;
        int action;
    } const cases[] = {
        {"the party game alone", true, false, ModeMainMenu::ContinueParty},
        {"a damaged party game", false, false, ModeMainMenu::NewParty},
        {"a single game beside it", true, true, ModeMainMenu::Continue},
    };
    for (Case const& c : cases) {
        // The cases share one folder, and the damaged one may leave files behind. Removing a file
        // that does not exist is no error, so the first case needs no special treatment.
        for (char const* name : {"quorvel.sav", "quorvelpnp.sav", "quorvelparty.sav"})
            std::filesystem::remove(SavePath(name));
        WriteSave("quorvelparty.sav", c.partyIntact);
        if (c.singleToo)
            WriteSave("quorvel.sav", true);
        // Each case gets its own menu, made once its files are in place, so no pending launch
        // carries over from the case before.
        ModeMainMenu fresh;
        fresh.init();
        fresh.OnLuaCallback("", "TouchUp:ContinueButton");
        EXPECT_TRUE(fresh.IsLaunchPending()) << c.what;
        EXPECT_EQ(fresh.GetChosenAction(), c.action) << c.what;
    }
}

TEST_F(MainMenuTest, HelpAndSettingsOpenAndCloseOverTheMenu)
{
    Press("HelpButton");
    ASSERT_NE(TopAs<ModeLegal>(), nullptr);
    Press("GameHelpButton");
    ASSERT_NE(TopAs<ModeHelp>(), nullptr);
    Press("RetirementButton");
    ASSERT_NE(TopAs<qrvl::GuifInfoMenu>(), nullptr);
    // The information page must close on Back even with text after the colon; the settings page
    // below is closed by the plain form.
    TopAs<qrvl::GuifInfoMenu>()->OnLuaCallback("", "Back:any text");
    Tick();
    ASSERT_NE(TopAs<ModeHelp>(), nullptr);
    Press("BackButton");
    ASSERT_NE(TopAs<ModeLegal>(), nullptr);
    Press("BackButton");
    EXPECT_EQ(Top(), menu);

    Press("SettingsButton");
    ASSERT_NE(TopAs<qrvl::GuifSettingsMenu>(), nullptr);
    Press("LanguageButton");
    // The language button must leave the settings page on top, so the Back that follows reaches
    // that page.
    EXPECT_NE(TopAs<qrvl::GuifSettingsMenu>(), nullptr);
    TopAs<qrvl::GuifSettingsMenu>()->OnLuaCallback("", "Back");
    Tick();
    EXPECT_EQ(Top(), menu);
}

// The menu starts again (its front-end mark among the rest) only when the
// settings changed the language.
TEST_F(MainMenuTest, ReturningFromTheSettingsStartsTheMenuAgainOnlyAfterALanguageChange)
{
    int const before = engine->getLanguage();
    int const other = before == CLocalise::kGerman ? CLocalise::kFrench : CLocalise::kGerman;
    // The unchanged language has to come first: the second round leaves the engine in the other
    // one, and the comparison with the starting language would then no longer describe a return
    // without a change.
    for (int language : {before, other}) {
        Press("SettingsButton");
        ASSERT_NE(TopAs<qrvl::GuifSettingsMenu>(), nullptr);
        // The mark is cleared by hand while the settings are open. Finding it set afterwards shows
        // that the menu started again; finding it still clear shows that it merely came back to
        // the top.
        engine->setInFrontEnd(false);
        engine->setLanguage(language);
        TopAs<qrvl::GuifSettingsMenu>()->OnLuaCallback("", "Back");
        Tick();
        ASSERT_EQ(Top(), menu);
        EXPECT_EQ(engine->isInFrontEnd(), language != before) << language;
    }
    engine->setLanguage(before);
}

TEST_F(MainMenuTest, HighScoresPageThroughTheTableAndClose)
{
    Press("HighScoresButton");
    auto* scores = TopAs<ModeHighScores>();
    ASSERT_NE(scores, nullptr);
    Guif::Screen* screen = scores->GetScript()->GetScreen();
    // Both pointers are used again after the press, so the page must change these same controls
    // and not build new ones.
    Guif::Control* up = screen->FindControl("UpArrow");
    Guif::Control* down = screen->FindControl("DownArrow");
    EXPECT_FALSE(up->GetVisibleFlag());
    EXPECT_TRUE(down->GetVisibleFlag());
    Press("DownArrow");
    // One press brings the row with index 5 to the top and reaches the end of the table, so the
    // two arrows change places.
    EXPECT_EQ(scores->GetFirstShown(), 5);
    EXPECT_TRUE(up->GetVisibleFlag());
    EXPECT_FALSE(down->GetVisibleFlag());
    // The default table's rows have no journal: half-transparent and not pressable.
    EXPECT_EQ(screen->FindControl("PlayerJournal1")->GetOwnAlpha(), 128);
    EXPECT_FALSE(screen->FindControl("PlayerJournal1")->GetTouchableFlag());
    scores->OnLuaCallback("", "Back");
    Tick();
    EXPECT_EQ(Top(), menu);
}

TEST_F(MainMenuTest, HighScoreRowsShowTheirPlayerAndOpenOnlyTheirOwnJournal)
{
    HighScoreManager& table = HighScoreManager::GetHighScoreManager();
    // A character beyond the pictures, as a damaged file may hold, shows the first one.
    auto* journal = new CJournal("Zoe", 200, 1);
    journal->addEntry(PlayerJournal::hashName("je_introduction"), 0, 0, 0);
    // The row is filled before the page opens, so the page is built from it. The character is 200,
    // outside the pictures, and the journal makes this the one row whose button can be pressed.
    table.GetEntry(0).Set("Zoe", 200, 1, 900000, journal);
    Press("HighScoresButton");
    auto* scores = TopAs<ModeHighScores>();
    ASSERT_NE(scores, nullptr);
    Guif::Screen* screen = scores->GetScript()->GetScreen();
    Guif::TransformedSprite* portrait = qrvl::FindTransformedSprite(screen, "PlayerImage1");
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->GetImage(), Norv::g_assetDict->Get<Norv::Surface>(PlayerEnums::g_PlayerTabs[0], false).Get());
    Guif::TransformedSprite* peg = qrvl::FindTransformedSprite(screen, "PlayerPeg2");
    ASSERT_NE(peg, nullptr);
    EXPECT_EQ(peg->GetImage(), Norv::g_assetDict->Get<Norv::Surface>(PlayerEnums::g_PlayerPegs[1], false).Get());
    EXPECT_EQ(screen->FindControl("PlayerJournal1")->GetOwnAlpha(), 255);
    EXPECT_TRUE(screen->FindControl("PlayerJournal1")->GetTouchableFlag());

    // The second row has no journal: even a press that gets through opens nothing.
    CGuiFrameTouchButton second(ModeHighScores::FirstJournal + 1);
    scores->buttonSelected(&second);
    Tick();
    EXPECT_EQ(Top(), scores);
    Press("PlayerJournal1");
    auto* viewer = TopAs<ModeJournal>();
    ASSERT_NE(viewer, nullptr);
    // The scores page's button id is sent to the journal page first, to show that it does not
    // disturb it: the page must still close on its own Back.
    viewer->buttonSelected(&second);
    CGuiFrameTouchButton back(ModeJournal::Back);
    viewer->buttonSelected(&back);
    Tick();
    EXPECT_EQ(Top(), scores);
    // The table outlives this test, so the default rows are put back for the tests that run later.
    table.SetDefaultData();
}

TEST_F(MainMenuTest, TheAboutPageShowsTheVersionInItsText)
{
    // The doubled backslash is C++ escaping: the file holds \0, the place where the page puts the
    // version. The text "version \0." must therefore come out as "version 1.0.2.123456.".
    std::ofstream(folder + "texts.xml") << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                           "<texts langID=\"en_am\">\n"
                                           "  <string id=\"S_ABOUT_TEXT_I3D\">Quorvel, version \\0.</string>\n"
                                           "</texts>\n";
    // The strings have to be loaded before the page opens, as the page takes its text from the
    // dictionary.
    ASSERT_TRUE(Norv::g_textDict->LoadStrings("texts.xml"));
    Press("HelpButton");
    ASSERT_NE(TopAs<ModeLegal>(), nullptr);
    Press("AboutButton");
    auto* about = TopAs<qrvl::GuifInfoMenu>();
    ASSERT_NE(about, nullptr);
    auto* text = dynamic_cast<Guif::TextBox*>(about->GetScript()->GetScreen()->FindControl("PopupTextBox"));
    ASSERT_NE(text, nullptr);
    // Calling back() on an empty list is undefined, so the test stops here if the box has no text.
    ASSERT_FALSE(text->GetBlocks().empty());
    EXPECT_EQ(std::string(text->GetBlocks().back().text), "Quorvel, version 1.0.2.123456.");
}

TEST_F(MainMenuTest, HelpOpenedFromThePauseMenuReturnsToIt)
{
    auto* pause = PushPause();
    Press("GameHelpButton");
    ASSERT_NE(TopAs<ModeHelp>(), nullptr);
    Press("BackButton");
    // Comparing pointers shows that the pause menu waited on the stack under the help page and was
    // not made anew.
    EXPECT_EQ(Top(), pause);
}

TEST_F(MainMenuTest, LicenceOpensOnlyAfterTwoYeses)
{
    Press("HelpButton");
    auto* legal = TopAs<ModeLegal>();
    ASSERT_NE(legal, nullptr);
    Press("EndUSerLicenceAgreementButton");
    EXPECT_EQ(legal->GetState(), ModeLegal::FirstBrowserQuestion);
    // A no at the first question drops the request: the page stays open with its state back at
    // None, ready for another button.
    Answer(1);
    EXPECT_EQ(legal->GetState(), ModeLegal::None);
    EXPECT_EQ(Top(), legal);
    Press("EnableUsageSharingButton");
    Answer(0);
    // Usage sharing ends after one yes, unlike the privacy policy below, where the first yes leads
    // to a second question.
    EXPECT_EQ(legal->GetState(), ModeLegal::None);
    Press("PrivacyPolicyButton");
    Answer(0);
    EXPECT_EQ(legal->GetState(), ModeLegal::SecondBrowserQuestion);
    // The second question uses the same title as the main menu's exit, and the test ends with it
    // still open.
    EXPECT_EQ(calls.back(), "question:S_SURE_QUIT");
}

TEST_F(MainMenuTest, PauseMenuQuitsOnlyOnYes)
{
    auto* pause = PushPause();
    ASSERT_EQ(Top(), pause);

    Press("ExitGameButton");
    EXPECT_EQ(calls.back(), "question:S_CONFIRM_QUIT");
    Answer(1);
    EXPECT_EQ(Top(), pause);
    // After a no, the plain answer is left in lastChoice for whoever reads it next.
    EXPECT_EQ(engine->lastChoice, 1);

    Press("ExitGameButton");
    Answer(0);
    // Answer stored 0 for yes, and the pause menu has replaced it with its own quit value. This
    // matters because 0 is also what returning to the game leaves behind.
    EXPECT_EQ(engine->lastChoice, kAnswerQuit);
    Tick();
    EXPECT_EQ(Top(), menu);
}

TEST_F(MainMenuTest, PauseMenuReturnsToTheGame)
{
    PushPause();
    // The fixture and the pause menu have already recorded calls, so the list is emptied to make
    // positions 0 and 1 belong to the return.
    calls.clear();
    Press("ReturnToGameButton");
    EXPECT_EQ(engine->lastChoice, 0);
    EXPECT_EQ(Top(), menu);
    ASSERT_GE(calls.size(), 2u);
    // The page hooks and the HUD hooks write to the same list, which is what lets the test see
    // that the HUD is shown before the wheel's text is set.
    EXPECT_EQ(calls[0], "show");
    EXPECT_EQ(calls[1], "wheel");
}

TEST_F(MainMenuTest, AQuestionRemovedWithoutAnAnswerReadsAsNo)
{
    auto* pause = PushPause();
    Press("ExitGameButton");
    ASSERT_NE(TopAs<ModeYesNo>(), nullptr);
    // Taken away by anything but its page: the game goes on.
    engine->getModeManager()->popMode();
    Tick();
    EXPECT_EQ(Top(), pause);
    // Popping the dialog directly writes no choice, unlike Answer. An old 0 left in lastChoice
    // would read as yes and quit the game, so the dialog needs a value of its own for this.
    EXPECT_EQ(engine->lastChoice, ModeYesNo::kNoAnswer);
}

TEST_F(MainMenuTest, AGameThatCannotStartBringsBackTheMenuWithAMessage)
{
    // No game flow is installed, so no game mode can be made. A saved game
    // the launch set aside is the reason given, in place of the general one.
    struct Case {
        char const* what;
        bool saveSetAside;
        char const* message;
    } const cases[] = {
        {"no game", false, "question:S_GAME_NOT_STARTED:ok"},
        {"a saved game set aside", true, "question:S_SAVE_DAMAGED_TITLE:ok"},
    };
    for (Case const& c : cases) {
        // Each failed launch may put a different menu on the stack, so the menu is looked up for
        // every case and the fixture's own pointer is not used.
        auto* menuNow = TopAs<ModeMainMenu>();
        ASSERT_NE(menuNow, nullptr) << c.what;
        Press("MainMenuButton");
        ASSERT_TRUE(menuNow->IsLaunchPending()) << c.what;
        if (c.saveSetAside) {
            WriteSave("quorvel.sav", true);
            ASSERT_TRUE(engine->getFileSystem().SetAside("quorvel.sav")) << c.what;
        }
        // As the menu does at its next draw.
        engine->launchGame(false, QuorvelEngine::GameMode(0), false);
        // The failure shows only after some ticks. The wait ends as soon as a dialog is on top and
        // gives up after 100 ticks of 100 ms, ten seconds of the test's clock.
        for (int ms = 0; ms < 10000 && !TopAs<ModeYesNo>(); ms += 100)
            Tick();
        ASSERT_NE(TopAs<ModeYesNo>(), nullptr) << c.what;
        EXPECT_EQ(calls.back(), c.message) << c.what;
        calls.clear();
        // The message has only an OK, so the answer's value must not matter; 3 is neither yes nor
        // no.
        Answer(3);
        for (int i = 0; i < 3; ++i)
            Tick();
        auto* again = TopAs<ModeMainMenu>();
        ASSERT_NE(again, nullptr) << c.what << ::testing::PrintToString(calls);
        EXPECT_FALSE(again->IsLaunchPending()) << c.what;
        EXPECT_TRUE(engine->isInFrontEnd()) << c.what;
    }
}

TEST_F(MainMenuTest, TheGameHandsBackToAMainMenuInTheFrontEnd)
{
    // The mark is cleared first, so finding it set proves that createMainMenu set it.
    engine->setInFrontEnd(false);
    FrontEndGameScreens screens;
    std::unique_ptr<FGMode> next(screens.createMainMenu());
    EXPECT_NE(dynamic_cast<ModeMainMenu*>(next.get()), nullptr);
    EXPECT_TRUE(engine->isInFrontEnd());
}

TEST_F(MainMenuTest, ABoughtInvestmentIsANumberNobodyHeldAndNothingIsSoldWhenAllAreHeld)
{
    Player player;
    TestMoney::Bank(player, 20000);
    int const cash = player.getCash();
    // Only index 7 is zero among these numbers, which makes the result certain however a free
    // number is chosen. The array is also written to: after the first purchase it is full and
    // serves the second part as it stands.
    int taken[TurnRules::kWheelNumbers] = {1, 1, 1, 1, 1, 1, 1, 0, 1, 1};
    ModeInvest buy;
    buy.init(&player, nullptr, taken);
    EXPECT_EQ(buy.GetNumber(), 7);
    EXPECT_EQ(player.getInvestment(), 7);
    EXPECT_EQ(taken[7], 1);
    EXPECT_EQ(player.getCash(), cash - ModeInvest::kPrice);

    // This one is pushed on the mode stack and so is made with new, while the first is never
    // pushed and can be a local.
    auto* none = new ModeInvest;
    none->init(&player, nullptr, taken);
    EXPECT_EQ(none->GetNumber(), -1);
    EXPECT_EQ(player.getCash(), cash - ModeInvest::kPrice);
    engine->getModeManager()->pushMode(none);
    Tick();
    Tick();
    // With nothing to sell, the mode must leave the stack by itself; no button is pressed.
    EXPECT_EQ(Top(), menu);
}

// A font of the old list menus whose every glyph is 10 pixels wide, with
// no room between glyphs: a text is ten pixels a letter.
FGFont TenPixelFont()
{
    FGFont font;
    // The loop starts at 1 because character 0 ends a text and is never drawn.
    for (int c = 1; c < FGFont::kGlyphs; ++c)
        font.setGlyphWidth(static_cast<unsigned char>(c), 10);
    return font;
}

// Where the old lists place their items: centred, as wide as their widest
// line plus "MM", half way down the window.
void ExpectCentred(ModeMenu const& menu, int count, std::vector<char const*> const& ids, int screenWidth,
                   int screenHeight)
{
    // A wrong count ends this helper before the loop can index past the items.
    ASSERT_EQ(menu.GetItemCount(), count);
    std::size_t widest = 0;
    for (char const* id : ids)
        widest = std::max(widest, std::strlen(FGStringManager::getString(id)));
    // With a widest line of 5 letters the width is 50 + 20 = 70, and on a window 480 wide each
    // item starts at (480 - 70) / 2 = 205.
    int const width = 10 * static_cast<int>(widest) + 20;
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(menu.GetItems()[i].x, (screenWidth - width) / 2) << i;
        EXPECT_EQ(menu.GetItems()[i].y, screenHeight / 2) << i;
    }
}

TEST_F(MainMenuTest, TheOldOptionsListShowsItsCheatSwitchOnlyWithTheCheatFlagAndCentresItsItems)
{
    FGFont const font = TenPixelFont();
    for (bool cheats : {false, true}) {
        engine->setCheatsEnabled(cheats);
        ModeOptions options(font);
        options.init();
        // Each item has two lines, one for each setting, and all of them count towards the width:
        // 4 lines for 2 items, or 6 for 3 with the cheat switch.
        std::vector<char const*> ids = {"S_SNDON", "S_SNDOFF", "S_VIBON", "S_VIBOFF"};
        if (cheats)
            ids.insert(ids.end(), {"S_CHT_OFF", "S_CHT_ON"});
        ExpectCentred(options, cheats ? 3 : 2, ids, engine->getScreenWidth(), engine->getScreenHeight());
        EXPECT_TRUE(options.GetItems()[0].selected);
        if (cheats) {
            EXPECT_STREQ(options.GetItems()[ModeOptions::kCheats].lines[1], FGStringManager::getString("S_CHT_ON"));
        }
    }

    ModeChooseLanguage languages(font);
    languages.init();
    ExpectCentred(languages, ModeChooseLanguage::kLanguages,
                  {"S_ENGLISH", "S_FRENCH", "S_ITALIAN", "S_GERMAN", "S_SPANISH"}, engine->getScreenWidth(),
                  engine->getScreenHeight());
}

TEST_F(MainMenuTest, TheOldOptionsListChangesTheLanguageAndVibrationAndWritesTheOptionsOnLeaving)
{
    FGFont const font = TenPixelFont();
    auto* options = new ModeOptions(font);
    options->init();
    engine->getModeManager()->pushMode(options);
    Tick();
    // The press goes straight to the list without a tick, so each change below must have happened
    // by the time buttonSelected returns.
    auto press = [&](int id) {
        CGuiFrameTouchButton button(id);
        options->buttonSelected(&button);
    };
    // The language in use is no change.
    press(ModeOptions::kFirstLanguage + engine->getLanguage());
    EXPECT_FALSE(options->HasLanguageChanged());
    press(ModeOptions::kFirstLanguage + 2);
    EXPECT_EQ(engine->getLanguage(), 2);
    EXPECT_TRUE(options->HasLanguageChanged());
    // Ids past the six languages choose none.
    press(ModeOptions::kFirstLanguage + ModeOptions::kLanguages);
    EXPECT_EQ(engine->getLanguage(), 2);
    press(ModeOptions::kVibrationOff);
    EXPECT_FALSE(engine->getSoundManager().isVibrateOn());
    press(ModeOptions::kVibrationOn);
    EXPECT_TRUE(engine->getSoundManager().isVibrateOn());

    // Leaving takes the change as done.
    options->deactivate();
    EXPECT_FALSE(options->HasLanguageChanged());
    // The list is made active again so that it can take the Back press that follows.
    options->activate();

    // With any earlier file gone, the options file found at the end can only have been written on
    // leaving.
    std::filesystem::remove(SavePath("options.dat"));
    press(ModeOptions::kBack);
    Tick();
    EXPECT_EQ(Top(), menu);
    EXPECT_GT(std::filesystem::file_size(SavePath("options.dat")), 0u);
    engine->setLanguage(0);
}

// A music level stored as unset (below 300) plays at full volume; a real
// one is kept.
TEST_F(MainMenuTest, TheOldOptionsListsMusicTakesAnUnsetStoredLevelAsFull)
{
    FGFont const font = TenPixelFont();
    struct Case {
        float stored;
        float after;
    } const cases[] = {{0.0f, 1.0f}, {299.0f, 1.0f}, {300.0f, 300.0f}, {4000.0f, 4000.0f}};
    for (Case const& c : cases) {
        engine->setMusicLevel(c.stored);
        ModeOptions(font, true).StartCorrectGameMusic();
        // Exact comparison is sound here, as a level is either kept as stored or replaced by 1.0.
        // The cases 299 and 300 lie on the two sides of the limit.
        EXPECT_EQ(engine->getMusicLevel(), c.after) << c.stored;
    }
}

TEST_F(MainMenuTest, TheOldLanguageListAnswersWithTheChosenItem)
{
    FGFont const font = TenPixelFont();
    struct Case {
        int pressed; // -1: a key instead of a press
        int answer;
    } const cases[] = {{3, 3}, {0, 0}, {-1, 0}};
    for (Case const& c : cases) {
        auto* languages = new ModeChooseLanguage(font);
        languages->init();
        engine->getModeManager()->pushMode(languages);
        Tick();
        // 99 is not an answer in any case, so a list that wrote nothing could not pass for one
        // that answered 0.
        engine->lastChoice = 99;
        if (c.pressed >= 0) {
            CGuiFrameTouchButton button(c.pressed);
            languages->buttonSelected(&button);
        } else {
            languages->keyReleased(0);
        }
        Tick();
        EXPECT_EQ(engine->lastChoice, c.answer) << c.pressed;
        EXPECT_EQ(Top(), menu) << c.pressed;
    }
}

TEST_F(MainMenuTest, TheStatusLauncherKeepsTheOverviewUntilItIsDone)
{
    Player first, second;
    // The places after the first two are filled with null pointers, and the overview's count of 2
    // below shows that they are left out.
    Player* players[Board::kMaxPlayers] = {&first, &second};
    auto* launcher = new ModeLaunchStatus;
    launcher->init(players, nullptr, nullptr, &first);
    engine->getModeManager()->pushMode(launcher);
    Tick();
    Tick();
    auto* overview = TopAs<ModeChoosePlayer>();
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(overview->GetState(), ModeChoosePlayer::OverviewList);
    EXPECT_EQ(overview->GetCount(), 2);
    // The overview is removed from outside while the launcher is not yet done, so the launcher
    // must stay on the stack.
    engine->getModeManager()->popMode();
    Tick();
    EXPECT_EQ(Top(), launcher);
    // Only this call lets the launcher go; two ticks later the main menu is on top again.
    launcher->SetDone();
    Tick();
    Tick();
    EXPECT_EQ(Top(), menu);
}

} // namespace
