#include "SimulatedGame.h"

#include "MoneyChecks.h"

#include "qrvl/original/framework/FGData.h"
#include "qrvl/original/framework/FGDataReader.h"
#include "qrvl/original/framework/FGDataWriter.h"
#include "qrvl/original/game/HeadlessGame.h"
#include "qrvl/original/game/TurnMachine.h"
#include "qrvl/original/rules/BoardSpace.h"
#include "qrvl/original/rules/CareerCard.h"
#include "qrvl/original/rules/HouseCard.h"
#include "qrvl/original/rules/InMemoryPresenter.h"
#include "qrvl/original/rules/InstantChoices.h"
#include "qrvl/original/rules/QuorvelCard.h"
#include "qrvl/original/rules/RulesEngine.h"
#include "qrvl/original/rules/SaveGame.h"

#include <memory>
#include <vector>

namespace {

// The Quorvel tiles of a game: how many and what they are worth together.
constexpr int kTiles = 25;
constexpr int kTilesWorth = 650000;
// No message or animation may hold the board longer than this.
constexpr unsigned kLongestWaitMs = 10000;
// More turns than any game takes.
constexpr int kMaxTurns = 5000;
// Ticks of the game's clock: long enough to play fast, short enough that
// the cars still stop on every space of their paths.
constexpr int kStepMs = 200;
// The turns whose saves are loaded and played on to the game's end: the
// first, one early in the first careers and one in mid game. The game is
// saved where the player's game saves, several times a turn: each state it
// is saved in during such a turn is continued from once, from its last save
// in that state (the one a player quitting then would continue).
constexpr int kRoundTripTurns[] = {1, 6, 60};
// The seed of a continued game's wheel, apart from the saved game's own.
constexpr unsigned kContinuedSeed = 0x5eed;

// A game saved during a turn, with its players in words.
struct Snapshot {
    int turn;
    int state;
    std::string saved;
    std::string piles;
    std::vector<std::string> players;
};

struct Checks {
    explicit Checks(HeadlessGame& game) : money(game) {}
    MoneyChecks money;
    bool saveToDisk = false;
    SaveGame* saveGame = nullptr;
    bool takeSnapshots = false;
    int turns = 0;
    // Continued once the game has ended: a thread holds one board at a time.
    std::vector<Snapshot> snapshots;
    std::string breach;
};

void CountTiles(Card const* tile, int& count, int& worth)
{
    for (; tile; tile = tile->next) {
        ++count;
        worth += static_cast<QuorvelCard const*>(tile)->value;
    }
}

std::string FirstBreach(HeadlessGame& game, MoneyChecks& money)
{
    if (!game.faults().empty())
        return game.faults().front();
    if (!money.checkBalances())
        return money.breach();
    if (!money.breach().empty())
        return money.breach();
    int tiles = 0;
    int worth = 0;
    CountTiles(game.tiles.getCards(), tiles, worth);
    CountTiles(game.board->getReserveTiles(), tiles, worth);
    for (int i = 0; i < game.count; ++i)
        CountTiles(game.players[i].getQuorvelCards(), tiles, worth);
    if (tiles != kTiles || worth != kTilesWorth)
        return std::to_string(tiles) + " tiles worth " + std::to_string(worth);
    for (int i = 0; i < game.count; ++i) {
        Player const& player = game.players[i];
        if (player.isRetired() && !player.getCareer())
            return "seat " + std::to_string(i) + " retired without a career";
    }
    if (game.longestStateMs() > kLongestWaitMs)
        return "the board waited " + std::to_string(game.longestStateMs()) + " ms";
    if (game.mostSavesInATick() > 1)
        return "one moment was saved " + std::to_string(game.mostSavesInATick()) + " times";
    return {};
}

// The end of a game: every player retired, each worth what the rules give.
std::string EndBreach(HeadlessGame& game, MoneyChecks& money)
{
    if (!game.turn().allRetired())
        return "the game did not end";
    for (int i = 0; i < game.count; ++i)
        if (!money.checkRetirementWorth(i, game.retirementWorth(&game.players[i])))
            return money.breach();
    return {};
}

std::string SaveToMemory(HeadlessGame& game)
{
    FGDataWriter writer;
    game.save(&writer);
    std::unique_ptr<FGData> data = writer.getData();
    if (!data || !data->getData())
        return {};
    return std::string(reinterpret_cast<char const*>(data->getData()), static_cast<size_t>(data->getLength()));
}

// The piles and the investment numbers' owners, in words.
std::string DescribePiles(HeadlessGame& game)
{
    std::string text = "careers " + std::to_string(game.careers.getNumCards()) + ", college careers "
                       + std::to_string(game.collegeCareers.getNumCards()) + ", tiles "
                       + std::to_string(game.tiles.getNumCards()) + ", Share the Wealth "
                       + std::to_string(game.shareTheWealth.getNumCards()) + ", owners";
    for (int owner : game.investmentOwners)
        text += " " + std::to_string(owner);
    return text;
}

// What a player is, in words, for a comparison that names what differs.
std::string Describe(HeadlessGame& game, Player const& player)
{
    std::string text = "cash " + std::to_string(player.getCash()) + ", loans " + std::to_string(player.getLoans())
                       + ", career " + std::to_string(player.getCareer() ? player.getCareer()->id : -1) + ", raise "
                       + std::to_string(player.getRaise()) + ", house "
                       + std::to_string(player.getHouse() ? player.getHouse()->id : -1) + ", tiles "
                       + std::to_string(player.getNumQuorvelCards()) + ", space "
                       + std::to_string(game.board->getSpaceIndex(player.getCar()->GetCurrentSpace()))
                       + ", children " + std::to_string(player.getNumChildren()) + ", investment "
                       + std::to_string(player.getInvestment()) + (player.isRetired() ? ", retired" : "");
    return text;
}

void AfterTurn(HeadlessGame& game, void* user)
{
    Checks& checks = *static_cast<Checks*>(user);
    ++checks.turns;
    if (checks.breach.empty())
        checks.breach = FirstBreach(game, checks.money);
}

bool IsRoundTripTurn(int turn)
{
    for (int roundTrip : kRoundTripTurns)
        if (turn == roundTrip)
            return true;
    return false;
}

// The game has saved itself: written to the disk as the game writes it, and
// kept to be continued from when it is the last save of its state in a
// round-trip turn.
void Saved(HeadlessGame& game, void* user)
{
    Checks& checks = *static_cast<Checks*>(user);
    if (checks.saveToDisk) {
        game.save(checks.saveGame->getDataWriter());
        if (!checks.saveGame->flushToDisk() && checks.breach.empty())
            checks.breach = "the game could not be saved";
    }
    int const turn = checks.turns + 1;
    if (!checks.takeSnapshots || !IsRoundTripTurn(turn))
        return;
    Snapshot snapshot{turn, game.savedState(), SaveToMemory(game), DescribePiles(game), {}};
    for (int i = 0; i < game.count; ++i)
        snapshot.players.push_back(Describe(game, game.players[i]));
    if (snapshot.saved.empty() && checks.breach.empty())
        checks.breach = "the game could not be saved";
    // A later save in the same state replaces the earlier one, as on the disk.
    for (Snapshot& taken : checks.snapshots) {
        if (taken.turn == turn && taken.state == snapshot.state) {
            taken = std::move(snapshot);
            return;
        }
    }
    checks.snapshots.push_back(std::move(snapshot));
}

// Loads a saved game through the game's reader into a new game, compares
// every player with the saved one and plays it on to its end.
std::string PlayOnFromSave(int players, unsigned seed, bool passAndPlay, Snapshot const& snapshot,
                           InMemoryPresenter& presenter, InstantChoices& answers)
{
    std::string const& saved = snapshot.saved;
    std::string const where =
        "the game saved in state " + std::to_string(snapshot.state) + " during turn " + std::to_string(snapshot.turn);
    HeadlessGame game(players, seed ^ kContinuedSeed, presenter, answers, kStepMs);
    if (passAndPlay)
        game.makePassAndPlay();
    Checks checks(game);
    FGData data;
    if (!data.duplicate(reinterpret_cast<unsigned char const*>(saved.data()), static_cast<int>(saved.size())))
        return where + " could not be copied";
    FGDataReader reader;
    reader.init(&data);
    if (!game.load(&reader))
        return where + " was refused";
    for (int i = 0; i < players; ++i) {
        std::string const loaded = Describe(game, game.players[i]);
        if (loaded != snapshot.players[i])
            return where + " loads seat " + std::to_string(i) + " as " + loaded + " where it was "
                   + snapshot.players[i];
    }
    if (DescribePiles(game) != snapshot.piles)
        return where + " loads the piles as " + DescribePiles(game) + " where they were " + snapshot.piles;
    checks.money.restartFromPresentCash();
    checks.money.refereeWords(presenter);
    game.setAfterTurn(&AfterTurn, &checks);
    // The player the saved game stands at plays the next turn: their car
    // moves, unless they have retired or lose the turn. A game saved with
    // a move played goes on from that move's end, where the turn may pass.
    int const seat = game.turn().getCurrentPlayerIndex();
    Player const& next = game.players[seat];
    bool const moves = !next.isRetired() && !next.getLoseNextTurn() && snapshot.state != TurnMachine::Spinning;
    BoardSpace const* const from = game.cars[seat].isPlaced() ? game.cars[seat].GetCurrentSpace() : nullptr;
    game.playTurns(1);
    if (moves && checks.breach.empty() && game.cars[seat].GetCurrentSpace() == from)
        return where + ": seat " + std::to_string(seat) + ", whose turn it was, did not move";
    game.playTurns(kMaxTurns);
    std::string breach = checks.breach.empty() ? FirstBreach(game, checks.money) : checks.breach;
    if (breach.empty())
        breach = EndBreach(game, checks.money);
    return breach.empty() ? std::string() : where + ", played on: " + breach;
}

} // namespace

SimulatedGameResult PlaySimulatedGame(int players, unsigned seed, bool saveToDisk, bool passAndPlay)
{
    RulesEngine engine;
    RulesEngine::install(&engine);
    InMemoryPresenter presenter;
    InstantChoices answers;
    SimulatedGameResult result;
    std::vector<Snapshot> snapshots;
    {
        SaveGame saveGame;
        if (saveToDisk)
            saveGame.init(passAndPlay ? SaveGame::kPassAndPlay : SaveGame::kSingle);
        HeadlessGame game(players, seed, presenter, answers, kStepMs);
        // Seated as the set-ups seat them: people passing the computer round,
        // or one person against the computers.
        if (passAndPlay)
            game.makePassAndPlay();
        else
            game.makeHuman(0);
        Checks checks(game);
        checks.money.refereeWords(presenter);
        checks.saveToDisk = saveToDisk;
        checks.saveGame = &saveGame;
        checks.takeSnapshots = true;
        game.setAfterTurn(&AfterTurn, &checks);
        game.setOnSave(&Saved, &checks);
        result.turns = game.playToEnd(kMaxTurns);
        result.breach = checks.breach.empty() ? FirstBreach(game, checks.money) : checks.breach;
        if (result.breach.empty())
            result.breach = EndBreach(game, checks.money);
        result.moneyMoves = checks.money.moves();
        snapshots = std::move(checks.snapshots);
        if (saveToDisk)
            SaveGame::DeleteAll();
    }
    for (Snapshot const& snapshot : snapshots) {
        if (!result.breach.empty())
            break;
        result.breach = PlayOnFromSave(players, seed, passAndPlay, snapshot, presenter, answers);
        ++result.roundTrips;
    }
    RulesEngine::install(nullptr);
    return result;
}
