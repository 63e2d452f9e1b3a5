// The framework's door to files: reads look in its pak archives first and
// then in the virtual file system; every write carries a CRC-32 trailer
// (four bytes, least significant first) and replaces the old file only once
// the new one is complete.
#pragma once

#include "qrvl/original/framework/FGString.h"

#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class FGData;
class FGPakReader;

class FGFileSystem {
public:
    // The primary pak and at most four more archives are searched.
    static constexpr int kMaxPakReaders = 5;
    // The id under which init() adds the primary pak.
    static constexpr int kPrimaryPakId = 99999;
    static constexpr int kTrailerBytes = 4;
    // The game's data files hold kilobytes; one far larger is not the game's
    // to read into memory, and is moved aside whole as unreadable.
    static constexpr int kLargestDataFile = 64 << 20;
    // A file that fails its check is kept under its name with this appended,
    // and a number from the second copy on: a copy never replaces an earlier
    // one, which may hold a whole game of another version. Nine copies of one
    // file mean something keeps damaging it; a tenth is not made.
    static constexpr char const* kDamagedSuffix = ".bad";
    static constexpr int kDamagedCopies = 9;
    // The name of the copy (from 1) of the file: "quorvel.sav.bad",
    // "quorvel.sav.bad2", ...
    static std::string DamagedCopyName(char const* name, int copy);

    // Whether the user's folder takes writes at all; set at start.
    static void SetUserFolderWritable(bool writable) { userFolderWritable = writable; }
    static bool UserFolderWritable() { return userFolderWritable; }

    FGFileSystem();
    ~FGFileSystem();
    FGFileSystem(FGFileSystem const&) = delete;
    FGFileSystem& operator=(FGFileSystem const&) = delete;

    // The archive init() opens; "res.pak" until changed.
    void brewSetPrimaryPakName(char const* name) { primaryPakName.set(name); }
    // Adds a reader of the primary pak, empty when that archive is missing.
    void init();

    // Takes the reader; false (and the reader dropped) when all slots are taken.
    bool addPakReader(std::unique_ptr<FGPakReader> reader, int id);
    // Deletes the first reader of that id, keeping the others in order;
    // returns how many remain. Kept with the interface: the game's paks stay
    // mounted for the whole run.
    int removePakReader(int id);
    int getNumPakReaders() const { return static_cast<int>(paks.size()); }

    // The whole file from the first pak that yields it, else from the
    // virtual file system; null when neither has it.
    std::unique_ptr<FGData> getFile(char const* name) const;
    // The whole file from the virtual file system alone, or null when it is
    // missing, cannot be read or is larger than `largest` bytes.
    static std::unique_ptr<FGData> ReadFromVfs(char const* name, int largest = INT_MAX);
    // The whole file read into `into` (returned), or null.
    FGData* getFile(char const* name, FGData* into) const;
    // The length in bytes (decoded, for an archived file), or -1.
    int getFileLength(char const* name) const;
    bool fileExists(char const* name) const { return getFileLength(name) != -1; }

    // Replaces the file with the data's bytes and their trailer, durably;
    // without data an empty file (no trailer). False when the file could not
    // be written, or is held (SetAside): the old file is then left byte for byte.
    bool putFile(char const* name, FGData const* data);
    // The same for `length` bytes of the data from `offset`.
    bool putFile(char const* name, FGData const* data, int offset, int length);

    static uint32_t CalculateChecksum(unsigned char const* bytes, int n);
    // True for a file that holds a body and a trailer matching it.
    static bool HasIntactTrailer(FGData const& file);
    // True for a file whose trailer matches its body. A missing file is
    // created empty; a short or damaged one is set aside (SetAside), and so
    // is one that is there but cannot be read; false is returned.
    bool CheckFileIntegrity(char const* name);
    // Sets aside a file the game cannot read or refuses, so that a player's
    // game or scores can still be mended by hand: its bytes are copied to its
    // first free ".bad" name (a file that cannot be read is renamed to it
    // whole, however large) and it is emptied; the player is told once (TakeNotice),
    // with `told` when its bytes were read. When that fails the file is left
    // as it is and never written again in this run: false, with a line on
    // stderr, and the player told so. An empty file has nothing to keep.
    enum class Notice;
    bool SetAside(char const* name, Notice told);
    bool SetAside(char const* name);
    // Copies the bytes of a damaged file to its first free ".bad" name; false
    // when that copy cannot be written, the player told that the file was
    // left as it is.
    static bool KeepDamagedCopy(char const* name, unsigned char const* bytes, int length);
    // The same for a whole file of another version that this version refuses,
    // told as such.
    static bool KeepRefusedCopyOfAnotherVersion(char const* name, unsigned char const* bytes, int length);
    // The same for a file the game reads but another version wrote, before
    // this version writes over it; the player is not told, as nothing is lost.
    static bool KeepCopyOfAnotherVersion(char const* name, unsigned char const* bytes, int length);
    // What became of a file the game cannot read or refuses.
    enum class Aside { Kept, Missing, Held };
    // The aside step of SetAside for a file read as `file` (null when it
    // cannot be read), for a file this class does not write: Held when it is
    // left as it is, and must then not be written in this run.
    static Aside PutAside(char const* name, FGData const* file, Notice told = Notice::Damaged);
    // What the player is to be told of a file set aside, or left where it is
    // because it is no file (a link, folder, FIFO or device: the user's), the
    // folder would take no copy of it, or every ".bad" name is taken; the
    // worse notice wins. A file of another version is whole, only not this
    // version's to read.
    enum class Notice { None, OtherVersion, Damaged, Unreadable, NotAFile, NotCopied, NoRoomForCopy };
    // The notice of the file, once: taking it clears it.
    static Notice TakeNotice(char const* name);
    // True once a file was left where it is because every copy name was
    // taken: a save that then fails is told so, not that the folder refuses
    // writes.
    static bool CopyNamesRanOut() { return copyNamesRanOut; }
    // There is no space limit to check on this platform.
    bool brewVerifySaveSpace(int) const { return true; }

private:
    // The whole data file, or null when it is missing, cannot be read or is
    // larger than kLargestDataFile.
    std::unique_ptr<FGData> readDataFile(char const* name) const;
    // PutAside, holding the file when it stays where it is; false, without a
    // word, when there is no such file.
    bool putAsideOrHold(char const* name, FGData const* file, Notice told = Notice::Damaged);
    // The first copy name nothing holds yet, "" when all are taken.
    static std::string freeDamagedCopyName(char const* name);
    // Writes the copy under the first free name; that name, "" when none.
    static std::string writeCopy(char const* name, unsigned char const* bytes, int length);
    static void notify(char const* name, Notice notice);

    static std::map<std::string, Notice>& notices();
    static inline bool copyNamesRanOut = false;
    // The files that could not be set aside: left as they are, never written,
    // and told once.
    std::set<std::string> heldFiles;
    static inline bool userFolderWritable = true;
    struct Pak {
        int id;
        std::unique_ptr<FGPakReader> reader;
    };

    std::vector<Pak> paks;
    FGString primaryPakName;
};
