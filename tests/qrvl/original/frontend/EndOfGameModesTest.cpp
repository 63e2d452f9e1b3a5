// The end of a game on the real engine and mode stack, running the game's
// own scripts: retirement's home, tile and statement, the ranking with its tiles,
// journal entries, high scores and emptied saves, and the journal viewer's
// pages and turns.
#include "tests/qrvl/original/frontend/ScreenProbe.h"
#include "tests/qrvl/support/ScriptedModesTest.h"
#include "tests/support/Environment.h"
#include "tests/support/TempFolder.h"

#include "guif/ColorText.h"
#include "guif/TextBox.h"
#include "guif/TextLine.h"
#include "qrvl/original/framework/FGData.h"
#include "qrvl/original/framework/FGFileSystem.h"
#include "qrvl/original/framework/FGModeManager.h"
#include "qrvl/original/framework/FGStringManager.h"
#include "qrvl/original/framework/GameFlowHooks.h"
#include "qrvl/original/framework/GameUtil.h"
#include "qrvl/original/framework/QuorvelEngine.h"
#include "qrvl/original/frontend/FrontEndGameScreens.h"
#include "qrvl/original/frontend/ModeBranch.h"
#include "qrvl/original/frontend/ModeEndgame.h"
#include "qrvl/original/frontend/ModeJournal.h"
#include "qrvl/original/frontend/ModeRetire.h"
#include "qrvl/original/game/GameScreens.h"
#include "qrvl/original/game/Hud.h"
#include "qrvl/original/game/InGameFlow.h"
#include "qrvl/original/phone/journal/CJournal.h"
#include "qrvl/original/phone/journal/HighScoreManager.h"
#include "qrvl/original/rules/Car.h"
#include "qrvl/original/rules/HouseCard.h"
#include "qrvl/original/rules/InMemoryPresenter.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/PlayerJournal.h"
#include "qrvl/original/rules/QuorvelCard.h"
#include "tests/qrvl/support/TestMoney.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using ScreenProbe::Script;
using ScreenProbe::Shown;
using ScreenProbe::Text;

// What a retirement asks of the board, in order; the camera arrives and
// the driver's peg lands when the test says so.
class RetirementBoard : public InMemoryPresenter {
public:
    // The overrides answer nothing themselves; they append one string per request. The tests
    // compare the whole list, so a missing, repeated or reordered request fails them.
    void placeDriverPeg(Car*) override { asked.push_back("peg placed"); }
    void panToCar(Car*) override { asked.push_back("camera car"); }
    void panToDriverPeg(Car*) override { asked.push_back("camera peg"); }
    // The retirement polls this flag and the landed flag below, so a test decides the timing by
    // setting them between ticks.
    bool destinationReached() const override { return arrived; }
    // The jump number goes into the string, so a list comparison also proves which jump was asked
    // for: home 0 gives "peg jump 1" and home 1 gives "peg jump 0".
    void playDriverPegJump(Car*, int jump) override { asked.push_back("peg jump " + std::to_string(jump)); }
    bool isDriverPegJumpOver(Car*) const override { return landed; }

    // Grows until a test clears it. A test that loops over several cases must clear it before it
    // compares again, since the board belongs to the fixture.
    std::vector<std::string> asked;
    // The camera counts as arrived and the peg as not landed unless a test says otherwise. A test
    // that ignores the camera therefore needs no set-up, but one that wants the shortest jump must
    // set landed itself.
    bool arrived = true;
    bool landed = false;
};

// The game's own screens over that board.
class RetirementScreens : public FrontEndGameScreens {
public:
    // Keeps a reference, not a copy, so the board must outlive these screens. The fixture sees to
    // it by uninstalling them in TearDown, before its members are destroyed.
    explicit RetirementScreens(RetirementBoard& shown)
        : board(shown)
    {
    }
    // The way the recording board gets in: code that asks the installed screens for their
    // presenter reaches it through this override.
    BoardPresenter& presenter() override { return board; }

private:
    RetirementBoard& board;
};

// Seats a full table of named players, with a car and a journal apiece, over the scripted mode
// stack. The high scores and the user's data folder are reset for each test, so that results don't
// depend on an earlier test or on the machine.
class EndOfGameTest : public ScriptedModesTest {
protected:
    void SetUp() override
    {
        ScriptedModesTest::SetUp();
        // The high scores are reached through a static accessor and not through the fixture, so
        // rows entered by an earlier test in the same process would otherwise still be there.
        HighScoreManager::GetHighScoreManager().SetDefaultData();
        // Fills the whole table even for tests that rank two or four players; the count given to
        // the mode's init decides how many of these seats take part.
        for (int i = 0; i < Board::kMaxPlayers; ++i) {
            players[i].init(i, names[i], 0, false, false, &cars[i], i);
            players[i].CreateJournal();
            seats[i] = &players[i];
        }
    }

    void InstallHooks() override
    {
        // Set before the hooks are installed and the journal data initialised, so that a lookup of
        // the XDG data folder from here on finds the temporary folder and not the user's own.
        environment.Set("XDG_DATA_HOME", userData.path);
        // Must come before the next line, which calls through the hooks installed here.
        GameFlowHooks::Install(new InGameFlow);
        GameFlowHooks::Get().InitJournalData();
    }
    void UninstallHooks() override { GameFlowHooks::Install(nullptr); }

    static std::string Money(int amount) { return GameUtil::getMoneyString(amount); }

    // Lists the entry ids in journal order. A null journal gives an empty list, because the loop
    // condition tests the pointer first.
    std::vector<unsigned> JournalIds(PlayerJournal const* journal) const
    {
        std::vector<unsigned> ids;
        for (int i = 0; journal && i < journal->getEntryCount(); ++i)
            ids.push_back(journal->getEntryId(i));
        return ids;
    }

    NorvTest::Environment environment;
    TempFolder userData;
    char const* const names[Board::kMaxPlayers] = {"Ann", "Ben", "Cat", "Dan", "Eve", "Fay"};
    // Declared before the players, who are given pointers to these cars: members are destroyed in
    // reverse order, so the cars outlive them.
    Car cars[Board::kMaxPlayers];
    Player players[Board::kMaxPlayers];
    // Points into the players array once SetUp has run. A mode that takes seats changes the
    // fixture's own players, which is what lets the tests look at them afterwards.
    Player* seats[Board::kMaxPlayers] = {};
};

// A person's retirement pushed as the board pushes it, through the game's
// screens with the game's HUD attached.
class RetirementTest : public EndOfGameTest {
protected:
    void SetUp() override
    {
        EndOfGameTest::SetUp();
        hud.init();
        // The board-recording screens have to be installed before the HUD is attached, because
        // Get() in the next line must return them.
        GameScreens::Install(new RetirementScreens(board));
        GameScreens::Get().attachHud(&hud);
    }
    void TearDown() override
    {
        // Goes before the base class's TearDown and before the fixture's members are destroyed, as
        // the installed screens refer to the board and the HUD.
        GameScreens::Install(nullptr);
        EndOfGameTest::TearDown();
    }

    // Pushes the retirement of player 0 and answers the home question.
    ModeRetire* Retire(int home, QuorvelCard** tiles)
    {
        // The tiles go in as the address of the caller's head pointer, so the retirement can
        // unlink the first tile by moving that pointer.
        GameScreens::Get().pushRetire(&players[0], tiles);
        Tick();
        // After the tick the home question is on top and the retirement one place below it, hence
        // the index 1.
        auto* retire = dynamic_cast<ModeRetire*>(engine->getModeManager()->getPreviousMode(1));
        EXPECT_NE(retire, nullptr) << "the retirement is pushed";
        auto* question = dynamic_cast<ModeBranch*>(Top());
        EXPECT_NE(question, nullptr) << "the home is asked first";
        // Checked by hand because the ASSERT macros return without a value and can't be used in a
        // function that returns a pointer. The script is skipped if no question was found.
        if (question)
            Script(question->GetScreen(), "callback:PathChosen(" + std::to_string(home) + ")");
        // Lets the answer take effect: the question closes and the retirement is on top again,
        // which the callers rely on when they pop it.
        Tick();
        EXPECT_EQ(Top(), retire);
        return retire;
    }

    RetirementBoard board;
    Hud hud;
};

// Runs the three cases on the same player. The list starts with two tiles of 50000, so expecting
// the first shows that a tie goes to the tile nearer the head.
TEST_F(RetirementTest, TheFirstHomeTakesTheFirstOfTheLargestTilesAndTheSecondHomeNone)
{
    struct Case {
        int home;
        bool tilesLeft;
        bool takes;
    };
    for (Case const c : {Case{0, true, true}, Case{1, true, false}, Case{0, false, false}}) {
        SCOPED_TRACE("home " + std::to_string(c.home) + (c.tilesLeft ? " with tiles" : " without tiles"));
        QuorvelCard first(50000), second(50000), small(10000);
        first.next = &second;
        second.next = &small;
        // With no tiles left the head is null but its address is still passed, so the retirement
        // sees an empty list and not a null argument.
        QuorvelCard* tiles = c.tilesLeft ? &first : nullptr;
        int const before = players[0].getNumQuorvelCards();
        ModeRetire* retire = Retire(c.home, &tiles);
        // A little over the second given to the camera. The peg's landing is still unreported
        // here, so the tile has to change hands without waiting for it.
        Run(1100);
        EXPECT_EQ(retire->GetHome(), c.home);
        EXPECT_EQ(retire->GaveTile(), c.takes);
        if (c.takes) {
            // Exactly one tile is unlinked: the first becomes the head of the player's list, the
            // caller's head moves on to the second, and the second still links to the small one.
            EXPECT_EQ(players[0].getQuorvelCards(), &first);
            EXPECT_EQ(tiles, &second);
            EXPECT_EQ(second.next, &small);
        } else {
            EXPECT_EQ(players[0].getNumQuorvelCards(), before);
            EXPECT_EQ(tiles, c.tilesLeft ? &first : nullptr);
        }
        // Tiles on the stack must not stay in the player's hands.
        while (players[0].takeQuorvelCard()) {
        }
        // The retirement has not finished by itself, so it is popped and a tick run before the
        // next case pushes its own.
        engine->getModeManager()->popMode();
        Tick();
    }
}

// The peg jumps for the home chosen, and the car (the peg with it) fades
// away once the peg has landed and the jump has had its four seconds; a
// landing never reported is waited for eight. The statement comes three
// seconds after the fade's start.
TEST_F(RetirementTest, ThePegJumpsForTheHomeAndTheCarFadesOnceItHasLanded)
{
    // The two times count from the start of the jump, not from the start of the retirement.
    struct Case {
        int home;
        char const* jump;
        int landsMs;
        int fadesMs;
    };
    constexpr int kNever = -1;
    // The fade starts at the later of the landing and four seconds: landing at 4600 gives 4600,
    // landing at 2000 gives 4000. With no landing it starts at 8000.
    for (Case const c :
         {Case{0, "peg jump 1", 4600, 4600}, Case{1, "peg jump 0", 2000, 4000}, Case{1, "peg jump 0", kNever, 8000}}) {
        SCOPED_TRACE("home " + std::to_string(c.home) + ", landing at " + std::to_string(c.landsMs));
        board.asked.clear();
        board.landed = false;
        QuorvelCard* tiles = nullptr;
        ModeRetire* retire = Retire(c.home, &tiles);
        std::vector<std::string> const beforeJump = {"camera car", "camera peg"};
        EXPECT_EQ(board.asked, beforeJump);

        // A second for the camera, then the driver stands apart and jumps
        // for the home chosen.
        for (int ms = 0; ms < 1200 && retire->GetState() != ModeRetire::PegJumping; ms += kFrameMs)
            Tick();
        ASSERT_EQ(retire->GetState(), ModeRetire::PegJumping);
        std::vector<std::string> const jumped = {"camera car", "camera peg", "peg placed", c.jump};
        EXPECT_EQ(board.asked, jumped);
        Car const& car = cars[0];
        int jumpedMs = 0;
        // Ends on the first tick that changes the opacity, so jumpedMs is the fade's start to
        // within a frame. Nothing here resets the car between cases, so the loop also depends on a
        // new retirement beginning with an opaque car.
        for (; jumpedMs < 10000 && car.getOpacity() == 1.0f; jumpedMs += kFrameMs) {
            // Set before the tick, so the retirement sees the landing in the same frame; with
            // kNever it stays false throughout.
            board.landed = c.landsMs != kNever && jumpedMs >= c.landsMs;
            Tick();
        }
        // The window is one frame early to two frames late, because time is sampled in whole
        // frames and the fade shows only after the tick that starts it.
        EXPECT_GE(jumpedMs, c.fadesMs - kFrameMs);
        EXPECT_LE(jumpedMs, c.fadesMs + 2 * kFrameMs);
        EXPECT_EQ(retire->GetState(), ModeRetire::PauseBeforeStatement);

        // The fade takes 700 ms.
        Run(300);
        // 300 of the 700 ms have passed, so an even fade would leave about 0.57.
        EXPECT_GT(car.getOpacity(), 0.3f);
        EXPECT_LT(car.getOpacity(), 0.7f);
        Run(500);
        EXPECT_EQ(car.getOpacity(), 0.0f);
        // The runs since the fade's start now add up to 300 + 500 + 2000 = 2800 ms, just short of
        // three seconds; the next 300 ms pass that mark and bring the statement.
        Run(2000);
        EXPECT_EQ(retire->GetState(), ModeRetire::PauseBeforeStatement);
        Run(300);
        EXPECT_EQ(retire->GetState(), ModeRetire::Statement);
        EXPECT_EQ(board.asked, jumped) << "the peg jumps once";

        engine->getModeManager()->popMode();
        Tick();
    }
}

// The camera's flight to the peg outlasts its second: the peg jumps once the
// camera is there, or, should it never arrive, six seconds after it left.
TEST_F(RetirementTest, ThePegJumpsOnlyOnceTheCameraIsAtIt)
{
    struct Case {
        int arrivesMs;
        int jumpsMs;
    };
    constexpr int kNever = -1;
    // An arrival at 2500 lets the peg jump at once, as the camera's second is long over. With no
    // arrival the wait ends at 6000, which the loop's bound of 8000 leaves room for.
    for (Case const c : {Case{2500, 2500}, Case{kNever, 6000}}) {
        SCOPED_TRACE(c.arrivesMs == kNever ? "a camera that never arrives" : "a camera arriving late");
        // Cleared before Retire, whose ticks already run the retirement; left true from the
        // fixture, it would let the camera count as there from the start.
        board.arrived = false;
        QuorvelCard* tiles = nullptr;
        ModeRetire* retire = Retire(1, &tiles);
        int waited = 0;
        // If the retirement were not centring on the peg to begin with, the loop would end with
        // waited at 0 and fail the lower limit below.
        for (; waited < 8000 && retire->GetState() == ModeRetire::CentringOnPeg; waited += kFrameMs) {
            board.arrived = c.arrivesMs != kNever && waited >= c.arrivesMs;
            Tick();
        }
        EXPECT_EQ(retire->GetState(), ModeRetire::PegJumping);
        EXPECT_GE(waited, c.jumpsMs - kFrameMs);
        EXPECT_LE(waited, c.jumpsMs + kFrameMs);
        engine->getModeManager()->popMode();
        Tick();
    }
}

// The retirement ticks the game's HUD: it takes the player off the HUD
// bar, and the HUD's timed message ends on time.
TEST_F(RetirementTest, TheRetirementRunsTheGamesHud)
{
    hud.setLeftPlayer(&players[0]);
    // Shown before the retirement is pushed, for 2000 ms. The test itself doesn't tick the HUD, so
    // the message can end within the 2100 ms run only if the running modes do.
    hud.displayInfoPopupText({{"", {"Ann retires"}}}, 2000);
    QuorvelCard* tiles = nullptr;
    Retire(1, &tiles);
    EXPECT_EQ(hud.getLeftPlayer(), nullptr);
    EXPECT_TRUE(hud.isShowingInfoPopupText());
    Run(2100);
    EXPECT_FALSE(hud.isShowingInfoPopupText()) << "the HUD was not ticked";
    engine->getModeManager()->popMode();
    Tick();
}

// Adds up to 120000 cash + 20000 for two children + 100000 for the house - 25000 for one loan =
// 215000, and to 245000 once a tile of 30000 is counted.
TEST_F(EndOfGameTest, TheRetirementWorthCountsCashChildrenTheHousePriceAndLoans)
{
    Player& player = players[0];
    // Banks the difference to the wanted sum, so the cash comes out at 120000 whatever the player
    // started with. It is done again after the purchase, which changes the cash.
    TestMoney::Bank(player, 120000 - player.getCash());
    player.addSpouse();
    player.addChild(0);
    player.addChild(1);
    // The player owns the house from now on.
    HouseCard* house = HouseCard::create(0);
    // Overwrites the card's own price before the purchase, so the expected worth doesn't hang on
    // the card data.
    house->price = 100000;
    TestMoney::BuyHouse(player, house);
    TestMoney::Bank(player, 120000 - player.getCash());
    player.setLoans(1);
    // Also shows that setLoans raises the debt without paying out money; otherwise the sum below
    // would be off by the loan's amount.
    ASSERT_EQ(player.getCash(), 120000);
    // The flag says whether tiles count: false leaves them out and true adds their value.
    EXPECT_EQ(ModeRetire::calcNetWorth(&player, false), 120000 + 2 * 10000 + 100000 - 25000);
    QuorvelCard tile(30000);
    player.addQuorvelCard(&tile);
    EXPECT_EQ(ModeRetire::calcNetWorth(&player, true), 215000 + 30000);
    EXPECT_EQ(ModeRetire::calcQuorvelCardWorth(&player), 30000);
    // The tile is a local variable while the player belongs to the fixture, so it is taken back
    // before it goes out of scope.
    player.takeQuorvelCard();
}

TEST_F(RetirementTest, OkBeforeTheStatementShowsItAndTheStatementIsToldLineByLine)
{
    // With the landing reported from the start, the fade comes at the earliest moment, four
    // seconds into the jump.
    board.landed = true;
    QuorvelCard* tiles = nullptr;
    ModeRetire* retire = Retire(1, &tiles);
    // One second for the camera and four for the jump, with 100 ms to spare on each. The statement
    // is still almost three seconds off, so it is the touch that brings it.
    Run(1100 + 4100);
    ASSERT_EQ(retire->GetState(), ModeRetire::PauseBeforeStatement);
    retire->onTouchUp(10, 10, 0);
    ASSERT_EQ(retire->GetState(), ModeRetire::Statement);
    qrvl::TranslatableScreen* screen = retire->GetScreen();
    EXPECT_EQ(Text(screen, "RetireHeader"), FGStringManager::getString("S_COUNT"));
    EXPECT_EQ(Text(screen, "BankLabel"), "");
    EXPECT_EQ(Text(screen, "PlayerName"), "Ann");

    // The lines come one a second; the extra half second puts the check between two reveals, clear
    // of a frame's rounding.
    Run(ModeRetire::TileLine * 1000 + 500);
    EXPECT_EQ(retire->GetRevealed(), ModeRetire::TileLine);
    EXPECT_EQ(Text(screen, "BankLabel"), Money(players[0].getCash()));
    EXPECT_EQ(Text(screen, "LoanLabel"), Money(0));
    EXPECT_EQ(Text(screen, "QuorvelLabel"), "x 0");
    // Seeing the statement doesn't retire the player. OK does, and it is also when the chosen home
    // can be read from the player.
    EXPECT_FALSE(players[0].isRetired());

    Script(screen, "callback:OKKeyPressed()");
    Tick();
    EXPECT_NE(Top(), retire);
    EXPECT_TRUE(players[0].isRetired());
    EXPECT_EQ(players[0].getHome(), 1);
}

// Cash of 200000, 500000, 500000 and 900000 ranks the seats 3, 1, 2, 0: the two equal players keep
// their seat order. With no tiles, houses or loans the worth is the cash alone.
TEST_F(EndOfGameTest, TheRankingBreaksTiesBySeatAndEveryJournalEndsWithItsEarnings)
{
    // Equal worth for the second and third seats, the fourth the richest.
    int const cash[] = {200000, 500000, 500000, 900000};
    for (int i = 0; i < 4; ++i)
        TestMoney::Bank(players[i], cash[i] - players[i].getCash());
    // Makes the poorest player a computer, so there is one journal that must stay with its player
    // while the other three move.
    players[0].setComputer(true);
    auto* end = new ModeEndgame;
    // All six seats are filled but the count is 4, so the last two players must leave the fifth
    // and sixth rows blank.
    end->init(seats, nullptr, 4);
    Push(end);
    // The board stays drawn behind the ranking, standing still.
    EXPECT_FALSE(engine->isWorldHidden());
    EXPECT_TRUE(engine->isWorldPaused());

    Player* const expected[] = {&players[3], &players[1], &players[2], &players[0]};
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE("rank " + std::to_string(r + 1));
        EXPECT_EQ(end->GetRanked(r), expected[r]);
        EXPECT_EQ(end->GetWorth(r), expected[r]->getCash());
        EXPECT_EQ(Text(end->GetScreen(), ("Player" + std::to_string(r + 1) + "Name").c_str()),
                  expected[r]->getName());
    }
    EXPECT_EQ(Text(end->GetScreen(), "Player5Name"), "");
    EXPECT_EQ(Text(end->GetScreen(), "Player6Cash"), "");

    // The best-placed person's journal is the one to show; people's
    // journals moved into the high scores, the computer player's stayed.
    CJournal* shown = end->GetJournalToShow();
    ASSERT_NE(shown, nullptr);
    EXPECT_STREQ(shown->GetName(), "Dan");
    EXPECT_STREQ(HighScoreManager::GetHighScoreManager().GetEntry(0).GetName(), "Dan");
    // Compares pointers: the row holds the very journal the ranking offers to show, not a copy.
    EXPECT_EQ(HighScoreManager::GetHighScoreManager().GetEntry(0).GetJournal(), shown);
    // The computer player's journal is collected from the player and the others from the
    // high-score rows. Rows without a journal are skipped, so a count of 4 means that the three
    // people's journals all reached the table.
    std::vector<PlayerJournal const*> journals = {players[0].getJournal()};
    for (int i = 0; i < HighScoreManager::kEntries; ++i) {
        if (CJournal* row = HighScoreManager::GetHighScoreManager().GetEntry(i).GetJournal())
            journals.push_back(row);
    }
    ASSERT_EQ(journals.size(), 4u);
    for (PlayerJournal const* journal : journals) {
        std::vector<unsigned> const ids = JournalIds(journal);
        // Stops the test before ids.size() - 2 could wrap round on a short list, and asks for at
        // least one entry ahead of the two closing ones.
        ASSERT_GE(ids.size(), 3u);
        EXPECT_EQ(ids[ids.size() - 2], PlayerJournal::hashName("je_earnings"));
        EXPECT_EQ(ids.back(), PlayerJournal::hashName("je_the_end"));
    }
    EXPECT_NE(shown->GetYear(), 0);
}

TEST_F(EndOfGameTest, TheRankingShowsEachPlayersTilesAndCountsTheirValue)
{
    // The tiles lift the second seat above the richer first.
    TestMoney::Bank(players[0], 300000 - players[0].getCash());
    // By cash the first seat leads with 300000 to 200000, but the tiles bring the second to 200000
    // + 150000 + 20000 = 370000.
    TestMoney::Bank(players[1], 200000 - players[1].getCash());
    QuorvelCard large(150000), small(20000);
    players[1].addQuorvelCard(&large);
    players[1].addQuorvelCard(&small);
    auto* end = new ModeEndgame;
    end->init(seats, nullptr, 2);
    Push(end);
    qrvl::TranslatableScreen* screen = end->GetScreen();

    EXPECT_EQ(Text(screen, "Player1Name"), "Ben");
    EXPECT_EQ(Text(screen, "Player1Tiles"), "x 2");
    EXPECT_EQ(Text(screen, "Player1Cash"), Money(200000 + 150000 + 20000));
    EXPECT_EQ(Text(screen, "Player2Tiles"), "x 0");
    EXPECT_EQ(Text(screen, "Player2Cash"), Money(300000));
    for (int rank = 1; rank <= Board::kMaxPlayers; ++rank) {
        std::string const tile = "Player" + std::to_string(rank) + "Tile";
        EXPECT_EQ(Shown(screen, tile.c_str()), rank <= 2) << tile;
    }
    EXPECT_EQ(Text(screen, "Player3Tiles"), "");
    // Tiles on the stack must not stay in the player's hands.
    while (players[1].takeQuorvelCard()) {
    }
}

// Under each total a line tells what it holds beyond the retirement
// statement: the statement's worth, the tiles' values and, where money
// reached or left the player after retiring, that amount with its sign; a
// player retired in a game saved before the statement's worth was kept
// shows the tiles alone.
TEST_F(EndOfGameTest, EachRankingRowTellsWhatItsTotalHoldsBeyondTheRetirementStatement)
{
    // Supplies its own texts, so the expected strings don't depend on the game's wording. The
    // placeholders \0, \1 and \2 take the statement's worth, the tiles and the later amount. The
    // last text has no sign before \2, so the sign has to come with the amount.
    std::ofstream(folder + "texts.xml")
        << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<texts langID=\"en\">\n"
           "  <string id=\"S_CURRENCY\">£\\0</string><string id=\"S_1000_SEP\">,</string>\n"
           "  <string id=\"S_RANK_TILES\">+ \\0 in tiles</string>\n"
           "  <string id=\"S_RANK_STATEMENT\">\\0 at retirement + \\1 in tiles</string>\n"
           "  <string id=\"S_RANK_STATEMENT_SINCE\">\\0 at retirement + \\1 in tiles \\2 since</string>\n"
           "</texts>\n";
    ASSERT_TRUE(Norv::g_textDict->LoadStrings("texts.xml"));
    QuorvelCard large(150000), small(20000), middle(50000);
    struct Case {
        int cash;
        std::vector<QuorvelCard*> tiles;
        int after; // what reaches (or leaves) the player after retiring
        bool statementKept;
        int total;
        char const* added;
    };
    // In the third row 250000 + 50000 - 100000 gives 200000. The fourth player has no statement
    // kept, so the later 5000 counts in the total of 95000 but is not told separately.
    Case const cases[] = {
        {300000, {&large, &small}, 0, true, 470000, "£300,000 at retirement + £170,000 in tiles"},
        {200000, {}, 5000, true, 205000, "£200,000 at retirement + £0 in tiles + £5,000 since"},
        {250000, {&middle}, -100000, true, 200000, "£250,000 at retirement + £50,000 in tiles - £100,000 since"},
        {90000, {}, 5000, false, 95000, "+ £0 in tiles"},
    };
    int seat = 0;
    for (Case const& c : cases) {
        Player& player = players[seat++];
        TestMoney::Bank(player, c.cash - player.getCash());
        for (QuorvelCard* tile : c.tiles)
            player.addQuorvelCard(tile);
        // The order matters: cash and tiles are in place before retiring, so the kept worth is the
        // case's cash, and the money below arrives afterwards and counts as "since".
        if (c.statementKept)
            player.retire(1);
        // A loss is paid to the sixth seat, which is outside the four ranked, so it can't disturb
        // another row. A gain, or the zero of the first case, comes from the bank.
        if (c.after < 0)
            TestMoney::Pay(player, players[5], -c.after, MoneyCause::Lawsuit);
        else
            TestMoney::Bank(player, c.after, MoneyCause::InvestmentPrize);
    }
    auto* end = new ModeEndgame;
    end->init(seats, nullptr, 4);
    Push(end);
    qrvl::TranslatableScreen* screen = end->GetScreen();
    for (int r = 1; r <= 4; ++r) {
        SCOPED_TRACE("rank " + std::to_string(r));
        Player const* player = end->GetRanked(r - 1);
        // Rows come in rank order, not case order. Case i was given to seat i, so the player's
        // position in the array finds its case again.
        Case const& c = cases[player - players];
        std::string const row = "Player" + std::to_string(r);
        EXPECT_EQ(Text(screen, (row + "Cash").c_str()), Money(c.total));
        EXPECT_EQ(Text(screen, (row + "Added").c_str()), c.added);
        // The statement's worth, the tiles and what came after make the total.
        if (c.statementKept) {
            EXPECT_EQ(*player->getRetirementWorth() + ModeRetire::calcQuorvelCardWorth(end->GetRanked(r - 1)) + c.after,
                      c.total);
        }
    }
    EXPECT_EQ(Text(screen, "Player5Added"), "");
    // Tiles on the stack must not stay in the players' hands.
    for (Player& player : players)
        while (player.takeQuorvelCard()) { }
}

TEST_F(EndOfGameTest, AComputersOnlyGameEntersNoHighScoreAndClosingTheJournalEmptiesTheSaves)
{
    FGFileSystem& files = engine->getFileSystem();
    FGData saved;
    // The saves get some content first, as otherwise finding them empty at the end would prove
    // nothing.
    ASSERT_TRUE(saved.duplicate(reinterpret_cast<unsigned char const*>("game"), 4));
    for (char const* name : {"quorvel.sav", "quorvelpnp.sav", "quorvelparty.sav"})
        ASSERT_TRUE(files.putFile(name, &saved));
    // A million is more than the 900000 that takes the top row in the ranking test above, so these
    // players stay out of the high scores for being computers and not for being poor.
    for (int i = 0; i < 3; ++i) {
        players[i].setComputer(true);
        TestMoney::Bank(players[i], 1000000);
    }
    // Copies the names as strings, so that later changes to the rows can't alter what they are
    // compared with.
    std::vector<std::string> before;
    for (int i = 0; i < HighScoreManager::kEntries; ++i)
        before.push_back(HighScoreManager::GetHighScoreManager().GetEntry(i).GetName());

    auto* end = new ModeEndgame;
    end->init(seats, nullptr, 3);
    Push(end);
    EXPECT_EQ(end->GetJournalToShow(), nullptr);
    for (int i = 0; i < HighScoreManager::kEntries; ++i)
        EXPECT_EQ(HighScoreManager::GetHighScoreManager().GetEntry(i).GetName(), before[static_cast<size_t>(i)]);
    EXPECT_EQ(players[0].getJournal()->getEntryId(players[0].getJournal()->getEntryCount() - 1),
              PlayerJournal::hashName("je_the_end"));

    // Without a person's journal OK ends the game at once.
    Script(end->GetScreen(), "callback:OKKeyPressed()");
    Tick();
    Tick();
    EXPECT_NE(Top(), end);
    // Accepts a length of zero or below, so the check doesn't insist on how an emptied save is
    // reported.
    for (char const* name : {"quorvel.sav", "quorvelpnp.sav", "quorvelparty.sav"})
        EXPECT_LE(files.getFileLength(name), 0) << name;
}

// The HUD's box of the player stands from the game's start until the
// ranking hides it, and stands again once the game is over.
TEST_F(EndOfGameTest, ThePlayersBoxIsShownFromTheStartUntilTheRankingHidesIt)
{
    // A HUD of the test's own. The ranking is given a pointer to it, so the ranking must have left
    // the stack before the test ends, which the assertion further down checks.
    Hud hud;
    hud.init();
    EXPECT_TRUE(hud.isPlayerInfoBoxShown()) << "a game starts with the box";
    for (int i = 0; i < 2; ++i)
        players[i].setComputer(true);
    auto* end = new ModeEndgame;
    end->init(seats, &hud, 2);
    Push(end);
    EXPECT_FALSE(hud.isPlayerInfoBoxShown()) << "the ranking hides it";
    // Without a person's journal OK ends the game at once.
    Script(end->GetScreen(), "callback:OKKeyPressed()");
    Tick();
    Tick();
    ASSERT_NE(Top(), end);
    EXPECT_TRUE(hud.isPlayerInfoBoxShown()) << "shown again once the game is over";
}

// Gives the viewer tests a journal of four entries, shown as pages 0 to 3. The viewer is handed a
// plain pointer and the fixture keeps ownership, so the journal has to live as long as the viewer
// is open.
class JournalViewerTest : public EndOfGameTest {
protected:
    // A journal of the introduction, two milestones and the end.
    void SetUp() override
    {
        EndOfGameTest::SetUp();
        journal = std::make_unique<CJournal>("Zoe", 5, 2);
        for (char const* event : {"je_introduction", "je_college", "je_marriage", "je_the_end"})
            journal->addEntry(PlayerJournal::hashName(event), 0, 0, 0);
        // The arguments are day, month counted from 0, and year: 5, 0, 2011 reads as January 5,
        // 2011 in the date test below.
        journal->SetDate(5, 0, 2011);
    }

    ModeJournal* Open(CJournal const* shown)
    {
        auto* viewer = new ModeJournal;
        viewer->init(shown);
        Push(viewer);
        return viewer;
    }

    std::unique_ptr<CJournal> journal;
};

TEST_F(JournalViewerTest, PagesTurnEveryFiveSecondsUntilTheLastWithTheButtonsHiddenDuringATurn)
{
    ModeJournal* viewer = Open(journal.get());
    qrvl::TranslatableScreen* screen = viewer->GetScreen();
    ASSERT_EQ(viewer->GetPage(), 0);
    EXPECT_TRUE(Shown(screen, "IntroSublayer"));
    // Stops 100 ms short of the automatic turn; the next 100 ms complete the wait, so the page has
    // to change at that moment and not earlier.
    Run(ModeJournal::kAutoTurnMs - 100);
    EXPECT_EQ(viewer->GetPage(), 0);
    Run(100);
    // A forward turn shows the new page at its start, without buttons.
    EXPECT_EQ(viewer->GetPage(), 1);
    EXPECT_TRUE(viewer->IsTurning());
    for (char const* button : {"BackButton", "PreviousButton", "NextButton"})
        EXPECT_FALSE(Shown(screen, button)) << button;
    Run(ModeJournal::kTurnMs);
    EXPECT_FALSE(viewer->IsTurning());
    EXPECT_TRUE(Shown(screen, "NormalSublayer"));
    for (char const* button : {"BackButton", "PreviousButton", "NextButton"})
        EXPECT_TRUE(Shown(screen, button)) << button;

    // Long enough for two more automatic turns, from page 1 to page 3, the last one.
    Run(2 * ModeJournal::kAutoTurnMs + 100);
    EXPECT_EQ(viewer->GetPage(), 3);
    EXPECT_TRUE(Shown(screen, "OutroSublayer"));
    EXPECT_FALSE(Shown(screen, "NextButton"));
    // Three more waits go by on the last page without a turn and without starting again from the
    // first.
    Run(3 * ModeJournal::kAutoTurnMs);
    EXPECT_EQ(viewer->GetPage(), 3);
}

TEST_F(JournalViewerTest, PreviousOnTheFirstPageOnlyRestartsTheWaitAndABackwardTurnEndsOnePageBack)
{
    ModeJournal* viewer = Open(journal.get());
    qrvl::TranslatableScreen* screen = viewer->GetScreen();
    Run(3000);
    // Runs the button's callback directly, so the press arrives even though the first page hides
    // the button.
    Script(screen, "callback:PreviousKeyPressed()");
    Tick();
    EXPECT_EQ(viewer->GetPage(), 0);
    EXPECT_FALSE(viewer->IsTurning());
    // The timer counts down. Without a restart it would be some three seconds lower after the run
    // above.
    EXPECT_GT(viewer->GetAutoTimer(), ModeJournal::kAutoTurnMs - 100);

    Script(screen, "callback:NextKeyPressed()");
    Run(ModeJournal::kTurnMs + 100);
    ASSERT_EQ(viewer->GetPage(), 1);
    Script(screen, "callback:PreviousKeyPressed()");
    Tick();
    // The two directions differ: a forward turn changes the page number at its start, a backward
    // one at its end. Code that reads the page during a turn has to allow for that.
    EXPECT_EQ(viewer->GetPage(), 1) << "a backward turn goes back at its end";
    Run(ModeJournal::kTurnMs);
    EXPECT_EQ(viewer->GetPage(), 0);
    EXPECT_FALSE(Shown(screen, "PreviousButton"));
}

TEST_F(JournalViewerTest, TheIntroNamesThePlayerAndReadsTheDateInTheLanguagesOwnForm)
{
    // The long date is given as \1 \0, \2, that is month, day, year, so the result shows that the
    // order comes from the text. It is loaded before the viewer opens and fills in its date.
    std::ofstream(folder + "texts.xml") << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                           "<texts langID=\"en\">\n"
                                           "  <string id=\"S_MONTH1_LONG\">January</string>\n"
                                           "  <string id=\"S_DATE_LONG\">\\1 \\0, \\2</string>\n"
                                           "</texts>\n";
    ASSERT_TRUE(Norv::g_textDict->LoadStrings("texts.xml"));
    ModeJournal* viewer = Open(journal.get());
    EXPECT_EQ(Text(viewer->GetScreen(), "IntroDate"), "January 5, 2011");
    auto* title = dynamic_cast<Guif::TextBox*>(viewer->GetScreen()->FindControl("IntroTitle"));
    ASSERT_NE(title, nullptr);
    // Compares the first block of the text box with the journal's own description of entry 0; at()
    // throws if the box is empty.
    EXPECT_EQ(std::string(title->GetBlocks().at(0).text.c_str()), journal->GetEntryDescription(0));
}

TEST_F(JournalViewerTest, AJournalOfOneEntryTurnsNoPageAndNoJournalClosesAtOnce)
{
    // A local journal that the viewer only points to, so the viewer is closed with Back before the
    // journal goes out of scope.
    CJournal single("Zoe", 0, 0);
    single.addEntry(PlayerJournal::hashName("je_introduction"), 0, 0, 0);
    ModeJournal* viewer = Open(&single);
    Script(viewer->GetScreen(), "callback:NextKeyPressed()");
    // Covers both ways to turn: the Next callback just sent and a full automatic wait, with time
    // for a turn to finish.
    Run(ModeJournal::kAutoTurnMs + ModeJournal::kTurnMs);
    EXPECT_EQ(viewer->GetPage(), 0);
    EXPECT_FALSE(Shown(viewer->GetScreen(), "NextButton"));
    Script(viewer->GetScreen(), "callback:BackKeyPressed()");
    Tick();
    EXPECT_NE(Top(), viewer);

    // Remembered before the push, because a viewer without a journal closes itself and must leave
    // the mode below it on top.
    FGMode* below = Top();
    auto* empty = new ModeJournal;
    empty->init(nullptr);
    Push(empty);
    Tick();
    EXPECT_EQ(Top(), below);
}

} // namespace
