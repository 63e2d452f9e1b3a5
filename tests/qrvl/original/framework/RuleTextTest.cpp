// Messages as the player reads them: looked up and filled in, values that
// are text ids read in the language too, amounts written as the language
// writes money when shown, and a name before a text joined by a space.
#include "tests/qrvl/support/TextsFixture.h"

#include "qrvl/original/framework/RuleText.h"

using RuleTextTest = TextsTest;

TEST_F(RuleTextTest, MessagesReadInTheLanguageWithTheirValues)
{
    struct Case {
        RuleMessage message;
        char const* text;
    };
    const Case cases[] = {
        {{{"S_PL_CARD", {"Rachel", "S_PAY"}}}, "Rachel plays a card (pay) on you."},
        {{{"", {"Leo"}}, {"S_RETIRED_AT", {"S_COUNT"}}}, "Leo retired to Country Estate"},
        {{{"S_NO_SUCH_TEXT", {}}}, "S_NO_SUCH_TEXT"},
        {{{"S_MONEY_PAYS", {"Leo", RuleValue::Money(1234567), "Rachel"}}}, "Leo pays $1,234,567 to Rachel."},
        {{{"", {"Leo"}}, {"", {RuleValue::Money(5000)}}}, "Leo $5,000"},
        {{}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocaliseRuleMessage(c.message), c.text);
}

TEST_F(RuleTextTest, AnAmountIsWrittenInTheLanguageChosenSinceTheMessageWasMade)
{
    folder.Write("texts/german.xml",
                 "<texts langID='de'>"
                 "<string id='S_CURRENCY'>\\0 \xE2\x82\xAC</string>"
                 "<string id='S_1000_SEP'>.</string>"
                 "<string id='S_MONEY_TO_BANK'>\\0 zahlt \\1 an die Bank.</string>"
                 "</texts>");
    RuleMessage const paid{{"S_MONEY_TO_BANK", {"Leo", RuleValue::Money(20000)}}};
    struct Step {
        char const* file;
        CLocalise::eLanguageIDs language;
        char const* shown;
    } const steps[] = {
        {"texts/english.xml", CLocalise::kEnglishUS, "Leo pays $20,000 to the bank."},
        {"texts/german.xml", CLocalise::kGerman, "Leo zahlt 20.000 \xE2\x82\xAC an die Bank."},
        {"texts/english.xml", CLocalise::kEnglishUS, "Leo pays $20,000 to the bank."},
    };
    for (Step const& step : steps) {
        ASSERT_TRUE(Norv::g_textDict->LoadStrings(step.file));
        CLocalise::GetLocalise()->SetLanguage(step.language);
        EXPECT_EQ(LocaliseRuleMessage(paid), step.shown) << step.file;
    }
}
