// A high-score row, its date and its saved form.
#include "qrvl/original/phone/journal/HighScoreEntry.h"

#include "qrvl/original/framework/FGDataReader.h"
#include "qrvl/original/framework/FGDataWriter.h"
#include "qrvl/original/phone/journal/CJournal.h"
#include "qrvl/original/rules/PlayerName.h"

#include <cstring>
#include <ctime>

// Fills, moves, dates and serialises one table row together with the journal it owns. Set and Load
// replace a row's contents, MoveFrom shifts them between rows, and Save writes the fields in the
// exact order in which Load reads them. Set leaves the date alone, so a new result needs SetDate
// after it, which also stamps the journal just taken.
HighScoreEntry::HighScoreEntry() = default;
// Defined here, where CJournal is a complete type, because the unique_ptr member has to delete it.
HighScoreEntry::~HighScoreEntry() = default;

void HighScoreEntry::Set(char const* newName, unsigned newCharacter, unsigned newColour, int newScore,
                         CJournal* newJournal)
{
    // Fitted as a player's name is, so that the table's reader takes it back.
    CopyPlayerName(name, PlayerEnums::kNameBytes, PlayerName::Fitted(newName).c_str());
    character = newCharacter;
    colour = newColour;
    score = newScore;
    journal.reset(newJournal);
}

void HighScoreEntry::MoveFrom(HighScoreEntry& from)
{
    std::memcpy(name, from.name, sizeof(name));
    character = from.character;
    colour = from.colour;
    score = from.score;
    journal = std::move(from.journal);
    day = from.day;
    month = from.month;
    year = from.year;
}

void HighScoreEntry::FindDate(int& outDay, int& outMonth, int& outYear)
{
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    outDay = local.tm_mday;
    // tm_mon counts from 0, so January stays 0, while tm_year counts from 1900: 124 becomes 2024.
    outMonth = local.tm_mon;
    outYear = local.tm_year + 1900;
}

void HighScoreEntry::SetDate()
{
    int d = 0, m = 0, y = 0;
    FindDate(d, m, y);
    day = static_cast<unsigned char>(d);
    month = static_cast<unsigned char>(m);
    year = static_cast<unsigned short>(y);
    if (journal)
        journal->SetDate(d, m, y);
}

void HighScoreEntry::ClearJournal()
{
    journal.reset();
}

void HighScoreEntry::Save(FGDataWriter* writer) const
{
    writer->writeToData(name, sizeof name);
    writer->writeByte(static_cast<unsigned char>(character));
    writer->writeByte(static_cast<unsigned char>(colour));
    writer->writeInt(score);
    writer->writeByte(day);
    writer->writeByte(month);
    writer->writeShort(static_cast<short>(year));
    writer->writeBoolean(journal != nullptr);
    if (journal)
        journal->save(writer);
}

bool HighScoreEntry::Load(FGDataReader* reader, int nameFieldBytes)
{
    // A short name field fills only the front of the array, so the bytes behind it are cleared
    // first.
    std::memset(name, 0, sizeof(name));
    reader->readFromData(name, nameFieldBytes);
    // The name is text only up to its field's last byte, whatever the file holds.
    name[nameFieldBytes - 1] = '\0';
    character = reader->readByte();
    colour = reader->readByte();
    score = reader->readInt();
    day = reader->readByte();
    month = reader->readByte();
    year = static_cast<unsigned short>(reader->readShort());
    // Dropped before the flag is read, so a row saved without a journal keeps no old one.
    journal.reset();
    if (!reader->readBoolean())
        return true;
    // The journal gets its player and date from the row fields already read, before its own block
    // follows.
    journal = std::make_unique<CJournal>(name, static_cast<int>(character), static_cast<int>(colour));
    journal->SetDate(day, month, year);
    return journal->load(reader);
}
