// Two people share the computer: they set up one after the other, where a
// colour the first took is drawn as taken and refuses the second's click;
// the first opens the status screens and the players' overview from the
// HUD and flicks the wheel with the mouse, each picks their own Share the
// Wealth cards, and the game hands the device over with the next person's
// car in view and the HUD bar speaking to them, with their own figures,
// until they say they are ready, a pause in between. Three people's order
// of play is told message by message, and the space bar during any of them
// leads on to the first hand-over and the first turn's spin.
#include "tests/qrvl/main/GameWindowFixture.h"

#include "tests/harness/ExternalTool.h"
#include "tests/support/PageSteps.h"

#include "qrvl/original/framework/TestReport.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace GameWindow;
using NorvTest::Image;

constexpr char const* kPassAndPlayButton = "PassNPlayButton";
// The red colour and the first character of the top row, as the game
// reports them.
constexpr char const* kRedColour = "Colour0";
constexpr char const* kFirstCharacter = "Character0";
// The green colour, below red; the character page shows a face there.
constexpr int kGreenColourX = 352;
constexpr int kGreenColourY = 440;
constexpr Rgb kGreen = {0x4c, 0xc2, 0x7a};

// Below the Share the Wealth cards, the line naming whose cards they are,
// in white letters.
struct TextBox {
    int x, y, width, height;
};
constexpr TextBox kOwnerLine = {412, 670, 200, 36};
constexpr int kOwnerLineInk = 150;
// The HUD's tab behind Ann's portrait is a shade of her red.
constexpr int kTabTolerance = 30;
// Bo's purple car body, lit from above, somewhere over the HUD bar; a car
// the camera films covers thousands of pixels.
constexpr Rgb kBosCar = {176, 90, 243};
constexpr TextBox kPassBoard = {0, 0, kWidth, 640};
constexpr int kCarInView = 400;
// Hand-overs to Bo looked at before the test gives up, and how long a look
// at one may take: the game holds each until the next-event key.
constexpr int kHandOversToTry = 3;
constexpr double kHoldSeconds = 5.0;
// The saved game ends with a check sum of this many bytes.
constexpr size_t kSumBytes = 4;

// A person picks three of the set-up's Share the Wealth cards.
constexpr int kShareTheWealthPicks = 3;

// The HUD bar's next-event key, its red ring lit while a notice waits.
constexpr int kNextEventX = 602 + 34;
constexpr int kNextEventRing = 22;

bool NextEventShown(Image const& shot)
{
    return shot.RegionIs(kNextEventX - kNextEventRing, kHudButtonY, 2, 2, kRed, kTolerance)
        && shot.RegionIs(kNextEventX + kNextEventRing, kHudButtonY, 2, 2, kRed, kTolerance);
}

int Ink(Image const& shot, TextBox const& box)
{
    int ink = 0;
    for (int y = box.y; y < box.y + box.height; ++y)
        for (int x = box.x; x < box.x + box.width; ++x)
            ink += NorvTest::SameColour(shot.Pixel(x, y), {0xff, 0xff, 0xff}, 30) ? 1 : 0;
    return ink;
}

int CarPixels(Image const& shot, Rgb const& body)
{
    int count = 0;
    for (int y = kPassBoard.y; y < kPassBoard.y + kPassBoard.height; ++y)
        for (int x = kPassBoard.x; x < kPassBoard.x + kPassBoard.width; ++x)
            count += NorvTest::SameColour(shot.Pixel(x, y), body, 25) ? 1 : 0;
    return count;
}

class PassAndPlayWindowTest : public GameWindowFixture {
protected:
    // The game last saved during a hand-over: the flag that says so is the
    // body's last byte before the file's check sum.
    bool HandOverPending() const
    {
        std::ifstream file(dataHome / "Quorvel" / "quorvelpnp.sav", std::ios::binary);
        std::vector<char> const bytes((std::istreambuf_iterator<char>(file)), {});
        return bytes.size() > kSumBytes && bytes[bytes.size() - kSumBytes - 1] == 1;
    }

    // From the last move of the player before until Bo's turn begins at
    // the wheel (or with a notice of what happened to him), the HUD bar's
    // messages never name the player before (a closing screen once asked
    // them to spin again), and from the hand-over on it names Bo with his
    // own tile count, not even for a moment the count of a transfer still
    // running for the player before. Nobody spins meanwhile, so his count
    // stays what the hand-over's save holds. A space's name, shown when a
    // look at the board taps it, names nobody.
    void ExpectTheHudShowsBoFromTheHandOver(NorvTest::GameReport::Event const& gameStart,
                                            NorvTest::GameReport::Event const& handOver)
    {
        using Event = NorvTest::GameReport::Event;
        Event turnBegun;
        ASSERT_TRUE(report.WaitFor(
            [](Event const& seen) { return seen.Is("wheel ready") || (seen.Is("info") && !seen.Is("info closed")); },
            &turnBegun, kRoadSeconds))
            << report.Tail();
        std::string const name = handOver.words.back();
        SavedGame const saved = ReadSavedGame(dataHome / "Quorvel" / "quorvelpnp.sav");
        SavedPlayer const* bo = saved.Find(name);
        ASSERT_NE(bo, nullptr) << "no " << name << " in the saved game";
        std::vector<Event> const played = report.Between(gameStart, turnBegun);
        auto const handedOver =
            std::find_if(played.begin(), played.end(), [&](Event const& seen) { return seen.text == handOver.text; });
        auto const lastMove = std::find_if(std::make_reverse_iterator(handedOver), played.rend(),
                                           [](Event const& seen) { return seen.Is("car arrived"); });
        int shown = 0;
        for (auto seen = lastMove.base(); seen != played.end(); ++seen) {
            bool const named = seen->Is("message") && seen->words.size() > 1 && seen->words[1].back() == ':';
            EXPECT_TRUE(!named || seen->words[1] == name + ":") << seen->text;
            if (seen >= handedOver && seen->Is("hud tiles")) {
                ++shown;
                EXPECT_TRUE(seen->Number(2) == bo->tiles && seen->words.back() == name)
                    << seen->text << ", where " << name << " holds " << bo->tiles;
            }
        }
        EXPECT_GT(shown, 0) << "the HUD bar never named " << name << " at the hand-over";
    }

    // Whether the wheel takes a spin and its tap-to-play bar stands at rest.
    bool WheelReady()
    {
        NorvTest::GameReport::Event wheel, tapBar;
        return report.Last("wheel", &wheel) && wheel.Is("wheel ready") && LastSlideOf(kTapBar, tapBar)
            && tapBar.Is(kTapBarIn);
    }

    // Once the wheel is ready, Return brings the HUD bar and the space bar
    // spins the wheel; true once it is spinning.
    bool SpinTheWheelOnceReady()
    {
        if (!report.WaitWhileMoving([&] { return WheelReady(); }))
            return false;
        report.Mark();
        return window.Key("Return") && report.WaitFor(kHudBarIn, nullptr, kWaitSeconds) && window.Key("space")
            && report.WaitFor("wheel spinning", nullptr, kWaitSeconds);
    }

    // The tuition is paid to the bank, so a person holding a Share the
    // Wealth Pay card is asked whether to play it before the first spin,
    // and says no; whether one is held follows the spins for the order.
    void DeclineAPayCardOffered()
    {
        auto const asked = [&] { return report.LastIs("mode", PageSteps::Push(PageSteps::kQuestionPage)); };
        ASSERT_TRUE(report.WaitWhileMoving([&] { return WheelReady() || asked(); })) << report.Tail();
        if (!asked())
            return;
        ASSERT_TRUE(WaitForButtonShown("quorvel-pnp-pay-card-offered.png", kNoKey)) << game.Output();
        ASSERT_TRUE(PageSteps::PressFor(window, report, kNoKey, PageSteps::Pop(PageSteps::kQuestionPage)))
            << report.Tail();
    }

    // The set-up's Share the Wealth cards, each pressed once the pick
    // before is drawn: the screen reports its cards again, one lifted.
    bool PickShareTheWealthCards()
    {
        for (int card = 0; card < kShareTheWealthPicks; ++card) {
            report.Mark();
            if (!Press(FanCard(card)) || !report.WaitFor("control " + FanCard(card), nullptr, kWaitSeconds))
                return false;
        }
        return true;
    }

    // Escape pauses the game and Escape again goes back to it: the hand-over
    // still waits, its message shown again with the key that ends it.
    void ExpectThePauseKeepsTheHandOver(NorvTest::GameReport::Event const& handOver)
    {
        using Event = NorvTest::GameReport::Event;
        ASSERT_TRUE(PageSteps::KeyFor(window, report, "Escape", PageSteps::Push(kPauseMenu))) << report.Tail();
        ASSERT_TRUE(PageSteps::KeyFor(window, report, "Escape", PageSteps::Pop(kPauseMenu))) << report.Tail();
        Event shownAgain;
        ASSERT_TRUE(report.WaitFor([](Event const& seen) { return seen.Is("info") && !seen.Is("info closed"); },
                                   &shownAgain, kWaitSeconds))
            << report.Tail();
        EXPECT_TRUE(shownAgain.words.size() > 1 && shownAgain.words[1] == handOver.words.back() + ":")
            << shownAgain.text;
        EXPECT_TRUE(WaitForFrame("quorvel-pnp-hand-over-paused.png", NextEventShown, kHoldSeconds))
            << "no next-event key after the pause\n"
            << report.Tail();
        Event turn;
        EXPECT_TRUE(report.Last("turn", &turn) && turn.text == handOver.text) << report.Tail();
        EXPECT_FALSE(report.Last("wheel", &turn) && turn.wallMs > handOver.wallMs) << "the turn began\n"
                                                                                   << report.Tail();
    }
};

// Whether the event names the player last, whatever the name page made of
// the letters typed.
bool IsNamed(NorvTest::GameReport::Event const& event, std::string const& typed)
{
    std::string name = event.words.back();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name == typed;
}

bool ColourPageShown(Image const& shot)
{
    return shot.RegionIs(kGreenColourX, kGreenColourY, 6, 6, kGreen, 40);
}

// Types a name on the name page, the page the character's click opens
// within the set-up's mode, which takes the keys after the click, and
// confirms it.
void NameAndConfirm(NorvTest::TestWindow const& window, NorvTest::GameReport& report,
                    std::vector<char const*> const& keys)
{
    for (char const* key : keys)
        ASSERT_TRUE(window.Key(key));
    ASSERT_TRUE(PageSteps::Press(window, report, kOkKey));
}

// The three people of the order of play's test: each one's colour and
// character on the set-up's pages, and the name's keys.
struct OrderOfPlayPerson {
    char const* colour;
    char const* character;
    std::vector<char const*> name;
};
const OrderOfPlayPerson kOrderOfPlayPeople[] = {
    {kRedColour, kFirstCharacter, {"a", "n", "n"}},
    {kPurpleColour, kSixthCharacter, {"b", "o"}},
    {"Colour2", "Character2", {"c", "y"}},
};
// The Share the Wealth cards' confirmation, and college on the choice of a
// way.
constexpr char const* kConfirmKey = "ConfirmKey";
constexpr char const* kCollegeButton = "CollegeButton";
// Their three spins are told in two messages, the first hand-over's message
// after them; the wheel's spins are the people's own, and a tie for first
// is told in a message of its own before the hand-over. A space during each
// of the first messages covers the tie's too, as the hand-over, always the
// last, is answered with it.
constexpr int kOrderOfPlayMessages = 3;
constexpr int kTieMessages = 1;
// The test waits on the wheels, the cards and the bars, and holds the game
// at each message of the order, which its clock would otherwise run past.
constexpr char const* kOrderOfPlayTimeScale = "20";

TEST_F(PassAndPlayWindowTest, ASpaceDuringAnyMessageOfTheOrderOfPlayLeadsToTheTapBarAndTheFirstSpin)
{
    SKIP_LONG_PLAY_IN_SANITIZER_BUILD();
    using Event = NorvTest::GameReport::Event;
    timeScale = kOrderOfPlayTimeScale;
    seed = "5";
    for (int pressed = 1; pressed <= kOrderOfPlayMessages; ++pressed) {
        SCOPED_TRACE("space during message " + std::to_string(pressed));
        std::filesystem::remove_all(dataHome);
        std::filesystem::create_directories(dataHome);
        // The game stops itself at each message of the order: a key sent
        // then comes while it is on the bar, however fast the clock runs.
        ASSERT_NO_FATAL_FAILURE(StartToMainMenu(nullptr, {{TestReport::kHoldVariable, "chained"}}));
        ASSERT_TRUE(PageSteps::PressFor(window, report, kPassAndPlayButton, PageSteps::Push("ModePNPChoosePlayer")))
            << report.Tail();
        ASSERT_TRUE(Press(PlayersButton(int(std::size(kOrderOfPlayPeople)))));
        for (OrderOfPlayPerson const& person : kOrderOfPlayPeople) {
            ASSERT_TRUE(WaitForShot("quorvel-pnp-order-colours.png", ColourPageShown)) << game.Output();
            ASSERT_TRUE(Press(person.colour));
            ASSERT_TRUE(WaitForShot("quorvel-pnp-order-characters.png", [](Image const& shot) {
                return !ColourPageShown(shot);
            })) << game.Output();
            ASSERT_TRUE(Press(person.character));
            NameAndConfirm(window, report, person.name);
        }
        // Each spins for the order and picks Share the Wealth cards, which
        // the next screen shows: the last one's brings the order's messages.
        for (size_t spin = 0; spin < std::size(kOrderOfPlayPeople); ++spin) {
            ASSERT_TRUE(SpinTheWheelOnceReady()) << report.Tail();
            ASSERT_TRUE(report.WaitFor("slide in ModeChooseShareTheWealth", nullptr, kWaitSeconds)) << report.Tail();
            ASSERT_TRUE(PickShareTheWealthCards()) << report.Tail();
            ASSERT_TRUE(report.WaitFor("slide in ModeShowShareTheWealth", nullptr, kWaitSeconds)) << report.Tail();
            ASSERT_TRUE(Press(kConfirmKey)) << report.Tail();
        }

        // Space during the message `pressed`; the hand-over's message, the
        // last, is answered with it as the person taking the device over.
        Event told, handOver;
        while (report.WaitFor("chained", &told, kWaitSeconds)) {
            ASSERT_TRUE(NorvTest::WaitUntil([&] { return game.IsStopped(); }, kWaitSeconds)) << report.Tail();
            bool const last = told.Number(1) == told.Number(3);
            // The hand-over's message shows the key that answers it; the
            // order's messages, which go on by themselves, show none.
            Image frame;
            ASSERT_TRUE(Grab(frame));
            frame.Save(OutputPath("quorvel-pnp-order-message-" + told.words[1] + ".png"));
            EXPECT_EQ(NextEventShown(frame), last) << told.text;
            if (last) {
                ASSERT_TRUE(report.Last("info", &handOver));
            }
            bool const keyNow = told.Number(1) == pressed || last;
            bool const keyed = !keyNow || window.Key("space");
            ASSERT_EQ(kill(game.Pid(), SIGCONT), 0);
            ASSERT_TRUE(keyed);
            if (last)
                break;
        }
        int const messages = told.Number(3);
        ASSERT_TRUE(messages == kOrderOfPlayMessages || messages == kOrderOfPlayMessages + kTieMessages)
            << report.Tail();
        ASSERT_EQ(told.Number(1), messages) << "the hand-over was never asked for\n" << report.Tail();

        // The first turn's tap-to-play bar, whose Return asks for the way,
        // then, college chosen, its first spin; the hand-over is never asked
        // for again meanwhile.
        Event tapBar, spinning;
        ASSERT_TRUE(report.WaitFor(kTapBarIn, &tapBar, kWaitSeconds)) << report.Tail();
        EXPECT_TRUE(WaitForShot("quorvel-pnp-order-tap-bar.png", TapBarShown)) << report.Tail();
        ASSERT_TRUE(window.Key("Return"));
        ASSERT_TRUE(report.WaitFor("slide in ModeChoosePath", nullptr, kWaitSeconds)) << report.Tail();
        ASSERT_TRUE(Press(kCollegeButton)) << report.Tail();
        ASSERT_NO_FATAL_FAILURE(DeclineAPayCardOffered());
        ASSERT_TRUE(SpinTheWheelOnceReady()) << report.Tail();
        ASSERT_TRUE(report.Last("wheel spinning", &spinning));
        for (Event const& seen : report.Between(tapBar, spinning))
            EXPECT_FALSE(seen.Is("chained") || seen.text == handOver.text) << seen.text;
        Quit();
    }
}

TEST_F(PassAndPlayWindowTest, TwoPeopleSetUpPickTheirOwnCardsAndHandOverWithTheNextCarInView)
{
    timeScale = kPlayTimeScale;
    StartToMainMenu();
    ASSERT_TRUE(PageSteps::PressFor(window, report, kPassAndPlayButton, PageSteps::Push("ModePNPChoosePlayer")))
        << report.Tail();
    ASSERT_TRUE(Press(PlayersButton(2)));
    ASSERT_TRUE(WaitForShot("quorvel-pnp-colours.png", [](Image const& shot) {
        return shot.RegionIs(kRedColourX, kRedColourY, 6, 6, kRed, kTolerance);
    })) << game.Output();
    ASSERT_TRUE(Press(kRedColour));
    ASSERT_TRUE(WaitForShot("quorvel-pnp-characters.png", [](Image const& shot) { return !ColourPageShown(shot); }))
        << game.Output();
    ASSERT_TRUE(Press(kFirstCharacter));
    NameAndConfirm(window, report, {"a", "n", "n"});

    // The second person's colours: red faded over the panel, the others as
    // they were.
    Image taken;
    ASSERT_TRUE(WaitForShot("quorvel-pnp-colour-taken.png", [&](Image const& shot) {
        taken = shot;
        return ColourPageShown(shot);
    })) << game.Output();
    EXPECT_FALSE(taken.RegionIs(kRedColourX, kRedColourY, 6, 6, kRed, 40));
    // A refused colour changes nothing, so the page is looked at again once
    // a page change would have had time to come on the game's clock.
    long long const clicked = report.GameMs();
    ASSERT_TRUE(Press(kRedColour));
    ASSERT_TRUE(report.WaitForGameTime(clicked, (kPageChange * 2).count())) << report.Tail();
    ASSERT_TRUE(WaitForShot("quorvel-pnp-colour-refused.png", ColourPageShown)) << game.Output();
    ASSERT_TRUE(Press(kPurpleColour));
    ASSERT_TRUE(WaitForShot("quorvel-pnp-characters-second.png", [](Image const& shot) {
        return !ColourPageShown(shot);
    })) << game.Output();
    ASSERT_TRUE(Press(kSixthCharacter));
    NameAndConfirm(window, report, {"b", "o"});

    // The first to spin for the order of play flicks the wheel with the
    // mouse at an ordinary speed; the wheel turns, and the Share the Wealth
    // cards to pick from follow its result.
    ASSERT_TRUE(WaitChoosing("quorvel-pnp-first-wheel.png", TapBarShown, kHudSeconds, [&](Image const&) {
        window.Click(kOffWheelX, kOffWheelY);
    })) << game.Output();
    // The wheel already takes a spin under the tap-to-play bar, whose tap
    // (or Return, as here) brings the HUD bar: the flick waits for it at
    // rest, since the HUD bar coming on moves the wheel up the window.
    ASSERT_TRUE(WaitForBarAtRest(kTapBar)) << report.Tail();
    report.Mark();
    ASSERT_TRUE(window.Key("Return"));
    ASSERT_TRUE(report.WaitFor(kHudBarIn, nullptr, kWaitSeconds)) << report.Tail();
    ASSERT_TRUE(WaitForShot("quorvel-pnp-first-spin.png", [](Image const& shot) {
        return WheelInTheMiddle(shot) && !TapBarShown(shot);
    })) << game.Output();
    ASSERT_TRUE(FlickLikeAMouse()) << report.Tail();
    // The fan, and below it the line that says whose cards they are, which
    // may come a frame after the cards.
    ASSERT_TRUE(WaitForShot(
        "quorvel-pnp-flicked.png",
        [](Image const& seen) { return ChoiceShown(seen) == Choice::Fan && Ink(seen, kOwnerLine) > kOwnerLineInk; },
        kHudSeconds))
        << "no fan of cards with a line that says whose they are\n"
        << game.Output();

    SKIP_LONG_PLAY_IN_SANITIZER_BUILD();
    auto playOn = [&](Image const& seen) {
        // What happened to a person during the other turns waits for the
        // next-event key.
        if (NextEventShown(seen))
            PageSteps::PressIfShown(window, report, kNextEventButton);
        else
            PlayOn(seen);
    };
    // The first round's first hand-over, up to the tap-to-play bar of the
    // turn it starts: the person taking the device over sees the wheel, as
    // their car has no place on the road yet (never a camera gone to a car
    // nobody sees), and the HUD shows them, not the last to spin for first.
    NorvTest::GameReport::Event firstTurn;
    ASSERT_TRUE(WaitChoosing(
        "quorvel-pnp-first-hand-over.png", [&](Image const&) { return report.WaitFor("turn", &firstTurn, 0.0); },
        kRoadSeconds, playOn))
        << report.Tail() << game.Output();
    bool const annFirst = IsNamed(firstTurn, "ann");
    // The hand-over waits for the person taking the device over to say they
    // are ready, once the order of play is told (a tie takes a message more).
    ASSERT_TRUE(WaitForFrameWhileTheGameMoves("quorvel-pnp-first-hand-over-key.png", NextEventShown)) << report.Tail();
    ASSERT_TRUE(Press(kNextEventButton)) << report.Tail();
    auto cameraStill = [&] {
        NorvTest::GameReport::Event camera;
        return report.Last("camera", &camera) && !camera.Is("camera moving");
    };
    ASSERT_TRUE(WaitForBarAtRest(kTapBar)) << report.Tail();
    EXPECT_TRUE(WaitForFrame(
        "quorvel-pnp-first-turn-start.png",
        [&](Image const& frame) {
            return cameraStill() && TapBarShown(frame) && WheelInTheMiddle(frame)
                && (annFirst ? frame.RegionIs(kTabX, kTabY, 4, 4, kRed, kTabTolerance) : PersonsHudShown(frame));
        },
        kHoldSeconds))
        << "the first turn's tap-to-play bar came without the wheel or its player's HUD in view\n"
        << report.Tail();
    // Ann at the wheel, as the game reports it: her turn, and the wheel
    // ready since, not yet let go. A picture alone could be a frame old, and
    // playing on from it could spin for her.
    auto annAtTheWheel = [&] {
        NorvTest::GameReport::Event turn, wheel;
        return report.Last("turn", &turn) && IsNamed(turn, "ann") && report.Last("wheel", &wheel)
               && wheel.Is("wheel ready") && wheel.wallMs >= turn.wallMs;
    };
    ASSERT_TRUE(WaitChoosing(
        "quorvel-pnp-anns-turn.png",
        [&](Image const& seen) { return annAtTheWheel() && WaitingToSpin(seen) && !TapBarShown(seen); },
        kRoadSeconds,
        [&](Image const& seen) {
            // Ann's tap-to-play bar brings her HUD bar, where she stops.
            if (!annAtTheWheel())
                playOn(seen);
            else if (TapBarShown(seen))
                PageSteps::PressIfShown(window, report, kTapToPlayButton);
        }))
        << "Ann never came to the wheel\n"
        << report.Tail() << game.Output();
    // At the start of her first turn, before she chooses her way, Ann looks
    // at the cards she holds from the HUD's money and investment buttons
    // and at the players from its information button; each screen covers
    // the HUD, and Escape, as its Back, brings her HUD bar back over the
    // same view (her car or the wheel, wherever the camera stood). Each
    // screen is a mode of its own, which takes Escape from its push.
    for (char const* button : {kMoneyButton, kInvestButton, kInfoButton}) {
        std::string const name = std::string("quorvel-pnp-hud-button-") + button;
        ASSERT_TRUE(PressOnTheHudBar(button, "mode push")) << report.Tail();
        ASSERT_TRUE(WaitForShot(name + ".png", [](Image const& shot) { return !WaitingToSpin(shot); }))
            << game.Output();
        ASSERT_TRUE(window.Key("Escape"));
        // Leaving the investment's numbers unbought asks first: yes.
        ASSERT_TRUE(WaitForShot(
            name + "-closed.png", [](Image const& seen) { return WaitingToSpin(seen); }, kWaitSeconds,
            [&] {
                NorvTest::GameReport::Event mode;
                if (report.Last("mode", &mode) && mode.Is("mode push ModeYesNo"))
                    Press(kYesKey);
            }))
            << game.Output();
    }

    // Once both cars are on the road, the device passes from Ann to Bo with
    // Bo's purple car in view while the game holds before his turn. A press
    // the play-on helper chose from an older look may end a hold before the
    // test sees it, so the next hand-over to Bo is looked at then: each is
    // looked at once the camera is at the car and before the game moves on.
    using Event = NorvTest::GameReport::Event;
    bool bosCarOnTheRoad = false;
    bool handedOver = false;
    Event bosTurn;
    auto handedToBo = [&] {
        if (!bosCarOnTheRoad)
            bosCarOnTheRoad = report.WaitFor(
                [](Event const& seen) { return seen.Is("car arrived") && IsNamed(seen, "bo"); }, nullptr, 0.0);
        handedOver = handedOver
            || (bosCarOnTheRoad
                && report.WaitFor([](Event const& seen) { return seen.Is("turn") && IsNamed(seen, "bo"); }, &bosTurn,
                                  0.0));
        return handedOver;
    };
    bool carSeenInTheHold = false;
    for (int handOver = 0; handOver < kHandOversToTry && !carSeenInTheHold; ++handOver) {
        handedOver = false;
        ASSERT_TRUE(WaitChoosing(
            "quorvel-pnp-road.png", [&](Image const&) { return handedToBo(); }, kRoadSeconds,
            [&](Image const& shot) {
                // A look taken before the hand-over must not act on it.
                if (!handedToBo())
                    playOn(shot);
            }))
            << "the device never passed to Bo with his car on the road\n"
            << report.Tail() << game.Output();
        carSeenInTheHold = report.WaitUntilLast("camera", "camera car", kHoldSeconds)
            && NorvTest::WaitUntil([&] { return HandOverPending(); }, kHoldSeconds)
            && WaitForFrame("quorvel-pnp-hand-over.png",
                            [](Image const& frame) {
                                return frame.RegionIs(kTabX, kTabY, 4, 4, kPersonsTab, kTolerance)
                                    && CarPixels(frame, kBosCar) > kCarInView;
                            },
                            kHoldSeconds)
            // The save that starts Bo's turn ends the hold: the frame came
            // before it.
            && HandOverPending();
        if (carSeenInTheHold)
            ExpectThePauseKeepsTheHandOver(bosTurn);
        else if (!HandOverPending())
            continue; // such a press ended this hold already
        // Bo is ready.
        ASSERT_TRUE(WaitForFrame("quorvel-pnp-hand-over-key.png", NextEventShown, kHoldSeconds)) << report.Tail();
        ASSERT_TRUE(Press(kNextEventButton)) << report.Tail();
        ExpectTheHudShowsBoFromTheHandOver(firstTurn, bosTurn);
    }
    EXPECT_TRUE(carSeenInTheHold) << "Bo's car was never in view while the game held for him\n" << report.Tail();
}

} // namespace
