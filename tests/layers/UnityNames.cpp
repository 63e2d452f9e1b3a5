/*
 * Reads C and C++ sources as plain tokens, without a compiler, and reports each name that two or
 * more sources of one unity-built target define at file scope. FindUnityClashes visits every
 * CMakeLists.txt under src and tests, gathers the sources its target would batch and hands each
 * one's text to FileScopeNames. There the text becomes tokens, a declaration grows token by token,
 * and at each "{" or ";" Classify decides what it defines. Bodies and initializers are then jumped
 * over whole, so names inside them are not reported, while namespace and extern "C" blocks are
 * entered.
 */
#include "UnityNames.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

bool IsWordChar(char c)
{
    // The cast matters where char is signed: std::isalnum is undefined for a negative value, such
    // as a byte of a UTF-8 letter.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Keywords pass as well, so a caller must know that a name stands where it looks. Numbers,
// punctuation and the "" of a literal fail on their first character.
bool IsIdentifier(std::string const& token)
{
    return !token.empty() && (std::isalpha(static_cast<unsigned char>(token[0])) || token[0] == '_');
}

// A name written as a macro's (TEST_F, INSTANTIATE_TEST_SUITE_P): what it
// defines is named by its arguments, and GoogleTest keeps those apart.
bool IsMacroName(std::string const& token)
{
    return std::all_of(token.begin(), token.end(), [](char c) {
        return std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_';
    });
}

// The source's code as tokens: identifiers, numbers, "::" and single
// characters, with comments dropped and each literal made "". Preprocessor
// lines are left out; the macros they leave defined go to `macros`.
std::vector<std::string> Tokenize(std::string const& source, std::set<std::string>& macros)
{
    std::vector<std::string> tokens;
    std::set<std::string> undefined;
    // Stays true until the line's first token; blanks and comments leave it alone, so an indented
    // # still opens a directive.
    bool lineStart = true;
    size_t at = 0;
    while (at < source.size()) {
        char const c = source[at];
        if (c == '\n') {
            lineStart = true;
            ++at;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++at;
        } else if (source.compare(at, 2, "//") == 0) {
            // Stops on the newline, not past it, so that the newline branch sets lineStart for the
            // next line.
            at = source.find('\n', at);
            at = at == std::string::npos ? source.size() : at;
        } else if (source.compare(at, 2, "/*") == 0) {
            at = source.find("*/", at + 2);
            at = at == std::string::npos ? source.size() : at + 2;
        } else if (c == '#' && lineStart) {
            // A newline after a backslash continues the directive, so a macro's whole body is
            // passed over and its braces never upset the count of blocks.
            size_t end = at;
            while ((end = source.find('\n', end)) != std::string::npos && source[end - 1] == '\\')
                ++end;
            end = end == std::string::npos ? source.size() : end;
            static std::regex const kMacroLine(R"(^#\s*(define|undef)\s+(\w+))");
            std::smatch match;
            std::string const line = source.substr(at, end - at);
            if (std::regex_search(line, match, kMacroLine))
                (match[1] == "define" ? macros : undefined).insert(match[2]);
            at = end;
        } else if (c == '"' || c == '\'') {
            // The prefix of a raw string (R, LR, u8R) was just read as a word, so it is the last
            // token and must touch the quote.
            bool const raw =
                c == '"' && !tokens.empty() && at > 0 && source[at - 1] == 'R' && tokens.back().back() == 'R';
            if (raw) {
                tokens.pop_back();
                size_t const open = source.find('(', at);
                // The literal ends only at its own delimiter: for R"x( } { )x" the text between
                // quote and parenthesis is x, and the search is for )x".
                std::string const close = ")" + source.substr(at + 1, open - at - 1) + "\"";
                at = source.find(close, open);
                at = at == std::string::npos ? source.size() : at + close.size();
            } else {
                // A backslash takes the next character with it, so an escaped quote does not end
                // the literal. An unclosed literal leaves `at` at or past the end, which ends the
                // outer loop.
                for (++at; at < source.size() && source[at] != c; ++at)
                    at += source[at] == '\\';
                ++at;
            }
            // The text goes but a token stays: a brace in a string cannot open a block, while
            // extern "C" still counts as two tokens, which FileScopeNames looks for.
            tokens.push_back("\"\"");
            lineStart = false;
        } else if (IsWordChar(c)) {
            // A number takes its digit separators with it ('), a word its letters.
            size_t end = at;
            // 1'000 must be one token, or its quote would open a character literal and swallow the
            // code after it.
            bool const number = std::isdigit(static_cast<unsigned char>(c));
            while (end < source.size()
                   && (IsWordChar(source[end]) || (number && (source[end] == '.' || source[end] == '\''))))
                ++end;
            tokens.push_back(source.substr(at, end - at));
            at = end;
            lineStart = false;
        } else {
            // One token for "::" lets Classify tell the qualified Shape::Draw from the single
            // colon before a base class.
            bool const scope = source.compare(at, 2, "::") == 0;
            tokens.push_back(source.substr(at, scope ? 2 : 1));
            at += scope ? 2 : 1;
            lineStart = false;
        }
    }
    for (std::string const& name : undefined)
        macros.erase(name);
    return tokens;
}

// The index of the first token of `declaration` equal to `what` outside
// parentheses and brackets, or its size when there is none.
size_t FirstOutsideParentheses(std::vector<std::string> const& declaration, std::string const& what)
{
    // In Private(std::string const& text = "{") the "=" stands at depth 1 and is passed over, so a
    // default argument is not taken for an initializer.
    int depth = 0;
    for (size_t i = 0; i < declaration.size(); ++i) {
        std::string const& token = declaration[i];
        if (depth == 0 && token == what)
            return i;
        depth += (token == "(" || token == "[") - (token == ")" || token == "]");
    }
    return declaration.size();
}

// The index of the identifier written last before `end`, past any array
// brackets, or `end` when there is none.
size_t NameBefore(std::vector<std::string> const& declaration, size_t const end)
{
    // Read backwards, "]" opens and "[" closes: kTable[kSize] passes over kSize and gives kTable.
    int depth = 0;
    for (size_t at = end; at-- > 0;) {
        std::string const& token = declaration[at];
        depth += (token == "]") - (token == "[");
        if (depth == 0 && IsIdentifier(token))
            return at;
    }
    return end;
}

// The index of the first "(" outside template arguments.
size_t FirstParenthesis(std::vector<std::string> const& declaration)
{
    // In std::function<void(int)> const kCallback the "(" stands at depth 1 and is passed over;
    // otherwise Classify would take the variable for a function.
    int depth = 0;
    for (size_t at = 0; at < declaration.size(); ++at) {
        depth += (declaration[at] == "<") - (declaration[at] == ">");
        if (depth == 0 && declaration[at] == "(")
            return at;
    }
    return declaration.size();
}

bool Has(std::vector<std::string> const& declaration, std::string const& token)
{
    return std::find(declaration.begin(), declaration.end(), token) != declaration.end();
}

// The caller tells only Function from the other two: a function ends with its body, anything else
// at a later ";". The name itself travels separately.
enum class Declared { Nothing, Name, Function };

// What a declaration at file scope defines, ended by `ender`: "{" for a body
// or an initializer, ";" otherwise. Sets `name` to the name it defines.
Declared Classify(std::vector<std::string> declaration, std::string const& ender, bool unnamed, std::string& name)
{
    // An explicit instantiation defines nothing of its own.
    if (declaration.size() > 1 && declaration[0] == "template" && declaration[1] != "<")
        return Declared::Nothing;
    // Drops the template header so that the rest reads like any other declaration. As ">" is a
    // token by itself, the ">>" of nested arguments closes two levels.
    if (!declaration.empty() && declaration[0] == "template") {
        size_t close = 1;
        for (int depth = 0; close < declaration.size(); ++close) {
            depth += (declaration[close] == "<") - (declaration[close] == ">");
            if (depth == 0)
                break;
        }
        // A header that never closes leaves `close` at the size; the bound keeps the erase inside
        // the vector, and the empty rest defines nothing.
        declaration.erase(declaration.begin(), declaration.begin() + std::min(close + 1, declaration.size()));
    }
    // FileScopeNames relies on "extern" giving Nothing: it puts such a declaration in place of a
    // body it has passed.
    if (declaration.empty() || declaration[0] == "extern" || declaration[0] == "friend")
        return Declared::Nothing;
    if (declaration[0] == "using") {
        // Only an alias has "=" as its third token; using namespace std and using std::string do
        // not.
        bool const alias = declaration.size() > 2 && declaration[2] == "=";
        name = alias ? declaration[1] : "";
        return alias ? Declared::Name : Declared::Nothing;
    }
    if (declaration[0] == "typedef") {
        size_t const at = NameBefore(declaration, declaration.size());
        name = at < declaration.size() ? declaration[at] : "";
        return Declared::Name;
    }
    // Must come before the search for "=": in bool operator==(...) that token precedes the "(",
    // and the code below would report a variable named operator.
    if (Has(declaration, "operator"))
        return Declared::Function;
    std::vector<std::string> const typeKeywords = {"class", "struct", "union", "enum"};
    if (std::find(typeKeywords.begin(), typeKeywords.end(), declaration[0]) != typeKeywords.end()) {
        // Steps over the second keyword of enum class Colour, where the name is at index 2 instead
        // of 1.
        size_t at = 1;
        while (at < declaration.size() && (declaration[at] == "class" || declaration[at] == "struct"))
            ++at;
        // A specialisation or a nested class's definition names another's type.
        bool const ownType =
            at + 1 >= declaration.size() || (declaration[at + 1] != "<" && declaration[at + 1] != "::");
        // With an "=" outside parentheses the brace opens an initializer: struct Point origin = {
        // defines a variable and goes on to the code below.
        bool const definition =
            ender == "{" && at < declaration.size() && FirstOutsideParentheses(declaration, "=") == declaration.size();
        // class Forward; has just two tokens and ends here without a name, while struct Point
        // origin; is longer and goes on as a variable.
        if (definition || declaration.size() <= at + 1) {
            name = definition && ownType ? declaration[at] : "";
            return name.empty() ? Declared::Nothing : Declared::Name;
        }
    }
    // Each index is the declaration's size when its token is absent, so int count; has neither and
    // falls through to the variables.
    size_t const equals = FirstOutsideParentheses(declaration, "=");
    size_t const paren = FirstParenthesis(declaration);
    if (paren < equals) {
        // A function: one declared in a header may be overloaded by another file.
        if (ender != "{" || paren == 0 || !IsIdentifier(declaration[paren - 1])
            || (paren > 1 && declaration[paren - 2] == "::") || IsMacroName(declaration[paren - 1]))
            return Declared::Function;
        // Only internal linkage yields a name, but Function is returned either way, since the
        // caller must know how the body ends.
        name = unnamed || Has(declaration, "static") ? declaration[paren - 1] : "";
        return Declared::Function;
    }
    // Reached by a namespace alias, such as namespace fs = std::filesystem, which files of one
    // batch may repeat for the same namespace.
    if (declaration[0] == "namespace")
        return Declared::Nothing;
    // Without "=" the search starts at the end: int kLimit{3} arrives as int const-style tokens up
    // to its brace, and kLimit is last. A name behind "::" is a member defined for its class and
    // is not reported.
    size_t const at = NameBefore(declaration, equals);
    if (at == equals || (at > 0 && declaration[at - 1] == "::"))
        return Declared::Nothing;
    name = declaration[at];
    return Declared::Name;
}

// The index just past the brace that closes the one at `open`.
size_t PastBlock(std::vector<std::string> const& tokens, size_t open)
{
    // An unclosed block, or an `open` already at the end, gives tokens.size(), which ends the
    // caller's loop.
    int depth = 0;
    for (size_t i = open; i < tokens.size(); ++i) {
        depth += (tokens[i] == "{") - (tokens[i] == "}");
        if (depth == 0)
            return i + 1;
    }
    return tokens.size();
}

std::string ReadWhole(fs::path const& file)
{
    // A file that cannot be opened reads as an empty string and so defines no names.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool IsUnitySource(fs::path const& file, std::string const& listText, fs::path const& folder)
{
    std::string const extension = file.extension().string();
    if (extension != ".cpp" && extension != ".c")
        return false;
    // Relative to the folder and with forward slashes, to be found as CMakeLists.txt writes it.
    // The property and this path must share one line to exclude the file.
    std::string const relative = fs::relative(file, folder).generic_string();
    std::istringstream lines(listText);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("SKIP_UNITY_BUILD_INCLUSION") != std::string::npos && line.find(relative) != std::string::npos)
            return false;
    }
    return true;
}

// The sources a unity-built target of `listFile` compiles in batches, or none
// for a folder whose targets are not built so.
std::vector<fs::path> UnitySources(fs::path const& root, fs::path const& listFile)
{
    fs::path const folder = listFile.parent_path();
    std::string const text = ReadWhole(listFile);
    // rfind from position 0 can match only at the start, so this tests for the prefix "src/".
    bool const library = text.find("norv_library(") != std::string::npos
        && fs::relative(folder, root).generic_string().rfind("src/", 0) == 0;
    bool const test = std::regex_search(text, std::regex(R"(\bnorv_(test|display_test|window_test)\()"));
    std::vector<fs::path> sources;
    if (test) {
        for (fs::directory_entry const& entry : fs::directory_iterator(folder))
            sources.push_back(entry.path());
    } else if (library) {
        // The iterator is written out because disable_recursion_pending belongs to it; a
        // range-based loop would hide it.
        for (auto entry = fs::recursive_directory_iterator(folder); entry != fs::recursive_directory_iterator();
             ++entry) {
            if (entry->is_directory() && fs::exists(entry->path() / "CMakeLists.txt"))
                entry.disable_recursion_pending();
            else
                sources.push_back(entry->path());
        }
    }
    sources.erase(std::remove_if(sources.begin(), sources.end(),
                                 [&](fs::path const& file) { return !IsUnitySource(file, text, folder); }),
                  sources.end());
    // Directory order is unspecified; sorting keeps each clash's list of files the same from run
    // to run.
    std::sort(sources.begin(), sources.end());
    return sources;
}

} // namespace

std::vector<std::string> FileScopeNames(std::string const& source)
{
    // Starts with the macros Tokenize finds. Being a set, it holds a name once however often the
    // file defines it, and FindUnityClashes counts on that.
    std::set<std::string> names;
    std::vector<std::string> const tokens = Tokenize(source, names);
    std::vector<bool> unnamedScopes; // the namespaces around the current token
    std::vector<std::string> declaration;
    size_t at = 0;
    while (at < tokens.size()) {
        std::string const& token = tokens[at];
        // One unnamed namespace anywhere around is enough: a named one nested in it has internal
        // linkage too.
        bool const unnamed = std::find(unnamedScopes.begin(), unnamedScopes.end(), true) != unnamedScopes.end();
        // Other blocks are passed whole, so in balanced code this brace closes a scope pushed
        // below.
        if (token == "}") {
            if (!unnamedScopes.empty())
                unnamedScopes.pop_back();
            declaration.clear();
            ++at;
        } else if (token == "{" && !declaration.empty()
                   && (declaration[0] == "namespace"
                       || (declaration[0] == "inline" && declaration.size() > 1 && declaration[1] == "namespace")
                       || (declaration[0] == "extern" && declaration.size() == 2))) {
            // Only an unnamed namespace has the keyword as its last token before the brace; a
            // named one and extern "C" push false.
            unnamedScopes.push_back(declaration.back() == "namespace");
            declaration.clear();
            ++at;
        } else if (token == "{" || token == ";") {
            std::string name;
            Declared const declared = Classify(declaration, token, unnamed, name);
            if (!name.empty())
                names.insert(name);
            if (token == ";") {
                declaration.clear();
                ++at;
                continue;
            }
            // In Shape::Shape() : inner{3}, other(4) { ... } this passes only {3}; the loop below
            // then sees the comma and goes on to the body.
            at = PastBlock(tokens, at);
            if (declared != Declared::Function) {
                // A type's body or a variable's initializer ends at its ";".
                declaration = {"extern", "{}"};
                continue;
            }
            // A constructor's member initializers may come before its body.
            while (at < tokens.size() && (tokens[at] == "," || tokens[at] == "{"))
                at = PastBlock(tokens, std::find(tokens.begin() + at, tokens.end(), "{") - tokens.begin());
            declaration.clear();
        } else {
            declaration.push_back(token);
            ++at;
        }
    }
    return {names.begin(), names.end()};
}

std::vector<UnityClash> FindUnityClashes(fs::path const& root)
{
    std::vector<UnityClash> clashes;
    for (fs::path const& top : {root / "src", root / "tests"}) {
        for (fs::directory_entry const& entry : fs::recursive_directory_iterator(top)) {
            if (entry.path().filename() != "CMakeLists.txt")
                continue;
            // Made anew for each target, so one name in two targets is no clash.
            std::map<std::string, std::vector<std::string>> definers;
            for (fs::path const& source : UnitySources(root, entry.path())) {
                for (std::string const& name : FileScopeNames(ReadWhole(source)))
                    definers[name].push_back(fs::relative(source, root).generic_string());
            }
            std::string const target = fs::relative(entry.path().parent_path(), root).generic_string();
            for (auto const& [name, files] : definers) {
                // Each source adds itself at most once per name, so a size above 1 means different
                // files.
                if (files.size() > 1)
                    clashes.push_back({name, target, files});
            }
        }
    }
    return clashes;
}
