// The message of a start that cannot go on: in the desktop's language when
// it is one of the game's, naming every file.
#include "qrvl/original/framework/FGStartFailure.h"

#include <gtest/gtest.h>

// The region does not matter: "fr-CA" gets the same French as any other region would, and "de"
// works with none. A language the game lacks and an empty code both fall back to English.
TEST(FGStartFailure, TheMessageNamesEveryFileInTheDesktopsLanguageOrElseInEnglish)
{
    struct Case {
        char const* languageCode;
        char const* opening;
    } const cases[] = {
        {"en-GB", "Quorvel cannot start"},      {"en-US", "Quorvel cannot start"},
        {"fr-CA", "Quorvel ne peut pas"},       {"de", "Quorvel kann nicht"},
        {"it-IT", "Quorvel non pu\u00f2"},      {"es-MX", "Quorvel no puede"},
        {"pt-BR", "Quorvel cannot start"},      {"", "Quorvel cannot start"},
    };
    std::vector<Norv::NarrowString> const paths = {"/opt/quorvel/Resources/res.pak",
                                                   "/opt/quorvel/Resources/bkg-1024x768.pak"};
    for (Case const& test : cases) {
        std::string const text = FGStartFailure::text(paths, test.languageCode);
        // Searching backwards from position 0 can only match at the very start, so this checks how
        // the text begins.
        EXPECT_EQ(text.rfind(test.opening, 0), 0u) << test.languageCode << ": " << text;
        // The newlines are part of the search: each path has a line to itself, in the order given,
        // with a line break before the first and after the last.
        EXPECT_NE(text.find("\n/opt/quorvel/Resources/res.pak\n/opt/quorvel/Resources/bkg-1024x768.pak\n"),
                  std::string::npos)
            << test.languageCode << ": " << text;
    }
}

// The choice of language follows the same rule as above, with Dutch as the language the game does
// not have.
TEST(FGStartFailure, TheGameAlreadyRunningIsToldInTheDesktopsLanguageOrElseInEnglish)
{
    struct Case {
        char const* languageCode;
        char const* opening;
    } const cases[] = {
        {"en-GB", "Quorvel is already running."},   {"fr-FR", "Quorvel est d\u00e9j\u00e0 ouvert."},
        {"de-AT", "Quorvel l\u00e4uft bereits."},   {"it", "Quorvel \u00e8 gi\u00e0 aperto."},
        {"es-ES", "Quorvel ya est\u00e1 abierto."}, {"nl-NL", "Quorvel is already running."},
    };
    for (Case const& test : cases) {
        std::string const text = FGStartFailure::alreadyRunningText(test.languageCode);
        EXPECT_EQ(text.rfind(test.opening, 0), 0u) << test.languageCode << ": " << text;
    }
}
