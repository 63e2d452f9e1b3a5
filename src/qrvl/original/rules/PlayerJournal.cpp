// Making journals and hashing the names of journal events.
#include "qrvl/original/rules/PlayerJournal.h"

#include "qrvl/original/rules/JournalEntryList.h"

namespace {
// Null until setFactory is called.
PlayerJournal::Factory installedFactory = nullptr;
}

PlayerJournal* PlayerJournal::create(char const* name, int character, int colour)
{
    if (installedFactory)
        return installedFactory(name, character, colour);
    return new JournalEntryList;
}

void PlayerJournal::setFactory(Factory factory)
{
    installedFactory = factory;
}

unsigned PlayerJournal::hashName(char const* name)
{
    unsigned h = 1138;
    // Each byte counts as signed, so bytes above 127 lower the sum even where plain char is
    // unsigned. "A" gives 1138 * 33 + 65 = 37619.
    for (char const* p = name; *p; ++p)
        h = h * 33u + static_cast<unsigned>(static_cast<int>(static_cast<signed char>(*p)));
    return h;
}

