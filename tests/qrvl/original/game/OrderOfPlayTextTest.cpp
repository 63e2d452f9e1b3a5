// The order of play as the HUD bar tells it: the spins two to a message,
// then who goes first, and on a tie for the highest number that it went to
// the one who spun it first.
#include "qrvl/original/game/OrderOfPlayText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string OrderSaid(std::vector<RuleMessage> const& messages)
{
    std::string said;
    for (RuleMessage const& message : messages) {
        for (RuleText const& text : message) {
            said += text.id;
            for (RuleValue const& arg : text.args)
                said += " " + arg.asGiven();
            said += ". ";
        }
        said += "| ";
    }
    return said;
}

} // namespace

TEST(OrderOfPlayText, TheLastMessageSaysWhoGoesFirstAndWhyOnATie)
{
    struct Case {
        char const* what;
        std::vector<OrderOfPlayText::Spin> spins;
        char const* first;
        char const* said;
    } const cases[] = {
        {"one highest",
         {{"Joan", 4}, {"Leo", 9}},
         "Leo",
         "S_ORDER_SPUN Joan 4. S_ORDER_SPUN Leo 9. S_ORDER_FIRST Leo. | "},
        {"a tie in another message than the first to spin it",
         {{"Joan", 10}, {"Bob", 3}, {"Leo", 9}, {"Rachel", 10}},
         "Joan",
         "S_ORDER_SPUN Joan 10. S_ORDER_SPUN Bob 3. | S_ORDER_SPUN Leo 9. S_ORDER_SPUN Rachel 10. | "
         "S_ORDER_TIE 10 Joan. | "},
        {"a tie below the highest is none",
         {{"Joan", 2}, {"Bob", 2}, {"Leo", 7}},
         "Leo",
         "S_ORDER_SPUN Joan 2. S_ORDER_SPUN Bob 2. | S_ORDER_SPUN Leo 7. S_ORDER_FIRST Leo. | "},
        {"everyone alike",
         {{"Joan", 5}, {"Bob", 5}},
         "Joan",
         "S_ORDER_SPUN Joan 5. S_ORDER_SPUN Bob 5. | S_ORDER_TIE 5 Joan. | "},
    };
    for (Case const& c : cases)
        EXPECT_EQ(OrderSaid(OrderOfPlayText::messages(c.spins, c.first)), c.said) << c.what;
}
