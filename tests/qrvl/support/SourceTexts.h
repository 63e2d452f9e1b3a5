// The game's own texts of one language, read from the source tree's
// data/texts as the game reads them from its Resources, for tests that check
// the words a player reads. Needs the virtual file system started.
#pragma once

#include "qrvl/original/phone/text/CLocalise.h"

namespace QuorvelTest {

class SourceTexts {
public:
    SourceTexts(char const* file, CLocalise::eLanguageIDs language);
    ~SourceTexts();
    SourceTexts(SourceTexts const&) = delete;
    SourceTexts& operator=(SourceTexts const&) = delete;

    // Reads another language's file in place of the one read: a message
    // kept by its ids reads in it from then on.
    bool Use(char const* file, CLocalise::eLanguageIDs language);
    bool Loaded() const { return loaded; }

private:
    bool loaded = false;
};

} // namespace QuorvelTest
