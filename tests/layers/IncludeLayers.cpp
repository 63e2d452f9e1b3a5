/*
 * Reads the quoted #include lines of the source tree as plain text, without running a
 * preprocessor, and answers two questions about them. For crossings, a file and the header it
 * names are each given an owning layer, and the pair is reported unless the header's library can
 * be reached through the layer table. For unused headers, the include graph is built first, then
 * walked from the programs' folders, and what the walk never touches is returned. Both work with
 * paths relative to the root, written with forward slashes, so that prefixes and map keys compare
 * as plain strings.
 */
#include "IncludeLayers.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

// The longest matching folder wins, whatever the order of the table: "src/engine/core/Core.h"
// matches both "src/engine" and "src/engine/core" and goes to the latter. The result points into
// `layers`, so callers can compare owners by address; it is null when no folder holds the file.
Layer const* OwnerOf(std::vector<Layer> const& layers, std::string const& relative)
{
    Layer const* owner = nullptr;
    for (Layer const& layer : layers) {
        // The slash keeps "src/engine" from claiming a sibling such as "src/engine2/A.h".
        std::string const prefix = layer.folder + "/";
        if (relative.compare(0, prefix.size(), prefix) == 0 && (!owner || layer.folder.size() > owner->folder.size()))
            owner = &layer;
    }
    return owner;
}

bool IsSource(fs::path const& path)
{
    std::string const extension = path.extension().string();
    return extension == ".h" || extension == ".hpp" || extension == ".cpp" || extension == ".c";
}

// The header's path relative to the root, or empty when it is not in the tree
// (a system header, or one beside the including file).
std::string Locate(fs::path const& root, std::string const& header)
{
    for (fs::path const& base : {root / "src", root}) {
        if (fs::is_regular_file(base / header))
            return fs::relative(base / header, root).generic_string();
    }
    return {};
}

// The header of a quoted #include line, or empty for any other line.
std::string QuotedInclude(std::string const& line)
{
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#')
        return {};
    // Blanks may stand before and after the '#', so "  #  include" is still recognised.
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0)
        return {};
    at = line.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos || line[at] != '"')
        return {};
    size_t const end = line.find('"', at + 1);
    return end == std::string::npos ? std::string() : line.substr(at + 1, end - at - 1);
}

// The headers in the tree that a file's quoted #include lines name, beside
// the file or below the root, relative to the root.
std::vector<std::string> IncludedHeaders(fs::path const& root, fs::path const& file)
{
    std::vector<std::string> headers;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::string const written = QuotedInclude(line);
        if (written.empty())
            continue;
        // The including file's own folder is tried first, as compilers do for a quoted include;
        // only then the places below the root.
        fs::path const beside = file.parent_path() / written;
        std::string const header = fs::is_regular_file(beside)
            ? fs::relative(beside, root).lexically_normal().generic_string()
            : Locate(root, written);
        if (!header.empty())
            headers.push_back(header);
    }
    return headers;
}

bool IsHeader(std::string const& file)
{
    std::string const extension = fs::path(file).extension().string();
    return extension == ".h" || extension == ".hpp";
}

// The file's path without its extension: a header and its sources share it.
std::string Stem(std::string const& file)
{
    return (fs::path(file).parent_path() / fs::path(file).stem()).generic_string();
}

} // namespace

// A library is in its own result only when a chain of uses leads back to it, which is how the
// table's test for cycles notices one.
std::vector<std::string> ReachableFrom(std::vector<Layer> const& layers, std::string const& library)
{
    std::vector<std::string> reached;
    std::vector<std::string> pending{library};
    while (!pending.empty()) {
        std::string const current = pending.back();
        pending.pop_back();
        for (Layer const& layer : layers) {
            if (layer.library != current)
                continue;
            for (std::string const& used : layer.uses) {
                // Queuing a library only the first time it is seen makes the walk end even on a
                // table with a cycle.
                if (std::find(reached.begin(), reached.end(), used) == reached.end()) {
                    reached.push_back(used);
                    pending.push_back(used);
                }
            }
        }
    }
    return reached;
}

std::vector<CrossingInclude> FindCrossingIncludes(fs::path const& root, std::vector<Layer> const& layers)
{
    std::vector<CrossingInclude> crossings;
    for (Layer const& layer : layers) {
        fs::path const folder = root / layer.folder;
        // A directory iterator throws on a folder that does not exist, so a layer without one is
        // passed over.
        if (!fs::is_directory(folder))
            continue;
        for (fs::directory_entry const& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file() || !IsSource(entry.path()))
                continue;
            std::string const file = fs::relative(entry.path(), root).generic_string();
            // A nested folder is walked twice, once for the outer layer and once for its own;
            // comparing addresses lets only the owner's pass check the file, so no crossing is
            // listed twice.
            Layer const* from = OwnerOf(layers, file);
            if (from != &layer)
                continue; // a nested library's file, checked as that library's
            std::vector<std::string> const allowed = ReachableFrom(layers, from->library);
            std::ifstream in(entry.path());
            for (std::string line; std::getline(in, line);) {
                std::string const written = QuotedInclude(line);
                std::string const header = written.empty() ? std::string() : Locate(root, written);
                if (header.empty())
                    continue;
                Layer const* to = OwnerOf(layers, header);
                if (to == from)
                    continue;
                // A header in the tree that belongs to no layer has a null owner, which no allowed
                // list can excuse; it is reported with an empty `to`.
                if (to && std::find(allowed.begin(), allowed.end(), to->library) != allowed.end())
                    continue;
                crossings.push_back({file, written, from->library, to ? to->library : std::string()});
            }
        }
    }
    return crossings;
}

std::vector<std::string> FindUnreachedHeaders(fs::path const& root, std::vector<std::string> const& programFolders,
                                              std::string const& headerFolder)
{
    std::map<std::string, std::vector<std::string>> includes; // of every source file in the tree
    // The tests folder is left out on purpose of the result: a header that only a test includes
    // still counts as unreached.
    for (std::string const top : {"src", "contrib", "tools", "bench"}) {
        if (!fs::is_directory(root / top))
            continue;
        for (fs::directory_entry const& entry : fs::recursive_directory_iterator(root / top)) {
            if (entry.is_regular_file() && IsSource(entry.path()))
                includes[fs::relative(entry.path(), root).generic_string()] = IncludedHeaders(root, entry.path());
        }
    }
    // What a file brings in besides its includes: a header its sources, and
    // a header the sources with no header of their own that include it.
    std::multimap<std::string, std::string> alongside;
    for (auto const& [file, headers] : includes) {
        if (IsHeader(file))
            continue;
        // A source with a header of its own is tied to that header alone. Unused.cpp includes
        // Unused.h, but this brings neither in until something else reaches Unused.h.
        std::string const ownHeader = Stem(file) + ".h";
        if (includes.count(ownHeader)) {
            alongside.emplace(ownHeader, file);
            continue;
        }
        // EngineDraw.cpp, with no EngineDraw.h, is tied to both Engine.h and Drawn.h; reaching
        // Engine.h therefore brings in the source, and through it Drawn.h.
        for (std::string const& header : headers)
            alongside.emplace(header, file);
    }

    std::set<std::string> reached;
    std::vector<std::string> pending;
    auto const reach = [&](std::string const& file) {
        // Each file is queued once, so headers that include each other cannot keep the walk going.
        if (reached.insert(file).second)
            pending.push_back(file);
    };
    for (auto const& [file, headers] : includes) {
        if (std::any_of(programFolders.begin(), programFolders.end(),
                        [&](std::string const& folder) { return file.rfind(folder + "/", 0) == 0; }))
            reach(file);
    }
    while (!pending.empty()) {
        std::string const file = pending.back();
        pending.pop_back();
        // A header outside the scanned folders gets an empty entry here, which adds nothing to the
        // result because it is already in `reached`.
        for (std::string const& header : includes[file])
            reach(header);
        auto const [first, last] = alongside.equal_range(file);
        for (auto source = first; source != last; ++source)
            reach(source->second);
    }

    std::vector<std::string> unreached;
    for (auto const& [file, headers] : includes) {
        // The map's order makes the list sorted by path, so a test can compare it directly.
        if (IsHeader(file) && file.rfind(headerFolder + "/", 0) == 0 && file.find("/kept/") == std::string::npos
            && !reached.count(file))
            unreached.push_back(file);
    }
    return unreached;
}
