// Dates in the language's own form.
#include "qrvl/original/framework/FGDateText.h"

#include "qrvl/original/framework/FGStringManager.h"
#include "qrvl/original/phone/text/CLocalise.h"

#include <cstdio>

namespace {

// Room for a month's text id with any int as its number, and its zero.
constexpr int kMonthIdBytes = 32;

} // namespace

std::string FGDateText::format(int day, int month, int year, bool longMonth)
{
    char monthId[kMonthIdBytes];
    std::snprintf(monthId, sizeof monthId, longMonth ? "S_MONTH%d_LONG" : "S_MONTH%d_SHORT", month + 1);
    std::string const dayText = std::to_string(day);
    std::string const yearText = std::to_string(year);
    char const* const parts[] = {dayText.c_str(), FGStringManager::getString(monthId), yearText.c_str()};
    return CLocalise::Fill(FGStringManager::getString(longMonth ? "S_DATE_LONG" : "S_DATE_SHORT"), parts, 3);
}
