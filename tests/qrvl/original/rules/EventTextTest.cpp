// The notices of a pass-and-play game in words, read in the language of
// the moment.
#include "tests/qrvl/support/TextsFixture.h"

#include "qrvl/original/framework/RuleText.h"
#include "qrvl/original/rules/Car.h"
#include "qrvl/original/rules/Event.h"
#include "qrvl/original/rules/Player.h"

namespace {

class EventTextTest : public TextsTest {
protected:
    void SetUp() override
    {
        TextsTest::SetUp();
        ann.init(0, "Ann", 1, false, false, &cars[0], 1);
        ben.init(1, "Ben", 0, false, false, &cars[1], 0);
        ann.setPassNPlayId(0);
        ben.setPassNPlayId(1);
    }

    Car cars[2];
    Player ann;
    Player ben;
    Player* players[2] = {&ann, &ben};
};

} // namespace

TEST_F(EventTextTest, EachKindOfNoticeNamesItsSubject)
{
    struct Case {
        Event event;
        char const* text;
    };
    const Case cases[] = {
        {Event(Event::kSued, 1, 100000), "Ben S_SUED_YOU Damages: $100,000."},
        {Event(Event::kSued, 1, 0, 1), "Ben S_SUED_YOU S_BLKD"},
        {Event(Event::kSued, 1, 100000, 0, 40000), "Ben S_SUED_YOU Damages: $100,000, $40,000 of it borrowed."},
        {Event(Event::kTileStolen, 0), "Ann S_STOLE_TOKEN"},
        {Event(Event::kCardPlayedAgainst, 1, 25000), "Ben made you pay $25,000"},
        {Event(Event::kCardPlayedAgainst, 1, 25000, 1), "S_YOU_USED_BLK"},
        {Event(Event::kCardAnswered, 1, 5000), "Ben S_USED_STW You had to pay $5,000."},
        {Event(Event::kCardAnswered, 1, 5000, 1), "Ben S_USED_STW S_BLKD"},
        {Event(Event::kMarried, 1), "Ben S_GTMRRY_M"},
        {Event(Event::kMarried, 1, 10000), "Ben S_GTMRRY_M You gave $10,000."},
        {Event(Event::kChild, 1, 0, 0, 2), "Ben S_HADTWN"},
        {Event(Event::kChild, 1, 5000, 0, 2), "Ben S_HADTWN You gave $5,000."},
        {Event(Event::kChild, 1, 0, 0, 3), "Ben"},
        {Event(Event::kRetired, 1, 0, 0, 1), "Ben retired to Country Estate"},
        {Event(Event::kDayCare, 1, 0), "Ben S_OPNDYCR"},
        {Event(Event::kDayCare, 1, 10000), "Ben S_OPNDYCR You had to pay $10,000."},
        // A subject that is nobody names the first player.
        {Event(Event::kMarried, 9), "Ann S_GTMRRY_M"},
        {Event(42, 1), "Ben"},
    };
    for (Case const& test : cases)
        EXPECT_EQ(LocaliseRuleMessage(test.event.toMessage(players, 2)), test.text) << test.event.type;
}

// A notice stays up until its player has read it: a language chosen in the
// meantime (the pause menu's settings) reads it anew, its names as they
// were and its figures written as the new language writes money.
TEST_F(EventTextTest, ANoticeReadsInALanguageChosenWhileItShows)
{
    RuleMessage const notice = Event(Event::kSued, 1, 100000, 0, 40000).toMessage(players, 2);
    folder.Write("texts/french.xml",
                 "<texts langID='fr'>"
                 "<string id='S_CURRENCY'>\\0 \u20ac</string>"
                 "<string id='S_SUED_YOU'>vous a poursuivi.</string>"
                 "<string id='S_SUE_DAMAGES_LOAN'>Dommages : \\0, dont \\1 emprunt\u00e9s.</string>"
                 "</texts>");
    ASSERT_TRUE(Norv::g_textDict->LoadStrings("texts/french.xml"));
    CLocalise::GetLocalise()->SetLanguage(CLocalise::kFrench);
    EXPECT_EQ(LocaliseRuleMessage(notice),
              "Ben vous a poursuivi. Dommages : 100000 \u20ac, dont 40000 \u20ac emprunt\u00e9s.");
    CLocalise::GetLocalise()->SetLanguage(CLocalise::kEnglishUS);
}
