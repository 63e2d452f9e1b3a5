/*
 * Forwards the report when the stream is a VirtualFile; ignores others, null included.
 */
#include "norv/vfs/UnusableFile.h"

#include "norv/vfs/VirtualFile.h"

namespace Norv {

void ReportUnusableFile(SeekableStream* file)
{
    if (auto* entry = dynamic_cast<VirtualFile*>(file))
        entry->ReportUnusable();
}

} // namespace Norv
