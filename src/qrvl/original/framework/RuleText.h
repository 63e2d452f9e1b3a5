// A text of the rules or the screens by string id with the values for its
// placeholders, looked up and filled in as it is shown, so that it reads in
// a language chosen while it shows. An empty id stands for its arguments
// as they are (a player's name). Several make one message.
#pragma once

#include <string>
#include <utility>
#include <vector>

// A value of a text: words (a name, or a text id read in the language) or
// an amount of money, kept as a number and written in the language's money
// form when shown, so that a language chosen later writes it its own way.
class RuleValue {
public:
    RuleValue(std::string words)
        : words(std::move(words))
    {
    }
    RuleValue(char const* words)
        : words(words)
    {
    }
    static RuleValue Money(int amount);

    bool isMoney() const { return money; }
    int amount() const { return cash; }
    // The words as given, not looked up (empty for an amount).
    std::string const& asGiven() const { return words; }
    // The value as the player reads it in the language of the moment.
    std::string shown() const;

    bool operator==(RuleValue const& other) const;
    bool operator!=(RuleValue const& other) const { return !(*this == other); }

private:
    RuleValue() = default;

    std::string words;
    bool money = false;
    int cash = 0;
};

struct RuleText {
    std::string id;
    std::vector<RuleValue> args;
};

using RuleMessage = std::vector<RuleText>;

// The message as the player reads it: each part looked up in the texts and
// filled in with its values (those that are text ids looked up too, amounts
// written as money), the parts joined by spaces.
std::string LocaliseRuleMessage(RuleMessage const& message);
