// Seconds of processor time the whole process has used, its threads (a
// software renderer's among them) included.
#pragma once

#include <ctime>

namespace Norv {

inline double ProcessorSeconds()
{
    return double(std::clock()) / double(CLOCKS_PER_SEC);
}

} // namespace Norv
