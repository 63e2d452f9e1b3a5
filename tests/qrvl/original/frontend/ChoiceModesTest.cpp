// The choice screens on the real engine and mode stack, running the game's
// own scripts: the base's timeout and pop after the slides, the fork's
// answers and journal entries, the career and house cards, the Share the
// Wealth choice and display, and the pause menu that Escape opens over
// each screen of the game.
#include "tests/qrvl/original/frontend/ScreenProbe.h"
#include "tests/qrvl/support/ScriptedModesTest.h"

#include "norv/base/KeyCode.h"
#include "norv/base/Lua.h"
#include "qrvl/menu/hud/GuifHudManager.h"
#include "qrvl/menu/screens/HudTransitions.h"
#include "qrvl/menu/screens/MenuSupport.h"
#include "qrvl/original/framework/FGModeManager.h"
#include "qrvl/original/framework/FGStringManager.h"
#include "qrvl/original/framework/QuorvelEngine.h"
#include "qrvl/original/framework/ScreenAnswer.h"
#include "qrvl/original/frontend/EventCard.h"
#include "qrvl/original/frontend/FrontEndGameScreens.h"
#include "qrvl/original/frontend/ModeBranch.h"
#include "qrvl/original/frontend/ModeChooseCareer.h"
#include "qrvl/original/frontend/ModeChooseHouse.h"
#include "qrvl/original/frontend/ModeChoosePath.h"
#include "qrvl/original/frontend/ModeChooseShareTheWealth.h"
#include "qrvl/original/frontend/ModeChooseSmallCard.h"
#include "qrvl/original/frontend/ModePause.h"
#include "qrvl/original/frontend/ModeRetire.h"
#include "qrvl/original/frontend/ModeShowShareTheWealth.h"
#include "qrvl/original/frontend/ModeYesNo.h"
#include "qrvl/original/game/GameScreens.h"
#include "qrvl/original/rules/BetterHouseCardPile.h"
#include "qrvl/original/rules/Car.h"
#include "qrvl/original/rules/CareerCard.h"
#include "qrvl/original/rules/HouseCard.h"
#include "qrvl/original/rules/InMemoryPresenter.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/PlayerJournal.h"
#include "qrvl/original/rules/ShareTheWealthCard.h"
#include "qrvl/original/rules/ShareTheWealthCardPile.h"
#include "qrvl/original/rules/StarterHouseCardPile.h"
#include "tests/qrvl/support/TestMoney.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using ScreenProbe::Script;
using ScreenProbe::Shown;
using ScreenProbe::Text;

// A choice screen with only the base's rules and a screen that can slide.
class BareChoice : public ModeChoose {
public:
    // The bare screen is built here and put straight into the inherited `screen`, so nothing of a
    // real choice screen (script, cards, buttons) takes part and what the tests see comes from
    // ModeChoose alone.
    BareChoice() { screen = new qrvl::TranslatableScreen(0, nullptr); }
    void tick() override
    {
        // The screen is updated before the base's tick, so what the base decides about closing in
        // a tick rests on the screen as it stands after that same tick's update.
        UpdateScreen();
        ModeChoose::tick();
    }
};

// The fixture lends the modes a player with a car and a journal and two career cards. The tests
// push a mode, feed it script callbacks, touches or keys, tick the engine, and then look at which
// mode is on top and at engine->lastChoice, through which a screen hands its answer on.
class ChoiceModesTest : public ScriptedModesTest {
protected:
    void SetUp() override
    {
        ScriptedModesTest::SetUp();
        player.init(0, "Ann", 1, false, false, &car, 1);
        // JournalIds() goes through getJournal() without a null check, so the journal must exist
        // before a test reads the entries.
        player.CreateJournal();
    }

    // Ticks until the slides of the screens are over.
    void Settle()
    {
        // The count of running slides is shared by all screens, so a slide that nothing ticks
        // would hold this loop; the limit of 100 ticks lets it end all the same. When no slide is
        // counted it does not tick at all, which is why several tests tick once more after it.
        for (int i = 0; i < 100 && qrvl::HudTransitions::GetRunning() != 0; ++i)
            Tick();
    }

    // Two career cards on their screen, as the game asks for a career.
    ModeChooseCareer* PushTwoCareerCards()
    {
        auto* cards = new ModeChooseCareer;
        cards->init(ModeChoose::kNoTimeout);
        // The cards are lent as plain pointers and stay the fixture's, which holds them in
        // unique_ptrs. They are set before the push, so the screen has them when it opens.
        cards->SetCards(leftCareer.get(), rightCareer.get());
        Push(cards);
        return cards;
    }

    std::vector<unsigned> JournalIds() const
    {
        // The entries come out in the journal's own order, so back() is the newest one; the tests
        // of the forks rely on that.
        std::vector<unsigned> ids;
        for (int i = 0; i < player.getJournal()->getEntryCount(); ++i)
            ids.push_back(player.getJournal()->getEntryId(i));
        return ids;
    }

    // The player is given a pointer to the car, so the car is declared first: members are
    // destroyed in reverse order, and the car outlives the player.
    Car car;
    Player player;
    std::unique_ptr<CareerCard> leftCareer{CareerCard::create(6)};
    std::unique_ptr<CareerCard> rightCareer{CareerCard::create(7)};
};

TEST_F(ChoiceModesTest, WithoutATimeoutTheScreenNeverClosesByItself)
{
    auto* choice = new BareChoice;
    choice->init(ModeChoose::kNoTimeout);
    Push(choice);
    // 200 ticks of 500 ms make 100 seconds, far past the timeouts the other tests use, so a
    // timeout still in force would show here.
    for (int i = 0; i < 200; ++i)
        Tick(500);
    EXPECT_EQ(Top(), choice);
}

TEST_F(ChoiceModesTest, ATimeoutDuringASlidePopsAtTheFirstTickAfterIt)
{
    // A mark no part of this test writes again: the check at the end finds it untouched only if a
    // timeout closes the screen without giving an answer.
    engine->lastChoice = 7;
    auto* choice = new BareChoice;
    choice->init(100);
    Push(choice);
    // The slide-out starts before the first tick, so the 100 ms run out inside the Tick(200) below
    // while the screen is still moving.
    choice->GetScreen()->FadeOut();
    Tick(200);
    ASSERT_EQ(Top(), choice) << "the timeout ran out while the screen slides";
    // Counts the time ticked since the slide began, the 200 ms above included. Were g_fadeTime
    // 0.5, the screen would have to go between 500 and 600 ms: one step of 50 ms to reach the end
    // of the slide and one more for the pop. The limit of 5000 ends the loop if the screen stays.
    int ms = 200;
    while (Top() == choice && ms < 5000) {
        Tick(50);
        ms += 50;
    }
    EXPECT_NE(Top(), choice);
    // Popped once the slide was over, and no later than the tick after.
    EXPECT_GE(ms, static_cast<int>(qrvl::g_fadeTime * 1000));
    EXPECT_LE(ms, static_cast<int>(qrvl::g_fadeTime * 1000) + 100);
    EXPECT_EQ(engine->lastChoice, 7);
}

TEST_F(ChoiceModesTest, NoPopInTheTickInWhichTheSlideOutStarts)
{
    auto* choice = new BareChoice;
    choice->init(ModeChoose::kNoTimeout);
    Push(choice);
    // Any slide counted since the push is let run out first, so the one under test is the
    // slide-out begun on the next line.
    Settle();
    choice->GetScreen()->FadeOut();
    choice->PopWhenReady();
    // A tick of one millisecond leaves the slide-out running. The pop already asked for must wait
    // for it: Settle() then ends the slide, and the tick after that is the latest at which the
    // screen may go.
    Tick(1);
    EXPECT_EQ(Top(), choice);
    Settle();
    Tick();
    EXPECT_NE(Top(), choice);
}

TEST_F(ChoiceModesTest, ForksAnswerAndWriteTheWayTakenIntoTheJournal)
{
    // `id` is what the script passes and `answer` what the fork leaves in lastChoice. They differ
    // for type 3, where id 1 answers 0 and the other ids tried, 0 and 5, answer 1. For type 0 an
    // id of -1 is handed on as -1, yet the journal gets the same entry as for way 1.
    struct Case {
        int type;
        int id;
        int answer;
        char const* entry; // null: no entry
    };
    Case const cases[] = {
        {0, 0, 0, "je_school_return"},       {0, 1, 1, "je_path_of_quorvel"},
        {0, -1, -1, "je_path_of_quorvel"},   {1, 0, 0, nullptr},
        {1, 1, 1, nullptr},                  {2, 0, 0, "je_family_path"},
        {2, 1, 1, "je_path_of_quorvel_family"}, {3, 1, 0, "je_safe_path"},
        {3, 0, 1, "je_risky_path"},          {3, 5, 1, "je_risky_path"},
        {4, 0, 0, "je_millionaire_mansion"}, {4, 1, 1, "je_country_estate"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " id " + std::to_string(c.id));
        // The journal is the same one through all the cases and keeps growing, so each case is
        // measured against the number of entries just before it.
        size_t const before = JournalIds().size();
        // The pending event and the bars are set afresh, so that nothing an earlier case left
        // behind reaches this one and kHudBothOff below can only come from this fork's push.
        player.setPendingJournalEvent(0);
        qrvl::GuifHudManager::GetHudManager().SetHudMode(kHudOn);
        auto* fork = new ModeBranch;
        fork->init(static_cast<Branch::BranchType>(c.type), &player, nullptr, nullptr);
        Push(fork);
        // Both bars leave while a fork is asked.
        EXPECT_EQ(qrvl::GuifHudManager::GetHudManager().GetHudMode(), kHudBothOff);
        Script(fork->GetScreen(), "callback:PathChosen(" + std::to_string(c.id) + ")");
        Tick();
        EXPECT_NE(Top(), fork);
        EXPECT_EQ(engine->lastChoice, c.answer);
        std::vector<unsigned> const ids = JournalIds();
        if (c.entry) {
            // An ASSERT, not an EXPECT, because back() on an empty vector is undefined. The
            // journal keeps hashes of the entry names, so the expected name is hashed as well.
            ASSERT_EQ(ids.size(), before + 1);
            EXPECT_EQ(ids.back(), PlayerJournal::hashName(c.entry));
        } else {
            EXPECT_EQ(ids.size(), before);
        }
    }
}

TEST_F(ChoiceModesTest, AScreenAnsweredWhileSlidingInLeavesNoSlideRunning)
{
    // The count covers the slides of all screens, so the test compares with the value it finds
    // rather than with zero. A slide left counted by a closed screen would make every later
    // Settle() wait for nothing.
    int const before = qrvl::HudTransitions::GetRunning();
    auto* fork = new ModeBranch;
    fork->init(Branch::StartPath, &player, nullptr, nullptr);
    Push(fork);
    ASSERT_EQ(qrvl::HudTransitions::GetRunning(), before + 1);
    Script(fork->GetScreen(), "callback:PathChosen(1)");
    Tick();
    ASSERT_NE(Top(), fork);
    EXPECT_EQ(qrvl::HudTransitions::GetRunning(), before);
}

// A slide of another screen still counted (a screen covered before its slide
// ended is not ticked) must not keep the retirement question from its taps.
TEST_F(ChoiceModesTest, TheRetirementForkTakesATapWhileAnotherScreensSlideIsCounted)
{
    // This screen is never pushed, so nothing ticks it and its slide stays counted for the whole
    // test. That is also why the test below runs a fixed 20 ticks: Settle() would go through all
    // of its 100.
    qrvl::TranslatableScreen covered(0, nullptr);
    covered.FadeIn();
    auto* fork = new ModeBranch;
    fork->init(Branch::RetirementHome, &player, "S_GAIN_QUORVEL_CARD_I3D", "S_GAIN_NO_QUORVEL_CARD_I3D");
    Push(fork);
    // The right-hand way's corner, where a tap takes it.
    Norv::RectT<int> const way = fork->GetScreen()->FindControl("RightButton")->GetBoundingBoxAbsolute();
    // A press and release at the same point make a tap. The point is the control's top left corner
    // in screen coordinates, taken after the push, when the fork's screen exists.
    auto tap = [&] {
        fork->onTouchDown(way.x, way.y, 0);
        fork->onTouchUp(way.x, way.y, 0);
    };
    // A tap during the fork's own slide is lost.
    tap();
    ASSERT_EQ(Top(), fork);
    for (int i = 0; i < 20; ++i)
        Tick();
    // Confirms that a slide is still counted, or the tap that follows would prove nothing about
    // ignoring other screens' slides.
    ASSERT_TRUE(qrvl::GuifHudManager::GetHudManager().IsTransitioning());
    tap();
    Tick();
    EXPECT_NE(Top(), fork);
    EXPECT_EQ(engine->lastChoice, 1);
    EXPECT_EQ(JournalIds().back(), PlayerJournal::hashName("je_country_estate"));
}

TEST_F(ChoiceModesTest, ChangingCareerLeavesTheJournalEventForTheNextJob)
{
    auto* fork = new ModeBranch;
    fork->init(Branch::ChangeCareer, &player, nullptr, nullptr);
    Push(fork);
    // No tick follows: the event is pending on the player as soon as the script has answered, and
    // it is not yet an entry in the journal.
    Script(fork->GetScreen(), "callback:PathChosen(0)");
    EXPECT_EQ(player.getPendingJournalEvent(), PlayerJournal::hashName("je_change_career"));
}

TEST_F(ChoiceModesTest, TheRetirementForkHidesTheStopSignAndMissingDetails)
{
    auto* fork = new ModeBranch;
    // The third argument gives the details of the left-hand way and the fourth those of the
    // right-hand one; a null is allowed and hides that way's frame.
    fork->init(Branch::RetirementHome, &player, "S_YOU_RETIRE_LEFT", nullptr);
    Push(fork);
    EXPECT_FALSE(Shown(fork->GetScreen(), "StopSign"));
    EXPECT_TRUE(Shown(fork->GetScreen(), "LeftFrameDetails"));
    EXPECT_FALSE(Shown(fork->GetScreen(), "RightFrameDetails"));
}

TEST_F(ChoiceModesTest, AnUnknownForkTakesTheFirstWay)
{
    // Set to something other than 0, so the 0 expected below must have been written by the fork
    // itself. Type 7 lies beyond the types 0 to 4 of the table above, and no script answers it:
    // the fork closes in its first tick.
    engine->lastChoice = 9;
    auto* fork = new ModeBranch;
    fork->init(static_cast<Branch::BranchType>(7), &player, nullptr, nullptr);
    Push(fork);
    Tick();
    EXPECT_NE(Top(), fork);
    EXPECT_EQ(engine->lastChoice, 0);
}

TEST_F(ChoiceModesTest, AFamilyEventsCardHiddenWhileSlidingInLeavesNoSlideRunning)
{
    int const before = qrvl::HudTransitions::GetRunning();
    // The card is not a mode: it is shown and hidden by direct calls, and no tick comes between
    // them here. Hide() itself must therefore take the unfinished slide out of the count.
    EventCard card;
    card.Show("S_HAD_TWINS", "SBT", "menu/gfx/JNL_Twins.png@linear");
    ASSERT_TRUE(card.IsShown());
    EXPECT_EQ(qrvl::HudTransitions::GetRunning(), before + 1);
    EXPECT_TRUE(Shown(card.GetScreen(), "EventIcon"));
    // The board hides the card on its own timer, slide or not.
    card.Hide();
    EXPECT_FALSE(card.IsShown());
    EXPECT_EQ(qrvl::HudTransitions::GetRunning(), before);
}

TEST_F(ChoiceModesTest, ASecondPathAnswerDuringTheSlideOutWins)
{
    auto* path = new ModeChoosePath;
    path->init();
    Push(path);
    Settle();
    Script(path->GetScreen(), "callback:PathChosen(0)");
    // One millisecond starts the way out without ending it, so the screen is still on top and open
    // to a second callback. The later answer replaces the 0 of the first one in lastChoice.
    Tick(1);
    ASSERT_EQ(Top(), path);
    Script(path->GetScreen(), "callback:PathChosen(1)");
    Settle();
    Tick();
    EXPECT_NE(Top(), path);
    EXPECT_EQ(engine->lastChoice, 1);
}

TEST_F(ChoiceModesTest, OneCareerCardIsConfirmedWhateverTheScriptPasses)
{
    std::unique_ptr<CareerCard> card(CareerCard::create(1));
    auto* cards = new ModeChooseCareer;
    cards->init(ModeChoose::kNoTimeout);
    cards->ShowJob(card.get());
    Push(cards);
    // The script passes 1, as it would for the right-hand card of two. With a single card the
    // index is dropped and the answer is kConfirmed.
    Script(cards->GetScreen(), "callback:CareerSelected(1)");
    Tick();
    EXPECT_NE(Top(), cards);
    EXPECT_EQ(engine->lastChoice, ModeChooseCareer::kConfirmed);
    // A career without a top salary says so after the label.
    EXPECT_EQ(ModeChooseCareer::MaxSalaryText(*card), "S_MAX S_NONE");
}

TEST_F(ChoiceModesTest, TwoCareerCardsAnswerTheIndexAndAMissingCardShowsNothing)
{
    ModeChooseCareer* cards = PushTwoCareerCards();
    EXPECT_TRUE(Shown(cards->GetScreen(), "RightCard"));
    Script(cards->GetScreen(), "callback:CareerSelected(1)");
    Tick();
    EXPECT_EQ(engine->lastChoice, 1);

    auto* empty = new ModeChooseCareer;
    empty->init(ModeChoose::kNoTimeout);
    // A single card takes the place of LeftCard; null is accepted and leaves that place hidden.
    empty->ShowJob(nullptr);
    Push(empty);
    EXPECT_FALSE(Shown(empty->GetScreen(), "LeftCard"));
}

// Of two career cards the arrows pick one without taking it; Return takes
// the one picked.
TEST_F(ChoiceModesTest, TheArrowsPickACareerCardAndReturnTakesIt)
{
    ModeChooseCareer* cards = PushTwoCareerCards();
    Settle();
    // Neither 0 nor 1, so the index found at the end must come from the last Return.
    engine->lastChoice = kAnswerBack;
    // Return before any arrow finds no card picked and takes none. The arrows then go right, left
    // and right again, so the right-hand card ends up picked, and the picked card is the one with
    // the higher alpha.
    cards->keyPressed(Norv::KEY_SELECT);
    cards->keyPressed(Norv::KEY_RIGHT);
    cards->keyPressed(Norv::KEY_LEFT);
    cards->keyPressed(Norv::KEY_RIGHT);
    Tick();
    ASSERT_EQ(Top(), cards) << "an arrow took a card";
    EXPECT_LT(cards->GetScreen()->FindControl("LeftCard")->GetAlpha(),
              cards->GetScreen()->FindControl("RightCard")->GetAlpha());
    cards->keyPressed(Norv::KEY_SELECT);
    Tick();
    EXPECT_NE(Top(), cards);
    EXPECT_EQ(engine->lastChoice, 1);
}

// Records each activation with the answer it finds, as the game does under
// its screens.
class AnswerRecorder : public QuorvelMode {
public:
    void activate() override
    {
        QuorvelMode::activate();
        // The base's activation runs first, then the answer is noted. An entry therefore means
        // that this mode came to the top again, with lastChoice as the closing screen left it.
        answers.push_back(qrvl::GetGameEngine()->lastChoice);
    }
    std::vector<int> answers;
};

// Over every screen of the game Escape pauses: Back to the Game returns to
// the same screen with nothing answered, and a quit confirmed in the pause
// menu takes the screen away, leaving the quit for the game below.
TEST_F(ChoiceModesTest, EscapeOverAScreenOfTheGamePausesItUnanswered)
{
    // The piles and the player's cards are made before the cases, since the lambdas below hold
    // references to them. The player draws one Share the Wealth card so that the display of those
    // cards has something to show. The cast holds because this pile deals ShareTheWealthCards.
    StarterHouseCardPile houses;
    houses.init();
    ShareTheWealthCardPile shares;
    shares.init();
    player.addShareTheWealth(static_cast<ShareTheWealthCard*>(shares.drawOne(true)));
    // Each opens its screen over the game.
    struct Case {
        char const* screen;
        std::function<void()> open;
    };
    FrontEndGameScreens screens;
    Case const cases[] = {
        {"the rules' question",
         [&] {
             screens.pushYesNo({{"S_USE_EXMPT", {}}}, {{"S_PL_EXMPT", {}}}, {});
         }},
        {"college or career", [&] { screens.pushChoosePath(&player); }},
        {"two careers",
         [&] { screens.pushChooseCareer(&player, leftCareer.get(), rightCareer.get(), ModeChoose::kNoTimeout); }},
        {"houses", [&] { screens.pushChooseHouse(&player, &houses, ModeChoose::kNoTimeout, nullptr); }},
        {"the player's Share the Wealth cards",
         [&] { screens.pushShowShareTheWealthCards(player.getShareTheWealthCards()); }},
        {"a fork", [&] { screens.pushBranch(Branch::FamilyPath, &player); }},
        {"Spin to Win", [&] { screens.pushSpin2Win(&player); }},
        // The retirement asks for the home on a fork of its own first.
        {"the retirement", [&] { screens.pushRetire(&player, nullptr); }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.screen);
        auto* game = new AnswerRecorder;
        // Each case puts a new game mode in place of the one before. Mode changes take effect in a
        // tick, hence a Tick() after each of them; after c.open() Settle() may return without
        // ticking, so one more follows.
        engine->getModeManager()->setMode(game);
        Tick();
        c.open();
        Settle();
        Tick();
        // Whatever the opener brought up is taken as the screen, without asking for its type; the
        // retirement, for one, has a fork on top at this point.
        FGMode* const shown = Top();
        ASSERT_NE(shown, game);
        // Drops what was noted while the game mode and the screen were being set up, so only
        // activations after the Escape count.
        game->answers.clear();

        shown->keyPressed(Norv::KEY_ESCAPE);
        Tick();
        auto* pause = dynamic_cast<ModePause*>(Top());
        ASSERT_NE(pause, nullptr);
        // Hands the pause menu the message of a released button directly, without its script or a
        // touch. The screen comes back to the top, and the game beneath must not have been
        // activated, which is why its list stays empty.
        pause->OnLuaCallback("", "TouchUp:ReturnToGameButton");
        Settle();
        Tick();
        EXPECT_EQ(Top(), shown);
        EXPECT_TRUE(game->answers.empty()) << "the screen was answered";

        shown->keyPressed(Norv::KEY_ESCAPE);
        Tick();
        pause = dynamic_cast<ModePause*>(Top());
        ASSERT_NE(pause, nullptr);
        pause->OnLuaCallback("", "TouchUp:ExitGameButton");
        Tick();
        ASSERT_NE(dynamic_cast<ModeYesNo*>(Top()), nullptr);
        // Stands for the player's Yes: a question hands its answer down by setting lastChoice
        // before it pops. One tick must then take away the question, the pause menu and the
        // screen. The game sees exactly one activation, and it finds kAnswerQuit, not the
        // kAnswerYes set here.
        engine->lastChoice = kAnswerYes;
        engine->getModeManager()->popMode();
        Tick();
        EXPECT_EQ(Top(), game);
        EXPECT_EQ(game->answers, std::vector<int>{kAnswerQuit});
    }
}

TEST_F(ChoiceModesTest, SmallCardsAskForOneOrTwoAndNoneCloseAtOnce)
{
    // The number asked for is at most the number of cards there are: with 0 as the first argument,
    // six cards give two, one gives one and none gives none. With 1 as the first argument a single
    // card is asked for even out of six.
    EXPECT_EQ(ModeChooseSmallCard::CardsToPick(1, 6), 1);
    EXPECT_EQ(ModeChooseSmallCard::CardsToPick(0, 1), 1);
    EXPECT_EQ(ModeChooseSmallCard::CardsToPick(0, 6), 2);
    EXPECT_EQ(ModeChooseSmallCard::CardsToPick(0, 0), 0);

    auto* none = new ModeChooseSmallCard;
    none->init(0, 0);
    Push(none);
    Tick();
    EXPECT_NE(Top(), none);

    auto* two = new ModeChooseSmallCard;
    two->init(0, 6);
    Push(two);
    EXPECT_EQ(Text(two->GetScreen(), "FrameHeader"), "S_CHOOSE_TWO_CAREERS");
    Script(two->GetScreen(), "callback:CardSelected(2)");
    // The 20 ticks give the screen ample time to close by mistake after the first pick. Only the
    // second one, of another card, may let it go.
    for (int i = 0; i < 20; ++i)
        Tick();
    ASSERT_EQ(Top(), two) << "one of two cards picked";
    Script(two->GetScreen(), "callback:CardSelected(4)");
    for (int i = 0; i < 40 && Top() == two; ++i)
        Tick();
    EXPECT_NE(Top(), two);
}

// The bank transfers the game's screens hand the HUD, each with the payer's
// cash as it was asked for.
class HousePayments : public InMemoryPresenter {
public:
    explicit HousePayments(Player const& payer)
        : payer(payer)
    {
    }
    int enterMoneyTransferWithBank(int character, int amount) override
    {
        // The cash is read through the reference at the moment of the call, so it tells whether
        // the transfer was asked for before or after the player's money changed.
        asked.push_back({character, amount, payer.getCash()});
        return 0;
    }
    struct Asked {
        int character, amount, cashBefore;
    };
    std::vector<Asked> asked;

private:
    Player const& payer;
};

class HouseScreens : public GameScreens {
public:
    explicit HouseScreens(HousePayments& shown)
        : shown(shown)
    {
    }
    BoardPresenter& presenter() override { return shown; }

private:
    HousePayments& shown;
};

class HouseChoiceTest : public ChoiceModesTest {
protected:
    void SetUp() override
    {
        ChoiceModesTest::SetUp();
        pile.init();
        // The replaced screens hand the rules' transfers to `payments` instead of the HUD. The
        // object refers to that member, so TearDown() takes it out again while the fixture still
        // exists.
        GameScreens::Install(new HouseScreens(payments));
    }
    void TearDown() override
    {
        GameScreens::Install(nullptr);
        ChoiceModesTest::TearDown();
    }

    ModeChooseHouse* Open(int timeoutMs = ModeChoose::kNoTimeout)
    {
        // Opens the houses and lets the slide-in end, so the script calls and touches that follow
        // meet a screen at rest.
        auto* houses = new ModeChooseHouse;
        houses->init(&pile, &player, timeoutMs);
        Push(houses);
        Settle();
        return houses;
    }

    StarterHouseCardPile pile;
    HousePayments payments{player};
};

// The price goes to the bank through the HUD's transfer, asked for before
// the money moves, so the bar counts it out rather than jumping.
TEST_F(HouseChoiceTest, ADearHouseShowsTheLoanAndIsBoughtOutOfThePile)
{
    // Brings the cash to exactly 100000 whatever init() gave: from 10000 it banks 90000. The check
    // of cashBefore below needs the round sum.
    TestMoney::Bank(player, 100000 - player.getCash());
    int const cards = pile.getNumCards();
    ModeChooseHouse* houses = Open();
    // The second house (the condo) costs more than the cash, the first does not.
    EXPECT_FALSE(Shown(houses->GetScreen(), "House1LoanNeeded"));
    EXPECT_TRUE(Shown(houses->GetScreen(), "House3LoanNeeded"));
    EXPECT_TRUE(Shown(houses->GetScreen(), "BuyButton"));

    auto scroll = [&] {
        Script(houses->GetScreen(), "callback:RightArrowPressed()");
        for (int i = 0; i < 60 && houses->GetCarousel()->IsMoving(); ++i)
            Tick();
    };
    // The first press moves from house 0 to house 1 and is waited for. The second starts towards
    // house 2, and the purchase tried during that scroll must do nothing. Once the carousel rests,
    // the same callback buys the house with id 2.
    scroll();
    Script(houses->GetScreen(), "callback:RightArrowPressed()");
    Script(houses->GetScreen(), "callback:BuyKeyPressed()");
    EXPECT_EQ(player.getHouse(), nullptr) << "no purchase while the carousel scrolls";
    for (int i = 0; i < 60 && houses->GetCarousel()->IsMoving(); ++i)
        Tick();
    Script(houses->GetScreen(), "callback:BuyKeyPressed()");
    Tick();
    EXPECT_NE(Top(), houses);
    ASSERT_NE(player.getHouse(), nullptr);
    EXPECT_EQ(player.getHouse()->id, 2);
    EXPECT_GT(player.getLoans(), 0);
    // One transfer for the whole price, negative because it goes to the bank. It was asked for
    // with the cash still at 100000, so neither the loan nor the payment had been booked by then.
    ASSERT_EQ(payments.asked.size(), 1u);
    EXPECT_EQ(payments.asked[0].character, player.getCharacter());
    EXPECT_EQ(payments.asked[0].amount, -player.getHouse()->price);
    EXPECT_EQ(payments.asked[0].cashBefore, 100000);
    EXPECT_EQ(pile.getNumCards(), cards - 1);
    // The smaller count alone would not tell which card left, so the pile's list is walked to see
    // that the bought house is no longer in it.
    for (Card* card = pile.getCards(); card; card = card->next)
        EXPECT_NE(card, player.getHouse());
}

// A player on the better-house space has sold the old house before the
// carousel opens, so the title must follow the pile, not the player's house.
TEST_F(HouseChoiceTest, TheTitleNamesThePileOnOfferAndTheCashIsLabelled)
{
    BetterHouseCardPile better;
    better.init();
    struct Case {
        CardPile* pile;
        char const* title;
    };
    for (Case const& offer : {Case{&pile, "S_BUY_STRTR"}, Case{&better, "S_BTRHM"}}) {
        auto* houses = new ModeChooseHouse;
        houses->init(offer.pile, &player, ModeChoose::kNoTimeout);
        Push(houses);
        Settle();
        EXPECT_EQ(Text(houses->GetScreen(), "BuyHouseHeader"), FGStringManager::getString(offer.title));
        std::string const cash = Text(houses->GetScreen(), "BuyHouseMoney");
        // rfind() from position 0 can match only at the start, so this asks whether the text
        // begins with the label; the amount after it is left open.
        EXPECT_EQ(cash.rfind(FGStringManager::getString("S_YOUR_CASH"), 0), 0u) << cash;
        Script(houses->GetScreen(), "callback:BuyKeyPressed()");
        for (int i = 0; i < 60 && Top() == houses; ++i)
            Tick();
        ASSERT_NE(Top(), houses);
        // The purchase above gave the player a house. It is sold so that the second pile, too, is
        // offered to a player without one, and the title has only the pile to follow.
        TestMoney::SellHouse(player);
    }
}

TEST_F(HouseChoiceTest, ASwipeScrollsTheHousesAndATapDoesNot)
{
    ModeChooseHouse* houses = Open();
    // Returns the house in focus once the carousel has stopped. From 0, a move of 200 to the left
    // goes to 1, a move of 10 counts as a tap and stays there, 200 to the right goes back to 0,
    // and once more to the last house.
    auto swipe = [&](int fromX, int toX) {
        houses->onTouchDown(fromX, 300, 0);
        houses->onTouchUp(toX, 300, 0);
        for (int i = 0; i < 60 && houses->GetCarousel()->IsMoving(); ++i)
            Tick();
        return houses->GetCarousel()->GetCurrentFocus();
    };
    EXPECT_EQ(swipe(600, 400), 1);
    EXPECT_EQ(swipe(600, 590), 1);
    EXPECT_EQ(swipe(400, 600), 0);
    EXPECT_EQ(swipe(400, 600), houses->GetItemCount() - 1) << "the houses wrap round";
}

TEST_F(HouseChoiceTest, TheHousesWrapRoundSoBothArrowsShowAtEveryHouse)
{
    ModeChooseHouse* houses = Open();
    // With two houses the one before the first and the one after it would be the same. From three
    // on, the presses left, right, right go to the last house, back to the first and on to index
    // 1, as checked at the end.
    ASSERT_GE(houses->GetItemCount(), 3);
    auto bothArrows = [&] {
        return Shown(houses->GetScreen(), "LeftArrow") && Shown(houses->GetScreen(), "RightArrow");
    };
    EXPECT_TRUE(bothArrows()) << "at the first house";
    for (char const* press :
         {"callback:LeftArrowPressed()", "callback:RightArrowPressed()", "callback:RightArrowPressed()"}) {
        Script(houses->GetScreen(), press);
        for (int i = 0; i < 60 && houses->GetCarousel()->IsMoving(); ++i) {
            // The arrows are checked after every tick of the scroll, not just at rest, so one that
            // flickers off between two houses is noticed too.
            Tick();
            EXPECT_TRUE(bothArrows()) << press << " at offset " << houses->GetCarousel()->GetOffset();
        }
    }
    EXPECT_EQ(houses->GetCarousel()->GetCurrentFocus(), 1);
}

TEST_F(HouseChoiceTest, AnEmptyPileSaysSoAndClosesWithoutBuying)
{
    // drawOne() gives null once the pile is empty, which ends the loop. The drawn cards are out of
    // the pile and belong to the caller, so they are deleted here.
    while (Card* card = pile.drawOne(true))
        delete card;
    int const cash = player.getCash();
    ModeChooseHouse* houses = Open();
    EXPECT_TRUE(Shown(houses->GetScreen(), "NoHouseLeft"));
    EXPECT_FALSE(Shown(houses->GetScreen(), "BuyButton"));
    // With nothing to buy, a touch released anywhere closes the screen, without a press before it
    // and away from any button.
    houses->onTouchUp(10, 10, 0);
    Tick();
    EXPECT_NE(Top(), houses);
    EXPECT_EQ(player.getHouse(), nullptr);
    EXPECT_EQ(player.getCash(), cash);
}

TEST_F(HouseChoiceTest, AComputerPlayersHouseIsShownUntilTheTimeout)
{
    player.init(0, "Bob", 0, true, false, &car, 0);
    auto* card = static_cast<HouseCard*>(pile.drawOne(true));
    // The house is bought before the screen opens, and ShowHouse() turns the choice into a mere
    // display of it. The screen must therefore neither offer BuyButton nor buy again; it goes by
    // its timeout of 3000 ms alone.
    TestMoney::BuyHouse(player, card);
    auto* houses = new ModeChooseHouse;
    houses->init(&pile, &player, 3000);
    houses->ShowHouse(card);
    Push(houses);
    EXPECT_TRUE(houses->IsShowOnly());
    EXPECT_FALSE(Shown(houses->GetScreen(), "BuyButton"));
    EXPECT_FALSE(Shown(houses->GetScreen(), "House2"));
    for (int i = 0; i < 80 && Top() == houses; ++i)
        Tick();
    EXPECT_NE(Top(), houses);
    EXPECT_EQ(player.getHouse(), card);
}

class ShareTheWealthTest : public ChoiceModesTest {
protected:
    void SetUp() override
    {
        ChoiceModesTest::SetUp();
        pile.init();
    }

    std::vector<int> PlayerCards() const
    {
        std::vector<int> ids;
        // Follows the list in the order the player holds it, the same order in which the display
        // fills its frames.
        for (Card* card = player.getShareTheWealthCards(); card; card = card->next)
            ids.push_back(card->id);
        return ids;
    }

    // Ticks until the screen has gone, at most two seconds.
    void UntilClosed(FGMode* mode)
    {
        // Only the pointer's value is compared, so `mode` need not exist any longer when the loop
        // ends.
        for (int i = 0; i < 40 && Top() == mode; ++i)
            Tick();
    }

    ShareTheWealthCardPile pile;
};

TEST_F(ShareTheWealthTest, ThePlayerKeepsTheThreePickedCardsAndThePileGetsTheOthersBack)
{
    int const cards = pile.getNumCards();
    auto* choice = new ModeChooseShareTheWealth;
    choice->init(&pile, &player);
    Push(choice);
    EXPECT_EQ(Text(choice->GetScreen(), "FrameHeader"), "S_CHOOSE_SHARE_THE_WEALTH");
    // Read while the screen is open, in the order of the picks. The player's list must come out in
    // that order, and not in the order in which the cards lay on the screen.
    std::vector<Card*> const expected = {choice->GetCard(4), choice->GetCard(0), choice->GetCard(2)};
    Script(choice->GetScreen(), "callback:CardSelected(4) callback:CardSelected(0) callback:CardSelected(2)");
    // Three cards are already picked, so these two further picks must change nothing. The cards
    // offered but not kept return to the pile, which ends up exactly three short.
    Script(choice->GetScreen(), "callback:CardSelected(1) callback:CardSelected(5)");
    UntilClosed(choice);
    EXPECT_NE(Top(), choice);
    std::vector<Card*> held;
    for (Card* card = player.getShareTheWealthCards(); card; card = card->next)
        held.push_back(card);
    EXPECT_EQ(held, expected);
    EXPECT_EQ(pile.getNumCards(), cards - 3);
}

TEST_F(ShareTheWealthTest, WithFourCardsLeftThreeArePicked)
{
    while (pile.getNumCards() > 4)
        delete pile.drawOne(true);
    auto* choice = new ModeChooseShareTheWealth;
    choice->init(&pile, &player);
    Push(choice);
    // The frames are numbered from 1 and the script's cards from 0, so Card4Frame is the card that
    // CardSelected(3) picks. Of the four cards three are kept, and one is back in the pile.
    EXPECT_TRUE(Shown(choice->GetScreen(), "Card4Frame"));
    EXPECT_FALSE(Shown(choice->GetScreen(), "Card5Frame"));
    Script(choice->GetScreen(), "callback:CardSelected(3) callback:CardSelected(1) callback:CardSelected(0)");
    UntilClosed(choice);
    EXPECT_EQ(PlayerCards().size(), 3u);
    EXPECT_EQ(pile.getNumCards(), 1);
}

TEST_F(ShareTheWealthTest, CardPicturesFollowTheMoneyOfTheTextLanguage)
{
    struct Case {
        int kind;
        char const* language;
        char const* picture;
    };
    Case const cases[] = {
        {ShareTheWealthCard::kExemption, "en_am", "menu/gfx/stwCardEx.png@linear"},
        {ShareTheWealthCard::kExemption, "en", "menu/gfx/stwCardExPound.png@linear"},
        {ShareTheWealthCard::kExemption, "fr", "menu/gfx/stwCardExEuro.png@linear"},
        {ShareTheWealthCard::kSharePay, "en_am", "menu/gfx/stwCardPay.png@linear"},
        {ShareTheWealthCard::kShareCollect, "de", "menu/gfx/stwCardEuro.png@linear"},
        {ShareTheWealthCard::kSpinFour, "en", "menu/gfx/stwCardSpin.png@linear"},
        {ShareTheWealthCard::kNoCard, "it", "menu/gfx/stwCardExSpin.png@linear"},
    };
    for (Case const& c : cases)
        EXPECT_STREQ(ModeShowShareTheWealth::PictureOf(c.kind, c.language), c.picture) << c.kind << c.language;
    // An unknown kind gives null rather than some default picture, so a caller must be ready for
    // it.
    EXPECT_EQ(ModeShowShareTheWealth::PictureOf(42, "en"), nullptr);
}

TEST_F(ShareTheWealthTest, TheDisplayFillsTheFramesInListOrderAndClosesOnOK)
{
    for (int i = 0; i < 3; ++i)
        player.addShareTheWealth(static_cast<ShareTheWealthCard*>(pile.drawOne(true)));
    auto* display = new ModeShowShareTheWealth;
    display->init(player.getShareTheWealthCards());
    Push(display);
    EXPECT_TRUE(Shown(display->GetScreen(), "STW3"));
    EXPECT_FALSE(Shown(display->GetScreen(), "STW4"));
    EXPECT_EQ(display->GetCarousel()->GetCurrentFocus(), 0);
    EXPECT_FALSE(Shown(display->GetScreen(), "BackButton"));
    Script(display->GetScreen(), "callback:ConfirmKeyPressed()");
    UntilClosed(display);
    EXPECT_NE(Top(), display);
}

// Unlike the houses, the cards stop at either end: the arrows show only
// where more cards are, and a press past the end moves nothing.
TEST_F(ShareTheWealthTest, TheDisplayStopsAtItsEndsWithoutWrappingRound)
{
    for (int i = 0; i < 3; ++i)
        player.addShareTheWealth(static_cast<ShareTheWealthCard*>(pile.drawOne(true)));
    auto* display = new ModeShowShareTheWealth;
    display->init(player.getShareTheWealthCards());
    Push(display);
    qrvl::CGuifFrameTouchCarousel* carousel = display->GetCarousel();
    // Returns the card in focus after the press has played out. A press past an end starts no
    // movement, so the loop does not tick and the focus is read at once.
    auto press = [&](char const* arrow) {
        Script(display->GetScreen(), arrow);
        for (int i = 0; i < 60 && carousel->IsMoving(); ++i)
            Tick();
        return carousel->GetCurrentFocus();
    };
    auto arrows = [&] {
        return std::make_pair(Shown(display->GetScreen(), "LeftArrow"), Shown(display->GetScreen(), "RightArrow"));
    };
    EXPECT_EQ(arrows(), std::make_pair(false, true)) << "at the first card";
    EXPECT_EQ(press("callback:LeftArrowPressed()"), 0) << "no wrap to the last card";
    EXPECT_EQ(press("callback:RightArrowPressed()"), 1);
    EXPECT_EQ(arrows(), std::make_pair(true, true));
    EXPECT_EQ(press("callback:RightArrowPressed()"), 2);
    EXPECT_EQ(arrows(), std::make_pair(true, false)) << "at the last card";
    EXPECT_EQ(press("callback:RightArrowPressed()"), 2) << "no wrap to the first card";
    EXPECT_FALSE(carousel->IsMoving());
}

TEST_F(ShareTheWealthTest, OneCardWithATimeoutClosesByItself)
{
    // A lone card serves as a list of one. It stays the test's own, and as no script or touch
    // follows, only the timeout of 1000 ms can close the display.
    std::unique_ptr<ShareTheWealthCard> card(ShareTheWealthCard::create(ShareTheWealthCard::kSpinTwice));
    auto* display = new ModeShowShareTheWealth;
    display->init(card.get(), 1000);
    Push(display);
    UntilClosed(display);
    EXPECT_NE(Top(), display);
}

} // namespace
