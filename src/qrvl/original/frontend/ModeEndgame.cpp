// The end-of-game ranking.
#include "qrvl/original/frontend/ModeEndgame.h"

#include "qrvl/menu/screens/FrameTime.h"
#include "qrvl/menu/screens/MenuSupport.h"
#include "qrvl/menu/screens/ScreenControls.h"
#include "qrvl/original/framework/FGStringManager.h"
#include "qrvl/original/game/Hud.h"
#include "qrvl/original/framework/HudPages.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/PlayerJournal.h"
#include "qrvl/original/framework/RuleText.h"
#include "qrvl/original/rules/TurnRules.h"
#include "qrvl/original/framework/PresentationHooks.h"
#include "qrvl/original/rules/SaveGame.h"
#include "qrvl/original/frontend/ChoiceScreenScript.h"
#include "qrvl/original/frontend/ModeJournal.h"
#include "qrvl/original/frontend/ModeRetire.h"
#include "qrvl/original/framework/CGuiFrameTouchButton.h"
#include "qrvl/original/phone/journal/CJournal.h"
#include "qrvl/original/phone/text/CLocalise.h"
#include "qrvl/original/framework/GameUtil.h"
#include "qrvl/original/phone/journal/HighScoreEntry.h"
#include "qrvl/original/phone/journal/HighScoreManager.h"

#include <cstdlib>

namespace {

// Ranks the players by net worth, fills the ranking screen and leads from it to a journal and the
// end of the game. init calls rank first, since the header, the sound and fillRows read the ranked
// and worths it leaves. OK pushes a journal viewer and sets journalShown; when the viewer closes
// and this mode is activated again, that flag makes activate pop the ranking and delete the saved
// games.
constexpr char const* kEndgameScript = "menu/endGame.lua";

// Builds a control name with the rank in the middle: RowName("Cash", 2) gives "Player2Cash".
std::string RowName(char const* pattern, int rank)
{
    return std::string("Player") + std::to_string(rank) + pattern;
}

} // namespace

char const ModeEndgame::className[] = "ModeEndgame";

// The script calls these by name through Lunar, which reads the table up to the null name, so that
// entry must stay last.
Norv::Lunar<ModeEndgame>::RegType ModeEndgame::methods[] = {
    {"OKKeyPressed", &ModeEndgame::l_OKKeyPressed},
    {nullptr, nullptr},
};

ModeEndgame::~ModeEndgame() { screen.Release(); }

void ModeEndgame::init(Player** gamePlayers, Hud* gameHud, int count)
{
    players = gamePlayers;
    hud = gameHud;
    // Clamped because ranked, worths and the arrays in rank hold Board::kMaxPlayers entries; a
    // negative count becomes an empty ranking.
    numPlayers = count < 0 ? 0 : (count > Board::kMaxPlayers ? Board::kMaxPlayers : count);
    // The board stays drawn behind the ranking, standing still; the engine's
    // flag hides it while true.
    if (QuorvelEngine* engine = qrvl::GetGameEngine()) {
        engine->setRenderWorld(false);
        engine->setWorldPaused(true);
    }
    if (!screen)
        screen = qrvl::MakeChoiceScreen(this, kEndgameScript, {{"numPlayers", numPlayers}});
    rank();
    // journal is null when no person with a journal took part, for instance among computer players
    // only.
    if (journal) {
        int day = 0, month = 0, year = 0;
        HighScoreEntry::FindDate(day, month, year);
        journal->SetDate(day, month, year);
    }
    // Saved after rank, which offers the people's results to the table; saving earlier would miss
    // them.
    HighScoreManager::GetHighScoreManager().Save();

    title = FGStringManager::getString("S_RANKINGS");
    // ranked[0] may still be null if every seat is empty; the name is then blank and the winning
    // sound plays.
    Player* winner = numPlayers > 0 ? ranked[0] : nullptr;
    char const* winnerName = winner ? winner->getName() : "";
    header = CLocalise::Fill(FGStringManager::getString("S_WINS"), &winnerName, 1);
    qrvl::SetLineText(screen.Get(), "TitleLabel", title, true);
    qrvl::SetLineText(screen.Get(), "HeaderLabel", header, true);
    clearHud();
    qrvl::PlayMenuSound(winner && winner->isComputer() ? "player_lose_cash" : "player_win_competition");
    fillRows();
}

// Repeatedly picks the richest seat not yet taken. Worths of 300, 500 and 500 in seats 0, 1 and 2
// give the order 1, 2, 0. Each pick also gets its closing journal entries, and a person's worth is
// offered to the high-score table.
void ModeEndgame::rank()
{
    bool taken[Board::kMaxPlayers] = {};
    int worth[Board::kMaxPlayers] = {};
    // All worths are worked out before any journal entry is added, so every comparison below uses
    // the same figures. An empty seat gets 0 but is never picked.
    for (int i = 0; i < numPlayers; ++i)
        worth[i] = players[i] ? ModeRetire::calcNetWorth(players[i], true) : 0;
    unsigned const earnings = PlayerJournal::hashName("je_earnings");
    unsigned const theEnd = PlayerJournal::hashName("je_the_end");
    // Filled by the first person in rank order whose journal is a CJournal; a person without one
    // is passed over for the next.
    journal = nullptr;
    for (int r = 0; r < numPlayers; ++r) {
        // Only a strictly higher worth displaces an earlier seat, so ties go to the earlier seat.
        int best = -1;
        for (int i = 0; i < numPlayers; ++i) {
            if (!taken[i] && players[i] && (best < 0 || worth[i] > worth[best]))
                best = i;
        }
        // Only empty seats are left, so the remaining ranks keep their null player and fillRows
        // shows them blank.
        if (best < 0)
            break;
        taken[best] = true;
        Player* player = players[best];
        ranked[r] = player;
        worths[r] = worth[best];
        // The closing entries go in before CheckHighScore, so a journal the table takes over
        // already has them. Computer players get these entries too.
        if (auto* own = dynamic_cast<CJournal*>(player->getJournal())) {
            own->addEntry(earnings, 0, 0, worth[best]);
            own->addEntry(theEnd, player);
        }
        // Computer players keep their rank but are neither offered to the table nor chosen for the
        // journal shown after OK.
        if (player->isComputer())
            continue;
        // Taken before the table may take the journal over.
        if (!journal)
            journal = dynamic_cast<CJournal*>(player->getJournal());
        HighScoreManager::GetHighScoreManager().CheckHighScore(worth[best], player);
    }
}

void ModeEndgame::clearHud()
{
    if (hud) {
        hud->setLeftPlayer(nullptr);
        hud->setRightPlayer(nullptr);
        hud->hideArrowPopupText();
        hud->hideInfoPopupText();
        hud->hideSpinner();
        hud->hidePlayerInfoBox();
    }
    HudPages& pages = HudPages::Get();
    pages.HideAIOverlay();
    pages.HideHud();
}

std::string ModeEndgame::addedText(int tiles, std::optional<int> statement, std::optional<int> since)
{
    RuleValue const tilesMoney = RuleValue::Money(tiles);
    // Both figures are needed for the longer lines; if either is missing, only the tiles are told.
    if (!statement || !since)
        return LocaliseRuleMessage({{"S_RANK_TILES", {tilesMoney}}});
    RuleValue const statementMoney = RuleValue::Money(*statement);
    // A change of zero would add an empty term, so that line leaves it out.
    if (*since == 0)
        return LocaliseRuleMessage({{"S_RANK_STATEMENT", {statementMoney, tilesMoney}}});
    // The sign stands apart, as the plus before the tiles does.
    std::string const sinceMoney = (*since > 0 ? "+ " : "- ") + GameUtil::getMoneyString(std::abs(*since));
    // For tiles of 40000, a statement of 500000 and a change of -20000, the last value is "- "
    // followed by the money text of 20000. std::abs keeps the minus from appearing twice.
    return LocaliseRuleMessage({{"S_RANK_STATEMENT_SINCE", {statementMoney, tilesMoney, sinceMoney}}});
}

// Writes every row the screen can have, blanking those past numPlayers. Ranks count from 1 while
// the arrays count from 0, so row 3 reads ranked[2] and worths[2].
void ModeEndgame::fillRows()
{
    for (int r = 1; r <= Board::kMaxPlayers; ++r) {
        Player* player = r <= numPlayers ? ranked[r - 1] : nullptr;
        qrvl::SetLineText(screen.Get(), RowName("Name", r).c_str(), player ? player->getName() : "", true);
        qrvl::SetLineText(screen.Get(), RowName("Tiles", r).c_str(),
                          player ? ModeRetire::tileCountText(player) : std::string(), true);
        qrvl::SetLineText(screen.Get(), RowName("Cash", r).c_str(),
                          player ? GameUtil::getMoneyString(worths[r - 1]) : std::string(), true);
        std::string added;
        if (player)
            added = addedText(ModeRetire::calcQuorvelCardWorth(player), player->getRetirementWorth(),
                              TurnRules::WorthSinceRetiring(*player));
        qrvl::SetLineText(screen.Get(), RowName("Added", r).c_str(), added, true);
    }
}

// Any button counts as OK, so the argument is ignored. journalShown stops a second press from
// pushing another viewer.
void ModeEndgame::buttonSelected(CGuiFrameTouchButton*)
{
    if (journalShown)
        return;
    journalShown = true;
    ModeJournal* viewer = new ModeJournal;
    viewer->init(journal);
    qrvl::PushMode(viewer);
}

// Runs both when the ranking first comes up and when the journal viewer above it closes;
// journalShown tells the two apart.
void ModeEndgame::activate()
{
    QuorvelMode::activate();
    if (journalShown) {
        if (hud)
            hud->showPlayerInfoBox();
        qrvl::PopMode();
        SaveGame::DeleteAll();
        return;
    }
    qrvl::HideSoftkeys();
    PresentationHooks::Get().SetSkipping(false, false);
}

void ModeEndgame::deactivate()
{
    QuorvelMode::deactivate();
    qrvl::HideSoftkeys();
}

void ModeEndgame::tick()
{
    // The frame time is in milliseconds and Update gets seconds: 16 becomes 0.016.
    if (screen)
        screen->Update(qrvl::LastFrameMs() * 0.001);
}

void ModeEndgame::drawSelf(Norv::Surface* surface)
{
    if (screen)
        screen->Render(surface, 0, 0);
}

void ModeEndgame::onTouchDown(int x, int y, int id)
{
    if (screen)
        screen->OnTouchDown(x, y, id);
}

void ModeEndgame::onTouchUp(int x, int y, int id)
{
    if (screen)
        screen->OnTouchUp(x, y, id);
}

void ModeEndgame::keyPressed(int key)
{
    // Keys, like touches, reach the ranking only once it is fully shown.
    if (screen && screen->CanReceiveEvents())
        screen->OnKeyDown(static_cast<Norv::KeyCode>(key));
}

// Sends the script's OK down the same path as a button press. The button lives only for this call,
// which is enough as buttonSelected keeps no pointer to it.
int ModeEndgame::l_OKKeyPressed(lua_State*)
{
    CGuiFrameTouchButton button(OK);
    buttonSelected(&button);
    return 0;
}
