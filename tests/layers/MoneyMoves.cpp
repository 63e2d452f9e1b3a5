#include "MoneyMoves.h"

#include <fstream>
#include <regex>
#include <set>

namespace fs = std::filesystem;

namespace {

std::string const kDoorSource = "src/qrvl/original/rules/MoneyDoor.cpp";
// The presenter that hands the door's counts to the HUD overlay.
std::string const kOverlayPresenterSource = "src/qrvl/menu/hud/HudBoardPresenter.cpp";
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
    std::regex const moveCall(R"((\.|->)\s*(changeCash|enterMoneyTransfer\w*)\s*\()");
    std::regex const overlayCount(R"((\.|->)\s*EnterMoneyTransfer\w*\s*\()");
    std::regex const cashAssigned(R"((^|[^\w.>])(cash\s*([-+*/]?=[^=]|\+\+|--)|(\+\+|--)\s*cash\b))");
    std::regex const playerFunction(R"(^\S.*\bPlayer::(\w+)\s*\()");
    std::vector<MoneyMoveOutsideDoor> found;
    for (char const* top : {"src", "tools", "bench"}) {
        if (!fs::is_directory(root / top))
            continue;
        for (fs::directory_entry const& entry : fs::recursive_directory_iterator(root / top)) {
            if (!entry.is_regular_file() || !IsMoneySource(entry.path()))
                continue;
            std::string const relative = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::string line;
            std::string function;
            int number = 0;
            while (std::getline(in, line)) {
                ++number;
                std::smatch match;
                if (std::regex_search(line, match, playerFunction))
                    function = match[1];
                bool const call = (relative != kDoorSource && std::regex_search(line, moveCall))
                    || (relative != kOverlayPresenterSource && std::regex_search(line, overlayCount));
                // Inside a function of the player's, in whichever file defines it.
                bool const set = !function.empty() && !kCashSetters.count(function)
                    && std::regex_search(line, cashAssigned);
                if (call || set)
                    found.push_back({relative, number, line});
            }
        }
    }
    return found;
}
