// Building a game: new or continued, the players' set-up, the first Share
// the Wealth cards and the spin that decides who starts.
#include "qrvl/original/game/ModeGame.h"

#include "qrvl/original/framework/FGStringManager.h"
#include "qrvl/original/framework/HudPages.h"
#include "qrvl/original/framework/QuorvelEngine.h"
#include "qrvl/original/game/GameScreens.h"
#include "qrvl/original/game/Hud.h"
#include "qrvl/original/game/OrderOfPlayText.h"
#include "qrvl/original/phone/world/CSkipManager.h"
#include "qrvl/original/phone/world/WorldHooks.h"
#include "qrvl/original/rules/Board.h"
#include "qrvl/original/rules/BoardPresenter.h"
#include "qrvl/original/rules/Car.h"
#include "qrvl/original/rules/CareerCardPile.h"
#include "qrvl/original/rules/CollegeCareerCardPile.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/PlayerEnums.h"
#include "qrvl/original/rules/QuorvelCardPile.h"
#include "qrvl/original/rules/SaveGame.h"
#include "qrvl/original/rules/ShareTheWealthCard.h"
#include "qrvl/original/rules/ShareTheWealthCardPile.h"
#include "qrvl/original/rules/TurnRules.h"
#include "qrvl/port/SoundManager.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Each row belongs to the seat of the same index in newGame; name is a string key that is looked
// up before it reaches the player.
struct DefaultPlayer {
    int colour;
    char const* name;
    int sex;
    int character;
};
const DefaultPlayer kDefaultPlayers[Board::kMaxPlayers] = {
    {3, "S_PLYR_BOB", 0, 0},  {2, "S_PLYR_RACHEL", 1, 1}, {0, "S_PLYR_JOHN", 0, 2},
    {1, "S_PLYR_MARY", 1, 3}, {4, "S_PLYR_JOAN", 1, 4},   {5, "S_PLYR_ERNIE", 0, 5},
};
// newGame fills every seat but counts only this many as playing, until setupPlayers reads the real
// number from the answer.
constexpr int kDefaultNumPlayers = 4;

using ColourEnums::kColours;
using PlayerEnums::kCharacters;
// The lowest spin for first, below every number of the wheel.
constexpr int kBelowEverySpin = -10;
// How long the order of play's result holds the HUD bar.
constexpr int kOrderOfPlayMs = 4000;

} // namespace

ModeGame::ModeGame()
    : engine(static_cast<QuorvelEngine*>(FGEngine::getEngine()))
    , screens(&GameScreens::Get())
{
    waitTimer.start(0);
}

// Teardown runs from users to owned objects: HUD and hooks let go first, then the board, then the
// players.
ModeGame::~ModeGame()
{
    // The HUD outlives the game and goes on ticking its transfers.
    if (GameScreens::Get().presenter().forgetPlayers(players))
        HudPages::Get().SetCurrentPlayer(nullptr, false);
    // init handed the screens a raw pointer to this HUD, so it is withdrawn before the owning
    // member is destroyed.
    if (hud)
        GameScreens::Get().detachHud(hud.get());
    // A popup or report left open as the game went must not hide the next
    // game's bars.
    HudPages::Get().SetHideAll(false);
    WorldHooks::Get().Clear();
    // The board was initialised with these players and piles, so it goes before any of them is
    // freed.
    board.reset();
    for (Player*& player : players)
        freePlayer(player);
}

// madePlayers owns the player, while players and seats hold plain pointers to it. Growth of the
// vector moves only the owning pointers, so the address returned stays valid until freePlayer.
Player* ModeGame::makePlayer()
{
    madePlayers.push_back(std::make_unique<Player>());
    return madePlayers.back().get();
}

// Takes the slot by reference so that it ends up null. An empty slot is accepted, but another slot
// holding the same player, such as one in seats, is not cleared.
void ModeGame::freePlayer(Player*& player)
{
    auto const made = std::find_if(madePlayers.begin(), madePlayers.end(),
                                   [&](std::unique_ptr<Player> const& each) { return each.get() == player; });
    if (player && made != madePlayers.end())
        madePlayers.erase(made);
    player = nullptr;
}

// Returns false when no board could be built or a saved game could not be loaded; a failed load
// does not fall back to a new game.
bool ModeGame::init(bool load, bool isPassAndPlay)
{
    hideArrowNextTick = fastForwardComputers = false;
    computerToggleCooldown = 0;
    turnMemory = {};
    passAndPlay = isPassAndPlay;
    engine->lastChoice = 0;
    // ModeParty overrides this call to choose its own saved game, and loadGame needs the resulting
    // saveGameFile.
    setupSaveGame();
    // The cars come before loading or dealing because both paths pass them to the players.
    for (auto& car : cars)
        car = std::make_unique<Car>();
    if (hud)
        screens->detachHud(hud.get());
    hud = std::make_unique<Hud>();
    hud->init();
    screens->attachHud(hud.get());
    WorldHooks::Get().Init();
    CSkipManager::GetSkipManager().Clear();
    bool built = false;
    if (load) {
        Loaded const loaded = loadGame();
        // Only a fully loaded game counts as owned; quit deletes saved games only when this flag
        // is set.
        built = ownsSavedGame = loaded == Loaded::Game;
        if (!built) {
            // A game that cannot be continued goes aside as a damaged one
            // does, the other saved games untouched; the main menu says so.
            // Without its board it stays as it is, for the board's return.
            if (loaded == Loaded::SaveRefused)
                saveGameFile->setAside();
            return false;
        }
    }
    if (!built) {
        // A new game owns no save until saveGame has written one, so quitting early leaves an
        // earlier saved game alone.
        justLoaded = ownsSavedGame = false;
        newGame();
        // newGame returns nothing; a null board is its sign of failure.
        if (!board)
            return false;
        for (int i = 0; i < numPlayers; ++i)
            cars[i]->init(players[i]->getColor());
    }
    hud->setLeftPlayer(currentPlayerObject());
    SoundManager::GetInstance().PlaySound("fe_select");
    pausePending = false;
    return true;
}

// Builds piles, then players, then the board, since Board::init takes all of them. It leaves the
// state at NewGame with every seat filled, and setupPlayers later reduces them to those who play.
void ModeGame::newGame()
{
    currentPlayer = 0;
    firstRound = true;
    for (int& owner : investmentOwners)
        owner = kNoOwner;
    careerPile = std::make_unique<CareerCardPile>();
    collegePile = std::make_unique<CollegeCareerCardPile>();
    tilePile = std::make_unique<QuorvelCardPile>();
    shareTheWealthPile = std::make_unique<ShareTheWealthCardPile>();
    careerPile->init();
    collegePile->init();
    tilePile->init();
    shareTheWealthPile->init();
    for (int seat = 0; seat < Board::kMaxPlayers; ++seat) {
        DefaultPlayer const& row = kDefaultPlayers[seat];
        // Frees whoever an earlier set-up left in the slot, so the old player does not linger in
        // madePlayers.
        freePlayer(players[seat]);
        players[seat] = makePlayer();
        players[seat]->init(row.colour, FGStringManager::getString(row.name), row.sex, true, false, cars[seat].get(),
                            row.character);
    }
    numPlayers = kDefaultNumPlayers;
    // Every seat may play until the set-up says how many do.
    board = std::make_unique<Board>();
    setTableFromGame();
    if (!board->init(players, tilePile.get(), careerPile.get(), collegePile.get(), shareTheWealthPile.get(),
                     Board::kMaxPlayers, &screens->presenter(), screens)) {
        board.reset();
        return;
    }
    configureHudOverlay();
    state = NewGame;
    spinningForFirst = false;
}

// The table is filled with plain pointers, so this must run again whenever the board, a pile or a
// car is replaced. newGame and loadGame both call it before Board::init.
void ModeGame::setTableFromGame()
{
    Table played;
    played.board = board.get();
    for (int i = 0; i < Board::kMaxPlayers; ++i)
        played.cars[i] = cars[i].get();
    played.careers = careerPile.get();
    played.collegeCareers = collegePile.get();
    played.shareTheWealth = shareTheWealthPile.get();
    played.screens = screens;
    played.presenter = &screens->presenter();
    setTable(played);
}

// Call it again after players are reordered or replaced, with currentPlayer already a valid index;
// otherwise the presenter keeps the earlier order.
void ModeGame::configureHudOverlay()
{
    BoardPresenter& presenter = screens->presenter();
    presenter.setupPlayerOrder(players, numPlayers);
    presenter.setCurrentPlayer(numPlayers > 0 ? players[currentPlayer] : nullptr);
}

// Shared by loading and set-up. The player must already have a car; one that has its motion is not
// initialised again, though the player's colour is still set.
void ModeGame::setCarAndPortrait(Player* player, int colour, int character, char const* name)
{
    // The car appears on the board once, hidden until it is placed.
    Car* car = player->getCar();
    if (!car->HasMotion())
        car->init(colour, WorldHooks::Get().SpawnCar(colour));
    FGString playerName(name);
    player->setNameAndSex(playerName, character);
    player->spawnInitialPegs();
    player->setColor(colour);
    if (player->isRetired())
        player->getCar()->Fade(true, 0);
    player->CreateJournal();
}

// The set-up screen gets nameBuffer to fill, and setupPlayers later takes the name from there and
// the other choices from engine->lastChoice.
void ModeGame::choosePlayers()
{
    screens->pushSetUp(players, hud.get(), nameBuffer, PlayerEnums::kNameBytes);
    setCurrState(PlayersChosen);
}

void ModeGame::setupPlayers(bool fromRecord)
{
    if (fromRecord)
        return;
    // The answer packs count, character and colour into its three lowest bytes. For example
    // 0x020103 means three players, character 1 and colour 2.
    int answer = engine->lastChoice;
    // An answer outside the table of colours, characters or seats is kept within it.
    int count = answer & 0xFF;
    int character = (answer >> 8) & 0xFF;
    int colour = (answer >> 16) & 0xFF;
    // The count is clamped, so 0 becomes 1, while character and colour wrap round by remainder.
    numPlayers = count < 1 ? 1 : (count > Board::kMaxPlayers ? Board::kMaxPlayers : count);
    character %= kCharacters;
    colour %= kColours;
    humanIndex = 0;
    humanColour = colour;
    roller = spinForFirstCount = 0;
    spinningForFirst = true;

    Player* person = players[0];
    person->setCharacter(character);
    person->setComputer(false);
    person->setColor(colour);
    nameBuffer[PlayerEnums::kNameBytes - 1] = '\0';
    setCarAndPortrait(person, colour, character, nameBuffer);
    seats[0] = person;
    // The person now lives in seats[0]; the emptied slot keeps the draw below from seating them
    // twice and the clean-up from freeing them.
    players[0] = nullptr;

    bool colourTaken[kColours] = {};
    bool characterTaken[kCharacters] = {};
    colourTaken[colour] = characterTaken[character] = true;
    for (int seat = 1; seat < Board::kMaxPlayers; ++seat) {
        Player* opponent = players[seat];
        if (!opponent)
            continue;
        // A taken colour moves on to the next free one, wrapping at the end: with 1 and 2 taken, a
        // draw of 1 gives 3. The search ends only while a colour is free, so there must be enough
        // for all the seats, not just those playing.
        int c = engine->rand() % kColours;
        while (colourTaken[c])
            c = (c + 1) % kColours;
        colourTaken[c] = true;
        int ch = engine->rand() % kCharacters;
        while (characterTaken[ch])
            ch = (ch + 1) % kCharacters;
        characterTaken[ch] = true;
        setCarAndPortrait(opponent, c, ch, FGStringManager::getString(PlayerEnums::kCharacterNames[ch]));
        opponent->setCharacter(ch);
    }
    for (int seat = 1; seat < numPlayers; ++seat) {
        int r;
        // Draws again until it hits a slot still filled. One always remains, because numPlayers is
        // at most kMaxPlayers and each draw empties one slot.
        do
            r = engine->rand() % Board::kMaxPlayers;
        while (!players[r]);
        seats[seat] = players[r];
        players[r] = nullptr;
    }
    // Those drawn have left null slots behind, so only the opponents who were not drawn are freed.
    for (Player*& left : players)
        freePlayer(left);
    for (int& value : spinForFirstValues)
        value = -1;
    // players and seats now point to the same people. finishSpinForFirst reads seats while it
    // rewrites players.
    for (int i = 0; i < numPlayers; ++i) {
        players[i] = seats[i];
        players[i]->setPassNPlayId(i);
        if (!players[i]->isComputer())
            humanIndex = i;
    }
    configureHudOverlay();
}

void ModeGame::afterSetUp()
{
    Player* person = players[0];
    person->setTapped(true);
    person->setJournalFlags(person->getJournalFlags() | Player::kJournalChosePath);
    setupPlayers(false);
    // Must follow setupPlayers, which settles who the opponents are.
    dealComputersShareCards();
    bool tutorial = engine->isFirstRun() && !engine->isTutorialDone() && !passAndPlay;
    setCurrState(tutorial ? Tutorial : ChooseShareCards);
    screens->pushOpponents(players, numPlayers, humanIndex);
}

// In pass-and-play, roller tells whose cards are being chosen; otherwise it is the current player.
void ModeGame::chooseInitialSTWCards()
{
    chooseFirstShareCard(players[passAndPlay ? roller : currentPlayer]);
    centreOnSpinner();
    setCurrState(InitialShareCards);
}

void ModeGame::showInitialSTWCards()
{
    Player* player = players[passAndPlay ? roller : currentPlayer];
    screens->pushShowShareTheWealthCards(player->getShareTheWealthCards());
    centreOnSpinner();
    if (passAndPlay)
        setCurrState(InitialShareCards);
    else
        setCurrState(engine->isTutorialDone() ? FirstSpinTutorial : SpinForFirst);
}

// Runs once per finished spin. With three players, roller goes from 0 to 2, and the third spin
// raises it to 3, which ends the round.
void ModeGame::doSpinForFirstStuff()
{
    spinForFirstValues[roller] = board->getSpinnerValue();
    ++spinForFirstCount;
    if (++roller < numPlayers) {
        announceCurrRoller();
        return;
    }
    finishSpinForFirst();
}

void ModeGame::finishSpinForFirst()
{
    // Who spun what, in the order they spun.
    std::vector<OrderOfPlayText::Spin> spins;
    // Collected before the sorting below, which empties seats and resets the values.
    for (int seat = 0; seat < numPlayers; ++seat) {
        if (seats[seat])
            spins.push_back({seats[seat]->getName(), spinForFirstValues[seat]});
    }
    // The highest number plays first; on a tie the earlier seat.
    for (int k = 0; k < numPlayers; ++k) {
        // Each pass takes the best seat left and empties it. Spins of 4, 9 and 9 give the order
        // seat 1, seat 2, seat 0, since only a strictly higher number replaces the best.
        int best = -1;
        int bestValue = kBelowEverySpin;
        for (int seat = 0; seat < numPlayers; ++seat) {
            if (seats[seat] && spinForFirstValues[seat] > bestValue) {
                best = seat;
                bestValue = spinForFirstValues[seat];
            }
        }
        players[k] = seats[best];
        seats[best] = nullptr;
        spinForFirstValues[best] = -1;
    }
    // Cleared before the save and the first turn, because the checks for leaving and resuming
    // treat a game with this flag set as undecided.
    spinningForFirst = false;
    // The board was initialised for every seat and is now narrowed to those playing.
    board->setNumPlayers(numPlayers);
    preparePlayers();
    // The order's messages are split to fit the bar. The first hand-over's
    // message follows them and waits for its key; a game at one computer
    // holds the order before the first turn's question, which waits on it.
    std::vector<MessageChain::Link> told;
    for (RuleMessage const& message : OrderOfPlayText::messages(spins, players[0]->getName()))
        told.push_back({message, kOrderOfPlayMs});
    if (state == HandOver) {
        // The text is read before withdrawInfo takes the message away.
        told.push_back({hud->getInfoPopupText(), Hud::kUntimed});
        // Said after the order, not before it.
        hud->withdrawInfo();
    }
    orderOfPlay.tell(std::move(told), *hud);
    saveGame();
}

// Ranks follow the order of play, so players must be sorted by now. Slots past numPlayers are
// freed and left null.
void ModeGame::settlePlayers()
{
    centreOnSpinner();
    currentPlayer = 0;
    for (int i = 0; i < numPlayers; ++i) {
        players[i]->setPrepared(true);
        players[i]->setRank(i);
    }
    for (int i = numPlayers; i < Board::kMaxPlayers; ++i)
        freePlayer(players[i]);
}

// The sort may have moved the person, so humanIndex is found again before the board and HUD use
// it. The first turn starts last, on settled data.
void ModeGame::preparePlayers()
{
    settlePlayers();
    for (int i = 0; i < numPlayers; ++i) {
        if (!players[i]->isComputer())
            humanIndex = i;
    }
    board->setHumanIndex(humanIndex);
    configureHudOverlay();
    startTurnOf(0, true);
}
