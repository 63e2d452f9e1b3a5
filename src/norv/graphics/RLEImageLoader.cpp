// Reads the engine's run-length "CRLE" images into a run-length store.
#include "norv/graphics/RLEImageLoader.h"

#include "norv/base/core/LogLine.h"
#include "norv/graphics/PixelDataRLE.h"
#include "norv/graphics/Surface.h"
#include "norv/vfs/LittleEndian.h"

#include <vector>

namespace Norv {

namespace {

// True when every row of the stream decodes and the rows fill the stream.
bool IsRunStreamWhole(std::vector<unsigned char> const& runs, unsigned width, unsigned height)
{
    // One scratch row of width * 4 bytes serves for the whole check; the decoded pixels are thrown
    // away, as what matters is where the cursor ends up.
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 4);
    unsigned char const* cursor = runs.data();
    unsigned char const* const end = runs.data() + runs.size();
    // A null cursor marks a row that failed to decode, and the loop must stop there rather than
    // pass it on to the next row.
    for (unsigned y = 0; y < height && cursor; ++y)
        cursor = PixelDataRLE::DecodeRow(cursor, end, static_cast<int>(width), row.data());
    return cursor == end;
}

} // namespace

bool RLEImageLoader::Compatible(SeekableStream* stream)
{
    return StartsWith(stream, "CRLE", 4);
}

Surface* RLEImageLoader::Read()
{
    unsigned char header[16];
    if (!ReadExactly(header, sizeof header))
        return nullptr;
    // After the four tag bytes come width, height and the byte count of the runs, at offsets 4, 8
    // and 12.
    unsigned const width = DecodeLittleEndian32(header + 4);
    unsigned const height = DecodeLittleEndian32(header + 8);
    unsigned const size = DecodeLittleEndian32(header + 12);
    // The sides are checked before IsRunStreamWhole sizes its row buffer from the width.
    if (!IsSideAccepted(width, height))
        return nullptr;
    // Checked before the vector is allocated, so a false size cannot ask for a huge block. A
    // 116-byte stream may claim at most 100 bytes of runs.
    if (size > static_cast<unsigned>(stream->GetLength()) - sizeof header) {
        Norv::LogLine("graphics", "CRLE image claims %u bytes of runs it does not hold", size);
        return nullptr;
    }
    std::vector<unsigned char> runs(size);
    if (!ReadExactly(runs.data(), size))
        return nullptr;
    if (!IsRunStreamWhole(runs, width, height)) {
        Norv::LogLine("graphics", "CRLE image has damaged runs");
        return nullptr;
    }
    return new Surface(new PixelDataRLE(static_cast<int>(width), static_cast<int>(height), static_cast<int>(size), runs.data()));
}

} // namespace Norv
