// A player's name as the name page makes it: one to seven characters of
// valid UTF-8 without a control character; a longer text cut to fit.
#include "qrvl/original/rules/PlayerName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PlayerName, OnlyWhatTheNamePageMakesIsAName)
{
    struct Case {
        std::string name;
        bool valid;
    } const cases[] = {
        {"A", true},
        {"Charlot", true},
        {"Jérôme", true},
        {"Ñéüßçàò", true},
        {"Ann Lee", true},
        {"", false},
        {"Charlott", false},
        {"Ñéüßçàòx", false},
        {std::string(10000, 'a'), false},
        {"Ann\tLee", false},
        {"Ann\nLee", false},
        {"Ann\x7f", false},
        {"Ann\xc2\x85", false}, // a C1 control
        {std::string("An\0n", 4), false},
        {"J\xe9r\xf4me", false}, // Latin-1, not UTF-8
        {"Ann\xc3", false}, // cut inside a character
        {"\xc0\xaf", false}, // an overlong '/'
        {"\xed\xa0\x80", false}, // a surrogate
        {"\xf4\x90\x80\x80", false}, // past the last code
        {"\x80"
         "Ann",
         false}, // a stray continuation
    };
    for (Case const& c : cases)
        EXPECT_EQ(PlayerName::IsValid(c.name.data(), static_cast<int>(c.name.size())), c.valid) << c.name;
}

TEST(PlayerName, ATextTooLongForANameIsCutBetweenCharacters)
{
    std::string const clef = "\xf0\x9d\x84\x9e"; // four bytes
    struct Case {
        char const* text;
        std::string fitted;
    } const cases[] = {
        {"Charlotte", "Charlot"},
        {"Ñéüßçàòx", "Ñéüßçàò"},
        {"S_PLYR_RACHEL", "S_PLYR_"},
        {"Ann", "Ann"},
        {"", ""},
        {nullptr, ""},
    };
    for (Case const& c : cases)
        EXPECT_EQ(PlayerName::Fitted(c.text), c.fitted) << (c.text ? c.text : "null");
    // Three of them fill the room a name has.
    std::string const clefs = clef + clef + clef + clef + clef;
    EXPECT_EQ(PlayerName::Fitted(clefs.c_str()), clef + clef + clef);
    for (Case const& c : cases)
        EXPECT_TRUE(c.fitted.empty() || PlayerName::IsValid(c.fitted.data(), static_cast<int>(c.fitted.size())));
}

} // namespace
