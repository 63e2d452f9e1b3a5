// Fills, saves and loads the Quorvel tile pile.
#include "qrvl/original/rules/QuorvelCardPile.h"

#include "qrvl/original/framework/FGDataReader.h"
#include "qrvl/original/framework/FGDataWriter.h"
#include "qrvl/original/rules/QuorvelCard.h"
#include "qrvl/original/rules/RulesEngine.h"

#include <string>

namespace {

// The copies add up to 7 + 6 + 5 + 4 + 3 = 25, the header's kFullCount, so the two must change
// together.
struct ValueCount {
    int value;
    int copies;
};
// Pushed onto the front from the smallest up, so the largest tiles lead.
constexpr ValueCount kTiles[] = {
    {10000, 7}, {20000, 6}, {30000, 5}, {40000, 4}, {50000, 3},
};

} // namespace

bool QuorvelCardPile::IsTileValue(int value)
{
    return Copies(value) > 0;
}

int QuorvelCardPile::Copies(int value)
{
    for (ValueCount const& entry : kTiles)
        if (entry.value == value)
            return entry.copies;
    return 0;
}

void QuorvelCardPile::init()
{
    // Emptied first, so filling a used pile gives 25 tiles again and not more.
    clear();
    for (ValueCount const& entry : kTiles) {
        for (int i = 0; i < entry.copies; ++i)
            putBack(new QuorvelCard(entry.value));
    }
}

// No id leads to a tile: load makes its tiles from their saved values instead.
Card* QuorvelCardPile::create(int)
{
    return nullptr;
}

void QuorvelCardPile::save(FGDataWriter* writer)
{
    // The count leads because load reads it to know how many values follow.
    writer->writeInt(count);
    for (Card* card = head; card; card = card->next)
        writer->writeInt(static_cast<QuorvelCard*>(card)->value);
}

bool QuorvelCardPile::load(FGDataReader* reader)
{
    int n = readSavedCount(reader);
    if (n < 0)
        return false;
    for (int i = 0; i < n; ++i) {
        int const value = reader->readInt();
        // A value not in kTiles, such as 15000, has 0 copies and ends the load with an empty pile.
        if (!IsTileValue(value)) {
            RulesEngine::get().fatal(("tile pile: no tile worth " + std::to_string(value)).c_str());
            clear();
            return false;
        }
        putBack(new QuorvelCard(value));
    }
    // Checked once after the loop: a failed read may still have yielded a number that passed, so
    // the tiles built so far are dropped.
    if (reader->hasError()) {
        clear();
        return false;
    }
    return true;
}
