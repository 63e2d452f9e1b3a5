#include "MoneyMoves.h"

#include <fstream>
#include <regex>
#include <set>

namespace fs = std::filesystem;

namespace {

std::string const kDoorSource = "src/qrvl/original/rules/MoneyDoor.cpp";
std::set<std::string> const kPlayerSources = {"src/qrvl/original/rules/Player.cpp",
                                              "src/qrvl/original/rules/PlayerSaving.cpp"};
// The player's functions that may set its cash: the door's move, a new
// game's start and a saved game's reading.
std::set<std::string> const kCashSetters = {"changeCash", "init", "loadMoney"};

bool IsMoneySource(fs::path const& path)
{
    std::string const extension = path.extension().string();
    return extension == ".h" || extension == ".cpp";
}

} // namespace

std::vector<MoneyMoveOutsideDoor> FindMoneyMovesOutsideDoor(fs::path const& root)
{
    // Calls through an object: declarations and definitions do not match.
    std::regex const moveCall(
        R"((\.|->)\s*(changeCash|enterMoneyTransferWithBank|enterMoneyTransferWithPlayer|enterMoneyTransferSTWPay)\s*\()");
    std::regex const cashAssigned(R"((^|[^\w.>])cash\s*([-+*/]?=)[^=])");
    std::regex const playerFunction(R"(^\S.*\bPlayer::(\w+)\s*\()");
    std::vector<MoneyMoveOutsideDoor> found;
    for (char const* top : {"src", "tools", "bench"}) {
        if (!fs::is_directory(root / top))
            continue;
        for (fs::directory_entry const& entry : fs::recursive_directory_iterator(root / top)) {
            if (!entry.is_regular_file() || !IsMoneySource(entry.path()))
                continue;
            std::string const relative = fs::relative(entry.path(), root).generic_string();
            bool const playerSource = kPlayerSources.count(relative) > 0;
            std::ifstream in(entry.path());
            std::string line;
            std::string function;
            int number = 0;
            while (std::getline(in, line)) {
                ++number;
                std::smatch match;
                if (std::regex_search(line, match, playerFunction))
                    function = match[1];
                bool const call = relative != kDoorSource && std::regex_search(line, moveCall);
                bool const set = playerSource && !kCashSetters.count(function) && std::regex_search(line, cashAssigned);
                if (call || set)
                    found.push_back({relative, number, line});
            }
        }
    }
    return found;
}
