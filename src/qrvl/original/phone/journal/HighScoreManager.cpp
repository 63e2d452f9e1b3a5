// Loading, saving, defaults and ranking of the high-score table.
#include "qrvl/original/phone/journal/HighScoreManager.h"

#include "qrvl/original/framework/DataFileNames.h"
#include "qrvl/original/framework/FGData.h"
#include "qrvl/original/framework/FGDataReader.h"
#include "qrvl/original/framework/FGDataWriter.h"
#include "qrvl/original/framework/FGFileSystem.h"
#include "qrvl/original/framework/FGStringManager.h"
#include "qrvl/original/phone/journal/CJournal.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/PlayerEnums.h"
#include "qrvl/original/rules/PlayerName.h"
#include "qrvl/original/rules/RulesEngine.h"

#include <cstring>
#include <memory>

namespace {

using DataFileNames::kHighScores;
constexpr int kDefaultTopScore = 100000;
constexpr int kDefaultScoreStep = 5000;
// The name field of a version-2 row: seven bytes and the terminator.
constexpr int kShortNameFieldBytes = 8;
static_assert(kShortNameFieldBytes <= PlayerEnums::kNameBytes, "a short name fits a row's name");

} // namespace

HighScoreManager& HighScoreManager::GetHighScoreManager()
{
    static HighScoreManager manager;
    return manager;
}

HighScoreManager::HighScoreManager() = default;
HighScoreManager::~HighScoreManager() = default;

void HighScoreManager::Init(FGFileSystem* files)
{
    fileSystem = files;
    if (!Load()) {
        SetDefaultData();
        Save();
    }
}

FGFileSystem::Notice HighScoreManager::TakeNotice()
{
    return FGFileSystem::TakeNotice(kHighScores);
}

bool HighScoreManager::Load()
{
    if (!fileSystem || !fileSystem->CheckFileIntegrity(kHighScores) || !fileSystem->fileExists(kHighScores))
        return false;
    std::unique_ptr<FGData> file = fileSystem->getFile(kHighScores);
    if (!file)
        return false;
    // A table the game cannot use is set aside, not written over: as a
    // newer version's, kept for it, or as a damaged one.
    auto refuse = [this](char const* why, FGFileSystem::Notice told = FGFileSystem::Notice::Damaged) {
        RulesEngine::get().fatal(why);
        fileSystem->SetAside(kHighScores, told);
        return false;
    };
    FGDataReader reader;
    reader.init(file.get());
    int const version = reader.readInt();
    if (!reader.hasError() && version > kVersion)
        return refuse("highscore.sav: written by a newer version; the default table is used",
                      FGFileSystem::Notice::OtherVersion);
    if (version != kVersion && version != kVersionOfShortNames)
        return refuse("highscore.sav: another version; the default table is used");
    int const nameFieldBytes = version == kVersionOfShortNames ? kShortNameFieldBytes : PlayerEnums::kNameBytes;
    // Read into a fresh table so that a bad file leaves the current one alone.
    HighScoreEntry loaded[kEntries];
    for (HighScoreEntry& entry : loaded) {
        if (!entry.Load(&reader, nameFieldBytes) || reader.hasError())
            return refuse("highscore.sav: rows cut short or malformed");
        // A name is held to the rule a saved game's names are read by.
        if (!PlayerName::IsValid(entry.GetName(), static_cast<int>(std::strlen(entry.GetName()))))
            return refuse("highscore.sav: a name no player could have");
    }
    for (int i = 0; i < kEntries; ++i)
        entries[i].MoveFrom(loaded[i]);
    return true;
}

void HighScoreManager::SetDefaultData()
{
    // Row i of the default table is character i, under that character's name.
    static_assert(kEntries == PlayerEnums::kCharacters, "one default row per character");
    for (int i = 0; i < kEntries; ++i) {
        entries[i].Set(FGStringManager::getString(PlayerEnums::kCharacterNames[i]), static_cast<unsigned>(i),
                       static_cast<unsigned>(i % ColourEnums::kColours), kDefaultTopScore - kDefaultScoreStep * i,
                       nullptr);
    }
}

bool HighScoreManager::Save()
{
    if (!fileSystem)
        return false;
    FGDataWriter writer;
    writer.init();
    writer.writeInt(kVersion);
    for (HighScoreEntry const& entry : entries)
        entry.Save(&writer);
    std::unique_ptr<FGData> data = writer.getData();
    return data && fileSystem->putFile(kHighScores, data.get());
}

bool HighScoreManager::CheckHighScore(int score, Player* player)
{
    int found = 0;
    while (found < kEntries && entries[found].GetScore() >= score)
        ++found;
    if (found == kEntries || !player)
        return false;
    for (int i = kEntries - 1; i > found; --i)
        entries[i].MoveFrom(entries[i - 1]);
    CJournal* journal = dynamic_cast<CJournal*>(player->getJournal());
    if (journal)
        player->releaseJournal();
    entries[found].Set(player->getName(), static_cast<unsigned>(player->getCharacter()),
                       static_cast<unsigned>(player->getColor()), score, journal);
    entries[found].SetDate();
    return true;
}
