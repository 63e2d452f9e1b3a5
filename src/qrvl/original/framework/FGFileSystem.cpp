// File reads through the paks and the virtual file system, and CRC-trailed
// writes through the file system's one replacing writer.
#include "qrvl/original/framework/FGFileSystem.h"

#include "norv/base/core/CRC32.h"
#include "norv/base/core/LogLine.h"
#include "norv/base/core/SmartPtr.h"
#include "norv/vfs/LittleEndian.h"
#include "norv/vfs/Vfs.h"
#include "norv/vfs/VfsMount.h"
#include "qrvl/original/framework/FGData.h"
#include "qrvl/original/framework/FGPakReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <vector>

FGFileSystem::FGFileSystem()
    : primaryPakName("res.pak")
{
}

FGFileSystem::~FGFileSystem() = default;

// Must run before files are looked up if the primary pak is to be searched; a name set through
// brewSetPrimaryPakName counts only when it is set earlier, as the name is read here once.
void FGFileSystem::init()
{
    auto primary = std::make_unique<FGPakReader>();
    primary->init(primaryPakName.getNativeString());
    addPakReader(std::move(primary), kPrimaryPakId);
}

bool FGFileSystem::addPakReader(std::unique_ptr<FGPakReader> reader, int id)
{
    if (!reader)
        return false;
    if (getNumPakReaders() >= kMaxPakReaders) {
        Norv::LogLine("FGFileSystem", "Too make Pak Readers added to the FGFileSystem");
        return false;
    }
    // Appending fixes the search order: when two paks hold the same name, the one added earlier
    // wins.
    paks.push_back({id, std::move(reader)});
    return true;
}

int FGFileSystem::removePakReader(int id)
{
    // Ids are not checked for duplicates when a pak is added, so this finds the earliest of
    // equals; an unknown id removes nothing and the count comes back unchanged.
    auto found = std::find_if(paks.begin(), paks.end(), [id](Pak const& pak) { return pak.id == id; });
    if (found != paks.end())
        paks.erase(found);
    return getNumPakReaders();
}

std::unique_ptr<FGData> FGFileSystem::getFile(char const* name) const
{
    for (Pak const& pak : paks)
        if (std::unique_ptr<FGData> packed = pak.reader->getFile(name))
            return packed;
    return ReadFromVfs(name);
}

std::unique_ptr<FGData> FGFileSystem::ReadFromVfs(char const* name, int largest)
{
    Norv::SmartPtr<Norv::File> file(Norv::OpenFile(name));
    if (!file)
        return nullptr;
    int const length = file->GetLength();
    auto data = std::make_unique<FGData>();
    // The tests run left to right: a negative or oversized length is turned away before init sizes
    // the buffer, and nothing is read unless init succeeded.
    if (length < 0 || length > largest || !data->init(length) || !data->readFrom(*file, length)) {
        Norv::LogLine("FGFileSystem", "cannot read \"%s\"", name);
        return nullptr;
    }
    return data;
}

// Fills a buffer the caller keeps owning. Success shows only in the returned pointer, so test that
// rather than the buffer.
FGData* FGFileSystem::getFile(char const* name, FGData* into) const
{
    if (!into)
        return nullptr;
    for (Pak const& pak : paks)
        if (pak.reader->getFile(name, into))
            return into;
    Norv::SmartPtr<Norv::File> file(Norv::OpenFile(name));
    if (!file)
        return nullptr;
    int const length = file->GetLength();
    // A file that does not fit is refused, not cut short: 120 bytes into a capacity of 100 gives
    // null.
    if (length < 0 || length > into->getCapacity()) {
        Norv::LogLine("FGFileSystem", "Buffer too small for requested file in getFile (\"%s\")", name);
        return nullptr;
    }
    return into->readFrom(*file, length) ? into : nullptr;
}

int FGFileSystem::getFileLength(char const* name) const
{
    if (!name || !*name)
        return -1;
    for (Pak const& pak : paks) {
        int const length = pak.reader->getFileLength(name);
        // Zero counts as found, so an empty archived file has length 0 and ends the search.
        if (length >= 0)
            return length;
    }
    Norv::SmartPtr<Norv::File> file(Norv::OpenFile(name));
    // Clamping turns every negative length into -1, the one value fileExists compares with.
    return file ? std::max(file->GetLength(), -1) : -1;
}

bool FGFileSystem::putFile(char const* name, FGData const* data)
{
    return putFile(name, data, 0, data ? data->getLength() : 0);
}

bool FGFileSystem::putFile(char const* name, FGData const* data, int offset, int length)
{
    // Subtracting instead of adding offset and length avoids integer overflow. With 100 bytes of
    // data and a length of 40, offset 60 passes and 61 fails; a length above 100 makes the right
    // side negative, so every offset fails.
    if (!name || (data && (offset < 0 || length < 0 || offset > data->getLength() - length)))
        return false;
    if (heldFiles.count(name) != 0)
        return false;
    // Without data the file is left empty, with no trailer.
    std::vector<unsigned char> file;
    if (data) {
        unsigned char const* body = data->getData() + offset;
        file.assign(body, body + length);
        // The checksum covers just the chosen slice, not the whole data: a slice of 10 bytes makes
        // a file of 14.
        Norv::AppendLittleEndian32(file, CalculateChecksum(body, length));
    }
    return Norv::VfsReplaceFile(name, file.data(), static_cast<int>(file.size()));
}

uint32_t FGFileSystem::CalculateChecksum(unsigned char const* bytes, int n)
{
    // The guard also keeps a negative count from becoming a huge unsigned one in the cast.
    return (bytes && n > 0) ? Norv::CRC32::WholeBlock(bytes, static_cast<unsigned int>(n)) : 0;
}

std::unique_ptr<FGData> FGFileSystem::readDataFile(char const* name) const
{
    // The length is asked first so that an oversized file is never loaded. A missing file reports
    // -1, passes this test and gets its null from getFile; PutAside later tells the two cases
    // apart.
    return getFileLength(name) <= kLargestDataFile ? getFile(name) : nullptr;
}

bool FGFileSystem::HasIntactTrailer(FGData const& file)
{
    // Four bytes or fewer leave no room for a body, so a lone trailer does not pass either.
    if (file.getLength() <= kTrailerBytes)
        return false;
    int const bodyLength = file.getLength() - kTrailerBytes;
    return Norv::DecodeLittleEndian32(file.getData() + bodyLength) == CalculateChecksum(file.getData(), bodyLength);
}

bool FGFileSystem::CheckFileIntegrity(char const* name)
{
    // A file held where it is was told once; each look at it (the menu
    // checks its saved game whenever it comes back) would tell it again.
    if (heldFiles.count(name) != 0)
        return false;
    std::unique_ptr<FGData> file = readDataFile(name);
    if (file && HasIntactTrailer(*file))
        return true;
    // A file that is already empty stays as it is: writing it again would
    // cost a synchronised write at every start.
    if (file && file->getLength() == 0)
        return false;
    // One that is there is set aside first, or else held where it is; a
    // missing one starts empty.
    putAsideOrHold(name, file.get());
    // Safe after all three outcomes: a kept file is emptied, a missing one is created, and a held
    // one is refused by putFile because its name has just entered heldFiles.
    putFile(name, nullptr);
    return false;
}

bool FGFileSystem::SetAside(char const* name)
{
    return SetAside(name, Notice::Damaged);
}

bool FGFileSystem::SetAside(char const* name, Notice told)
{
    if (heldFiles.count(name) != 0)
        return false;
    std::unique_ptr<FGData> file = readDataFile(name);
    // A missing file also ends here with false, and unlike in CheckFileIntegrity it is not
    // created.
    if ((file && file->getLength() == 0) || !putAsideOrHold(name, file.get(), told))
        return false;
    // Reached only once the bytes sit under a copy name; after a move this creates the original
    // name anew, empty.
    putFile(name, nullptr);
    return true;
}

bool FGFileSystem::putAsideOrHold(char const* name, FGData const* file, Notice told)
{
    Aside const aside = PutAside(name, file, told);
    // Nothing takes a name out of heldFiles again, so the hold lasts as long as this object.
    if (aside == Aside::Held)
        heldFiles.insert(name);
    return aside == Aside::Kept;
}

FGFileSystem::Aside FGFileSystem::PutAside(char const* name, FGData const* file, Notice told)
{
    if (file) {
        bool const kept = told == Notice::OtherVersion
            ? KeepRefusedCopyOfAnotherVersion(name, file->getData(), file->getLength())
            : KeepDamagedCopy(name, file->getData(), file->getLength());
        return kept ? Aside::Kept : Aside::Held;
    }
    // A missing file has nothing to keep, even when every copy name is taken.
    if (!Norv::VfsNameTaken(name))
        return Aside::Missing;
    // Its bytes cannot be read, so the file itself is moved, whatever its size.
    std::string const kept = freeDamagedCopyName(name);
    if (kept.empty())
        notify(name, Notice::NoRoomForCopy);
    // EEXIST stands in for a move that was never tried, which sends the case of no free name
    // through the general failure branch below.
    int const moved = kept.empty() ? EEXIST : Norv::VfsMoveFile(name, kept.c_str());
    // The file can vanish between the name check above and the move; that counts as missing, not
    // as a failure.
    if (moved == ENOENT)
        return Aside::Missing;
    if (moved == Norv::VfsMount::kNotAFile) {
        Norv::LogLine("FGFileSystem", "\"%s\" is not a file; it is left as it is and not written", name);
        notify(name, Notice::NotAFile);
        return Aside::Held;
    }
    if (moved != 0) {
        Norv::LogLine("FGFileSystem", "\"%s\" cannot be read, nor moved aside (%s); it is left as it is", name,
                      moved > 0 ? std::strerror(moved) : "no folder takes it");
        // When no name was free, NoRoomForCopy is already recorded and outranks this notice, so it
        // stays.
        notify(name, Notice::NotCopied);
        return Aside::Held;
    }
    Norv::LogLine("FGFileSystem", "\"%s\" cannot be read; it is moved whole to \"%s\"", name, kept.c_str());
    notify(name, Notice::Unreadable);
    return Aside::Kept;
}

std::string FGFileSystem::DamagedCopyName(char const* name, int copy)
{
    std::string kept = std::string(name) + kDamagedSuffix;
    return copy > 1 ? kept + std::to_string(copy) : kept;
}

std::string FGFileSystem::freeDamagedCopyName(char const* name)
{
    // Gaps are filled first: with ".bad" and ".bad3" present, the result ends in ".bad2".
    for (int copy = 1; copy <= kDamagedCopies; ++copy) {
        std::string kept = DamagedCopyName(name, copy);
        if (!Norv::VfsNameTaken(kept.c_str()))
            return kept;
    }
    return std::string();
}

std::string FGFileSystem::writeCopy(char const* name, unsigned char const* bytes, int length)
{
    std::string const kept = freeDamagedCopyName(name);
    if (kept.empty())
        notify(name, Notice::NoRoomForCopy);
    // An empty result means either no free name or a failed write; only the first has left a
    // notice by now.
    return !kept.empty() && Norv::VfsReplaceFile(kept.c_str(), bytes, length) ? kept : std::string();
}

bool FGFileSystem::KeepDamagedCopy(char const* name, unsigned char const* bytes, int length)
{
    std::string const kept = writeCopy(name, bytes, length);
    if (kept.empty()) {
        Norv::LogLine("FGFileSystem", "\"%s\" is damaged and no copy of it can be written; it is left as it is", name);
        notify(name, Notice::NotCopied);
        return false;
    }
    Norv::LogLine("FGFileSystem", "\"%s\" is damaged; its bytes are kept in \"%s\"", name, kept.c_str());
    notify(name, Notice::Damaged);
    return true;
}

// Records no notice itself, though writeCopy still records NoRoomForCopy when the names run out.
bool FGFileSystem::KeepCopyOfAnotherVersion(char const* name, unsigned char const* bytes, int length)
{
    std::string const kept = writeCopy(name, bytes, length);
    if (kept.empty()) {
        Norv::LogLine("FGFileSystem", "\"%s\" of another version cannot be copied; it is left as it is", name);
        return false;
    }
    Norv::LogLine("FGFileSystem", "\"%s\" was written by another version; its bytes are kept in \"%s\"", name,
                  kept.c_str());
    return true;
}

bool FGFileSystem::KeepRefusedCopyOfAnotherVersion(char const* name, unsigned char const* bytes, int length)
{
    if (!KeepCopyOfAnotherVersion(name, bytes, length)) {
        notify(name, Notice::NotCopied);
        return false;
    }
    notify(name, Notice::OtherVersion);
    return true;
}

void FGFileSystem::notify(char const* name, Notice notice)
{
    // Once set, this flag stays set; TakeNotice clears only the notice of its file.
    copyNamesRanOut = copyNamesRanOut || notice == Notice::NoRoomForCopy;
    Notice& told = notices()[name];
    // A new entry starts as None, the lowest value, and the order of the enumerators is the
    // ranking: Damaged followed by NotCopied leaves NotCopied, in either order of arrival.
    told = std::max(told, notice);
}

FGFileSystem::Notice FGFileSystem::TakeNotice(char const* name)
{
    auto const found = notices().find(name);
    if (found == notices().end())
        return Notice::None;
    // Copied out first, because erasing the entry invalidates the iterator.
    Notice const notice = found->second;
    notices().erase(found);
    return notice;
}

std::map<std::string, FGFileSystem::Notice>& FGFileSystem::notices()
{
    // One map serves the static methods and every FGFileSystem object, whereas heldFiles belongs
    // to a single object.
    static std::map<std::string, Notice> byName;
    return byName;
}
