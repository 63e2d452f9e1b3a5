// The order of play's result as the HUD bar tells it: who spun what, then
// who goes first, over as many messages as the bar's box needs.
#pragma once

#include "qrvl/original/framework/RuleText.h"

#include <string>
#include <vector>

namespace OrderOfPlayText {

struct Spin {
    std::string name;
    int number;
};

// The spins one message tells: two of the widest names with their spins,
// and who goes first after them, fill the bar's box in the wordiest
// language; three do not.
constexpr std::size_t kSpinsPerMessage = 2;

// The messages in the order they are shown, the last naming who goes first
// (on a tie for the highest number, the first of the spins to reach it);
// kept by their text ids, so that they read in a language chosen while they show.
std::vector<RuleMessage> messages(std::vector<Spin> const& spins, std::string const& first);

} // namespace OrderOfPlayText
