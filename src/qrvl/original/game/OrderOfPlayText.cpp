// The order of play's result, split for the HUD bar's box.
#include "qrvl/original/game/OrderOfPlayText.h"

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
    told.back().push_back({"S_ORDER_FIRST", {first}});
    return told;
}

} // namespace OrderOfPlayText
