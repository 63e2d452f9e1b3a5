// The journal events, the entries of one journal, their texts and pictures,
// and the journal block of saved games and high scores.
#include "qrvl/original/phone/journal/CJournal.h"

#include "qrvl/original/rules/CareerCard.h"
#include "qrvl/original/framework/FGDataReader.h"
#include "qrvl/original/framework/FGDataWriter.h"
#include "qrvl/original/framework/FGStringManager.h"
#include "qrvl/original/rules/HouseCard.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/RulesEngine.h"
#include "qrvl/original/framework/GameUtil.h"
#include "qrvl/port/Particles.h"
#include "qrvl/port/SoundManager.h"

#include <cstring>
#include <map>

namespace {

using P = CJournalEvent::ParameterType;

// One event as written in the table. The name is hashed into the event's id, and saved journals
// hold that id, so renaming an event cuts its saved entries loose. Title and description are
// string ids; border and picture go through imageName.
struct EventRow {
    char const* name;
    char const* title;
    char const* description;
    char const* border;
    char const* picture;
    char const* sound;
    // In the order the description's "%s" marks are filled. An entry keeps values for the first
    // two only.
    std::vector<P> parameters;
    // A repeated name starts one emitter for each time it is listed: je_earnings gets three of
    // jp_greencash and two of jp_coins.
    std::vector<std::string> particles;
};

const std::vector<std::string> kPathTiles = {"jp_quorvel_tile_green", "jp_quorvel_tile_yellow", "jp_quorvel_tile_blue",
                                             "jp_quorvel_tile_purple"};
const std::vector<std::string> kWork = {"jp_greencash", "jp_pencil", "jp_graph", "jp_clock"};
const std::vector<std::string> kHome = {"jp_key1", "jp_key2", "jp_redballoon", "jp_greenballoon", "jp_blueballoon",
                                        "jp_orangeballoon"};
const std::vector<std::string> kBoy = {"jp_dummy", "jp_teddy", "jp_greenballoon", "jp_blueballoon", "jp_heart"};
const std::vector<std::string> kGirl = {"jp_dummy", "jp_ragdoll", "jp_orangeballoon", "jp_redballoon", "jp_heart"};
const std::vector<std::string> kTwins = {"jp_dummy",       "jp_ragdoll", "jp_greenballoon", "jp_blueballoon",
                                         "jp_redballoon", "jp_heart",   "jp_teddy"};
const std::vector<std::string> kGrand = {"jp_ragdoll",    "jp_greenballoon",  "jp_blueballoon",
                                         "jp_redballoon", "jp_orangeballoon", "jp_teddy"};
const std::vector<std::string> kSun = {"jp_sun", "jp_sun2"};

// Journal events in table order; images are named without their folder and suffix.
std::vector<EventRow> const& eventRows()
{
    // Built on the first call, copying the particle lists above. Those must already be
    // constructed, so this must not be called from a static initialiser in another source file.
    static const std::vector<EventRow> rows = {
        {"je_introduction", "", "S_JOURNAL_QUORVEL", "MONEY_BDR", "", "", {P::kPlayer}, {}},
        {"je_college", "S_JNL_TITLE_COLLEGE", "S_JNL_DESC_COLLEGE", "Education_BDR", "Off2College", "cheering",
         {P::kPlayer}, {"jp_basketball", "jp_book", "jp_pencil", "jp_calculator"}},
        {"je_career_start", "S_JNL_TITLE_CAREER_START", "S_JNL_DESC_CAREER_START", "Nine2Five_BDR", "", "",
         {P::kPlayer, P::kCareer}, kWork},
        {"je_career_college", "S_JNL_TITLE_CAREER_START", "S_JNL_DESC_CAREER_COLLEGE", "Nine2Five_BDR", "", "",
         {P::kPlayer, P::kCareer}, kWork},
        {"je_marriage", "S_JNL_TITLE_MARRIAGE", "S_JNL_DESC_MARRIAGE", "House_BDR", "Marriage", "weddingbells",
         {P::kPlayer},
         {"jp_confetti_p1", "jp_confetti_p2", "jp_confetti_p3", "jp_confetti_p4", "jp_weddingbell", "jp_heart"}},
        {"je_starter_home", "S_JNL_TITLE_STARTER_HOME", "S_JNL_DESC_STARTER_HOME", "House_BDR", "", "", {P::kHouse},
         kHome},
        {"je_path_of_quorvel", "S_JNL_TITLE_PATH_OF_QUORVEL", "S_JNL_DESC_PATH_OF_QUORVEL", "Money_BDR", "ChooseAPath",
         "musical_jingle1", {P::kPlayer}, kPathTiles},
        {"je_school_return", "S_JNL_TITLE_SCHOOL_RETURN", "S_JNL_DESC_SCHOOL_RETURN", "Education_BDR", "ChooseAPath",
         "", {P::kPlayer}, {"jp_atom", "jp_pencil", "jp_book", "jp_flask"}},
        {"je_change_career", "S_JNL_TITLE_CHANGE_CAREER", "S_JNL_DESC_CHANGE_CAREER", "Nine2Five_BDR", "", "",
         {P::kPlayer, P::kCareer}, {"jp_quorvel_tile_blue", "jp_quorvel_tile_purple", "jp_greencash", "jp_clock"}},
        {"je_family_path", "S_JNL_TITLE_FAMILY_PATH", "S_JNL_DESC_FAMILY_PATH", "Soother_BDR", "ChooseAPath",
         "musical_jingle2", {},
         {"jp_quorvel_tile_green", "jp_quorvel_tile_yellow", "jp_quorvel_tile_blue", "jp_quorvel_tile_purple",
          "jp_heart"}},
        {"je_path_of_quorvel_family", "S_JNL_TITLE_PATH_OF_QUORVEL", "S_JNL_DESC_PATH_OF_QUORVEL", "Money_BDR",
         "ChooseAPath", "", {P::kPlayer},
         {"jp_quorvel_tile_green", "jp_quorvel_tile_yellow", "jp_quorvel_tile_blue", "jp_quorvel_tile_purple",
          "jp_quorvel_tile_green_r", "jp_quorvel_tile_blue_r"}},
        {"je_new_home", "S_JNL_TITLE_NEW_HOME", "S_JNL_DESC_NEW_HOME", "House_BDR", "", "", {P::kHouse}, kHome},
        {"je_safe_path", "S_JNL_TITLE_SAFE_PATH", "S_JNL_DESC_SAFE_PATH", "Money_BDR", "ChooseAPath", "musical_jingle3",
         {P::kPlayer}, kPathTiles},
        {"je_risky_path", "S_JNL_TITLE_RISKY_PATH", "S_JNL_DESC_RISKY_PATH", "Money_BDR", "ChooseAPath",
         "musical_jingle4", {P::kPlayer},
         {"jp_quorvel_tile_green_r", "jp_quorvel_tile_yellow_r", "jp_quorvel_tile_blue_r", "jp_quorvel_tile_purple_r",
          "jp_quorvel_tile_purple", "jp_quorvel_tile_yellow"}},
        {"je_millionaire_mansion", "S_JNL_TITLE_MILLIONAIRE_MANSION", "S_JNL_DESC_MILLIONAIRE_MANSION", "House_BDR",
         "MillionaireMansion", "champagne", {P::kPlayer}, {"jp_coins", "jp_greencash", "jp_key1"}},
        {"je_country_estate", "S_JNL_TITLE_COUNTRY_ESTATE", "S_JNL_DESC_COUNTRY_ESTATE", "House_BDR", "CountryEstate",
         "birds", {P::kPlayer}, {"jp_heart", "jp_greencash", "jp_key2"}},
        {"je_earnings", "S_JNL_TITLE_EARNINGS", "S_JNL_DESC_EARNINGS", "Money_BDR", "Retirement", "kerching",
         {P::kPlayer, P::kMoney}, {"jp_greencash", "jp_greencash", "jp_greencash", "jp_coins", "jp_coins"}},
        {"je_the_end", "S_JNL_TITLE_THE_END", "", "Money_BDR", "", "tadah", {}, {}},
        {"je_baby_boy_1", "S_JNL_TITLE_A_NEW_BABY", "S_JNL_DESC_BABY_BOY_1", "Soother_BDR", "BabyBoy", "baby",
         {P::kPlayer}, kBoy},
        {"je_baby_girl_1", "S_JNL_TITLE_A_NEW_BABY", "S_JNL_DESC_BABY_GIRL_1", "Soother_BDR", "BabyGirl", "baby",
         {P::kPlayer}, kGirl},
        {"je_twins_1", "S_JNL_TITLE_TWINS", "S_JNL_DESC_TWINS_1", "Soother_BDR", "Twins", "baby", {P::kPlayer}, kTwins},
        {"je_baby_boy_2", "S_JNL_TITLE_A_NEW_BABY_2", "S_JNL_DESC_BABY_BOY_2", "Soother_BDR", "BabyBoy", "baby",
         {P::kPlayer}, kBoy},
        {"je_baby_girl_2", "S_JNL_TITLE_A_NEW_BABY_2", "S_JNL_DESC_BABY_GIRL_2", "Soother_BDR", "BabyGirl", "baby",
         {P::kPlayer}, kGirl},
        {"je_twins_2", "S_JNL_TITLE_TWINS_2", "S_JNL_DESC_TWINS_2", "Soother_BDR", "Twins", "baby", {P::kPlayer},
         kTwins},
        {"je_getting_fired", "S_JNL_TITLE_GETTING_FIRED", "S_JNL_DESC_GETTING_FIRED", "Nine2Five_BDR", "YoureFired",
         "slammingdoor", {P::kPlayer, P::kCareer}, {"jp_redcash", "jp_pinkslip", "jp_clock"}},
        {"je_graduation_day", "S_JNL_TITLE_GRADUATION_DAY", "S_JNL_DESC_GRADUATION_DAY", "Education_BDR", "Graduation",
         "", {}, {"jp_mortarboard", "jp_diploma"}},
        {"je_movie_premiere", "S_JNL_TITLE_MOVIE_PREMIERE", "S_JNL_DESC_MOVIE_PREMIERE", "Money_BDR", "TheRedCarpet",
         "camerasnaps", {P::kPlayer}, {"jp_flash"}},
        {"je_adopt_a_pet", "S_JNL_TITLE_ADOPT_A_PET", "S_JNL_DESC_ADOPT_A_PET", "Pet_BDR", "AdoptPet", "dogbark", {},
         {"jp_dogbone", "jp_fishbone", "jp_heart"}},
        {"je_grandparent_1", "S_JNL_TITLE_GRANDPARENT_1", "S_JNL_DESC_GRANDPARENT_1", "Soother_BDR", "Grandparents",
         "babysrattle", {P::kPlayer}, kGrand},
        {"je_grandparent_2", "S_JNL_TITLE_GRANDPARENT_2", "S_JNL_DESC_GRANDPARENT_2", "Soother_BDR", "Grandparents",
         "babysrattle", {P::kPlayer}, kGrand},
        {"je_grand_canyon", "S_JNL_TITLE_GRAND_CANYON", "S_JNL_DESC_GRAND_CANYON", "Holiday_BDR", "GrandCanyon",
         "aeroplane", {}, kSun},
        {"je_pyramids", "S_JNL_TITLE_PYRAMIDS", "S_JNL_DESC_PYRAMIDS", "Holiday_BDR", "Egypt", "aeroplane", {}, kSun},
        {"je_alps", "S_JNL_TITLE_ALPS", "S_JNL_DESC_ALPS", "Holiday_BDR", "TheAlps", "aeroplane", {P::kPlayer},
         {"jp_snow"}},
        {"je_wall_of_china", "S_JNL_TITLE_WALL_OF_CHINA", "S_JNL_DESC_WALL_OF_CHINA", "Holiday_BDR", "GreatWallChina",
         "aeroplane", {P::kPlayer}, kSun},
    };
    return rows;
}

// Indexed by career card id, in step with kCareerImages below.
char const* const kCareerNames[] = {"S_JNL_HAIRSTYLIST", "S_JNL_ENTERTAINER", "S_JNL_POLICE",   "S_JNL_MECHANIC",
                                    "S_JNL_SALESPERSON", "S_JNL_ATHLETE",     "S_JNL_TEACHER",  "S_JNL_COMPUTER",
                                    "S_JNL_ACCOUNTANT",  "S_JNL_VET",         "S_JNL_LAWYER",   "S_JNL_DOCTOR"};
char const* const kCareerImages[] = {"hair_stylist", "entertainer",   "police",     "mechanic",
                                     "salesperson",  "athlete",       "teacher",    "computer_tech",
                                     "accountant",   "veternarian",   "lawyer",     "doctor"};
// Indexed by house card id, in step with kHouseImages below.
char const* const kHouseNames[] = {"S_MH", "S_CND", "S_LGCBN", "S_RNCH", "S_CAP",  "S_TUD",
                                   "S_2W", "S_EXCP", "S_MV",   "S_LUMTRT", "S_PENT", "S_MANS"};
char const* const kHouseImages[] = {"mobile_home",    "condo",          "log_cabin",        "ranch",
                                    "cape",           "tudor",          "RV_doublewide",    "executive_cape",
                                    "modern_victorian", "luxury_mt_retreat", "penthouse",  "mansion"};
// The length of all four arrays above and the bound tested before they are read, so a new career
// or house needs this number and the matching arrays changed together.
constexpr int kCardKinds = 12;

// The events by hashed name, filled by InitJournalData and read through FindEvent. Entries keep
// pointers into this map, which stay valid because a std::map does not move its elements; erasing
// an event would leave them dangling.
std::map<unsigned, CJournalEvent>& eventTable()
{
    static std::map<unsigned, CJournalEvent> table;
    return table;
}

// "Marriage" becomes "menu/gfx/JNL_Marriage.png@linear". An empty name stays empty, so that
// GetEntryPicture can still tell that an event has no picture of its own.
std::string imageName(std::string const& name)
{
    return name.empty() ? std::string() : "menu/gfx/JNL_" + name + ".png@linear";
}

// An empty id gives an empty text without asking the string manager.
std::string localised(std::string const& id)
{
    return id.empty() ? std::string() : std::string(FGStringManager::getString(id.c_str()));
}

// Fills each "%s" of the pattern with the next text; other conversions are
// left as they stand, so a pattern can never read arguments it was not given.
std::string fillPattern(std::string const& pattern, std::vector<std::string> const& texts)
{
    // With the pattern "%s is a %s" and the single text "Ann" the result is "Ann is a ".
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's') {
            if (next < texts.size())
                out += texts[next];
            // Counted even when the texts have run out, and the mark is skipped either way, so an
            // unfilled "%s" does not show up in the result.
            ++next;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// The factory handed to PlayerJournal, which can then create journals without knowing this class.
// The object comes from new and belongs to the caller.
PlayerJournal* makeJournal(char const* name, int character, int colour)
{
    return new CJournal(name, character, colour);
}

} // namespace

// Fills the whole field with a name cut to fit. The field needs at least one byte, for the
// terminator; a null name gives an empty one.
void CopyPlayerName(char* field, int bytes, char const* name)
{
    std::size_t length = name ? strnlen(name, static_cast<std::size_t>(bytes - 1)) : 0;
    // A cut backs off to the start of the character it would split (UTF-8
    // continuation bytes are 10xxxxxx).
    if (name && name[length] != '\0') {
        // With a field of 4 bytes, "Zoë" takes 4 bytes without its terminator and is first cut to
        // 3. The byte at 3 is the second half of the "ë", so the length drops to 2 and "Zo" is
        // kept.
        while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
            --length;
    }
    // The length is 0 for a null name, but memcpy still needs a valid pointer.
    std::memcpy(field, name ? name : "", length);
    // The length is at most bytes - 1, so at least one zero ends the name. Clearing the rest
    // leaves nothing of an earlier, longer name.
    std::memset(field + length, 0, static_cast<std::size_t>(bytes) - length);
}

CJournal::CJournal(char const* playerName, int playerCharacter, int playerColour)
    : character(static_cast<unsigned>(playerCharacter))
    , colour(static_cast<unsigned>(playerColour))
{
    CopyPlayerName(name, PlayerEnums::kNameBytes, playerName);
}

// Has to run before entries are added or loaded: until then FindEvent knows no event, and such
// entries stay blank and are saved as zeros.
void CJournal::InitJournalData()
{
    std::map<unsigned, CJournalEvent>& table = eventTable();
    for (EventRow const& row : eventRows()) {
        CJournalEvent event;
        // The hash is the only key, so of two names with equal hashes just the later row would
        // remain.
        event.id = PlayerJournal::hashName(row.name);
        event.title = row.title;
        event.description = row.description;
        event.border = imageName(row.border);
        event.picture = imageName(row.picture);
        event.sound = row.sound;
        event.parameters = row.parameters;
        event.particles = row.particles;
        // A second run assigns to the elements already there, so event pointers held by entries
        // remain valid.
        table[event.id] = event;
    }
    PlayerJournal::setFactory(&makeJournal);
}

// Gives null for an unknown id. The pointer leads into the shared table and is not to be deleted.
CJournalEvent const* CJournal::FindEvent(unsigned id)
{
    std::map<unsigned, CJournalEvent>& table = eventTable();
    auto found = table.find(id);
    return found == table.end() ? nullptr : &found->second;
}

// The caller passes all three values and the event's parameter types pick which are kept. For
// je_career_start, with player and career, slot 1 takes the career while house and money are
// dropped.
void CJournal::addEntry(unsigned eventId, int career, int house, int money)
{
    Entry entry;
    entry.event = FindEvent(eventId);
    if (entry.event) {
        for (size_t slot = 0; slot < entry.event->parameters.size() && slot < 2; ++slot) {
            switch (entry.event->parameters[slot]) {
            case CJournalEvent::kCareer: entry.parameters[slot] = career; break;
            case CJournalEvent::kHouse: entry.parameters[slot] = house; break;
            case CJournalEvent::kMoney: entry.parameters[slot] = money; break;
            // A player parameter stores no number, as parameterText takes the name from the
            // journal itself.
            default: break;
            }
        }
    }
    // An unknown event is added too, with a null event, which is why the getters test for it.
    entries.push_back(entry);
}

void CJournal::addEntry(unsigned eventId, Player const* player)
{
    // A missing career or house is stored as -1. That fails the range tests in parameterText and
    // GetEntryPicture, which then give no text and no card picture.
    int career = player && player->getCareer() ? player->getCareer()->id : -1;
    int house = player && player->getHouse() ? player->getHouse()->id : -1;
    addEntry(eventId, career, house, player ? player->getCash() : 0);
}

void CJournal::SetDate(int newDay, int newMonth, int newYear)
{
    // The day and month are cut to 8 bits and the year to 16, so the year has to stay within 0 to
    // 65535.
    day = static_cast<unsigned char>(newDay);
    month = static_cast<unsigned char>(newMonth);
    year = static_cast<unsigned short>(newYear);
}

void CJournal::AddAllEntries()
{
    // The closing event stands in the middle of the table, so the loop passes over it and it is
    // added after the others. Career and house 0 are the first card of each kind, giving the
    // parameters something to show.
    char const* const kLast = "je_the_end";
    for (EventRow const& row : eventRows()) {
        if (std::strcmp(row.name, kLast) != 0)
            addEntry(PlayerJournal::hashName(row.name), 0, 0, 100000);
    }
    addEntry(PlayerJournal::hashName(kLast), 0, 0, 100000);
}

// Gives 0 for an entry without an event, the same id that save writes for it. The index is used as
// it comes, here and in the getters below, so it has to lie within the entries.
unsigned CJournal::getEntryId(int index) const
{
    CJournalEvent const* event = entries[index].event;
    return event ? event->id : 0;
}

std::string CJournal::GetEntryTitle(int i) const
{
    CJournalEvent const* event = entries[i].event;
    return event ? localised(event->title) : std::string();
}

// The caller has made sure that the entry has an event and that the slot is below both 2 and the
// event's parameter count.
std::string CJournal::parameterText(Entry const& entry, int slot) const
{
    int value = entry.parameters[slot];
    switch (entry.event->parameters[slot]) {
    case CJournalEvent::kPlayer: return name;
    // The value may come straight from a saved game, so it is checked before it indexes the names.
    case CJournalEvent::kCareer: return value >= 0 && value < kCardKinds ? localised(kCareerNames[value]) : "";
    case CJournalEvent::kHouse: return value >= 0 && value < kCardKinds ? localised(kHouseNames[value]) : "";
    case CJournalEvent::kMoney: return GameUtil::getMoneyString(value);
    }
    return {};
}

std::string CJournal::GetEntryDescription(int i) const
{
    Entry const& entry = entries[i];
    if (!entry.event || entry.event->description.empty())
        return {};
    // One text per parameter, in table order: for je_earnings the player's name and then the money
    // text.
    std::vector<std::string> texts;
    for (size_t slot = 0; slot < entry.event->parameters.size() && slot < 2; ++slot)
        texts.push_back(parameterText(entry, static_cast<int>(slot)));
    // The pattern is translated before it is filled, so every language has to name the parameters
    // in the same order.
    return fillPattern(localised(entry.event->description), texts);
}

std::string CJournal::GetEntryBorder(int i) const
{
    CJournalEvent const* event = entries[i].event;
    return event ? event->border : std::string();
}

std::string CJournal::GetEntryPicture(int i) const
{
    Entry const& entry = entries[i];
    if (!entry.event)
        return {};
    // The event's own picture wins, then the career card's, then the house card's. An entry with
    // none of these gets an empty name.
    if (!entry.event->picture.empty())
        return entry.event->picture;
    // HasParameterType gives the slot of the type, and a negative number means there is none. A
    // slot past the two stored values is turned away as well.
    int careerSlot = entry.event->HasParameterType(CJournalEvent::kCareer);
    if (careerSlot >= 0 && careerSlot < 2) {
        int id = entry.parameters[careerSlot];
        // Career 3 gives "menu/gfx/JNL_mechanic.png@linear". An id outside the cards, such as the
        // -1 of a player without a career, falls through to the house.
        if (id >= 0 && id < kCardKinds)
            return imageName(kCareerImages[id]);
    }
    int houseSlot = entry.event->HasParameterType(CJournalEvent::kHouse);
    if (houseSlot >= 0 && houseSlot < 2) {
        int id = entry.parameters[houseSlot];
        if (id >= 0 && id < kCardKinds)
            return imageName(kHouseImages[id]);
    }
    return {};
}

void CJournal::StartEmitters(int i, std::vector<Norv::SmartPtr<Particles>>& emitters) const
{
    // Cleared before the event is looked at, so an unknown event leaves the list empty rather than
    // holding the emitters of the entry shown before.
    emitters.clear();
    CJournalEvent const* event = entries[i].event;
    if (!event)
        return;
    for (std::string const& particle : event->particles)
        emitters.push_back(Norv::SmartPtr<Particles>(new Particles(("particles/" + particle + ".xml").c_str())));
}

void CJournal::PlaySound(int i) const
{
    // An unknown event, or one without a sound, plays nothing.
    CJournalEvent const* event = entries[i].event;
    if (event && !event->sound.empty())
        SoundManager::GetInstance().PlaySound(event->sound.c_str());
}

// Writes the entry count and then three integers for each entry: event id, first value, second
// value. load reads them in this order. The player's name, colour and date are not part of this
// block.
void CJournal::save(FGDataWriter* writer) const
{
    // Entries of unknown events are counted too, since each still writes its three integers;
    // leaving them out would throw off whatever is read after the journal.
    writer->writeInt(static_cast<int>(entries.size()));
    for (Entry const& entry : entries) {
        // An entry of an unknown event is kept as zeros.
        writer->writeInt(entry.event ? static_cast<int>(entry.event->id) : 0);
        writer->writeInt(entry.event ? entry.parameters[0] : 0);
        writer->writeInt(entry.event ? entry.parameters[1] : 0);
    }
}

bool CJournal::load(FGDataReader* reader)
{
    // Emptied first, so a refused count leaves an empty journal and not the old entries.
    entries.clear();
    // The three integers save writes for an entry, at 4 bytes each; it has to change along with
    // save.
    constexpr int kEntryBytes = 12;
    int n = reader->readCount(kEntryBytes);
    if (reader->hasError()) {
        RulesEngine::get().fatal("journal: impossible entry count");
        return false;
    }
    for (int i = 0; i < n; ++i) {
        Entry entry;
        // Only the id is stored, so the event is looked up again in the table. An id that matches
        // no event, such as the 0 of a blank entry, gives a null event, and the entry still keeps
        // its place.
        entry.event = FindEvent(static_cast<unsigned>(reader->readInt()));
        entry.parameters[0] = reader->readInt();
        entry.parameters[1] = reader->readInt();
        entries.push_back(entry);
    }
    return true;
}
