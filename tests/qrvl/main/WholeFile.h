// A file read whole, and a size past what the game reads of one, for the
// tests that check what the game leaves in its files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// More than the game reads of a file; made sparse, it costs no disk.
constexpr std::uintmax_t kHugeBytes = 3ull << 30;

// The file's bytes, or nothing for one that cannot be read.
inline std::string ReadFile(std::filesystem::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
