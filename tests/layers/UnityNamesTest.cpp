// Two files of one unity-built target never define the same file-scope name:
// a file added to a folder shifts its batches and would break files nobody
// touched.
#include "UnityNames.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Gives one line a clash, such as "kShared in src/lib: src/lib/A.cpp src/lib/backend/B.cpp".
std::string DescribeClashes(std::vector<UnityClash> const& clashes)
{
    std::string text;
    for (UnityClash const& clash : clashes) {
        text += clash.name + " in " + clash.target + ":";
        for (std::string const& file : clash.files)
            text += " " + file;
        text += "\n";
    }
    return text;
}

// Runs over the project's own tree and passes on an empty list, so it is the tests below that show
// a clash is found at all.
TEST(UnityNamesTest, NoTwoFilesOfATargetDefineOneFileScopeName)
{
    std::vector<UnityClash> const clashes = FindUnityClashes(QUORVEL_SOURCE_ROOT);
    EXPECT_TRUE(clashes.empty()) << "give a shared figure one home and name a private one for its file:\n"
                                 << DescribeClashes(clashes);
}

TEST(UnityNamesTest, WhatAFileDefinesForItsBatch)
{
    // The delimiter cpp lets the sample hold quotes and a raw string of its own. Its unbalanced
    // braces in literals would shift every later scope if they were counted.
    std::string const source = R"cpp(
#include "Something.h"
#define KEPT_MACRO 1
#define PASSING_MACRO 2
#undef PASSING_MACRO
namespace fs = std::filesystem;
using namespace std;
class Forward;
extern int elsewhere;
void Declared();
template <> struct std::hash<Key> { size_t operator()(Key) const { return 0; } };
namespace Norv {
int const kLimit = 3;
struct Shape : public Base { int inner = 2; void Draw(); };
void Shape::Draw() { int local = 1; }
Shape::Shape() : inner{3}, other(4) { int bodyLocal = 5; }
void Exported(int x) { }
static void Helper() { }
char const* const kNames[] = {"a", "b"};
} // namespace Norv
namespace {
using Alias = std::vector<int>;
enum class Colour : int { Red };
std::function<void(int)> const kCallback = [](int) { int inLambda = 0; };
bool Private(std::string const& text = "{") { return text.empty(); }
TEST(Suite, Name) { int inTest = 0; }
class SuiteFixture : public ::testing::Test {};
} // namespace
int main(int, char**) { return 0; }
char const* kRaw = R"x( } { )x";
)cpp";
    // In the set's order, which puts capitals before small letters. Absent are the alias fs, the
    // forward and extern declarations, the std::hash specialisation, the external functions, the
    // undefined macro and whatever stands inside a body.
    std::vector<std::string> const expected = {"Alias",        "Colour",    "Helper", "KEPT_MACRO", "Private", "Shape",
                                               "SuiteFixture", "kCallback", "kLimit", "kNames",     "kRaw"};
    EXPECT_EQ(FileScopeNames(source), expected);
}

TEST(UnityNamesTest, OnlyFilesBatchedTogetherClash)
{
    TempFolder temp;
    // The unnamed namespace makes the name count, and every file gets the same text, so only the
    // grouping of files decides what clashes.
    std::string const constant = "namespace { int const kShared = 1; }\n";
    // A library gathers its subfolders, but not one that is a library itself.
    temp.Write("src/lib/CMakeLists.txt", "norv_library(lib)\n");
    temp.Write("src/lib/A.cpp", constant);
    temp.Write("src/lib/backend/B.cpp", constant);
    // Its own CMakeLists.txt ends the walk of src/lib here and makes C.cpp the sole source of
    // another target.
    temp.Write("src/lib/nested/CMakeLists.txt", "norv_library(nested)\n");
    temp.Write("src/lib/nested/C.cpp", constant);
    // A test program takes its folder's files alone, less one compiled apart.
    temp.Write("tests/lib/CMakeLists.txt",
               "norv_test(test_lib)\n"
               "set_source_files_properties(Apart.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)\n");
    temp.Write("tests/lib/ATest.cpp", constant);
    temp.Write("tests/lib/Apart.cpp", constant);
    // A subfolder of a test program is not searched, so ATest.cpp remains the only source of
    // tests/lib.
    temp.Write("tests/lib/more/BTest.cpp", constant);

    std::vector<UnityClash> const clashes = FindUnityClashes(temp.path);
    // An assertion that stops the test, since the lines below index the first clash.
    ASSERT_EQ(clashes.size(), 1u) << DescribeClashes(clashes);
    EXPECT_EQ(clashes[0].name, "kShared");
    EXPECT_EQ(clashes[0].target, "src/lib");
    EXPECT_EQ(clashes[0].files, (std::vector<std::string>{"src/lib/A.cpp", "src/lib/backend/B.cpp"}));
}

} // namespace
