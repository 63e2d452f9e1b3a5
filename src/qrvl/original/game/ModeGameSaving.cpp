// Saving the game: the body written after every move to the game type's
// file, and a failed write told to the player once.
#include "qrvl/original/game/ModeGame.h"

#include "qrvl/original/framework/TestReport.h"
#include "qrvl/original/game/SavedGameBody.h"
#include "qrvl/original/rules/SaveGame.h"

void ModeGame::saveGame()
{
    if (!IsSavedState(savedState()))
        return;
    writeSavedGame(saveGameFile->getDataWriter(), savedPiles(), humanIndex);
    if (flushSave()) {
        ownsSavedGame = true;
        TestReport::Write("game saved %d", savedState());
    }
}

SavedPiles ModeGame::savedPiles() const
{
    return {careerPile.get(), collegePile.get(), tilePile.get(), shareTheWealthPile.get()};
}

bool ModeGame::flushSave()
{
    // A failed save keeps the previous one on the disk; the player hears of
    // it once, not after every move.
    bool const saved = saveGameFile->flushToDisk();
    if (!saved && SaveGame::TakeFailureNotice())
        cannotSaveNoticeDue = true;
    return saved;
}
