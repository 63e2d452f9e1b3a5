// The bytes a data object holds, as a string the tests compare.
#pragma once

#include "qrvl/original/framework/FGData.h"

#include <string>

inline std::string Bytes(FGData const& data)
{
    return std::string(reinterpret_cast<char const*>(data.getData()), static_cast<size_t>(data.getLength()));
}
