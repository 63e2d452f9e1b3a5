// The pages where players are set up and chosen.
#include "tests/qrvl/original/frontend/MenuModesFixture.h"

#include <gtest/gtest.h>

namespace {

// The player pages over the main menu, driven through their scripts.
class ChoosePlayerTest : public MainMenuTest {
protected:
    ModeChoosePlayer* Open(int flags, Player** players = nullptr)
    {
        auto* mode = new ModeChoosePlayer;
        mode->init(players, nullptr, -1, flags, name, sizeof name);
        engine->getModeManager()->pushMode(mode);
        Tick();
        return mode;
    }

    void Release(ModeChoosePlayer* mode, char const* control) { ReleaseOn(mode->GetCurrentScreen(), control); }
    bool Shown(ModeChoosePlayer* mode, char const* control) { return Visible(mode->GetCurrentScreen(), control); }

    char name[8] = {};
};

TEST_F(ChoosePlayerTest, TheSetUpAnswersColourCharacterAndPlayersWithTheTypedName)
{
    ModeChoosePlayer* mode = Open(ModeChoosePlayer::kSetUp);
    EXPECT_EQ(mode->GetState(), ModeChoosePlayer::ColourPage);
    Release(mode, "Colour2");
    EXPECT_EQ(mode->GetState(), ModeChoosePlayer::CharacterPage);
    Release(mode, "Character5");
    ASSERT_EQ(mode->GetState(), ModeChoosePlayer::NamePage);
    EXPECT_TRUE(Shown(mode, "OKKey"));

    // The first letter replaces the pre-filled name in upper case.
    for (int key : {Norv::KEY_A, Norv::KEY_N, Norv::KEY_N, Norv::KEY_A})
        mode->keyPressed(key);
    EXPECT_STREQ(name, "Anna");
    Release(mode, "Key66");
    EXPECT_STREQ(name, "AnnaB");
    for (int i = 0; i < 5; ++i)
        mode->keyPressed(Norv::KEY_BACK);
    EXPECT_FALSE(Shown(mode, "OKKey"));
    // OK is no answer while the name is only spaces or empty.
    Release(mode, "OKKey");
    EXPECT_EQ(mode->GetState(), ModeChoosePlayer::NamePage);
    for (int key : {Norv::KEY_SHIFT, Norv::KEY_Z})
        mode->keyPressed(key);
    mode->keyReleased(Norv::KEY_SHIFT);
    mode->keyPressed(Norv::KEY_O);
    // An accented letter comes as the character its key typed.
    engine->entCharacterTyped(0xEB);
    EXPECT_STREQ(name, "Zo\xc3\xab");
    Release(mode, "OKKey");
    EXPECT_EQ(mode->GetState(), ModeChoosePlayer::NumberPage);

    // Back walks the pages backwards without losing the name.
    Release(mode, "BackButton");
    EXPECT_EQ(mode->GetState(), ModeChoosePlayer::NamePage);
    Release(mode, "OKKey");
    Release(mode, "Number4");
    EXPECT_EQ(engine->lastChoice, 2 * 65536 + 5 * 256 + 4);
    EXPECT_EQ(engine->lastChoice, GameScreens::packSetUp(2, 5, 4));
    EXPECT_STREQ(name, "Zo\xc3\xab");
    EXPECT_EQ(Top(), menu);
}

TEST_F(ChoosePlayerTest, BackOnTheColourPageAsksAndOnlyYesQuits)
{
    ModeChoosePlayer* mode = Open(ModeChoosePlayer::kSetUp);
    Release(mode, "BackButton");
    EXPECT_EQ(calls.back(), "question:S_CONFIRM_QUIT");
    Answer(1);
    ASSERT_EQ(Top(), mode);
    EXPECT_EQ(mode->GetState(), ModeChoosePlayer::ColourPage);
    Release(mode, "BackButton");
    Answer(0);
    EXPECT_EQ(engine->lastChoice, kAnswerQuit);
    Tick();
    EXPECT_EQ(Top(), menu);
}

TEST_F(ChoosePlayerTest, ListsOfferOnlyEligiblePlayersAndIgnoreOtherNumbers)
{
    Player person, rich, poor;
    person.setComputer(false);
    rich.setComputer(true);
    poor.setComputer(true);
    rich.addQuorvelCard(new QuorvelCard(50000));
    Player* seats[Board::kMaxPlayers] = {&person, nullptr, &poor, &rich};

    // Taking a tile: only computer players holding one are offered.
    ModeChoosePlayer* mode = Open(ModeChoosePlayer::kTile | ModeChoosePlayer::kFilter, seats);
    EXPECT_EQ(mode->GetState(), ModeChoosePlayer::ChooseList);
    ASSERT_EQ(mode->GetCount(), 1);
    EXPECT_TRUE(Shown(mode, "Player1Frame"));
    EXPECT_FALSE(Shown(mode, "Player2Frame"));
    EXPECT_FALSE(Shown(mode, "BackButton"));
    engine->lastChoice = 42;
    Release(mode, "Player2Frame");
    EXPECT_EQ(engine->lastChoice, 42);
    EXPECT_EQ(Top(), mode);
    Release(mode, "Player1Frame");
    EXPECT_EQ(engine->lastChoice, 3);
    EXPECT_EQ(Top(), menu);

    // Suing: every computer player.
    mode = Open(ModeChoosePlayer::kLawsuit | ModeChoosePlayer::kFilter, seats);
    ASSERT_EQ(mode->GetCount(), 2);
    EXPECT_EQ(mode->GetSeat(0), 2);
    EXPECT_EQ(mode->GetSeat(1), 3);
    Release(mode, "Player2Frame");
    EXPECT_EQ(engine->lastChoice, 3);

    // Nobody to sue: the list leaves at once, as Back does.
    Player* alone[Board::kMaxPlayers] = {&person};
    Open(ModeChoosePlayer::kLawsuit | ModeChoosePlayer::kFilter, alone);
    Tick();
    EXPECT_EQ(engine->lastChoice, ModeChoosePlayer::Back);
    EXPECT_EQ(Top(), menu);
}

TEST_F(ChoosePlayerTest, PassAndPlaySetsUpEachPlayerAndBackFreesWhatItPasses)
{
    PNPPlayerInfo info;
    auto* mode = new ModePNPChoosePlayer;
    mode->init(nullptr, nullptr, &info);
    engine->getModeManager()->pushMode(mode);
    Tick();
    ASSERT_EQ(mode->GetState(), ModeChoosePlayer::NumberPage);
    EXPECT_FALSE(Shown(mode, "Number1"));
    Release(mode, "BackButton");
    Answer(1);
    ASSERT_EQ(Top(), mode);
    EXPECT_EQ(mode->GetState(), ModeChoosePlayer::NumberPage);

    Release(mode, "Number2");
    Release(mode, "Colour1");
    Release(mode, "Character3");
    ASSERT_EQ(mode->GetState(), ModeChoosePlayer::NamePage);
    for (int key : {Norv::KEY_A, Norv::KEY_B})
        mode->keyPressed(key);
    Release(mode, "OKKey");
    EXPECT_EQ(mode->GetPlayerIndex(), 1);
    EXPECT_STREQ(info.name[0], "Ab");
    Guif::Control* taken = mode->GetCurrentScreen()->FindControl("Colour1");
    ASSERT_NE(taken, nullptr);
    EXPECT_FALSE(taken->GetTouchableFlag());

    // Back on the second player's colour page: the first player's name
    // again, then the character and the colour freed on the way back.
    Release(mode, "BackButton");
    EXPECT_EQ(mode->GetPlayerIndex(), 0);
    EXPECT_EQ(mode->GetState(), ModeChoosePlayer::NamePage);
    EXPECT_STREQ(mode->GetName(), "Ab");
    Release(mode, "BackButton");
    EXPECT_EQ(info.character[0], -1);
    Release(mode, "BackButton");
    EXPECT_EQ(info.colour[0], -1);
    EXPECT_TRUE(taken->GetTouchableFlag());

    Release(mode, "Colour1");
    Release(mode, "Character3");
    Release(mode, "OKKey");
    Release(mode, "Colour2");
    Release(mode, "Character4");
    Release(mode, "OKKey");
    EXPECT_EQ(engine->lastChoice, kAnswerPlayersChosen);
    EXPECT_EQ(Top(), menu);
    EXPECT_EQ(info.count, 2);
    EXPECT_EQ(info.colour[0], 1);
    EXPECT_EQ(info.colour[1], 2);
    EXPECT_EQ(info.character[1], 4);
    // The names nobody typed stay the pre-filled ones.
    EXPECT_TRUE(info.defaultName[0] && info.defaultName[1]);
}

} // namespace
