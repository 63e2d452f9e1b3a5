// Hands fuzz inputs to readers that open files by name: the bytes are
// written into a private folder mounted as the whole virtual file system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace FuzzFolder {

// Writes the input to `name` (a plain file name) inside the folder, emptied
// first, and returns its native path; the same name is then open to the
// virtual file system. The folder is made and mounted on first use and
// removed at exit.
std::string Write(char const* name, uint8_t const* data, size_t size);

// Removes everything inside a folder, keeping the folder: each input finds
// it as the first did, so that a reader setting a damaged file aside finds
// the names of its copies free.
void Empty(std::string const& folder);

// The folder's native path, with a trailing "/".
std::string const& Path();

} // namespace FuzzFolder
