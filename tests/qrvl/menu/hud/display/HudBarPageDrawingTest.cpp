// The HUD bar page itself, its script run and drawn into a window: the
// message box in each style, the buttons dimmed in a computer's turn, and
// the money and tiles as they are told again and again.
#include "tests/support/DrawnScreen.h"

#include "qrvl/menu/hud/CGuifPageHud.h"
#include "qrvl/menu/hud/GuifHudManager.h"
#include "qrvl/menu/screens/ResManager.h"
#include "qrvl/original/rules/Player.h"
#include "tests/harness/Image.h"

#include "norv/base/TextDict.h"
#include "norv/vfs/Vfs.h"
#include "norv/vfs/VfsMount.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using NorvTest::Rgb;

struct Point {
    int x, y;
};

// A bar of its own for each test: its pictures belong to this test's window.
class HudBarPageDrawing : public GuifTest::DrawnScreen {
protected:
    HudBarPageDrawing()
        : DrawnScreen(kLayoutWidth, kLayoutHeight)
    {
    }

    void SetUp() override
    {
        DrawnScreen::SetUp();
        ASSERT_TRUE(Norv::MountNative(HUD_DATA_DIR, "", Norv::VfsMount::FallThrough));
        ASSERT_TRUE(Norv::MountNative(HUD_ASSETS_DIR, "", Norv::VfsMount::FallThrough));
        // The money reads in the English texts' currency.
        ASSERT_TRUE(Norv::MountNative(HUD_DATA_DIR "../../", "", Norv::VfsMount::FallThrough));
        Norv::g_textDict = new Norv::TextDict;
        ASSERT_TRUE(Norv::g_textDict->LoadStrings("texts/english.xml"));
        qrvl::g_resManager = new qrvl::ResManager;
        qrvl::g_resManager->Init(kLayoutWidth, kLayoutHeight);
        bar = std::make_unique<qrvl::CGuifPageHud>();
        bar->visible = true;
        bar->GetSlide().ForceOnScreen();
    }
    void TearDown() override
    {
        qrvl::GuifHudManager::GetHudManager().SetCurrentPlayer(nullptr, false);
        bar.reset();
        qrvl::g_resManager.Release();
        Norv::g_textDict.Release();
        DrawnScreen::TearDown();
    }

    void DrawBar()
    {
        Draw([&](Norv::Surface* surface) { bar->drawSelf(surface); });
        SaveShot();
    }

    // The player's turn as the HUD manager starts it.
    void Turn(Player& player)
    {
        qrvl::GuifHudManager::GetHudManager().SetCurrentPlayer(&player, false);
        bar->SetPlayerDetails(&player);
        bar->EnableHud(!player.isComputer());
    }

    std::unique_ptr<qrvl::CGuifPageHud> bar;
};

// Each message style colours the three pieces of the message box; any
// other style is the plain white box.
TEST_F(HudBarPageDrawing, TheMessageStylesColourTheMessageBox)
{
    // Inside the box's left piece, its stretched middle and its right piece,
    // below the message's letters.
    Point const pieces[] = {{300 + 16, 652 + 54}, {324 + 40, 652 + 54}, {572 + 8, 652 + 54}};
    struct Case {
        unsigned style;
        Rgb box;
    } const cases[] = {
        {qrvl::CGuifPageHud::Green, {0x7f, 0xd3, 0x7a}},
        {qrvl::CGuifPageHud::Orange, {0xff, 0xb0, 0x70}},
        {qrvl::CGuifPageHud::Blue, {0x8c, 0xc8, 0xf2}},
        {qrvl::CGuifPageHud::Plain, {0xff, 0xff, 0xff}},
        {0, {0xff, 0xff, 0xff}},
        {5, {0xff, 0xff, 0xff}},
    };
    for (Case const& c : cases) {
        bar->SetMessage({{"", {"Hello"}}}, c.style);
        DrawBar();
        for (Point const& at : pieces)
            EXPECT_TRUE(Near(at.x, at.y, c.box, 8)) << "style " << c.style << " at " << at.x;
    }
    // The message itself is written in the plain box.
    int letters = 0;
    for (int y = 652; y < 652 + 40; ++y)
        for (int x = 324; x < 324 + 248; ++x)
            letters += NorvTest::SameColour(At(x, y), {0xff, 0xff, 0xff}, 40) ? 0 : 1;
    EXPECT_GT(letters, 20);
}

// The invest button's picture dims with the wheel button when a computer
// plays, and is at full strength for a person who may invest.
TEST_F(HudBarPageDrawing, InvestDimsWithTheOtherButtonsInAComputersTurn)
{
    Point const invest{880 + 10, 650 + 20};
    Rgb const investPurple{0x9b, 0x6b, 0xd6};
    Point const wheel{676 + 19, 650 + 33};
    Rgb const wheelOrange{0xff, 0x8a, 0x3d};
    // Half the picture over the bar's lighter blue there.
    Rgb const dimmedInvest{0x6a, 0x8b, 0xda};

    Player person;
    person.init(0, "Ann", 0, false, false, nullptr, 3);
    person.setPrepared(true);
    Turn(person);
    DrawBar();
    EXPECT_TRUE(Near(invest.x, invest.y, investPurple, 8));
    EXPECT_TRUE(Near(wheel.x, wheel.y, wheelOrange, 8));

    Player computer;
    computer.init(1, "Bob", 1, true, false, nullptr, 4);
    computer.setPrepared(true);
    Turn(computer);
    DrawBar();
    EXPECT_TRUE(Near(invest.x, invest.y, dimmedInvest, 12)) << "the invest picture is not dimmed";
    EXPECT_FALSE(Near(wheel.x, wheel.y, wheelOrange, 24));
}

// The bar is told its figures every frame and lays out a text only when it
// changes: each figure told shows, the same told again shows unchanged, and
// one told back after another shows as it first did.
TEST_F(HudBarPageDrawing, EachFigureToldShowsAndTheSameAgainShowsUnchanged)
{
    Player person;
    person.init(0, "Ann", 0, false, false, nullptr, 3);
    person.setPrepared(true);
    Turn(person);
    struct Figures {
        int money;
        int tiles;
    };
    auto show = [&](Figures figures) {
        bar->SetPlayerMoney(figures.money);
        bar->SetPlayerQuorvelCardCount(figures.tiles);
        DrawBar();
        return shot;
    };
    Figures const first{10000, 2};
    ImageTest::Bytes const firstShot = show(first);
    EXPECT_EQ(show(first), firstShot) << "the same figures told again";
    struct Case {
        char const* change;
        Figures figures;
    } const changes[] = {
        {"money", {245000, 2}},
        {"tiles", {10000, 7}},
        {"money to nothing", {0, 2}},
        {"money below nothing", {-50000, 2}},
    };
    for (Case const& c : changes) {
        EXPECT_NE(show(c.figures), firstShot) << c.change << " told is not shown";
        EXPECT_EQ(show(first), firstShot) << c.change << " told back is not shown as before";
    }
}

} // namespace
