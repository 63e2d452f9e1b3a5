// Messages put into the player's language.
#include "qrvl/original/framework/RuleText.h"

#include "qrvl/original/framework/FGStringManager.h"
#include "qrvl/original/framework/GameUtil.h"
#include "qrvl/original/phone/text/CLocalise.h"

RuleValue RuleValue::Money(int amount)
{
    RuleValue value;
    value.money = true;
    value.cash = amount;
    return value;
}

std::string RuleValue::shown() const
{
    // A value that is itself a text id (the kind of a card, a home) reads
    // in the language as well; names stand as they are.
    return money ? GameUtil::getMoneyString(cash) : FGStringManager::getString(words.c_str());
}

bool RuleValue::operator==(RuleValue const& other) const
{
    return money == other.money && (money ? cash == other.cash : words == other.words);
}

std::string LocaliseRuleMessage(RuleMessage const& message)
{
    std::string out;
    for (RuleText const& part : message) {
        if (!out.empty())
            out += ' ';
        if (part.id.empty()) {
            for (RuleValue const& arg : part.args)
                out += arg.isMoney() ? arg.shown() : arg.asGiven();
            continue;
        }
        std::vector<std::string> values;
        for (RuleValue const& arg : part.args)
            values.push_back(arg.shown());
        std::vector<char const*> args;
        for (std::string const& value : values)
            args.push_back(value.c_str());
        out += CLocalise::Fill(FGStringManager::getString(part.id.c_str()), args.data(), static_cast<int>(args.size()));
    }
    return out;
}
