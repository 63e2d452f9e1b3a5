// The order of play's result, split for the HUD bar's box.
#include "qrvl/original/game/OrderOfPlayText.h"

#include <algorithm>

namespace OrderOfPlayText {

std::vector<RuleMessage> messages(std::vector<Spin> const& spins, std::string const& first)
{
    // Each message's sentences are its parts, which read joined by spaces.
    std::vector<RuleMessage> told(1);
    for (std::size_t i = 0; i < spins.size(); ++i) {
        if (i > 0 && i % kSpinsPerMessage == 0)
            told.emplace_back();
        told.back().push_back({"S_ORDER_SPUN", {spins[i].name, std::to_string(spins[i].number)}});
    }
    // A tie for the highest number goes to the one who spun it first, which
    // is said in a message of its own: it does not fit beside the spins.
    auto const higher = [](Spin const& a, Spin const& b) { return a.number < b.number; };
    auto const top = std::max_element(spins.begin(), spins.end(), higher);
    auto const reachedTop = [&top](Spin const& spin) { return spin.number == top->number; };
    bool const tie = top != spins.end() && std::count_if(spins.begin(), spins.end(), reachedTop) > 1;
    if (tie)
        told.push_back({{"S_ORDER_TIE", {std::to_string(top->number), first}}});
    else
        told.back().push_back({"S_ORDER_FIRST", {first}});
    return told;
}

} // namespace OrderOfPlayText
