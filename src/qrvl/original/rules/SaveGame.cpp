// Writing and reading the saved game of a game type.
#include "qrvl/original/rules/SaveGame.h"

#include "norv/base/core/LogLine.h"
#include "qrvl/original/framework/DataFileNames.h"
#include "qrvl/original/framework/FGData.h"
#include "qrvl/original/framework/FGDataReader.h"
#include "qrvl/original/framework/FGDataWriter.h"
#include "qrvl/original/framework/FGFileSystem.h"
#include "qrvl/original/rules/RulesEngine.h"

#include "norv/base/core/SmartPtr.h"
#include "norv/vfs/Vfs.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {
// Every kind of game keeps its own save.
constexpr SaveGame::SaveType kSlots[] = {SaveGame::kParty, SaveGame::kPassAndPlay, SaveGame::kSingle};
}

// Defaulted here because the header only declares the types its unique_ptr members hold, and
// destroying them needs the full definitions.
SaveGame::SaveGame() = default;
SaveGame::~SaveGame() = default;

// The enumerator is the index into kSaves, so the order of that table has to follow SaveType's
// values 0 to 2.
char const* SaveGame::fileName(SaveType saveType)
{
    return DataFileNames::kSaves[saveType];
}

// Must come before any reading or writing: until then the stream and file system pointers are
// null. The file system is the one the current engine gives; an engine installed later does not
// change it.
void SaveGame::init(SaveType saveType)
{
    writer = std::make_unique<FGDataWriter>();
    reader = std::make_unique<FGDataReader>();
    fileSystem = &RulesEngine::get().getFileSystem();
    type = saveType;
}

// The stream stays owned by this object and is begun anew on each call, so a body must be finished
// and flushed before the next one is asked for. The version goes first because Refusal and
// getDataReader read it before anything else.
FGDataWriter* SaveGame::getDataWriter()
{
    writer->init();
    writer->writeInt(kVersion);
    return writer.get();
}

bool SaveGame::flushToDisk()
{
    // An empty stream touches no file and still counts as saved.
    data = writer->getData();
    bool saved = true;
    if (data && data->getLength() > 0) {
        // Has to run before putFile, which would otherwise write over the very bytes that are to
        // be kept.
        setAsideUnreadableSlots();
        // The new save is on the disk before any other is emptied, so a
        // crash or a failed write never leaves the player without a game.
        saved = fileSystem->putFile(fileName(type), data.get());
        if (saved)
            for (SaveType other : kSlots)
                if (other != type && Exists(fileName(other)))
                    Delete(fileName(other));
        ownFileWritten = ownFileWritten || saved;
    }
    // Nothing is left to read from after a flush; getDataReader gives null until readFromDisk has
    // loaded a file.
    data.reset();
    return saved;
}

void SaveGame::setAsideUnreadableSlots()
{
    for (SaveType slot : kSlots) {
        char const* name = fileName(slot);
        if ((slot == type && ownFileWritten) || !Exists(name))
            continue;
        if (FGFileSystem::Notice const refused = Refusal(name); refused != FGFileSystem::Notice::None) {
            Norv::LogLine("SaveGame", "\"%s\" holds no game this version reads; it is set aside", name);
            fileSystem->SetAside(name, refused);
        }
    }
}

// The trailer is checked before the version, so a damaged file is not mistaken for another
// version's. With an intact trailer, version 4 gives OtherVersion, 5 and 6 give None, and a body
// too short for a version gives Damaged.
FGFileSystem::Notice SaveGame::Refusal(char const* name)
{
    std::unique_ptr<FGData> file = FGFileSystem::ReadFromVfs(name, FGFileSystem::kLargestDataFile);
    if (!file || !FGFileSystem::HasIntactTrailer(*file))
        return FGFileSystem::Notice::Damaged;
    FGDataReader version;
    version.init(file.get());
    int const written = version.readInt();
    if (version.hasError())
        return FGFileSystem::Notice::Damaged;
    return Readable(written) ? FGFileSystem::Notice::None : FGFileSystem::Notice::OtherVersion;
}

bool SaveGame::blockedByNoFile() const
{
    return Norv::VfsHoldsNoFile(fileName(type));
}

// The flag is shared by every SaveGame of the process; exchange returns its old value, so the
// first call gives true and later ones false.
bool SaveGame::TakeFailureNotice()
{
    static bool noticed = false;
    return !std::exchange(noticed, true);
}

FGFileSystem::Notice SaveGame::TakeNotice()
{
    // Every notice is taken, so two damaged saves make one message.
    FGFileSystem::Notice notice = FGFileSystem::Notice::None;
    // The highest enumerator wins, so the order of Notice's values decides which message is shown
    // when the slots differ.
    for (SaveType type : kSlots)
        notice = std::max(notice, FGFileSystem::TakeNotice(fileName(type)));
    return notice;
}

void SaveGame::readFromDisk()
{
    // Cleared first, so that what an earlier file held does not decide the notice setAside gives
    // for this one.
    anotherVersion = false;
    if (Exists(fileName(type)))
        data = fileSystem->getFile(fileName(type));
    // The reader is given the body alone: the trailer is no field of it.
    if (data
        && !(FGFileSystem::HasIntactTrailer(*data) && data->setLength(data->getLength() - FGFileSystem::kTrailerBytes)))
        data.reset();
}

// Reading starts again at the version on each call. A version that was read well but is out of
// range sets anotherVersion, which setAside later turns into its notice; a failed read leaves it
// false and so counts as damage. On refusal readVersion keeps its former value.
FGDataReader* SaveGame::getDataReader()
{
    if (!data)
        return nullptr;
    reader->init(data.get());
    int const written = reader->readInt();
    anotherVersion = !reader->hasError() && !Readable(written);
    if (!Readable(written)) {
        RulesEngine::get().fatal("savegame version mismatch");
        return nullptr;
    }
    readVersion = written;
    return reader.get();
}

void SaveGame::setAside()
{
    data.reset();
    Norv::LogLine("SaveGame", "the game in \"%s\" cannot be continued", fileName(type));
    fileSystem->SetAside(fileName(type),
                         anotherVersion ? FGFileSystem::Notice::OtherVersion : FGFileSystem::Notice::Damaged);
}

// An empty file counts as no saved game, in keeping with flushToDisk, which writes no empty
// stream.
bool SaveGame::Exists(char const* name)
{
    Norv::SmartPtr<Norv::File> file(Norv::OpenFile(name));
    return file && file->GetLength() > 0;
}

bool SaveGame::ExistsAny()
{
    return std::any_of(std::begin(kSlots), std::end(kSlots), [](SaveType slot) { return Exists(fileName(slot)); });
}

// Being static, it asks the engine for the file system and needs no initialised SaveGame.
void SaveGame::Delete(char const* name)
{
    RulesEngine::get().getFileSystem().putFile(name, nullptr);
}

void SaveGame::DeleteAll()
{
    for (SaveType slot : kSlots)
        Delete(fileName(slot));
}
