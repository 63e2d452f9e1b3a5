// One row of the high-score table: a player's name, looks, final worth, the
// date and the journal of the game that earned it.
#pragma once

#include "qrvl/original/rules/PlayerEnums.h"

#include <memory>

class CJournal;
class FGDataReader;
class FGDataWriter;

class HighScoreEntry {
public:
    HighScoreEntry();
    virtual ~HighScoreEntry();
    HighScoreEntry(const HighScoreEntry&) = delete;
    HighScoreEntry& operator=(const HighScoreEntry&) = delete;

    // Takes the journal (may be null).
    void Set(char const* name, unsigned character, unsigned colour, int score, CJournal* journal);
    // Takes every field of `from`, its journal included (from keeps none).
    void MoveFrom(HighScoreEntry& from);
    // Today's date, in the row and in its journal.
    void SetDate();
    static void FindDate(int& day, int& month, int& year);
    // Kept with the row's interface; nothing calls it.
    void ClearJournal();

    // Writes the row with its name in a field of PlayerEnums::kNameBytes.
    void Save(FGDataWriter* writer) const;
    // Reads a row whose name field holds `nameFieldBytes` bytes; false when
    // the row's journal block is not a journal.
    bool Load(FGDataReader* reader, int nameFieldBytes);

    char const* GetName() const { return name; }
    unsigned GetCharacter() const { return character; }
    unsigned GetColour() const { return colour; }
    int GetScore() const { return score; }
    int GetDay() const { return day; }
    int GetMonth() const { return month; }
    int GetYear() const { return year; }
    CJournal* GetJournal() const { return journal.get(); }

private:
    char name[PlayerEnums::kNameBytes] = {};
    unsigned character = 0;
    unsigned colour = 0;
    int score = 0;
    std::unique_ptr<CJournal> journal;
    unsigned char day = 0;
    unsigned char month = 0;
    unsigned short year = 0;
};
