// The saved form of a notice (five int32) and its words.
#include "qrvl/original/rules/Event.h"

#include "qrvl/original/framework/FGDataReader.h"
#include "qrvl/original/framework/FGDataWriter.h"
#include "qrvl/original/rules/Player.h"

#include <string>
#include <utility>
#include <vector>

void Event::save(FGDataWriter* writer) const
{
    writer->writeInt(type);
    writer->writeInt(subject);
    writer->writeInt(amount);
    writer->writeInt(flag);
    writer->writeInt(sub);
}

void Event::load(FGDataReader* reader)
{
    type = reader->readInt();
    subject = reader->readInt();
    amount = reader->readInt();
    flag = reader->readInt();
    sub = reader->readInt();
}

RuleMessage Event::toMessage(Player* const* players, int count) const
{
    if (count < 1 || !players[0])
        return {};
    Player const* named = players[0];
    for (int i = 0; i < count; ++i) {
        if (players[i] && players[i]->getPassNPlayId() == subject)
            named = players[i];
    }
    RuleValue const money = RuleValue::Money(amount);
    RuleMessage message{{"", {named->getName()}}};
    auto const add = [&message](char const* id, std::vector<RuleValue> args = {}) {
        message.push_back({id, std::move(args)});
    };
    // The gift the reader paid for a wedding or a child.
    auto const addGift = [&]() {
        if (amount > 0)
            add("S_YOU_GAVE_GIFT", {money});
    };
    switch (type) {
    case kSued:
        add("S_SUED_YOU");
        // The loan the damages took, if any, is part of them.
        if (flag)
            add("S_BLKD");
        else if (sub > 0)
            add("S_SUE_DAMAGES_LOAN", {money, RuleValue::Money(sub)});
        else
            add("S_SUE_DAMAGES", {money});
        break;
    case kTileStolen:
        add("S_STOLE_TOKEN");
        break;
    case kCardPlayedAgainst:
        // The card's words name the player who played it themselves.
        if (flag)
            return {{"S_YOU_USED_BLK", {named->getName()}}};
        return {{"S_YOU_USED", {named->getName(), money}}};
    case kCardAnswered:
        add("S_USED_STW");
        if (flag)
            add("S_BLKD");
        else
            add("S_HAD2PAY", {money});
        break;
    case kMarried:
        add("S_GTMRRY_M");
        addGift();
        break;
    case kChild: {
        char const* const kBabies[] = {"S_HADBOY", "S_HADGRL", "S_HADTWN"};
        if (sub >= 0 && sub < 3)
            add(kBabies[sub]);
        addGift();
        break;
    }
    case kRetired:
        // The home is a text id of its own, read in the language too.
        return {{"", {named->getName()}}, {"S_RETIRED_AT", {sub == 0 ? "S_MILLION" : "S_COUNT"}}};
    case kDayCare:
        add("S_OPNDYCR");
        if (amount != 0)
            add("S_HAD2PAY", {money});
        break;
    default:
        break;
    }
    return message;
}
