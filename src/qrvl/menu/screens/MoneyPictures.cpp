// Money pictures by currency.
#include "qrvl/menu/screens/MoneyPictures.h"

#include "norv/base/Registry.h"
#include "qrvl/original/framework/FGApp.h"

#include <cstring>

namespace qrvl {

// Chooses one picture of a set by exact language code: "en_am" gives dollars, "en" pounds and any
// other code euros. InCurrentMoney makes the same choice with the code read from the registry.
char const* InMoneyOf(MoneyPictures const& pictures, char const* language)
{
    if (std::strcmp(language, "en_am") == 0)
        return pictures.dollar;
    return std::strcmp(language, "en") == 0 ? pictures.pound : pictures.euro;
}

char const* InCurrentMoney(MoneyPictures const& pictures)
{
    Norv::NarrowString language;
    if (Norv::g_registry)
        Norv::g_registry->Get(FGApp::kLanguageKey, language);
    return InMoneyOf(pictures, language.c_str());
}

} // namespace qrvl
