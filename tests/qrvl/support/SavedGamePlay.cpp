#include "tests/qrvl/support/SavedGamePlay.h"

#include "qrvl/original/framework/FGData.h"
#include "qrvl/original/framework/FGDataReader.h"
#include "qrvl/original/game/HeadlessGame.h"
#include "qrvl/original/game/SavedGameBody.h"
#include "qrvl/original/game/TurnMachine.h"
#include "qrvl/original/rules/InMemoryPresenter.h"
#include "qrvl/original/rules/InstantChoices.h"
#include "qrvl/original/rules/RulesEngine.h"

#include <memory>
#include <tuple>

namespace QuorvelTest {

namespace {

// A tick of a fifth of a second, as the game's quicker tests play.
constexpr int kTickMs = 200;
// The board waits ten seconds at most in one state; three times that with
// nothing moving is a game that stands still.
constexpr int kStillTicks = 30000 / kTickMs;
constexpr unsigned kSeed = 7;

// A reader over the body, from its start.
struct BodyReader {
    explicit BodyReader(std::string const& body)
    {
        data.duplicate(reinterpret_cast<unsigned char const*>(body.data()), static_cast<int>(body.size()));
        reader.init(&data);
    }
    FGData data;
    FGDataReader reader;
};

// How many players the body names, read past its piles; 0 when it cannot be read.
int PlayersNamed(FGDataReader& reader)
{
    CareerCardPile careers;
    CollegeCareerCardPile collegeCareers;
    QuorvelCardPile tiles;
    ShareTheWealthCardPile shareTheWealth;
    SavedTurn turn;
    bool const read = SavedGameBody::ReadHead(&reader, turn, {&careers, &collegeCareers, &tiles, &shareTheWealth},
                                              Board::kMaxPlayers);
    return read ? turn.numPlayers : 0;
}

PlayOnResult PlayOn(HeadlessGame& game, int ticks)
{
    TurnMachine& turn = game.turn();
    PlayOnResult result;
    result.outcome = PlayedOn::Played;
    result.loadedState = turn.getCurrState();
    auto const moment = [&] {
        return std::make_tuple(turn.getCurrState(), game.board->getState(), turn.getCurrentPlayerIndex(),
                               turn.getTurnsPassed());
    };
    auto last = moment();
    int still = 0;
    for (int tick = 0; tick < ticks && turn.getCurrState() != TurnMachine::GameOver; ++tick) {
        game.step();
        if (!game.faults().empty()) {
            result.outcome = PlayedOn::Faulted;
            result.what = game.faults().front();
            return result;
        }
        auto const now = moment();
        still = now == last ? still + 1 : 0;
        last = now;
        if (still > kStillTicks) {
            result.outcome = PlayedOn::StoodStill;
            result.what = "stood still in state " + std::to_string(turn.getCurrState()) + ", the board's "
                + std::to_string(game.board->getState());
            return result;
        }
    }
    result.ended = turn.getCurrState() == TurnMachine::GameOver;
    return result;
}

} // namespace

PlayOnResult PlayOnSaved(std::string const& body, int version, int ticks, SavedKind kind)
{
    // The headless game's own clock and wheel while it plays; then the caller's again.
    RulesEngine& callers = RulesEngine::get();
    RulesEngine rules;
    RulesEngine::install(&rules);
    InMemoryPresenter presenter;
    InstantChoices answers;
    BodyReader head(body);
    int const players = PlayersNamed(head.reader);
    PlayOnResult result;
    for (bool passAndPlay : {false, true}) {
        if (players < 1)
            break;
        if (kind != SavedKind::Either && passAndPlay != (kind == SavedKind::PassAndPlay))
            continue;
        BodyReader read(body);
        HeadlessGame game(players, kSeed, presenter, answers, kTickMs);
        if (passAndPlay)
            game.makePassAndPlay();
        if (game.load(&read.reader, version)) {
            result = PlayOn(game, ticks);
            break;
        }
    }
    RulesEngine::install(&callers);
    return result;
}

} // namespace QuorvelTest
