// A text of the rules or the screens by string id with the values for its
// placeholders, looked up and filled in as it is shown, so that it reads in
// a language chosen while it shows. An empty id stands for its arguments
// as they are (a player's name). Several make one message.
#pragma once

#include <string>
#include <vector>

struct RuleText {
    std::string id;
    std::vector<std::string> args;
};

using RuleMessage = std::vector<RuleText>;

// The message as the player reads it: each part looked up in the texts and
// filled in with its values (those that are text ids looked up too), the
// parts joined by spaces.
std::string LocaliseRuleMessage(const RuleMessage& message);
