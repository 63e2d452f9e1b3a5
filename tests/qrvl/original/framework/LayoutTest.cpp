// Layout files: elements found by id, colour elements, mirrored positions,
// and damaged files refused.
#include "tests/qrvl/support/FrameworkFixtures.h"

#include "qrvl/original/framework/FGFileSystem.h"
#include "qrvl/original/framework/kept/FGLayout.h"

#include <climits>
#include <functional>
#include <optional>

namespace {

// One element in the order Serialize writes it. name and id are indexes into
// LayoutFields::strings, not texts: the record {1, 3, 30, 40, ...} is named "0x00FF80" and has the
// id "space02".
struct ElementRecord {
    int32_t name, id, x, y;
    bool tiled;
    int32_t width, height, flip;
};

// The fields of a layout file, open to tampering before Serialize.
struct LayoutFields {
    std::string magic = "FGLYT";
    int32_t version = 4;
    int32_t width = 100;
    int32_t height = 80;
    int32_t background = 0x102030;
    std::optional<int32_t> stringCount; // the true count unless set
    // The last text repeats the third on purpose. Element 3 refers to index 5 while elements 0 and
    // 2 refer to index 2, and all three must still answer to "space01".
    std::vector<std::string> strings = {"board", "0x00FF80", "space01", "space02", "snow", "space01"};
    // Left unset, the count follows elements.size(). Setting it lets a test declare a number that
    // disagrees with the records that are really written.
    std::optional<int32_t> elementCount;
    std::vector<ElementRecord> elements = {
        {0, 2, 10, 5, false, 20, 10, 0},
        {1, 3, 30, 40, true, 8, 8, 2},
        {4, 2, 50, 60, false, 4, 4, 1},
        {4, 5, 70, 70, false, 1, 1, 0}, // the id is a repeated text
    };

    // Writes the fields in the order FGLayout::init has to read them, so a change to the sequence
    // here is a change to the file format under test. Each element ends with an extra zero integer
    // that has no field in ElementRecord.
    std::string Serialize() const
    {
        StreamBytes out;
        out.Raw(magic).Int(version).Int(width).Int(height).Int(background);
        // The declared count is written apart from the texts themselves. With stringCount set to
        // 7, only six texts follow and the reader runs on into the element count.
        out.Int(stringCount.value_or(static_cast<int32_t>(strings.size())));
        for (std::string const& text : strings)
            out.Utf(text);
        out.Int(elementCount.value_or(static_cast<int32_t>(elements.size())));
        for (ElementRecord const& e : elements)
            out.Int(e.name).Int(e.id).Int(e.x).Int(e.y).Bool(e.tiled).Int(e.width).Int(e.height).Int(e.flip).Int(0);
        return out.bytes;
    }
};

class LayoutTest : public MountedFolderTest {
protected:
    // Each call overwrites the same board.lyt and initialises the same layout object again, so a
    // test can load several variants in a row and look at what a refused load leaves behind.
    bool Load(LayoutFields const& fields)
    {
        folder.Write("board.lyt", fields.Serialize());
        return layout.init(files, "board.lyt");
    }

    FGFileSystem files;
    FGLayout layout;
};

} // namespace

TEST_F(LayoutTest, ElementsAreFoundByIdInFileOrder)
{
    ASSERT_TRUE(Load(LayoutFields()));
    EXPECT_EQ(layout.getWidth(), 100);
    EXPECT_EQ(layout.getHeight(), 80);
    EXPECT_EQ(layout.getBackground(), 0x102030);
    ASSERT_EQ(layout.getNumElements(), 4);
    // Elements 0, 2 and 3 all carry this id, and the lowest index is the one reported. The getters
    // that take an id follow the same choice, so the x of "space01" is 10 and not 50 or 70.
    EXPECT_EQ(layout.getFirstIdx("space01"), 0);
    EXPECT_EQ(layout.getFirstIdx("space02"), 1);
    EXPECT_EQ(layout.getFirstIdx("nowhere"), -1);
    EXPECT_EQ(layout.getElementX("space01"), 10);
    EXPECT_EQ(layout.getElementY("space02"), 40);
    EXPECT_EQ(layout.getElementWidth("space01"), 20);
    // An unknown id gives -1 here as well, so callers can't tell it from a stored -1.
    EXPECT_EQ(layout.getElementHeight("nowhere"), -1);
    EXPECT_STREQ(layout.getElementName(2), "snow");
    EXPECT_STREQ(layout.getElementIDString(2), "space01");
    EXPECT_TRUE(layout.isElementTiled(1));
    EXPECT_EQ(layout.getElementFlip(1), FGLayout::kFlipHorizontal);
    // A repeated text is stored once and the elements naming it agree.
    EXPECT_STREQ(layout.getElementIDString(3), "space01");
    EXPECT_EQ(layout.getStringTableID("space01"), 2);
    // Entry 5 was the repeated "space01". Its slot reads as empty, but the later indexes are not
    // shifted.
    EXPECT_STREQ(layout.getString(5), "");
    // The valid indexes are 0 to 3, so these are the nearest ones outside on either side. Numbers
    // answer -1, and names answer an empty string instead of null.
    for (int outside : {-1, 4})
        EXPECT_EQ(layout.getElementX(outside), -1) << outside;
    EXPECT_STREQ(layout.getElementName(9), "");
}

TEST_F(LayoutTest, NamesWrittenAsHexAreColourElements)
{
    ASSERT_TRUE(Load(LayoutFields()));
    // The colour comes from the element's name, here the text "0x00FF80", and not from a field of
    // its own. Ordinary names such as "board" and "snow" give kNoColour.
    EXPECT_EQ(layout.getElementColour(1), 0x00FF80);
    EXPECT_EQ(layout.getElementColour(0), FGLayout::kNoColour);
    EXPECT_EQ(layout.getElementColour(2), FGLayout::kNoColour);
}

TEST_F(LayoutTest, PositionsMirrorInsideTheLayout)
{
    ASSERT_TRUE(Load(LayoutFields()));
    EXPECT_EQ(layout.getElementX(0, FGLayout::kFlipHorizontal), 70); // 100 - 10 - 20
    // A flag mirrors only its own axis, so the vertical flip leaves x at 10.
    EXPECT_EQ(layout.getElementX(0, FGLayout::kFlipVertical), 10);
    EXPECT_EQ(layout.getElementY(0, FGLayout::kFlipVertical), 65); // 80 - 5 - 10
    EXPECT_EQ(layout.getElementY(0, FGLayout::kFlipNone), 5);
    // By id the same sum applies to the first match: 100 - 30 - 8 = 62.
    EXPECT_EQ(layout.getElementX("space02", FGLayout::kFlipHorizontal), 62);
    EXPECT_EQ(layout.getElementY("nowhere", FGLayout::kFlipVertical), -1);
}

TEST_F(LayoutTest, NotesAndManualLayouts)
{
    ASSERT_TRUE(Load(LayoutFields()));
    // Returns the id's index in the string table, the same 2 that getStringTableID gives, and
    // makes every element with that id a note. An id that is not in the table gives -1 and is not
    // added.
    EXPECT_EQ(layout.registerNoteName("space01"), 2);
    EXPECT_TRUE(layout.isElementNote(0));
    EXPECT_TRUE(layout.isElementNote(2));
    EXPECT_FALSE(layout.isElementNote(1));
    EXPECT_EQ(layout.registerNoteName("nowhere"), -1);

    // Starting a manual layout discards the loaded one: the ids of the file are gone, and two
    // element slots wait to be filled by setImage.
    layout.initManual(2, FGLayout::kNoColour, 320, 240);
    EXPECT_EQ(layout.getNumElements(), 2);
    EXPECT_EQ(layout.getFirstIdx("space01"), -1);
    // The slots may be filled in any order. Slot 1 comes first here, yet the search for "red"
    // below finds slot 0, because it goes by index and not by time of setting.
    EXPECT_TRUE(layout.setImage(1, 5, 6, false, 7, 8, 0, "0xFF0000", "red", false));
    EXPECT_TRUE(layout.setImage(0, 1, 2, true, 3, 4, 1, "tile.png", "red", true));
    EXPECT_EQ(layout.getFirstIdx("red"), 0);
    EXPECT_EQ(layout.getElementColour(1), 0xFF0000);
    EXPECT_EQ(layout.noteString("red"), 1);
    // Unlike registerNoteName, noteString adds an unknown text. The table already holds
    // "0xFF0000", "red" and "tile.png" at 0 to 2, so "new" becomes 3.
    EXPECT_EQ(layout.noteString("new"), 3);
    EXPECT_FALSE(layout.setImage(2, 0, 0, false, 0, 0, 0, "a", "b", false));
    // This overload takes string indexes for name and id. After "new" the table ends at index 3,
    // so 4 is the first one refused.
    EXPECT_FALSE(layout.setImage(0, 0, 0, false, 0, 0, 0, 4, 0, false));
    EXPECT_EQ(layout.getNumElements(), 2);
}

TEST_F(LayoutTest, DamagedFilesAreRefused)
{
    struct Case {
        char const* what;
        std::function<void(LayoutFields&)> tamper;
    } const cases[] = {
        {"version 3", [](LayoutFields& f) { f.version = 3; }},
        {"version 5", [](LayoutFields& f) { f.version = 5; }},
        {"magic", [](LayoutFields& f) { f.magic = "FGLYX"; }},
        {"string count negative", [](LayoutFields& f) { f.stringCount = -2; }},
        {"string count too large", [](LayoutFields& f) { f.stringCount = 7; }},
        {"string count huge", [](LayoutFields& f) { f.stringCount = INT_MAX; }},
        {"string count beyond a short table", [](LayoutFields& f) {
             // With no elements, the file ends right after the element count, so a seventh text
             // could come only from the bytes of that count.
             f.elements.clear();
             f.elementCount = 0;
             f.stringCount = 7;
         }},
        {"element count too large", [](LayoutFields& f) { f.elementCount = 5; }},
        {"element count negative", [](LayoutFields& f) { f.elementCount = -1; }},
        {"element count huge", [](LayoutFields& f) { f.elementCount = INT_MAX; }},
        {"name index beyond the strings", [](LayoutFields& f) { f.elements[1].name = 6; }},
        {"name index negative", [](LayoutFields& f) { f.elements[1].name = -1; }},
        {"id index beyond the strings", [](LayoutFields& f) { f.elements[3].id = INT_MAX; }},
    };
    for (Case const& c : cases) {
        // Every case starts from fresh, valid fields, so the refusal can only come from its own
        // tampering.
        LayoutFields fields;
        c.tamper(fields);
        EXPECT_FALSE(Load(fields)) << c.what;
        // A refused file must leave an empty layout, not the part that was read before the fault
        // was met.
        EXPECT_EQ(layout.getNumElements(), 0) << c.what;
        EXPECT_EQ(layout.getFirstIdx("space01"), -1) << c.what;
    }
    EXPECT_FALSE(layout.init(files, "missing.lyt"));
}

TEST_F(LayoutTest, EveryTruncationIsRefused)
{
    std::string const whole = LayoutFields().Serialize();
    // Tries each shorter prefix, from the empty file to one that lacks just the last byte. The
    // whole file is left out because it is valid.
    for (size_t length = 0; length < whole.size(); ++length) {
        folder.Write("cut.lyt", whole.substr(0, length));
        EXPECT_FALSE(layout.init(files, "cut.lyt")) << length;
        EXPECT_EQ(layout.getNumElements(), 0) << length;
    }
}
