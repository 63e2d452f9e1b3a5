// The table of the ten best results of people, kept in "highscore.sav" with
// the journals of the games that earned them.
//
// "highscore.sav" is a data stream with the file system's trailer:
//   version                        int: 3 (files of version 2 still read)
//   ten rows, best first:
//     name                         UTF-8, zero-terminated within its field:
//                                  15 bytes in version 3, room for the seven
//                                  letters the name page takes; 8 bytes in
//                                  version 2, where accented names were cut
//     character, colour            bytes
//     score                        int
//     day, month (0 for January)   bytes
//     year                         short
//     has journal                  bool, then the journal block when true
#pragma once

#include "qrvl/original/framework/FGFileSystem.h"
#include "qrvl/original/phone/journal/HighScoreEntry.h"

class Player;

class HighScoreManager {
public:
    static constexpr int kEntries = 10;
    static constexpr int kVersion = 3;
    // The version before names had room for accented letters.
    static constexpr int kVersionOfShortNames = 2;

    static HighScoreManager& GetHighScoreManager();

    HighScoreManager();
    virtual ~HighScoreManager();
    HighScoreManager(const HighScoreManager&) = delete;
    HighScoreManager& operator=(const HighScoreManager&) = delete;

    // Loads the table through the file system, or writes the default table
    // when the file is missing or bad.
    void Init(FGFileSystem* fileSystem);
    // False (and the table unchanged) when the file is missing, damaged,
    // of another version or cut short; a file there is then set aside.
    bool Load();
    // Once, what the player is to be told of the table's file: set aside, or
    // left where it is as no file of the game's.
    static FGFileSystem::Notice TakeNotice();
    void SetDefaultData();
    bool Save();
    HighScoreEntry& GetEntry(int i) { return entries[i]; }
    // Enters the result when it beats a row; the player's journal moves into the row.
    bool CheckHighScore(int score, Player* player);

private:
    HighScoreEntry entries[kEntries];
    FGFileSystem* fileSystem = nullptr;
};
