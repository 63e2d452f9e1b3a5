// A player's name as the name page makes it: one to seven characters of
// valid UTF-8, letters, marks, digits, punctuation and symbols with single
// spaces between words; any other text made one.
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
        {"e\xcc\x81", true}, // a letter and its combining accent
        {"Zo\xc3\xab 42!", true},
        {"\xe5\xa4\xaa\xe9\x83\x8e", true},
        {"  ", false},
        {" Ann", false},
        {"Ann ", false},
        {"Ann  Le", false},
        {"Bob\xe2\x80\xae", false}, // U+202E, right-to-left override
        {"\xe2\x80\x8f"
         "Bob",
         false}, // U+200F, right-to-left mark
        {"Ann\xe2\x80\xa8Le", false}, // U+2028, line separator
        {"A\xe2\x80\x8d"
         "B",
         false}, // U+200D, zero-width joiner
        {"\xef\xbb\xbf"
         "Bob",
         false}, // U+FEFF, byte order mark
        {"Ann\xc2\xa0Le", false}, // U+00A0, no-break space
        {"Ann\xe3\x80\x80", false}, // U+3000, ideographic space
        {"\xe3\x85\xa4", false}, // U+3164, a letter drawn blank
        {"\xee\x80\x80", false}, // U+E000, private use
        {"\xef\xbf\xbe", false}, // U+FFFE, no character
        {"\xf3\xa0\x80\x81", false}, // U+E0001, a language tag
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
        {"  Ann   Lee  ", "Ann Lee"},
        {"Ann Leeds", "Ann Lee"},
        {"Annabel Lee", "Annabel"},
        {"Bob\xe2\x80\xae\xe2\x80\x8f", "Bob"},
        {"\xe2\x80\xa8 ", ""},
        {"J\xe9r", "Jr"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(PlayerName::Fitted(c.text), c.fitted) << (c.text ? c.text : "null");
    // Three of them fill the room a name has.
    std::string const clefs = clef + clef + clef + clef + clef;
    EXPECT_EQ(PlayerName::Fitted(clefs.c_str()), clef + clef + clef);
    for (Case const& c : cases)
        EXPECT_TRUE(c.fitted.empty() || PlayerName::IsValid(c.fitted.data(), static_cast<int>(c.fitted.size())));
}

TEST(PlayerName, ANameIsQuotedWithItsHiddenCharactersByTheirCodes)
{
    std::string const name = "B\xe2\x80\xae\"o\xff";
    EXPECT_EQ(PlayerName::Quoted(name.data(), static_cast<int>(name.size())), "\"B\\u202E\\u0022o\\xFF\"");
    std::string const endless(10000, 'a');
    EXPECT_EQ(PlayerName::Quoted(endless.data(), static_cast<int>(endless.size())),
              "\"" + std::string(32, 'a') + "\"... (10000 bytes)");
}

} // namespace
