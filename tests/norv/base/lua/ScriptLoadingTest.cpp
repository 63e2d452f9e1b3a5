// Loading script files through the virtual file system: precompiled twins
// (from archives only), the engine's require, failures and their messages,
// and the host files a script cannot reach.
#include "norv/base/Lua.h"
#include "norv/vfs/Vfs.h"
#include "tests/support/PakPacker.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Norv::Lua;

// Writes script files into a temporary folder, loads them through the virtual file system and
// checks what ran, what was refused and which message came back. SetUp has to initialize the file
// system before it mounts the folder, and TearDown shuts it down again. Scripts report by setting
// globals, which Global reads without disturbing the stack, while Message takes the error text
// from the top and then clears the stack. Tests of precompiled code build a twin with Precompile,
// often replace the source with different text, and call MountTwins once all the twins are
// written.
class ScriptLoadingTest : public testing::Test {
protected:
    void SetUp() override
    {
        Norv::Vfs::Initialize();
        Norv::MountNative(folder + "/", "", 0);
        lua.RegisterLibrary(Lua::LibBase);
    }
    void TearDown() override { Norv::Vfs::Shutdown(); }

    void Write(std::string const& name, std::string const& bytes) { temp.Write(name, bytes); }

    // Writes `text` as `name` and compiles it with the Lua compiler into its
    // precompiled twin in `into` (the folder MountTwins packs), keeping the
    // source name in its debug data.
    void Precompile(std::string const& name, std::string const& text, std::string const& into = "packed/")
    {
        // This source stays in the mounted folder after compiling. A test that wants to know which
        // of the two ran overwrites it afterwards.
        Write(name, text);
        std::filesystem::create_directories(folder + "/" + into);
        // Changing into the folder first lets the compiler see the bare file name, so messages
        // read "fails.lua:2:" and not a temporary path. The twin's name is the source's with a c
        // added: twin.lua becomes packed/twin.luac.
        std::string command = "cd '" + folder + "' && " LUAC_PROGRAM " -o '" + into + name + "c' '" + name + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    // Packs the folder "packed" into an archive and mounts it over the folder.
    void MountTwins()
    {
        // The archive holds what the folder contains at this moment, so twins have to be written
        // before this call. FallThrough keeps scripts that the archive lacks reachable in the
        // folder below.
        ASSERT_TRUE(Pack(folder + "/packed", folder + "/twins.pak"));
        ASSERT_NE(Norv::MountPak(folder + "/twins.pak", "", Norv::VfsMount::FallThrough), nullptr);
    }

    std::string Global(char const* name)
    {
        lua_getglobal(L, name);
        std::string value = lua_isstring(L, -1) ? lua_tostring(L, -1) : "<none>";
        lua_pop(L, 1);
        return value;
    }

    // The message a failed load left on the top of the stack.
    std::string Message()
    {
        std::string message = lua_isstring(L, -1) ? lua_tostring(L, -1) : "<none>";
        lua_settop(L, 0);
        return message;
    }

    // Members are set up in the order they are declared: folder copies the path from temp, and L
    // comes from lua, so neither pair may be swapped.
    TempFolder temp;
    std::string const folder = temp.path;
    Lua lua;
    lua_State* L = lua.GetState();
};

TEST_F(ScriptLoadingTest, ASourceScriptRunsAndKeepsItsResults)
{
    Write("plain.lua", "ran = 'source' return 1, 2");
    lua.Load("plain.lua");
    EXPECT_EQ(Global("ran"), "source");
    // The script's two return values stay on the stack, and Global has popped its own value before
    // this count.
    EXPECT_EQ(lua_gettop(L), 2);
}

TEST_F(ScriptLoadingTest, ThePrecompiledTwinWinsAndErrorsNameTheScript)
{
    Precompile("twin.lua", "ran = 'precompiled'");
    Write("twin.lua", "ran = 'source'");

    Precompile("fails.lua", "\nerror('boom')");
    Write("fails.lua", "-- the source is not read");
    MountTwins();
    lua.Load("twin.lua");
    EXPECT_EQ(Global("ran"), "precompiled");
    EXPECT_EQ(lua_gettop(L), 0);
    lua.Load("fails.lua");
    EXPECT_EQ(Message(), "fails.lua:2: boom");

    Write("broken.lua", "x = = 1");
    lua.Load("broken.lua");
    // This script has no twin, so its source is compiled here. Its chunk name is shown in Lua's
    // [string "..."] form, unlike the file name the compiler stored in fails.lua's twin.
    EXPECT_EQ(Message(), "[string \"broken.lua\"]:1: unexpected symbol near '='");
}

TEST_F(ScriptLoadingTest, MalformedScriptsFailCleanly)
{
    Precompile("good.lua", "ran = 'precompiled' local t = {1, 2, 3}", "compiled/");
    std::ifstream in(folder + "/compiled/good.luac", std::ios::binary);
    std::string const chunk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The cases cut and patch the chunk at offsets up to 10, so it has to be longer than that for
    // them to differ from it as meant.
    ASSERT_GT(chunk.size(), 40u);

    // Each case damages a different stage of loading: the four-byte signature, the header, the
    // body, the very last byte, single header bytes, and a valid signature followed by plain text.
    struct Case {
        char const* name;
        std::string twin;
    } const cases[] = {
        {"signature.lua", chunk.substr(0, 3)},
        {"header.lua", chunk.substr(0, 10)},
        {"half.lua", chunk.substr(0, chunk.size() / 2)},
        {"short.lua", chunk.substr(0, chunk.size() - 1)},
        {"version.lua", chunk.substr(0, 4) + '\x52' + chunk.substr(5)},
        {"sizes.lua", chunk.substr(0, 8) + '\x04' + chunk.substr(9)},
        {"text.lua", "\x1bLua but not really"},
    };
    for (Case const& c : cases)
        Write("packed/" + std::string(c.name) + "c", c.twin);
    MountTwins();
    for (Case const& c : cases) {
        lua.Load(c.name);
        // Message also empties the stack, so each case starts without the previous one's error.
        EXPECT_NE(Message().find(c.name), std::string::npos) << c.name;
        EXPECT_EQ(Global("ran"), "<none>") << c.name;
    }
}

TEST_F(ScriptLoadingTest, AMissingScriptRunsNothing)
{
    lua.Load("nowhere.lua");
    EXPECT_EQ(Message(), "cannot open nowhere.lua");
    Write("empty.lua", "");
    lua.Load("empty.lua");
    // Message cleared the stack above, so a count of 0 means that the empty file gave neither an
    // error nor a result.
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(ScriptLoadingTest, TheUsersFolderHoldsNoScripts)
{
    // The user's folder, newest, may hold any file: require never reads it.
    TempFolder user;
    user.Write("options.dat.bad", "ran = 'planted'");
    user.Write("shared.lua", "ran = 'planted'");
    Write("shared.lua", "ran = 'shipped'");
    // Being mounted last would normally put this folder's shared.lua first. The UserFiles flag
    // marks it as a place scripts are not taken from, so the shipped one runs.
    Norv::MountNative(user.path + "/", "", Norv::VfsMount::FallThrough | Norv::VfsMount::UserFiles);
    lua.Load("options.dat.bad");
    EXPECT_EQ(Message(), "cannot open options.dat.bad");
    EXPECT_EQ(Global("ran"), "<none>");
    lua.Execute("require('shared.lua')");
    EXPECT_EQ(Global("ran"), "shipped");
}

TEST_F(ScriptLoadingTest, AnErrorValueThatIsNotTextStillFails)
{
    Write("table.lua", "error({})");
    lua.Load("table.lua");
    EXPECT_EQ(Message(), "(error object is not a string)");
}

TEST_F(ScriptLoadingTest, RequireRunsTheFileEveryTime)
{
    Write("counter.lua", "count = (count or 0) + 1");
    Write("broken.lua", "error('inside')");
    // Lua's own require would run counter.lua once and remember it; here count reaches 2. The
    // select call counts the results of require, which are none. Neither the broken nor the
    // missing file stops the calling script, so the last line is reached.
    lua.Execute("require('counter.lua')\n"
                "nothing = select('#', require('counter.lua'))\n"
                "require('broken.lua')\n"
                "require('missing.lua')\n"
                "after = 'reached'");
    EXPECT_EQ(Global("count"), "2");
    EXPECT_EQ(Global("nothing"), "0");
    EXPECT_EQ(Global("after"), "reached");

    lua.Execute("ok, message = pcall(require, {})");
    EXPECT_EQ(Global("message"), "bad argument #1 to '?' (string expected, got table)");
}

TEST_F(ScriptLoadingTest, RepeatedFailingLoadsNeverOverflowTheStack)
{
    Write("broken.lua", "error('again')");
    // Two failures a turn would leave 8200 messages if every one stayed, more than the 8000
    // entries allowed below.
    for (int i = 0; i < 4100; ++i) {
        lua.Load("broken.lua");
        lua.Load("nowhere.lua");
    }
    EXPECT_LE(lua_gettop(L), 8000);
    lua_settop(L, 0);
    Write("fine.lua", "ran = 'fine'");
    lua.Load("fine.lua");
    EXPECT_EQ(Global("ran"), "fine");
}

TEST_F(ScriptLoadingTest, PrecompiledCodeComesOnlyFromTheArchives)
{
    // A twin in a folder is not an archive's: the source runs.
    Precompile("loose.lua", "ran = 'precompiled'", "");
    Write("loose.lua", "ran = 'source'");
    lua.Load("loose.lua");
    EXPECT_EQ(Global("ran"), "source");
    lua_settop(L, 0);

    // Nor is precompiled code under the source's name.
    Precompile("disguised.lua", "ran = 'disguised'", "compiled/");
    std::ifstream in(folder + "/compiled/disguised.luac", std::ios::binary);
    // The compiled bytes replace the source text under the .lua name, so only the content gives
    // them away.
    Write("disguised.lua", std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    lua.Load("disguised.lua");
    EXPECT_EQ(Message(), "disguised.lua is precompiled, and only the game's archives hold precompiled scripts");
    // The value is still the one loose.lua set above, so the refused chunk ran no code.
    EXPECT_EQ(Global("ran"), "source");
}

TEST_F(ScriptLoadingTest, AScriptReachesNoHostFileOutsideTheGamesFiles)
{
    lua.RegisterLibrary(Lua::LibString);
    lua.RegisterLibrary(Lua::LibTable);
    lua.RegisterLibrary(Lua::LibMath);
    // Lua's base library normally brings dofile, loadfile, load and loadstring itself, so their
    // absence has to hold after it is registered. Any name present is added to found, which
    // otherwise stays nil.
    lua.Execute("for _, name in ipairs({'dofile', 'loadfile', 'load', 'loadstring', 'io', 'os', 'package'}) do\n"
                "  if _G[name] ~= nil then found = (found or '') .. name .. ' ' end\n"
                "end");
    EXPECT_EQ(Global("found"), "<none>");

    // The engine's require reads the game's files only, never beside them.
    TempFolder elsewhere;
    elsewhere.Write("outside.lua", "reached = 'outside'");
    // Both ways out are tried: the full path, and one that climbs from the mounted folder into its
    // neighbour, which relies on both temporary folders having the same parent.
    std::string const relative = "../" + std::filesystem::path(elsewhere.path).filename().string() + "/outside.lua";
    Write("inside.lua", "reached = 'inside'");
    testing::internal::CaptureStderr();
    std::string const requires = "require('" + elsewhere.path + "/outside.lua') require('" + relative + "')";
    lua.Execute(requires.c_str());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Global("reached"), "<none>");
    lua.Execute("require('inside.lua')");
    EXPECT_EQ(Global("reached"), "inside");
}

} // namespace
