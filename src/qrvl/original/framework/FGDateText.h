// A calendar date as the current language writes it: the order of day, month
// and year and the words between them come from its texts.
#pragma once

#include <string>

class FGDateText {
public:
    // `month` counts from 0 for January; the month is named in full
    // ("S_MONTH12_LONG" in "S_DATE_LONG") or shortened ("S_MONTH12_SHORT" in
    // "S_DATE_SHORT").
    static std::string format(int day, int month, int year, bool longMonth);
};
