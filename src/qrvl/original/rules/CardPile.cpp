// Drawing, returning and saving the cards of a pile.
#include "qrvl/original/rules/CardPile.h"

#include "qrvl/original/framework/FGDataReader.h"
#include "qrvl/original/framework/FGDataWriter.h"
#include "qrvl/original/framework/LinkedList.h"
#include "qrvl/original/rules/RulesEngine.h"

#include <string>

// Keeps cards in a linked list that the pile owns; a removed card leaves the list and is no longer
// deleted with it. Draws pick a random position and walk to it, so list order decides which card a
// given random number yields. Saving writes the count and then the ids from head to tail, and
// loading recreates the cards and appends them in that same order.
CardPile::~CardPile()
{
    clear();
}

void CardPile::clear()
{
    deleteLinkedList(head);
    count = 0;
}

void CardPile::append(Card* card)
{
    if (!card)
        return;
    card->next = nullptr;
    Card** link = &head;
    while (*link)
        link = &(*link)->next;
    *link = card;
    ++count;
}

Card* CardPile::cardAt(int position) const
{
    Card* card = head;
    for (int i = 0; card && i < position; ++i)
        card = card->next;
    return card;
}

Card* CardPile::drawOne(bool remove)
{
    if (count == 0)
        return nullptr;
    // With 6 cards, a random 20 gives position 2, the third card from the head.
    Card* card = cardAt(RulesEngine::get().rand() % count);
    return remove ? drawThisCard(card) : card;
}

void CardPile::drawTwo(Card** first, Card** second)
{
    *first = *second = nullptr;
    if (count < 2) {
        // Two distinct positions cannot be drawn; the caller offers one card instead.
        RulesEngine::get().fatal("drawTwo needs two cards");
        *first = head;
        return;
    }
    RulesEngine& engine = RulesEngine::get();
    int k1 = engine.rand() % count;
    int k2 = engine.rand() % count;
    // Redraws until the positions differ, which can end only because count is at least 2 here.
    while (k2 == k1)
        k2 = engine.rand() % count;
    *first = cardAt(k1);
    *second = cardAt(k2);
}

Card* CardPile::drawThisCard(Card* card)
{
    // Walks the links rather than the cards, so removing the head needs no special case. A card
    // not in this pile gives null and leaves count alone.
    for (Card** link = &head; *link; link = &(*link)->next) {
        if (*link == card) {
            *link = card->next;
            card->next = nullptr;
            --count;
            return card;
        }
    }
    return nullptr;
}

Card* CardPile::drawThisCard(int id)
{
    for (Card* card = head; card; card = card->next) {
        if (card->id == id)
            return drawThisCard(card);
    }
    return nullptr;
}

void CardPile::putBack(Card* card)
{
    if (!card)
        return;
    // The card must not already be in a list: its next link is overwritten, and putting back the
    // present head would make it point to itself.
    card->next = head;
    head = card;
    ++count;
}

void CardPile::save(FGDataWriter* writer)
{
    writer->writeInt(count);
    for (Card* card = head; card; card = card->next)
        writer->writeInt(card->id);
}

int CardPile::readSavedCount(FGDataReader* reader)
{
    clear();
    int n = reader->readInt();
    // Bounds the count before load uses it as a loop limit; 64 is accepted, 65 and negative counts
    // are not.
    if (n < 0 || n > kMaxSavedCards) {
        RulesEngine::get().fatal(("card pile: " + std::to_string(n) + " cards").c_str());
        return -1;
    }
    return n;
}

bool CardPile::load(FGDataReader* reader)
{
    int n = readSavedCount(reader);
    if (n < 0)
        return false;
    for (int i = 0; i < n; ++i) {
        int const id = reader->readInt();
        Card* card = create(id);
        if (!card) {
            RulesEngine::get().fatal(("card pile: no card " + std::to_string(id)).c_str());
            clear();
            return false;
        }
        append(card);
    }
    // A read error is checked once, after the loop, and empties the pile, so no half-loaded pile
    // remains.
    if (reader->hasError()) {
        clear();
        return false;
    }
    return true;
}
