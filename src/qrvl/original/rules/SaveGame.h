// The saved game of one game type: a data stream that begins with its
// version, written whole to the type's file so that at most one saved game
// exists at any time.
#pragma once

#include "qrvl/original/framework/FGFileSystem.h"

#include <memory>

class FGData;
class FGDataReader;
class FGDataWriter;

class SaveGame {
public:
    enum SaveType { kSingle = 0, kPassAndPlay = 1, kParty = 2 };
    // The version written. Older versions are read while their games can be
    // continued: each field added since is named by the version that added it.
    static constexpr int kVersion = 6;
    static constexpr int kOldestReadVersion = 5;
    static constexpr int kVersionWithRetirementWorth = 6; // the players' worth at retirement

    SaveGame();
    virtual ~SaveGame();
    SaveGame(SaveGame const&) = delete;
    SaveGame& operator=(SaveGame const&) = delete;

    void init(SaveType saveType);
    // A fresh stream holding the version; the caller writes the body.
    FGDataWriter* getDataWriter();
    // Writes what the stream holds to this type's file and then empties the
    // other saved games. False when the save could not be written: every
    // file is then left as it was. A file holding a game this version cannot
    // read (another version's, or one whose checksum fails) was never offered
    // to the player as a game to replace: it is set aside (its bytes kept as
    // its ".bad" copy, the player told once) before anything is written.
    bool flushToDisk();
    // Reads this type's file; its body is kept when its trailer holds.
    void readFromDisk();
    // The stream after its version; null when nothing was read or the
    // version is one this game does not read, so a loader never reads a body
    // it cannot know.
    FGDataReader* getDataReader();
    // The version of the stream getDataReader gave, by which its body is read.
    int getReadVersion() const { return readVersion; }
    // Sets this type's file aside (its bytes kept as its ".bad" copy, the
    // player told once that it is damaged or another version's) when its
    // game cannot be continued; the other saved games are left alone.
    void setAside();

    // Whether something other than a file (a link, folder or FIFO, the
    // user's) stands in place of this type's file: no save is written there.
    bool blockedByNoFile() const;

    static char const* fileName(SaveType saveType);
    static bool Exists(char const* name);
    static bool ExistsAny();
    static void Delete(char const* name);
    static void DeleteAll();
    // True the first time it is asked in a run: a player is told once that
    // the game cannot be saved, however many saves fail.
    static bool TakeFailureNotice();
    // Once, what the player is to be told of the saved games set aside, or
    // left in place for want of a copy's name: one notice for them all.
    static FGFileSystem::Notice TakeNotice();

private:
    // Why a file is no game this version reads: another version's under a
    // good checksum, or damaged; None for a game of a version it reads.
    static FGFileSystem::Notice Refusal(char const* name);
    static bool Readable(int version) { return version >= kOldestReadVersion && version <= kVersion; }
    void setAsideUnreadableSlots();

    std::unique_ptr<FGDataWriter> writer;
    std::unique_ptr<FGDataReader> reader;
    FGFileSystem* fileSystem = nullptr;
    std::unique_ptr<FGData> data;
    SaveType type = kSingle;
    // This type's file holds what this object wrote: later saves need not
    // read it again (the others are empty after a save, and cost nothing).
    bool ownFileWritten = false;
    // The file read last is a whole game of another version.
    bool anotherVersion = false;
    int readVersion = kVersion;
};
