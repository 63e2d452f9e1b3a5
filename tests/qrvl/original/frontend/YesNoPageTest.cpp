// The answers of the yes/no dialog through the HUD's yes/no page, and the
// HUD bar's buttons.
#include "tests/qrvl/original/frontend/MenuModesFixture.h"

#include <gtest/gtest.h>

namespace {

// The game's own yes/no page answering through its script.
class YesNoPageTest : public MainMenuTest {
protected:
    void InstallHud() override { qrvl::HudHooks::Install(new qrvl::GuifHudHooks); }

    qrvl::CGuifPageYesNo* Page() const { return qrvl::GuifHudManager::GetHudManager().GetYesNo(); }
    Guif::Control* Control(char const* name) const { return Page()->GetScreen()->FindControl(name); }
    bool Shown(char const* name) const { return Control(name)->IsSelfVisible(); }

    void TouchControl(char const* name)
    {
        Norv::RectT<int> const box = Control(name)->GetBoundingBoxAbsolute();
        Top()->onTouchUp(box.x + box.width / 2, box.y + box.height / 2, 0);
    }

    // The texts by their ids; null for one not shown.
    ModeYesNo* Ask(char const* title, char const* text, char const* text2, bool okOnly)
    {
        auto const words = [](char const* id) { return id ? RuleMessage{{id, {}}} : RuleMessage{}; };
        auto* question = new ModeYesNo;
        question->init(words(title), words(text), words(text2), nullptr, false, okOnly);
        engine->getModeManager()->pushMode(question);
        Tick();
        return question;
    }
};

TEST_F(YesNoPageTest, TheExitQuestionAnswersThroughItsKeys)
{
    auto* pause = PushPause();
    Press("ExitGameButton");
    ASSERT_NE(TopAs<ModeYesNo>(), nullptr);
    ASSERT_NE(Page(), nullptr);
    EXPECT_TRUE(Page()->visible);
    EXPECT_FALSE(Shown("Header"));
    EXPECT_TRUE(Shown("YesKey") && Shown("NoKey"));
    EXPECT_FALSE(Shown("OKKey"));

    Top()->keyPressed(Norv::KEY_ESCAPE);
    EXPECT_EQ(engine->lastChoice, 1);
    Tick();
    EXPECT_EQ(Top(), pause);
    EXPECT_FALSE(Page()->visible);

    Press("ExitGameButton");
    TouchControl("YesKey");
    EXPECT_EQ(engine->lastChoice, 0);
    // The pause menu reads the yes as quitting the game.
    Tick();
    EXPECT_EQ(engine->lastChoice, kAnswerQuit);
    Tick();
    EXPECT_EQ(Top(), menu);
}

// Records the buttons that reach the top of the mode stack.
class ButtonRecorder : public QuorvelMode {
public:
    void buttonSelected(CGuiFrameTouchButton* button) override { ids.push_back(button->id); }
    std::vector<int> ids;
};

TEST_F(YesNoPageTest, TheHudBarsButtonsReachTheGameWithTheirIds)
{
    // The pages are built the first time a question needs them.
    Ask("S_SURE_QUIT", nullptr, nullptr, false);
    qrvl::CGuifPageHud* bar = qrvl::GuifHudManager::GetHudManager().GetHud();
    ASSERT_NE(bar, nullptr);
    auto* game = new ButtonRecorder;
    engine->getModeManager()->setMode(game);
    Tick();
    ASSERT_EQ(Top(), game);
    for (char const* press : {"SpinnerButtonPressed", "ExploreButtonPressed", "MoneyButtonPressed",
                              "InvestButtonPressed", "InfoButtonPressed", "NextEventButtonPressed"})
        bar->GetScreen()->GetLua()->Execute((std::string("callback:") + press + "()").c_str());
    EXPECT_EQ(game->ids, (std::vector<int>{200, 201, 202, 203, 204, -2}));
}

// Each currency's picture is told apart by its width here. The button
// follows a language chosen in the settings during a turn at once, when
// the texts of that language are loaded.
TEST_F(YesNoPageTest, TheMoneyButtonAndNotesShowTheCurrencyOfTheLanguage)
{
    struct Money {
        char const* language;
        char const* button;
        char const* note;
        int width;
    };
    Money const monies[] = {
        {"en_am", "MoneyButton", "moneyNote", 3},
        {"en", "MoneyButtonPound", "moneyNotePound", 4},
        {"de", "MoneyButtonEuro", "moneyNoteEuro", 5},
    };
    std::filesystem::create_directories(folder + "menu/gfx");
    for (Money const& money : monies) {
        ImageTest::PngSpec picture;
        picture.width = money.width;
        picture.rows.assign(static_cast<std::size_t>(money.width) * 3, 200);
        for (char const* name : {money.button, money.note})
            ASSERT_TRUE(ImageTest::WriteFile(folder + "menu/gfx/" + name + ".png", ImageTest::WritePng(picture)));
    }
    Ask("S_SURE_QUIT", nullptr, nullptr, false);
    // A bar of this test's own: the HUD manager's outlives the registry of
    // the test that built it.
    auto bar = std::make_unique<qrvl::CGuifPageHud>();
    for (Money const& money : monies) {
        SCOPED_TRACE(money.language);
        Norv::g_registry->Set(FGApp::kLanguageKey, money.language);
        Norv::g_registry->Set(Norv::TextDict::kLanguageKey, money.language);
        bar->ShowTransferElements(-1, 0);
        for (char const* shown : {"MoneyButtonImage", "AnimableObject1", "AnimableObject5"}) {
            Guif::TransformedSprite* sprite = qrvl::FindTransformedSprite(bar->GetScreen(), shown);
            ASSERT_TRUE(sprite && sprite->GetImage()) << shown;
            EXPECT_EQ(sprite->GetImage()->GetWidth(), money.width) << shown;
        }
    }
}

TEST_F(YesNoPageTest, TextsAndKeysFollowTheQuestion)
{
    struct Case {
        char const* text;
        char const* text2;
        bool okOnly;
        char const* body;
    };
    Case const cases[] = {
        {"A", "B", true, "A B"},
        {"A", nullptr, false, "A "},
        {nullptr, "B", false, "B"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.body);
        Ask("T", c.text, c.text2, c.okOnly);
        ASSERT_NE(TopAs<ModeYesNo>(), nullptr);
        EXPECT_TRUE(Shown("Header"));
        Guif::ColorText* header = static_cast<Guif::TextLine*>(Control("Header"))->GetColorText();
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->GetText(), Norv::WideString(L"T"));
        EXPECT_EQ(static_cast<Guif::TextBox*>(Control("Subtext"))->GetBlocks().at(0).text, c.body);
        EXPECT_EQ(Shown("OKKey"), c.okOnly);
        EXPECT_EQ(Shown("YesKey"), !c.okOnly);
        TouchControl(c.okOnly ? "OKKey" : "NoKey");
        EXPECT_EQ(engine->lastChoice, c.okOnly ? 3 : 1);
        Tick();
        EXPECT_EQ(Top(), menu);
    }
}

// Two languages' texts of a question and a message, loaded as the settings
// load a language: the text dictionary's language key changes after them.
class YesNoLanguageTest : public YesNoPageTest {
protected:
    void Load(char const* language, char const* title, char const* text, char const* yes)
    {
        std::string const file = std::string("texts/") + language + ".xml";
        std::filesystem::create_directories(folder + "texts");
        std::ofstream(folder + file) << "<texts langID='" << language << "'>"
                                     << "<string id='S_USE_EXMPT'>" << title << "</string>"
                                     << "<string id='S_PL_EXMPT'>" << text << "</string>"
                                     << "<string id='S_YES'>" << yes << "</string></texts>";
        ASSERT_TRUE(Norv::g_textDict->LoadStrings(file.c_str()));
    }
    static std::string LineText(Guif::Control* line)
    {
        Guif::ColorText* shown = static_cast<Guif::TextLine*>(line)->GetColorText();
        return shown ? Norv::NarrowString(shown->GetText()) : std::string();
    }
};

// A language chosen in the pause menu over the game's question says the
// question again in that language, its title and text as its keys.
TEST_F(YesNoLanguageTest, AQuestionBackFromThePauseMenuSpeaksTheLanguageChosenThere)
{
    Load("de", "Befreiung nutzen?", "Du bist befreit.", "Ja");
    ModeYesNo* question = Ask("S_USE_EXMPT", "S_PL_EXMPT", nullptr, false);
    question->PauseOnEscape();
    ASSERT_EQ(LineText(Control("Header")), "Befreiung nutzen?");
    question->keyPressed(Norv::KEY_ESCAPE);
    Tick();
    ASSERT_NE(TopAs<ModePause>(), nullptr);

    Load("es", "¿Usar la exención?", "Estás exento.", "Sí");
    Press("ReturnToGameButton");
    Tick();
    ASSERT_EQ(Top(), question);
    EXPECT_EQ(LineText(Control("Header")), "¿Usar la exención?");
    EXPECT_EQ(static_cast<Guif::TextBox*>(Control("Subtext"))->GetBlocks().at(0).text, "Estás exento. ");
    EXPECT_EQ(LineText(Control("YesKeyLabel")), "Sí");
}

// The HUD bar's message, a text with its values, reads at once in a
// language chosen while it shows.
TEST_F(YesNoLanguageTest, TheBarsMessageReadsInALanguageChosenWhileItShows)
{
    Load("de", "Befreiung nutzen?", "\\0 ist befreit.", "Ja");
    Ask("S_SURE_QUIT", nullptr, nullptr, false);
    // A bar of this test's own: the HUD manager's outlives the registry of
    // the test that built it.
    auto bar = std::make_unique<qrvl::CGuifPageHud>();
    bar->SetMessage({{"S_PL_EXMPT", {"Ann"}}}, qrvl::CGuifPageHud::Plain);
    Guif::Control* message = bar->GetScreen()->FindControl("NotificationMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(LineText(message), "Ann ist befreit.");
    Load("es", "¿Usar la exención?", "\\0 está exenta.", "Sí");
    EXPECT_EQ(LineText(message), "Ann está exenta.");
}

// A question's pictures are held while it shows and let go once it closes:
// the panel alone takes megabytes in a large window, and most games ask
// nothing. The next question shows them again.
TEST_F(YesNoPageTest, AClosedQuestionHoldsNoneOfItsPictures)
{
    std::filesystem::create_directories(folder + "menu/gfx");
    ImageTest::PngSpec panel;
    panel.width = 2;
    panel.rows.assign(6, 200);
    ASSERT_TRUE(ImageTest::WriteFile(folder + "menu/gfx/panel.png", ImageTest::WritePng(panel)));
    auto panelHeld = [] {
        auto const& entries = Norv::g_assetDict->GetWeakEntries();
        auto const entry =
            entries.find(Norv::AssetDict::Key(std::type_index(typeid(Norv::Surface)), "menu/gfx/panel.png"));
        if (entry == entries.end())
            return false;
        auto const* picture = entry->second.Cast<Norv::WeakPtr<Norv::Surface>>();
        return picture && picture->Get() != nullptr;
    };
    for (int question = 0; question < 2; ++question) {
        SCOPED_TRACE(question);
        Ask("T", "A", nullptr, false);
        EXPECT_TRUE(panelHeld());
        EXPECT_TRUE(Shown("Header") && Shown("YesKey"));
        Top()->keyPressed(Norv::KEY_ESCAPE);
        Tick();
        ASSERT_EQ(Top(), menu);
        EXPECT_FALSE(panelHeld());
    }
}

} // namespace
