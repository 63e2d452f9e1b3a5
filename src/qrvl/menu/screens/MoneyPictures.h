// Pictures that show money come in the game's three currencies; the text
// language decides which one a player sees: dollars, pounds or euros.
#pragma once

namespace qrvl {

struct MoneyPictures {
    char const* dollar;
    char const* pound;
    char const* euro;
};

// The picture for a language setting ("en_am", "en", "fr"...).
char const* InMoneyOf(MoneyPictures const& pictures, char const* language);
// The picture for the language the settings hold now.
char const* InCurrentMoney(MoneyPictures const& pictures);

} // namespace qrvl
