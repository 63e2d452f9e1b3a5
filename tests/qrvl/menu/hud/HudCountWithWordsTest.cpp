// The HUD's money figure counts an amount only while the bar says it: a
// count whose words wait behind a message still standing waits with them,
// and the rules wait for it meanwhile.
#include "qrvl/menu/hud/CGuifPageHudOverlay.h"
#include "qrvl/menu/hud/HudBoardPresenter.h"
#include "tests/qrvl/support/FrameworkTestSupport.h"

#include "qrvl/original/framework/FGEngine.h"
#include "qrvl/original/framework/HudPages.h"
#include "qrvl/original/framework/PresentationHooks.h"
#include "qrvl/original/game/Hud.h"
#include "qrvl/original/rules/MoneyDoor.h"
#include "qrvl/original/rules/Player.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// The bar's message of the moment, as its words.
class WordsOnBar : public HudPages {
public:
    void SetMessage(RuleMessage const& words) override { shown = words; }
    void SetStyledMessage(RuleMessage const& words, unsigned) override { shown = words; }
    void ClearMessage() override { shown.clear(); }

    bool Names(int amount) const
    {
        for (RuleText const& part : shown)
            for (RuleValue const& value : part.args)
                if (value.isMoney() && value.amount() == amount)
                    return true;
        return false;
    }

    RuleMessage shown;
};

class SkipSwitch : public PresentationHooks {
public:
    explicit SkipSwitch(bool& on)
        : on(on)
    {
    }
    bool IsSkipping() override { return on; }

private:
    bool& on;
};

// The figure the overlay shows, and each step of it taken while the bar did
// not name the amount counting.
class CountedFigure : public qrvl::TransferDisplay {
public:
    void StartTransfer(qrvl::TransferMode, int amount) override { counting = std::abs(amount); }
    void ShowTransferElements(int, int) override { }
    void HideTransferElements() override { }
    void SetPlayerMoney(int amount) override
    {
        if (amount != figure && !bar->Names(counting))
            unsaid.push_back(std::to_string(figure) + " -> " + std::to_string(amount) + " counting "
                             + std::to_string(counting));
        figure = amount;
    }
    void SetPlayerQuorvelCardCount(int) override { }

    WordsOnBar const* bar = nullptr;
    int counting = 0;
    int figure = 0;
    std::vector<std::string> unsaid;
};

class HudCountWithWords : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.setCriticals(nullptr, nullptr);
        bar = new WordsOnBar;
        HudPages::Install(bar);
        figure.bar = bar;
        PresentationHooks::Install(new SkipSwitch(skipping));
        hud.init();
        for (int i = 0; i < 2; ++i) {
            players[i].init(i, i == 0 ? "Leo" : "Ann", 0, false, false, nullptr, i + 1);
            order[i] = &players[i];
        }
        presenter.SetHud(&hud);
        presenter.setupPlayerOrder(order, 2);
        presenter.setCurrentPlayer(&players[0]);
        figure.figure = players[0].getCash();
    }
    void TearDown() override
    {
        PresentationHooks::Install(nullptr);
        HudPages::Install(nullptr);
    }

    // One frame of the game: the bar's messages and the overlay's transfers.
    void Frame()
    {
        clock.Advance(kCountFrameMs);
        engine.entTick();
        hud.tick();
        overlay.Update(kCountFrameMs);
    }
    // Frames until `ms` have passed; false where a figure short of the cash
    // did not hold the rules back.
    bool Pass(int ms)
    {
        bool held = true;
        for (int passed = 0; passed < ms; passed += kCountFrameMs) {
            Frame();
            held = held && (figure.figure == players[0].getCash() || presenter.isInCashTransfer());
        }
        return held;
    }
    static constexpr int kCountFrameMs = 50;
    // Long enough for every transfer below to have counted.
    static constexpr int kAllCountedMs = 20000;

    FrameworkTest::ManualClock clock;
    FGEngine engine;
    WordsOnBar* bar = nullptr;
    bool skipping = false;
    Hud hud;
    CountedFigure figure;
    qrvl::CGuifPageHudOverlay overlay{figure};
    qrvl::HudBoardPresenter presenter{overlay};
    MoneyDoor door{presenter};
    Player players[2];
    Player* order[2];
};

} // namespace

// A message that holds the bar longer than a transfer lasts (a timed popup)
// puts the next message, and the count of the money it names, behind it.
TEST_F(HudCountWithWords, ACountStartsOnlyOnceTheBarNamesItsAmount)
{
    struct Case {
        char const* what;
        // Said a frame before the money moves.
        std::function<void()> before;
        std::function<void()> moves;
    } const cases[] = {
        {"two moves in one tick, the second's words behind a long popup", [] {},
         [this] {
             presenter.showInfoPopup({{"S_FIRST", {}}}, 6000);
             door.bankPays(players[0], 500, MoneyCause::Salary);
             presenter.showInfoPopup({{"S_SECOND", {}}}, 2000);
             door.playerPays(players[1], players[0], 700, MoneyCause::Lawsuit);
         }},
        {"a payment's words behind a message standing",
         [this] {
             presenter.showInfoPopup({{"S_STANDING", {}}}, 3000);
         },
         [this] {
             presenter.showInfoPopup({{"S_PAY", {}}}, 2000);
             door.bankIsPaid(players[0], 300, MoneyCause::Taxes);
         }},
        {"money with no message of its own joins the one standing, and counts at once",
         [this] {
             presenter.showInfoPopup({{"S_STANDING", {}}}, 3000);
         },
         [this] { door.bankPays(players[0], 400, MoneyCause::SpaceCollection); }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        hud.init();
        figure.unsaid.clear();
        c.before();
        Frame();
        int const before = figure.figure;
        c.moves();
        EXPECT_TRUE(Pass(kAllCountedMs)) << "the rules ran ahead of a count still to come";
        EXPECT_EQ(figure.figure, players[0].getCash());
        EXPECT_NE(figure.figure, before);
        for (std::string const& step : figure.unsaid)
            ADD_FAILURE() << "the figure counted " << step << " while the bar did not say it";
    }
}

// A count waits for its words only while the bar will show them: skipping
// shows none, and a game gone or begun again drops them unread.
TEST_F(HudCountWithWords, NoCountWaitsForWordsThatWillNotShow)
{
    struct Case {
        char const* what;
        std::function<void()> drops;
    } const cases[] = {
        {"skipping", [this] { skipping = true; }},
        {"the game's HUD state gone", [this] { presenter.SetHud(nullptr); }},
        {"a new game", [this] { hud.init(); }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        presenter.SetHud(&hud);
        hud.init();
        presenter.showInfoPopup({{"S_LONG", {}}}, 8000);
        Frame();
        int const before = figure.figure;
        presenter.showInfoPopup({{"S_PAID", {}}}, 2000);
        door.bankPays(players[0], 900, MoneyCause::Salary);
        EXPECT_TRUE(Pass(2 * qrvl::CGuifPageHudOverlay::kCashTransferMs));
        EXPECT_EQ(figure.figure, before) << "the count ran before its words";
        EXPECT_TRUE(presenter.isInCashTransfer());
        c.drops();
        Pass(2 * qrvl::CGuifPageHudOverlay::kCashTransferMs);
        EXPECT_FALSE(presenter.isInCashTransfer());
        EXPECT_EQ(figure.figure, players[0].getCash());
        skipping = false;
    }
}
