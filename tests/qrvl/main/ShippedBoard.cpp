// The shipped board read through the game's own readers.
#include "tests/qrvl/main/ShippedBoard.h"

#include "tests/qrvl/main/GameWindowFixture.h"

#include "qrvl/port/Splines.h"

#include "norv/base/core/SmartPtr.h"
#include "norv/vfs/Vfs.h"

#include <algorithm>
#include <string>

namespace GameWindow {

// Reads the spaces from the mounted pak, then pairs spline points with them, so that the queries
// below need only what is held in memory once the file system is shut down. The space lookups and
// moves rely on a successful load, and both the pairing and the moves follow the spaces' next
// links.
bool ShippedBoard::Load()
{
    Norv::Vfs::Initialize();
    bool loaded = false;
    if (Norv::MountPak((BuiltResources() / "board.pak").c_str(), "", 0)) {
        Norv::SmartPtr<Norv::CachedFile> const text(Norv::CacheFile("quorvelBoard.txt"));
        std::vector<unsigned char> bytes(static_cast<size_t>(text->GetLength()));
        std::string error;
        loaded = text->Read(bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size())
            && ReadBoardFile(bytes.data(), bytes.size(), nullptr, *file, error);
        if (loaded)
            LayPoints();
    }
    Norv::Vfs::Shutdown();
    return loaded;
}

void ShippedBoard::LayPoints()
{
    points.assign(BoardFile::kNumSpaces, Point{});
    Splines splines;
    splines.Serialise(Splines::kFileName);
    for (unsigned i = 0; i < splines.GetCount(); ++i) {
        Spline const* chain = splines.GetSpline(i);
        if (chain->GetType() != Spline::kSpacePoints)
            continue;
        // A chain names only its first space; each later point belongs to the next space along. If
        // space 7 leads to 8, the chain's points 0 and 1 land on 7 and 8. A negative next ends the
        // walk, even with points left.
        int space = static_cast<int>(chain->GetStartPos());
        for (unsigned p = 0; p < chain->GetCount() && space >= 0 && space < BoardFile::kNumSpaces; ++p) {
            PVRTVec3 const at = chain->GetPos(p);
            points[static_cast<size_t>(space)] = {true, at.x, at.z};
            space = file->spaces[space].next;
        }
    }
}

int ShippedBoard::FirstOfKind(int type) const
{
    for (int space = 0; space < BoardFile::kNumSpaces; ++space)
        if (file->spaces[space].type == type)
            return space;
    return -1;
}

// On false, x and z keep the caller's values.
bool ShippedBoard::GroundPoint(int space, float& x, float& z) const
{
    if (space < 0 || static_cast<size_t>(space) >= points.size() || !points[static_cast<size_t>(space)].laid)
        return false;
    x = points[static_cast<size_t>(space)].x;
    z = points[static_cast<size_t>(space)].z;
    return true;
}

int ShippedBoard::MoveFrom(int from, int count, std::vector<int> const& taken) const
{
    int at = from;
    for (int step = 1;; ++step) {
        int const ahead = file->spaces[at].next;
        if (ahead < 0)
            return at;
        at = ahead;
        bool const free = std::find(taken.begin(), taken.end(), at) == taken.end();
        // A stop space ends the move early, even when taken. Otherwise a taken space is passed
        // over: with count 3 and the third space taken, the car goes on to the fourth if that is
        // free.
        if (file->spaces[at].IsStopSpace() || (step >= count && free))
            return at;
    }
}

} // namespace GameWindow
