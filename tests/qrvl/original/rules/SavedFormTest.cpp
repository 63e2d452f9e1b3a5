// The saved forms of players and the board: round trips and malformed records.
#include "RulesFixture.h"

#include "qrvl/original/rules/CareerCard.h"
#include "qrvl/original/rules/Event.h"
#include "qrvl/original/framework/FGData.h"
#include "qrvl/original/framework/FGDataReader.h"
#include "qrvl/original/framework/FGDataWriter.h"
#include "qrvl/original/rules/HouseCard.h"
#include "qrvl/original/rules/PlayerEnums.h"
#include "qrvl/original/rules/PlayerJournal.h"
#include "qrvl/original/rules/QuorvelCard.h"
#include "qrvl/original/rules/SaveGame.h"
#include "qrvl/original/rules/ShareTheWealthCard.h"
#include "qrvl/original/rules/TurnRules.h"
#include "tests/qrvl/support/TestMoney.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

// Takes the bytes written so far out of a writer and sets a reader at their start. The reader
// works on data that this struct owns, so the struct must live as long as anything is read through
// it.
struct Saved {
    std::unique_ptr<FGData> data;
    FGDataReader reader;
    explicit Saved(FGDataWriter& writer) : data(writer.getData()) { reader.init(data.get()); }
};

// Gives a player something in nearly every saved field, so that a field lost or read out of place
// shows up. The last line places the car of seat 0, so the player passed must be game.players[0].
void fillPlayer(RulesFixture& game, Player& player)
{
    player.takeJob(CareerCard::create(7), true);
    // The job taken last is the current one: the round trip expects career 3.
    player.takeJob(CareerCard::create(3), false);
    player.addShareTheWealth(ShareTheWealthCard::create(ShareTheWealthCard::kExemption));
    player.addShareTheWealth(ShareTheWealthCard::create(ShareTheWealthCard::kSpinTwice));
    TestMoney::Bank(player, -30000);
    player.payRaise();
    // A tile is added at the head of the list, so the 50000 tile added second is the first one
    // saved.
    player.addQuorvelCard(new QuorvelCard(10000));
    player.addQuorvelCard(new QuorvelCard(50000));
    TestMoney::BuyHouse(player, HouseCard::create(2));
    player.addSpouse();
    // One call adds two children, the number the round trip expects.
    player.addTwins(1);
    player.setInvestment(6);
    player.setLoseNextTurn(true);
    player.setPrepared(true);
    // Three notices with types 0, 1 and 2 and amounts 0, 1000 and 2000, so that their order can be
    // told after loading. The malformed records rely on the first amount being 0.
    for (int type = 0; type < 3; ++type)
        player.addEvent(new Event(type, 2, 1000 * type, type % 2, 7));
    player.setPendingJournalEvent(PlayerJournal::hashName("je_career_start"));
    game.putCar(0, 47);
}

} // namespace

TEST(SavedForm, PlayerRoundTrip)
{
    RulesFixture game(2);
    Player& player = game.players[0];
    fillPlayer(game, player);
    FGDataWriter writer;
    player.save(&writer);
    Saved saved(writer);

    // Loaded into a player and a car that belong to no game, so each value checked below can only
    // have come from the record.
    Player loaded;
    Car car;
    ASSERT_TRUE(loaded.load(&saved.reader, &car, SaveGame::kVersion, 0));
    EXPECT_STREQ(player.getName(), loaded.getName());
    EXPECT_EQ(player.getCharacter(), loaded.getCharacter());
    EXPECT_EQ(3, loaded.getCareer()->id);
    EXPECT_EQ(player.getCash(), loaded.getCash());
    EXPECT_EQ(player.getLoans(), loaded.getLoans());
    EXPECT_EQ(player.getRaise(), loaded.getRaise());
    EXPECT_TRUE(loaded.hasSTWCard(ShareTheWealthCard::kExemption));
    EXPECT_TRUE(loaded.hasSTWCard(ShareTheWealthCard::kSpinTwice));
    EXPECT_EQ(2, loaded.getHouse()->id);
    EXPECT_EQ(2, loaded.getNumChildren());
    EXPECT_EQ(6, loaded.getInvestment());
    EXPECT_TRUE(loaded.getLoseNextTurn());
    EXPECT_TRUE(loaded.isPrepared());
    EXPECT_EQ(47, loaded.getBoardSpaceIdx());
    EXPECT_EQ(player.getJournalFlags(), loaded.getJournalFlags());
    EXPECT_EQ(player.getJournal()->getEntryCount(), loaded.getJournal()->getEntryCount());
    // Tiles come back in reverse order.
    ASSERT_EQ(2, loaded.getNumQuorvelCards());
    // The saved list began with 50000; loading adds each tile at the head again, which leaves
    // 10000 in front.
    EXPECT_EQ(10000, loaded.getQuorvelCards()->value);
    // Events oldest first; a new one queues behind them.
    loaded.addEvent(new Event(9));
    // Taking a notice hands it to the caller, who must delete it; the unique_ptr does so.
    for (int type : {0, 1, 2, 9}) {
        std::unique_ptr<Event> event(loaded.getNextEvent());
        ASSERT_NE(nullptr, event);
        EXPECT_EQ(type, event->type);
    }
}

// The worth a retirement statement showed is kept with the player; a record
// of the version before it was kept (the same record without its last
// field) loads with the player retired and the worth unknown.
TEST(SavedForm, TheWorthAtRetirementRoundTripsAndAnOlderRecordLoadsWithoutIt)
{
    RulesFixture game(2);
    Player& retired = game.players[0];
    fillPlayer(game, retired);
    retired.retire(0);
    // The worth fixed by retire() has to equal the one the rules work out for the statement, and
    // it is compared before any more money arrives.
    int const statement = TurnRules::RetirementWorth(retired, false);
    ASSERT_EQ(retired.getRetirementWorth(), statement);
    // Money reaching the player after retiring leaves the statement's worth.
    TestMoney::Bank(retired, 5000, MoneyCause::InvestmentPrize);
    ASSERT_EQ(retired.getRetirementWorth(), statement);
    // The field the older version lacks: a flag and an int.
    constexpr int kWorthFieldBytes = 1 + 4;
    struct Case {
        char const* what;
        // A reference, so a case sees its player as it stands after the 5000 above was banked.
        Player& player;
        int version;
        std::optional<int> worth;
    } const cases[] = {
        {"a retired player", retired, SaveGame::kVersion, statement},
        {"a player on the road", game.players[1], SaveGame::kVersion, std::nullopt},
        {"a retired player saved before the worth was kept", retired, SaveGame::kOldestReadVersion, std::nullopt},
    };
    for (Case const& c : cases) {
        FGDataWriter writer;
        c.player.save(&writer);
        std::unique_ptr<FGData> data = writer.getData();
        // Saving writes the current form whatever the case, so an older record is made by cutting
        // the last five bytes, the flag and the integer, from a current one.
        if (c.version < SaveGame::kVersionWithRetirementWorth) {
            ASSERT_TRUE(data->setLength(data->getLength() - kWorthFieldBytes));
        }
        FGDataReader reader;
        reader.init(data.get());
        Player loaded;
        Car car;
        ASSERT_TRUE(loaded.load(&reader, &car, c.version, 0)) << c.what;
        // Nothing may be left over: a load that took the wrong version's fields would either run
        // out of data or stop short of the end.
        EXPECT_EQ(reader.getRemaining(), 0) << c.what;
        EXPECT_EQ(loaded.isRetired(), c.player.isRetired()) << c.what;
        EXPECT_EQ(loaded.getCash(), c.player.getCash()) << c.what;
        EXPECT_EQ(loaded.getRetirementWorth(), c.worth) << c.what;
        // The 5000 banked after retiring is the difference between the worth now and the worth
        // kept. Without a kept worth there is nothing to measure from, so the result is empty and
        // not 0.
        EXPECT_EQ(TurnRules::WorthSinceRetiring(loaded), c.worth ? std::optional<int>(5000) : std::nullopt) << c.what;
    }
}

// Reads the record field by field in its saved order, which pins the layout itself: save and load
// could change together and a round trip would still pass. A career, house or investment the
// player lacks is stored as -1.
TEST(SavedForm, PlayerWithNothingSavesMinusOnes)
{
    RulesFixture game(2);
    Player& player = game.players[1];
    FGDataWriter writer;
    player.save(&writer);
    Saved saved(writer);
    FGDataReader& reader = saved.reader;
    EXPECT_STREQ("Rachel", reader.readUTF().getNativeString());
    reader.readInt(); // character
    reader.readInt(); // colour
    reader.readInt(); // pass-and-play id
    EXPECT_EQ(-1, reader.readInt()); // career
    EXPECT_EQ(-1, reader.readInt()); // previous career
    EXPECT_EQ(0, reader.readInt());  // cards
    // Cash, loans and raise, in that order, followed by a flag.
    reader.readInt();
    reader.readInt();
    reader.readInt();
    reader.readBoolean();
    EXPECT_EQ(0, reader.readInt());  // tiles
    EXPECT_EQ(-1, reader.readInt()); // house
    // The seats have no count in front of them: every one is written, taken or not.
    for (int seat = 0; seat < Player::kSeats; ++seat)
        reader.readInt();
    reader.readInt();
    reader.readBoolean();
    reader.readBoolean();
    EXPECT_EQ(-1, reader.readInt()); // investment

    // Reading by hand has used up the reader, so it is set back to the start of the same data
    // before the player is loaded from it.
    saved.reader.init(saved.data.get());
    Player loaded;
    Car car;
    ASSERT_TRUE(loaded.load(&saved.reader, &car, SaveGame::kVersion, 0));
    EXPECT_EQ(nullptr, loaded.getCareer());
    EXPECT_EQ(nullptr, loaded.getHouse());
    EXPECT_EQ(-1, loaded.getInvestment());
}

// Spoils one field of a good record at a time and expects load to refuse it and leave the player
// empty. The offsets are worked out by hand from the saved layout, so a change to the saved form
// has to be followed here.
TEST(SavedForm, MalformedPlayersFailCleanly)
{
    RulesFixture game(2);
    fillPlayer(game, game.players[0]);
    FGDataWriter writer;
    game.players[0].save(&writer);
    std::unique_ptr<FGData> good = writer.getData();
    ASSERT_GT(good->getLength(), 200);

    // Copies the good record and overwrites four bytes, highest first, as the writer stores an
    // integer: 12 becomes 00 00 00 0c. The value goes through unsigned, so -1 becomes ff ff ff ff.
    auto patched = [&](int offset, int value) {
        std::vector<unsigned char> bytes(good->getData(), good->getData() + good->getLength());
        for (int i = 0; i < 4; ++i)
            bytes[offset + i] = static_cast<unsigned char>(static_cast<unsigned>(value) >> (24 - 8 * i));
        return bytes;
    };
    // The name is stored as a four-byte length and its letters, so this is where the next field
    // starts. With a name of six letters the character is at 10, the colour at 14, the career at
    // 22, the card count at 30, the cash at 42, the tile count at 55 and the house at 67.
    int nameLength = 4 + static_cast<int>(std::string(game.players[0].getName()).size());
    int characterAt = nameLength;
    int colourAt = nameLength + 4;
    int careerAt = nameLength + 12;
    int cardCountAt = careerAt + 8;
    // The filled player holds two cards and two tiles, and three notices.
    int cashAt = cardCountAt + 4 + 2 * 4;
    // Three integers and the one-byte flag after them lie between the cash and the tiles.
    int tileCountAt = cashAt + 3 * 4 + 1;
    int houseAt = tileCountAt + 4 + 2 * 4;
    // After the house come the seats, an integer, two flags, the investment, the retired flag and
    // the home; seven more bytes lead to the count of notices.
    int eventCountAt = houseAt + 4 + Player::kSeats * 4 + 4 + 2 + 4 + 1 + 4 + 2 + 4 + 1;
    // Past the count and the first two integers of the first notice.
    int firstEventAmountAt = eventCountAt + 4 + 2 * 4;
    // For a field of one byte: writing four at the retired flag would also spoil the home stored
    // right after it.
    auto patchedByte = [&](int offset, unsigned char value) {
        std::vector<unsigned char> bytes(good->getData(), good->getData() + good->getLength());
        bytes[offset] = value;
        return bytes;
    };
    int seatsAt = houseAt + 4;
    int retiredAt = seatsAt + Player::kSeats * 4 + 4 + 2 + 4;
    int homeAt = retiredAt + 1;
    // Reads through the same reader class that load uses, so the byte order agrees with it.
    auto intAt = [&](int offset) {
        FGData bytes;
        bytes.contain(good->getData() + offset, 4);
        FGDataReader at;
        at.init(&bytes);
        return at.readInt();
    };
    // Checks the offsets against values fillPlayer is known to have set. Should the layout shift,
    // the test stops here, where otherwise the patches would hit other fields and the records
    // might be refused for the wrong reason.
    ASSERT_EQ(game.players[0].getCash(), intAt(cashAt));
    ASSERT_EQ(50000, intAt(tileCountAt + 4));
    ASSERT_EQ(2, intAt(houseAt));
    ASSERT_EQ(3, intAt(eventCountAt));
    ASSERT_EQ(-1, intAt(homeAt));
    ASSERT_EQ(0, intAt(firstEventAmountAt));
    struct Case {
        char const* what;
        std::vector<unsigned char> bytes;
    };
    // The kept worth is the record's last four bytes, hence the length less 4. The other driver is
    // made by 1 - value, which turns 0 into 1. The least int is written as -2147483647 - 1 because
    // 2147483648 does not fit an int.
    std::vector<Case> cases = {
        {"empty", {}},
        {"name length beyond the data", patched(0, 0x7FFFFFF0)},
        {"negative name length", patched(0, -4)},
        {"unknown career", patched(careerAt, 12)},
        {"unknown previous career", patched(careerAt + 4, -7)},
        {"lying card count", patched(cardCountAt, 1000000)},
        {"negative card count", patched(cardCountAt, -1)},
        {"unknown card kind", patched(cardCountAt + 4, 500)},
        {"unknown character", patched(characterAt, PlayerEnums::kCharacters)},
        {"negative character", patched(characterAt, -1)},
        {"unknown colour", patched(colourAt, ColourEnums::kColours)},
        {"negative colour", patched(colourAt, -1)},
        {"cash at the int's limit", patched(cashAt, 2147483647)},
        {"cash past the bound", patched(cashAt, Player::kMostMoney + 1)},
        {"negative cash", patched(cashAt, -1)},
        {"loans worth more than the bound", patched(cashAt + 4, Player::kMostLoans + 1)},
        {"raise past the bound", patched(cashAt + 8, Player::kMostMoney + 1)},
        {"a tile of no value the pile holds", patched(tileCountAt + 4, 12345)},
        {"a tile of no worth", patched(tileCountAt + 8, 0)},
        {"a car with no driver", patched(seatsAt, -1)},
        {"a driver who is not the character", patched(seatsAt, 1 - intAt(seatsAt))},
        {"a child's seat after the next free one", patched(seatsAt + 4 * (Player::kSeats - 1), 0)},
        {"retired with no home", patchedByte(retiredAt, 1)},
        {"a home before retiring", patched(homeAt, 1)},
        {"a notice of an impossible amount", patched(firstEventAmountAt, -2147483647 - 1)},
        {"a worth at retirement above what the bounds allow",
         patched(good->getLength() - 4, 2 * Player::kMostMoney + 1)},
        {"a worth at retirement at the int's least", patched(good->getLength() - 4, -2147483647 - 1)},
        {"cut in the middle", std::vector<unsigned char>(good->getData(), good->getData() + good->getLength() / 2)},
        {"cut before the last byte",
         std::vector<unsigned char>(good->getData(), good->getData() + good->getLength() - 1)},
    };
    for (Case const& c : cases) {
        FGData data;
        data.duplicate(c.bytes.data(), static_cast<int>(c.bytes.size()));
        FGDataReader reader;
        reader.init(&data);
        Player loaded;
        Car car;
        EXPECT_FALSE(loaded.load(&reader, &car, SaveGame::kVersion, 0)) << c.what;
        // A refused player must hold nothing, even when the fault lies at the very end: the record
        // cut before its last byte has its career, house, tiles and notices in front of the cut.
        EXPECT_EQ(nullptr, loaded.getCareer()) << c.what;
        EXPECT_EQ(nullptr, loaded.getHouse()) << c.what;
        EXPECT_EQ(0, loaded.getNumQuorvelCards()) << c.what;
        EXPECT_FALSE(loaded.eventPending()) << c.what;
    }
}

TEST(SavedForm, BoardRoundTrip)
{
    RulesFixture game(2);
    Board& board = *game.board;
    // A new game put three tiles aside.
    int reserve = 0;
    for (Card* tile = board.getReserveTiles(); tile; tile = tile->next)
        ++reserve;
    EXPECT_EQ(3, reserve);

    // A board record written by hand: the number of tiles put aside, their values, a flag for a
    // stored fork decision and the fork's index.
    FGDataWriter writer;
    writer.writeInt(3);
    for (int value : {50000, 40000, 30000})
        writer.writeInt(value);
    writer.writeBoolean(true);
    writer.writeInt(92);
    // The house and the space are set before the load because the board takes them from its
    // players: it drops an owned house from the pile on offer and places the car of seat 1, which
    // was never put on the board here, at space 30.
    TestMoney::BuyHouse(game.players[1], HouseCard::create(3));
    game.players[1].setBoardSpaceIdx(30);
    game.putCar(0, 91);
    board.setCurrPlayer(0);
    {
        // The record is freed at the end of this block, so the checks below run on what the board
        // itself keeps.
        Saved saved(writer);
        ASSERT_TRUE(board.load(&saved.reader));
    }
    std::vector<int> values;
    for (Card* tile = board.getReserveTiles(); tile; tile = tile->next)
        values.push_back(static_cast<QuorvelCard*>(tile)->value);
    // The reserve keeps the order of the record, unlike a player's tiles, which come back
    // reversed.
    EXPECT_EQ((std::vector<int>{50000, 40000, 30000}), values);
    EXPECT_EQ(92, board.getStoredForkIndex());
    EXPECT_EQ(nullptr, board.getStarterHousePile()->drawThisCard(3)); // owned, so no longer on offer
    EXPECT_EQ(30, board.getSpaceIndex(game.cars[1].GetCurrentSpace()));

    board.save(&writer);
    Saved again(writer);
    // 21 bytes: the count, three tiles, the flag and the fork's index. The writer was used before,
    // so this also shows that taking its data left it empty.
    EXPECT_EQ(4 + 3 * 4 + 1 + 4, again.data->getLength());
    EXPECT_EQ(3, again.reader.readInt());
    EXPECT_EQ(50000, again.reader.readInt());
}

TEST(SavedForm, MalformedBoardsFailCleanly)
{
    RulesFixture game(2);
    struct Case {
        char const* what;
        std::vector<int> ints;
    };
    // A new game puts three tiles aside, so a count of 4 is refused although all four values
    // follow. At 0x40000000 tiles of four bytes each, the size in bytes no longer fits 32 bits.
    // The last two records end before what they announce or need.
    const Case cases[] = {
        {"negative tile count", {-1}},
        {"more tiles than are put aside", {4, 1, 2, 3, 4}},
        {"huge tile count", {0x40000000}},
        {"cut inside the tiles", {3, 50000}},
        {"cut before the fork", {0}},
    };
    for (Case const& c : cases) {
        FGDataWriter writer;
        for (int value : c.ints)
            writer.writeInt(value);
        Saved saved(writer);
        EXPECT_FALSE(game.board->load(&saved.reader)) << c.what;
        // The new game's own reserve is gone as well after a refused load, so the board is not
        // left with tiles from before.
        EXPECT_EQ(nullptr, game.board->getReserveTiles()) << c.what;
    }
    FGDataWriter writer;
    writer.writeInt(0);
    writer.writeBoolean(true);
    // The record is complete and its tile count valid, so it is the fork index of 400 that gets it
    // refused, and no decision may stay stored.
    writer.writeInt(400);
    Saved saved(writer);
    EXPECT_FALSE(game.board->load(&saved.reader));
    EXPECT_FALSE(game.board->hasStoredForkDecision());
}

// The seat in the message is the number given to load: 4 is passed although the game has two
// players, so it cannot come from the record or the game.
TEST(SavedForm, ARefusedPlayerIsToldWithItsSeatAndTheValueFound)
{
    RulesFixture game(2);
    Player& player = game.players[0];
    fillPlayer(game, player);
    // The player as saved, then changed in one field and saved again.
    struct Case {
        char const* what;
        std::function<void(Player&)> change;
        std::string told;
    } const cases[] = {
        {"loans past the bound", [](Player& saved) { saved.setLoans(Player::kMostLoans + 1); },
         "saved player in seat 4: loans 50001 out of range"},
        {"a driver who is not the character", [](Player& saved) { saved.setCharacter(1); },
         "saved player in seat 4: driver 0 for character 1"},
    };
    for (Case const& c : cases) {
        // The change is made to a copy loaded from the record, so the filled player is the same
        // for each case.
        Player changed;
        FGDataWriter writer;
        player.save(&writer);
        Saved saved(writer);
        Car car;
        ASSERT_TRUE(changed.load(&saved.reader, &car, SaveGame::kVersion, 4)) << c.what;
        c.change(changed);
        FGDataWriter again;
        // Saving writes the changed value as it is; the bounds are applied when the record is
        // loaded. Changing the character leaves the driver's seat alone, which is how driver 0
        // meets character 1.
        changed.save(&again);
        Saved refused(again);
        Player loaded;
        // Only the refused load is captured, so text from the steps before it cannot satisfy the
        // search.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(loaded.load(&refused.reader, &car, SaveGame::kVersion, 4)) << c.what;
        EXPECT_NE(testing::internal::GetCapturedStderr().find(c.told), std::string::npos) << c.what;
    }
}
