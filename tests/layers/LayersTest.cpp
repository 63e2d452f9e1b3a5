// The libraries' layers: each library includes headers only of the libraries
// it is allowed to use, so no cycle can come back. A new edge is a decision:
// add it here and to the "Layers" table of CONTRIBUTING.md.
#include "IncludeLayers.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fs = std::filesystem;

namespace {

// Lowest first; each library lists the libraries right below it.
std::vector<Layer> const kLayers = {
    {"ezxml", "contrib/ezxml", {}},
    {"dlmalloc", "contrib/dlmalloc", {}},
    {"nedmalloc", "contrib/nedmalloc", {}},
    {"norv_system", "src/norv/system", {"nedmalloc"}},
    {"norv_core", "src/norv/base/core", {}},
    {"norv_vfs", "src/norv/vfs", {"norv_core"}},
    {"norv_base", "src/norv/base", {"norv_core", "norv_vfs", "norv_system", "ezxml", "dlmalloc"}},
    {"norv_application", "src/norv/application", {"norv_base"}},
    {"norv_network", "src/norv/network", {"norv_base"}},
    {"norv_graphics", "src/norv/graphics", {"norv_application"}},
    {"norv_sound", "src/norv/sound", {"norv_application"}},
    {"norv_console", "src/norv/application/console", {"norv_graphics", "norv_network"}},
    {"pvrt", "contrib/pvr", {"norv_vfs"}},
    {"guif", "src/guif", {"norv_graphics"}},
    {"qrvl_boardfile", "src/qrvl/boardfile", {}},
    {"qrvl_port", "src/qrvl/port", {"pvrt", "norv_sound"}},
    {"qrvl_text", "src/qrvl/original/phone/text", {}},
    {"qrvl_text_kept", "src/qrvl/original/phone/text/kept", {"qrvl_text"}},
    {"qrvl_framework", "src/qrvl/original/framework", {"qrvl_text", "qrvl_port", "norv_graphics"}},
    {"qrvl_framework_kept", "src/qrvl/original/framework/kept", {"qrvl_framework"}},
    {"qrvl_rules", "src/qrvl/original/rules", {"qrvl_framework", "qrvl_boardfile"}},
    {"qrvl_journal", "src/qrvl/original/phone/journal", {"qrvl_rules"}},
    {"qrvl_world", "src/qrvl/original/phone/world", {"qrvl_rules"}},
    {"qrvl_game", "src/qrvl/original/game", {"qrvl_world", "qrvl_journal"}},
    {"qrvl_screens", "src/qrvl/menu/screens", {"guif", "qrvl_game"}},
    {"qrvl_hud", "src/qrvl/menu/hud", {"qrvl_screens"}},
    {"qrvl_frontend", "src/qrvl/original/frontend", {"qrvl_hud"}},
    {"qrvl_frontend_kept", "src/qrvl/original/frontend/kept", {"qrvl_frontend"}},
    {"quorvel", "src/qrvl/main", {"qrvl_frontend"}},
};

std::string Describe(std::vector<CrossingInclude> const& crossings)
{
    std::string text;
    for (CrossingInclude const& crossing : crossings)
        text += crossing.file + " includes \"" + crossing.header + "\": " + crossing.from + " -> "
            + (crossing.to.empty() ? "(no library)" : crossing.to) + "\n";
    return text;
}

TEST(LayersTest, NoIncludeCrossesALayerOutsideTheTable)
{
    std::vector<CrossingInclude> const crossings = FindCrossingIncludes(QUORVEL_SOURCE_ROOT, kLayers);
    EXPECT_TRUE(crossings.empty()) << Describe(crossings);
}

TEST(LayersTest, TheTableHasNoCycle)
{
    for (Layer const& layer : kLayers) {
        std::vector<std::string> const reached = ReachableFrom(kLayers, layer.library);
        EXPECT_EQ(std::count(reached.begin(), reached.end(), layer.library), 0) << layer.library << " reaches itself";
    }
}

bool IsKept(std::string const& library)
{
    return library.size() > 5 && library.compare(library.size() - 5, 5, "_kept") == 0;
}

// What the game keeps but never runs is a library of its own that only its
// tests link: no library of the game may use it.
TEST(LayersTest, NoLibraryUsesAKeptOne)
{
    for (Layer const& layer : kLayers) {
        std::vector<std::string> const reached = ReachableFrom(kLayers, layer.library);
        EXPECT_TRUE(std::none_of(reached.begin(), reached.end(), IsKept)) << layer.library << " uses a kept library";
    }
}

// The folders of the programs and tools whose sources decide what is used.
std::vector<std::string> const kProgramFolders = {"src/qrvl/main", "tools", "bench"};

// What the game never uses stands apart, in a "kept" folder beside its
// library's files, so that a header among the live ones is one in use. The
// engine beneath is a library whose whole interface stays.
TEST(LayersTest, EveryGameHeaderOutsideKeptIsUsedByAProgram)
{
    std::vector<std::string> const unused = FindUnreachedHeaders(QUORVEL_SOURCE_ROOT, kProgramFolders, "src/qrvl");
    std::string list;
    for (std::string const& header : unused)
        list += header + "\n";
    EXPECT_TRUE(unused.empty()) << "headers no program includes; move them to a kept/ folder:\n" << list;
}

// Test folders that mirror no source folder, each for its reason.
std::vector<std::string> const kTestKinds = {
    "display", // tests that draw into a window of their own
    "window",  // tests that start a program and drive it with real X input
    "program", // the small programs those window tests start
};
std::vector<std::string> const kTestFoldersOfTheirOwn = {
    "tests/contrib/pvr-textures",             // the texture tool's own textures, beside the PVR reader's tests
    "tests/data",                             // checks of the built data against the code
    "tests/fuzz",                             // the readers' fuzz harnesses and corpora
    "tests/harness",                          // the window-test harness and its tests
    "tests/layers",                           // this check
    "tests/norv/base/data",                   // the data files of the base library's tests
    "tests/norv/base/lua",                    // the Lua bindings of the base library, a test program of their own
    "tests/norv/graphics/images",             // the image readers of the graphics library, likewise
    "tests/qrvl/original/framework/app",      // the application object over the whole framework
    "tests/qrvl/original/phone/world/camera", // the camera of the 3D board, likewise
    "tests/qrvl/support",                     // helpers the game's tests share
    "tests/support",                          // helpers every test shares
};

bool Within(std::string const& folder, std::string const& parent)
{
    return folder == parent || folder.rfind(parent + "/", 0) == 0;
}

// A test folder's tests are found beside what they test: tests/<path> for
// src/<path> (or the top-level folder <path>, as tools/ and contrib/).
TEST(LayersTest, EveryTestFolderMirrorsTheFolderOfWhatItTests)
{
    fs::path const root = QUORVEL_SOURCE_ROOT;
    std::string strays;
    for (fs::directory_entry const& entry : fs::recursive_directory_iterator(root / "tests")) {
        if (!entry.is_directory())
            continue;
        std::string folder = fs::relative(entry.path(), root).generic_string();
        if (std::any_of(kTestFoldersOfTheirOwn.begin(), kTestFoldersOfTheirOwn.end(),
                        [&](std::string const& own) { return Within(folder, own); }))
            continue;
        while (std::any_of(kTestKinds.begin(), kTestKinds.end(), [&](std::string const& kind) {
            return fs::path(folder).filename() == kind;
        }))
            folder = fs::path(folder).parent_path().generic_string();
        std::string const path = folder.substr(std::string("tests/").size());
        if (!fs::is_directory(root / "src" / path) && !fs::is_directory(root / path))
            strays += folder + "\n";
    }
    EXPECT_TRUE(strays.empty()) << "test folders with no source folder of the same path:\n" << strays;
}

// A tree of three libraries, where the lowest one's test hook reaches up.
class LayersFixtureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Write("src/app/App.h", "#include \"engine/Engine.h\"\n#include <vector>\n");
        Write("src/engine/Engine.h", "#include \"engine/core/Core.h\"\n");
        Write("src/engine/core/Core.h", "#include \"Local.h\"\n");
        Write("src/engine/core/Local.h", "");
    }
    void Write(std::string const& file, std::string const& text) { temp.Write(file, text); }

    std::vector<Layer> const layers = {
        {"core", "src/engine/core", {}},
        {"engine", "src/engine", {"core"}},
        {"app", "src/app", {"engine"}},
    };
    TempFolder temp;
    fs::path const root = temp.path;
};

TEST_F(LayersFixtureTest, IncludesDownTheLayersPass)
{
    EXPECT_TRUE(FindCrossingIncludes(root, layers).empty()) << Describe(FindCrossingIncludes(root, layers));
}

TEST_F(LayersFixtureTest, AnIncludeOfAHigherLayerIsReported)
{
    // A test-only hook in the core that reaches the library above it: the
    // nested folder belongs to the core, not to the engine around it.
    Write("src/engine/core/CoreTestHook.cpp", "#include \"engine/Engine.h\"\n");
    std::vector<CrossingInclude> const crossings = FindCrossingIncludes(root, layers);
    ASSERT_EQ(crossings.size(), 1u) << Describe(crossings);
    EXPECT_EQ(crossings[0].file, "src/engine/core/CoreTestHook.cpp");
    EXPECT_EQ(crossings[0].header, "engine/Engine.h");
    EXPECT_EQ(crossings[0].from, "core");
    EXPECT_EQ(crossings[0].to, "engine");
}

TEST_F(LayersFixtureTest, AnIncludeTwoLayersDownPassesAndOneIntoNoLibraryIsReported)
{
    Write("src/app/Skip.cpp", "#include \"engine/core/Core.h\"\n");
    Write("tests/Helper.h", "");
    Write("src/engine/UsesTest.cpp", "#include \"tests/Helper.h\"\n");
    std::vector<CrossingInclude> const crossings = FindCrossingIncludes(root, layers);
    ASSERT_EQ(crossings.size(), 1u) << Describe(crossings);
    EXPECT_EQ(crossings[0].from, "engine");
    EXPECT_EQ(crossings[0].to, "");
}

TEST_F(LayersFixtureTest, AHeaderOnlyItsOwnSourceAndATestIncludeIsUnreached)
{
    Write("src/main/Main.cpp", "#include \"app/App.h\"\n");
    Write("src/app/App.cpp", "#include \"app/App.h\"\n#include \"app/Setup.h\"\n");
    Write("src/app/Setup.h", "");
    Write("src/engine/EngineDraw.cpp", "#include \"engine/Engine.h\"\n#include \"engine/Drawn.h\"\n");
    Write("src/engine/Drawn.h", "");
    Write("src/engine/Unused.h", "");
    Write("src/engine/Unused.cpp", "#include \"engine/Unused.h\"\n");
    Write("src/engine/kept/Old.h", "");
    Write("tests/UnusedTest.cpp", "#include \"engine/Unused.h\"\n#include \"engine/kept/Old.h\"\n");
    EXPECT_EQ(FindUnreachedHeaders(root, {"src/main"}, "src"), std::vector<std::string>{"src/engine/Unused.h"});
}

} // namespace
