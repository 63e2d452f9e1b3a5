// The high-score screen.
#include "qrvl/original/frontend/ModeHighScores.h"

#include "qrvl/menu/screens/MenuSupport.h"
#include "qrvl/menu/screens/ScreenControls.h"
#include "qrvl/original/framework/FGDateText.h"
#include "qrvl/original/rules/PlayerEnums.h"
#include "qrvl/original/frontend/ModeJournal.h"
#include "qrvl/original/framework/CGuiFrameTouchButton.h"
#include "qrvl/original/framework/GameUtil.h"
#include "qrvl/original/phone/journal/HighScoreManager.h"

#include <algorithm>
#include <string>

namespace {

// Room for a money text, terminating zero included.
constexpr int kMoneyBytes = 64;
// Alpha of the journal button of a row without a journal.
constexpr int kNoJournalAlpha = 128;

// Shows the high-score table in two pages of kRowsPerPage rows and opens journals from it. The
// constructor gives the row buttons and arrows their ids, init looks up the arrows and shows the
// first page, and buttonSelected changes page or pushes a journal viewer. firstShown, the index of
// the page's first entry, is set by DisplayScores and read by the rows and the journal buttons, so
// it has to change together with what is drawn.
std::string RowControlName(char const* base, int row) { return base + std::to_string(row); }

// Accepts a null control, so a screen without one of the arrows still works.
void ShowControl(Guif::Control* control, bool shown)
{
    if (control && control->HasVisibility())
        control->SetVisibleFlag(shown);
}

} // namespace

ModeHighScores::ModeHighScores() : qrvl::GuifMenu("menu/highscores.lua")
{
    // Rows count from 1, so the first journal button gets FirstJournal itself and the others
    // follow on; buttonSelected relies on this unbroken run for its range test.
    for (int row = 1; row <= kRowsPerPage; ++row)
        MapButton(RowControlName("PlayerJournal", row).c_str(), FirstJournal + row - 1);
    MapButton("UpArrow", UpArrow);
    MapButton("DownArrow", DownArrow);
}

void ModeHighScores::init()
{
    Guif::Screen* screen = script->GetScreen();
    upArrow = screen->FindControl("UpArrow");
    downArrow = screen->FindControl("DownArrow");
    DisplayScores(0);
}

void ModeHighScores::DisplayScores(int first)
{
    // Set before the rows are filled, because FillRow takes its entries from it.
    firstShown = first;
    ShowControl(upArrow, first != 0);
    // Each page shows just the arrow leading to the other: with first at 0 only the down arrow,
    // with first at kRowsPerPage only the up arrow.
    ShowControl(downArrow, first < kRowsPerPage);
    for (int row = 1; row <= kRowsPerPage; ++row)
        FillRow(row);
}

void ModeHighScores::FillRow(int row)
{
    Guif::Screen* screen = script->GetScreen();
    // Entries count from 0 and positions from 1: row 1 of the first page reads entry 0 and shows
    // position 1.
    HighScoreEntry const& entry = HighScoreManager::GetHighScoreManager().GetEntry(firstShown + row - 1);
    qrvl::SetLineText(screen, RowControlName("PlayerPosition", row).c_str(), std::to_string(firstShown + row), true);
    qrvl::SetLineText(screen, RowControlName("PlayerName", row).c_str(), entry.GetName(), true);
    char money[kMoneyBytes];
    GameUtil::getMoneyString(entry.GetScore(), money, kMoneyBytes);
    qrvl::SetLineText(screen, RowControlName("PlayerMoney", row).c_str(), money, true);

    std::string date = "-- --- ----";
    // Day 0 stands for an entry without a date, which keeps the dashes.
    if (entry.GetDay() != 0)
        date = FGDateText::format(entry.GetDay(), entry.GetMonth(), entry.GetYear(), false);
    qrvl::SetLineText(screen, RowControlName("PlayerDate", row).c_str(), date, true);

    // The file may hold any character; PictureAt keeps it within the pictures.
    int const character = static_cast<int>(std::min(entry.GetCharacter(), 255u));
    qrvl::SetSpriteImage(screen, RowControlName("PlayerImage", row).c_str(),
                         PlayerEnums::PictureAt(PlayerEnums::g_PlayerTabs, character));
    qrvl::SetSpriteImage(screen, RowControlName("PlayerPeg", row).c_str(),
                         PlayerEnums::PictureAt(PlayerEnums::g_PlayerPegs, character));

    // Without a journal the button stays in view, but dimmed to about half and deaf to touches
    // where the control supports these.
    if (Guif::Control* journal = screen->FindControl(RowControlName("PlayerJournal", row))) {
        bool const hasJournal = entry.GetJournal() != nullptr;
        if (journal->HasTouchable())
            journal->SetTouchableFlag(hasJournal);
        if (journal->HasAlphaMark())
            journal->SetOwnAlpha(hasJournal ? 255 : kNoJournalAlpha);
    }
}

void ModeHighScores::buttonSelected(CGuiFrameTouchButton* button)
{
    // The back and arrow ids are dealt with first; what remains must be a journal button or is
    // ignored.
    switch (button->id) {
    case BackKey:
        qrvl::PopMode();
        qrvl::PlayMenuSound("frontend_back");
        return;
    case UpArrow:
        DisplayScores(0);
        return;
    case DownArrow:
        DisplayScores(kRowsPerPage);
        return;
    default:
        break;
    }
    if (button->id < FirstJournal || button->id >= FirstJournal + kRowsPerPage)
        return;
    // A row without a journal has nothing to open, whatever the script lets through.
    HighScoreEntry const& entry = HighScoreManager::GetHighScoreManager().GetEntry(firstShown + button->id);
    if (!entry.GetJournal())
        return;
    ModeJournal* viewer = new ModeJournal;
    viewer->init(entry.GetJournal());
    qrvl::PushMode(viewer);
    qrvl::PlayMenuSound("menu_open");
}

// Lets the script leave the screen by a "Back" command, with the same sound as the back button.
// Other commands do nothing, and the second argument is not used.
void ModeHighScores::OnSend(Norv::NarrowString const& command, Norv::NarrowString const&)
{
    if (command == "Back") {
        Back();
        qrvl::PlayMenuSound("frontend_back");
    }
}
