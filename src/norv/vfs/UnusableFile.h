// What a reader does with a file it cannot use: a picture, script or
// document whose bytes do not decode.
#pragma once

#include "norv/vfs/SeekableStream.h"

namespace Norv {

// When an archive holds the file, the archive is damaged from now on
// (PakMount::IsDamaged): in an archive without block checksums, a byte
// changed inside a block stored uncoded reads back without error, and only
// the reader can tell. A file from a folder is
// its reader's own business.
void ReportUnusableFile(SeekableStream* file);

} // namespace Norv
