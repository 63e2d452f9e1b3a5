// The effects of a space on a player who lands on it or passes it.
#include "qrvl/original/rules/BoardSpace.h"

#include "qrvl/original/rules/BoardPresenter.h"
#include "qrvl/original/rules/MoneyDoor.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/PlayerJournal.h"
#include "qrvl/original/rules/RulesEngine.h"

#include <cfloat>
#include <cstdlib>
#include <cstring>

namespace {

struct JournalPlace {
    char const* spaceName;
    char const* eventName;
};

// Spaces are matched by their exact name. Two of them may share an entry, as S16 and S108 do.
const JournalPlace kJournalPlaces[] = {
    {"S9", "je_graduation_day"}, {"S16", "je_adopt_a_pet"}, {"S25", "je_marriage"},
    {"S45", "je_movie_premiere"}, {"S78", "je_grand_canyon"}, {"S108", "je_adopt_a_pet"},
    {"S122", "je_pyramids"}, {"S141", "je_alps"}, {"S144", "je_wall_of_china"},
};

// Journal flag bits of milestones that have a first-time and a later entry.
constexpr unsigned kBoyBit = 1, kGirlBit = 2, kTwinsBit = 4, kGrandparentBit = 8;

// Chooses between the first and the later entry by a bit in the player's flags. With flags of 1,
// the boy bit gives the later entry, while the twins bit gives the first one and leaves the flags
// at 5. The bit is set even if the player has no journal.
void addFirstOrLater(Player* player, unsigned bit, char const* first, char const* later)
{
    unsigned flags = player->getJournalFlags();
    char const* event = (flags & bit) ? later : first;
    player->setJournalFlags(flags | bit);
    if (player->getJournal())
        player->getJournal()->addEntry(PlayerJournal::hashName(event), player);
}

} // namespace

BoardSpace::BoardSpace()
{
    position[0] = FLT_MAX;
    position[1] = 0.0f;
    position[2] = 0.0f;
}

int BoardSpace::GetHudColor() const
{
    switch (type) {
    case CC: case GM: case SH: case CJ: case BH: case BR: case B5:
        return 3;
    case PD: case PR:
        return 2;
    case LS:
        return 4;
    default:
        return 1;
    }
}

int BoardSpace::GetPortrait() const
{
    switch (type) {
    case CB: case LF: case BB: case S2: case PD: case PR: case GM: case LS:
    case EL: case SA: case PN: case WC: case HL:
        return 1;
    case PB: case LJ: case MT: case OC: case SF: case HD:
        return 2;
    // A value of -1 marks a refund, the same test that Process uses to pay the player instead of
    // charging them.
    case TX:
        return value == -1 ? 1 : 2;
    default:
        return 0;
    }
}

// The upper 16 bits hold a fixed base and the lower 16 the sum per child. A base of 5000 with 1000
// per child costs a player with 3 children 3 * 1000 + 5000 = 8000. Without children the base is
// still due.
int BoardSpace::calcPayPerChild(const Player* player, int packed)
{
    int children = player->getNumChildren();
    int base = packed >> 16;
    if (children == 0 && base == 0)
        return 0;
    return children * (packed & 0xFFFF) + base;
}

// Applies the money and status effects of a space. Marriage and births are left to
// ProcessPostAnim, so GM and BB fall to the default here.
void BoardSpace::Process(Player* player, MoneyDoor money) const
{
    RulesEngine& engine = RulesEngine::get();
    // Sums per child can come to 0, and then neither a payment nor a sound should follow.
    auto payWithSound = [&](int amount, char const* sound) {
        if (amount == 0)
            return;
        money.bankIsPaid(*player, amount, MoneyCause::SpacePayment);
        engine.playSound(sound);
    };
    switch (type) {
    case PB:
        money.bankIsPaid(*player, value, MoneyCause::SpacePayment);
        engine.playSound("lost_money");
        break;
    case CB:
        money.bankPays(*player, value, MoneyCause::SpaceCollection);
        engine.playSound("player_get_cash");
        break;
    case TX: {
        int taxes = player->getTaxes();
        // The amount comes from the player's taxes; the space's value only sets the direction.
        if (value != -1) {
            money.bankIsPaid(*player, taxes, MoneyCause::Taxes);
            engine.playSound("bad_sound");
            engine.playSound("lost_money");
            engine.vibrate(RulesEngine::kLostMoneyVibrationMs);
        } else {
            money.bankPays(*player, taxes, MoneyCause::TaxRefund);
            engine.playSound("good_sound");
            engine.playSound("player_get_cash");
        }
        break;
    }
    case PD:
    case PR: {
        // A skip of the computers' turns tells the salaries it passed over,
        // as much as the most money lets in; a salary of nothing is none.
        int const paid = MoneyDoor::Receivable(*player, player->getSalary());
        // The report names what the player can really receive, while bankPays below is given the
        // full salary.
        if (player->isComputer() && paid > 0)
            money.presenter().addToReport({{"S_AI_PAYDAY", {player->getName(), RuleValue::Money(paid)}}});
        money.bankPays(*player, player->getSalary(), MoneyCause::Salary);
        // The raise follows the payment, so this payday still pays the old salary and the new one
        // counts from the next.
        if (type == PR)
            player->payRaise();
        engine.playSound("player_get_cash");
        break;
    }
    case BM:
        // This sets the count to 5 and does not add to the loans the player already has.
        player->setLoans(5);
        break;
    case MT:
        player->setLoseNextTurn(true);
        engine.playSound("player_school");
        break;
    case PC:
        payWithSound(calcPayPerChild(player, value), "lost_money");
        break;
    case WC:
        money.bankPays(*player, value, MoneyCause::SpaceCollection);
        engine.playSound("player_win_competition");
        break;
    case SF:
        payWithSound(calcPayPerChild(player, value), "school_fees");
        break;
    case HD:
        money.bankIsPaid(*player, value, MoneyCause::SpacePayment);
        engine.playSound("player_holiday");
        break;
    case HK:
        payWithSound(calcPayPerChild(player, value), "player_holiday");
        break;
    default:
        break;
    }
}

// Adds the spouse or children that Process leaves out. For births a value of 2 means twins, with a
// random 0 or 1 passed along, and other values go to addChild as they are.
void BoardSpace::ProcessPostAnim(Player* player) const
{
    RulesEngine& engine = RulesEngine::get();
    if (type == GM) {
        engine.playSound("player_marries");
        player->addSpouse();
    } else if (type == BB) {
        engine.playSound("player_child");
        if (value == 2)
            player->addTwins(engine.rand() % 2);
        else
            player->addChild(value);
    }
}

// Writes the journal entries tied to a space. Births are told by type and value, where 0 is a boy,
// 1 a girl and 2 twins; the rest go by the space's name.
void BoardSpace::CheckForJournalEvents(Player* player) const
{
    if (type == BB) {
        if (value == 0)
            addFirstOrLater(player, kBoyBit, "je_baby_boy_1", "je_baby_boy_2");
        else if (value == 1)
            addFirstOrLater(player, kGirlBit, "je_baby_girl_1", "je_baby_girl_2");
        else if (value == 2)
            addFirstOrLater(player, kTwinsBit, "je_twins_1", "je_twins_2");
        return;
    }
    if (std::strcmp(name, "SGP") == 0) {
        addFirstOrLater(player, kGrandparentBit, "je_grandparent_1", "je_grandparent_2");
        return;
    }
    // This entry is left pending on the player and not written now. The search below still runs,
    // but the table has no SLJ.
    if (std::strcmp(name, "SLJ") == 0)
        player->setPendingJournalEvent(PlayerJournal::hashName("je_getting_fired"));
    for (const JournalPlace& place : kJournalPlaces) {
        // Without a journal no place can match, so the loop ends with nothing written.
        if (std::strcmp(name, place.spaceName) == 0 && player->getJournal()) {
            player->getJournal()->addEntry(PlayerJournal::hashName(place.eventName), player);
            return;
        }
    }
}
