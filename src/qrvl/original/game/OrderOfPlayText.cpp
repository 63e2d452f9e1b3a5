// The order of play's result, split for the HUD bar's box.
#include "qrvl/original/game/OrderOfPlayText.h"

#include "qrvl/original/framework/FGStringManager.h"
#include "qrvl/original/phone/text/CLocalise.h"

namespace OrderOfPlayText {

namespace {

void appendSentence(std::string& message, std::string const& sentence)
{
    if (!message.empty())
        message += " ";
    message += sentence;
}

} // namespace

std::vector<std::string> messages(std::vector<Spin> const& spins, std::string const& first)
{
    std::vector<std::string> told(1);
    for (std::size_t i = 0; i < spins.size(); ++i) {
        if (i > 0 && i % kSpinsPerMessage == 0)
            told.emplace_back();
        std::string const number = std::to_string(spins[i].number);
        char const* const args[] = {spins[i].name.c_str(), number.c_str()};
        appendSentence(told.back(), CLocalise::Fill(FGStringManager::getString("S_ORDER_SPUN"), args, 2));
    }
    char const* const firstArgs[] = {first.c_str()};
    appendSentence(told.back(), CLocalise::Fill(FGStringManager::getString("S_ORDER_FIRST"), firstArgs, 1));
    return told;
}

} // namespace OrderOfPlayText
