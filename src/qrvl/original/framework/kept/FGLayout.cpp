// Parsing "FGLYT" layout files and looking up their elements.
#include "qrvl/original/framework/kept/FGLayout.h"

#include "norv/base/core/LogLine.h"
#include "qrvl/original/framework/FGData.h"
#include "qrvl/original/framework/FGDataReader.h"
#include "qrvl/original/framework/FGFileSystem.h"

#include <cstring>
#include <memory>

namespace {

// Reads a layout of placed images from a binary file, or lets a caller build one with initManual
// and setImage. Names and ids go into one string table without repeats, and elements refer to it
// by index, so finding an element by id compares integers once the text has been looked up. Both
// ways of filling a layout start from clear and store elements through the same setImage. The
// getters accept any index and answer with a neutral value outside the range.
constexpr char kLayoutMagic[] = "FGLYT";
// The literal's closing null is left out of the comparison.
constexpr int kMagicBytes = 5;
// Name, id, x, y, tiled, width, height, flip and a reserved int.
constexpr int kElementRecordBytes = 8 * 4 + 1;
// An element whose name starts with this is a filled rectangle of the colour
// written after it in hexadecimal.
constexpr char kColourPrefix[] = "0x";

} // namespace

void FGLayout::clear()
{
    width = height = 0;
    background = kNoColour;
    elements.clear();
    // strings and hashes run in parallel and have to be emptied and filled together.
    strings.clear();
    hashes.clear();
}

bool FGLayout::init(FGFileSystem& files, char const* fileName)
{
    clear();
    std::unique_ptr<FGData> file = files.getFile(fileName);
    if (!file) {
        Norv::LogLine("FGLayout", "Could not load layout file: %s", fileName);
        return false;
    }
    FGDataReader reader;
    reader.init(file.get());
    if (!read(reader, fileName)) {
        // Reading may fail after some strings and elements were stored, so the part read is
        // dropped.
        clear();
        return false;
    }
    return true;
}

bool FGLayout::read(FGDataReader& reader, char const* fileName)
{
    char magic[kMagicBytes];
    if (!reader.readFromData(magic, kMagicBytes) || std::memcmp(magic, kLayoutMagic, kMagicBytes) != 0) {
        Norv::LogLine("FGLayout", "%s is not a layout file", fileName);
        return false;
    }
    if (reader.readInt() != kVersion) {
        Norv::LogLine("FGLayout", "Invalid version of layout file: %s", fileName);
        return false;
    }
    width = reader.readInt();
    height = reader.readInt();
    background = reader.readInt();
    // A repeated text is kept once, so file indices are mapped to the table's.
    int const stringCount = reader.readCount(FGDataReader::kStringHeaderBytes);
    // File strings "a", "b", "a" give the map 0, 1, 0.
    std::vector<int> tableIndex;
    for (int i = 0; i < stringCount && !reader.hasError(); ++i)
        tableIndex.push_back(noteString(reader.readUTF().getNativeString()));
    int const elementCount = reader.readCount(kElementRecordBytes);
    // After a failed read no element is parsed. That also protects tableIndex, which is then
    // possibly shorter than stringCount.
    for (int i = 0; i < elementCount && !reader.hasError(); ++i) {
        int const name = reader.readInt();
        int const id = reader.readInt();
        int const x = reader.readInt();
        int const y = reader.readInt();
        bool const tiled = reader.readBoolean();
        int const elementWidth = reader.readInt();
        int const elementHeight = reader.readInt();
        int const flip = reader.readInt();
        reader.readInt(); // reserved
        // Checked before either value is used as an index into tableIndex.
        if (name < 0 || name >= stringCount || id < 0 || id >= stringCount) {
            Norv::LogLine("FGLayout", "element %d of %s names a string it does not have", i, fileName);
            return false;
        }
        // setImage only fills elements that exist, so the slot is made first. The list was empty
        // before reading, so its index is i.
        elements.emplace_back();
        setImage(i, x, y, tiled, elementWidth, elementHeight, flip, tableIndex[static_cast<size_t>(name)],
                 tableIndex[static_cast<size_t>(id)], false);
    }
    // The reads above are not checked one by one; a failure among them is caught here.
    if (reader.hasError()) {
        Norv::LogLine("FGLayout", "%s is cut short", fileName);
        return false;
    }
    return true;
}

void FGLayout::initManual(int count, int newBackground, int newWidth, int newHeight)
{
    clear();
    elements.resize(static_cast<size_t>(count > 0 ? count : 0));
    background = newBackground;
    width = newWidth;
    height = newHeight;
}

bool FGLayout::setImage(int index, int x, int y, bool tiled, int elementWidth, int elementHeight, int flip,
                        int nameIndex, int idIndex, bool note)
{
    // Every index is checked before the first write, so a refused call leaves the element as it
    // was.
    if (!element(index) || !validString(nameIndex) || !validString(idIndex))
        return false;
    Element& e = elements[static_cast<size_t>(index)];
    e.x = x;
    e.y = y;
    e.tiled = tiled;
    e.width = elementWidth;
    e.height = elementHeight;
    e.flip = flip;
    e.note = note;
    e.nameIndex = nameIndex;
    e.idIndex = idIndex;
    FGString const& name = strings[static_cast<size_t>(nameIndex)];
    // Set on each call, so an element that changes from a colour to an image loses its old colour.
    // The name "0xFF8000" yields the colour FF8000.
    e.colour = name.startsWith(kColourPrefix) ? name.substring(2).toIntFromHex() : kNoColour;
    return true;
}

bool FGLayout::setImage(int index, int x, int y, bool tiled, int elementWidth, int elementHeight, int flip,
                        char const* name, char const* id, bool note)
{
    // Refused before noteString runs, so that a failed call adds no strings to the table.
    if (!element(index) || !name || !id)
        return false;
    int const nameIndex = noteString(name); // the name is added to the table before the id
    int const idIndex = noteString(id);
    return setImage(index, x, y, tiled, elementWidth, elementHeight, flip, nameIndex, idIndex, note);
}

int FGLayout::noteString(char const* text)
{
    if (!text)
        return -1;
    int const found = getStringTableID(text);
    if (found >= 0)
        return found;
    strings.emplace_back(text);
    // Has to be the hash that getStringTableID computes for the same text, or the string would
    // never be found and would be added again.
    hashes.push_back(strings.back().getHash());
    return static_cast<int>(strings.size()) - 1;
}

int FGLayout::getStringTableID(char const* text) const
{
    if (!text)
        return -1;
    int const hash = FGString::getHash(text);
    for (size_t i = 0; i < strings.size(); ++i)
        if (hashes[i] == hash && strings[i].equals(text))
            return static_cast<int>(i);
    return -1;
}

char const* FGLayout::getString(int i) const
{
    return validString(i) ? strings[static_cast<size_t>(i)].getNativeString() : "";
}

int FGLayout::registerNoteName(char const* id)
{
    int const index = getStringTableID(id);
    if (index < 0)
        return -1;
    // Marks the elements that have this id now; a later setImage overwrites the mark with its own
    // argument.
    for (Element& e : elements)
        if (e.idIndex == index)
            e.note = true;
    return index;
}

int FGLayout::getFirstIdx(char const* id) const
{
    int const index = getStringTableID(id);
    // An unknown id has index -1 and ends the loop before any element is compared.
    for (size_t i = 0; index >= 0 && i < elements.size(); ++i)
        if (elements[i].idIndex == index)
            return static_cast<int>(i);
    return -1;
}

FGLayout::Element const* FGLayout::element(int i) const
{
    // Points into the vector, so it must not be kept across a call that adds or clears elements.
    return (i >= 0 && i < getNumElements()) ? &elements[static_cast<size_t>(i)] : nullptr;
}

char const* FGLayout::getElementName(int i) const
{
    Element const* e = element(i);
    return e ? getString(e->nameIndex) : "";
}

char const* FGLayout::getElementIDString(int i) const
{
    Element const* e = element(i);
    return e ? getString(e->idIndex) : "";
}

int FGLayout::field(int i, int Element::*member) const
{
    Element const* e = element(i);
    // A stored value of -1 looks the same to the caller as a missing element.
    return e ? e->*member : -1;
}

bool FGLayout::isElementTiled(int i) const
{
    Element const* e = element(i);
    return e && e->tiled;
}

bool FGLayout::isElementNote(int i) const
{
    Element const* e = element(i);
    return e && e->note;
}

int FGLayout::getElementX(int i, int flip) const
{
    Element const* e = element(i);
    if (!e)
        return -1;
    // Mirrored within the layout: in a width of 320, an element 50 wide at x = 10 moves to 320 -
    // 10 - 50 = 260, keeping its distance of 10 from the other edge.
    return flip == kFlipHorizontal ? width - e->x - e->width : e->x;
}

int FGLayout::getElementY(int i, int flip) const
{
    Element const* e = element(i);
    if (!e)
        return -1;
    // Only the vertical flip changes y, just as only the horizontal one changes x.
    return flip == kFlipVertical ? height - e->y - e->height : e->y;
}
