// Finds names that two source files of one unity-built target define at file
// scope: a batch compiles several files as one, and two definitions of one
// name there fail to build, or build only until a new file shifts the batches.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The names a source file defines that its batch's other files would see:
// what an unnamed namespace holds, static functions, variables, types,
// aliases and the macros it leaves defined. Functions of external linkage
// are left out: they are declared in headers and may be overloaded.
std::vector<std::string> FileScopeNames(std::string const& source);

struct UnityClash {
    std::string name;
    std::string target; // the folder of the target's CMakeLists.txt, relative to the root
    std::vector<std::string> files; // relative to the root
};

// Every name defined at file scope by more than one source of a unity-built
// target below root/src or root/tests: a library under src/ gathers the
// sources of its folder and the subfolders without a CMakeLists.txt of their
// own, a test program the .cpp files of its folder; a file that skips the
// unity build is left out.
std::vector<UnityClash> FindUnityClashes(std::filesystem::path const& root);
