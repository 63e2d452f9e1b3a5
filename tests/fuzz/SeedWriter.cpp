// Writes the seed inputs of the fuzz harnesses whose formats the game's own
// writers make: seeds/<reader>/<name> under the folder given. Run by the
// build, so the seeds follow the writers.
#include "FuzzFolder.h"
#include "GameStart.h"

#include "contrib/pvr/PVRTMatrix.h"
#include "contrib/pvr/PVRTModelPOD.h"
#include "contrib/pvr/PVRTTexture.h"
#include "norv/base/Registry.h"
#include "norv/base/TextDict.h"
#include "qrvl/original/framework/DataFileNames.h"
#include "qrvl/original/framework/FGData.h"
#include "qrvl/original/framework/FGDataWriter.h"
#include "qrvl/original/framework/FGFileSystem.h"
#include "qrvl/original/framework/FGModeManager.h"
#include "qrvl/original/framework/FGString.h"
#include "qrvl/original/framework/QuorvelEngine.h"
#include "qrvl/original/game/ModeGame.h"
#include "qrvl/original/phone/journal/CJournal.h"
#include "qrvl/original/phone/journal/HighScoreManager.h"
#include "qrvl/original/rules/Car.h"
#include "qrvl/original/rules/Player.h"
#include "qrvl/original/rules/SaveGame.h"

#include <lzma.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Set by main before the first writer runs; Put builds its paths from it.
std::string seedRoot;

void Put(char const* reader, char const* name, std::string const& bytes)
{
    // The results of mkdir are ignored because the folders are usually there already, from an
    // earlier seed or run. A folder that could not be made shows up below, when the stream does
    // not open. Only the last two levels are made, so the parent of the seed folder must exist.
    std::string const folder = seedRoot + "/" + reader;
    mkdir(seedRoot.c_str(), 0755);
    mkdir(folder.c_str(), 0755);
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out << bytes;
    if (!out) {
        std::fprintf(stderr, "cannot write the seed %s/%s\n", reader, name);
        std::exit(1);
    }
}

// A file that cannot be opened gives an empty string, not an error, so success has to be checked
// on the save that made the file.
std::string ReadFile(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Bytes(FGDataWriter& writer)
{
    // The data that getData hands over is freed on return. The copy goes by length, as the formats
    // hold zero bytes that would end a C string early.
    std::unique_ptr<FGData> const data = writer.getData();
    return std::string(reinterpret_cast<char const*>(data->getData()), static_cast<size_t>(data->getLength()));
}

// The user files' harnesses take a first byte of 1 for a file as it stands.
std::string AsStored(std::string const& file)
{
    return "\x01" + file;
}

void WriteRegistry()
{
    // The values cover text, a whole number, a fraction and a flag, with one key in a nested node
    // and one text whose characters XML has to escape.
    Norv::Registry registry;
    registry.Set("/qrvl/settings/Language", "en-GB");
    registry.Set("/qrvl/settings/MusicVolume", 65);
    registry.Set("/qrvl/settings/Mix", 0.5f);
    registry.Set("/qrvl/settings/flags/Fullscreen", true);
    registry.Set("/qrvl/settings/Escaped", "a<b & \"c\"");
    Put("registry", "registry.xml", registry.Save("/qrvl/settings").c_str());
}

// A scene with a textured, lit mesh moving over two frames, watched by a
// camera.
void WritePod()
{
    CPVRTModelPOD model;
    model.nNumFrame = 2;
    model.nFPS = 30;

    model.nNumMesh = 1;
    // The structures of the model come from calloc, so a field that is not set below reads as zero
    // or null. Where zero would mean something, as with an index, it has to be set.
    model.pMesh = static_cast<SPODMesh*>(calloc(1, sizeof(SPODMesh)));
    SPODMesh& mesh = model.pMesh[0];
    mesh.nNumVertex = 3;
    mesh.nNumFaces = 1;
    PVRTMatrixIdentityF(mesh.mUnpackMatrix);
    // Fills one block of floats, packed without gaps: n values to a vertex give a stride of n * 4
    // bytes. The positions have n = 3 and nine values, so a stride of 12 and 36 bytes for three
    // vertices. The values are copied to the heap because the model keeps the pointer after the
    // list is gone.
    auto stream = [](CPODData& data, EPVRTDataType type, unsigned n, std::vector<float> const& values) {
        data.eType = type;
        data.n = n;
        data.nStride = n * 4;
        data.pData = static_cast<unsigned char*>(malloc(values.size() * 4));
        std::memcpy(data.pData, values.data(), values.size() * 4);
    };
    stream(mesh.sVertex, EPODDataFloat, 3, {0, 0, 0, 1, 0, 0, 0, 1, 0});
    stream(mesh.sNormals, EPODDataFloat, 3, {0, 0, 1, 0, 0, 1, 0, 0, 1});
    mesh.nNumUVW = 1;
    mesh.psUVW = static_cast<CPODData*>(calloc(1, sizeof(CPODData)));
    stream(mesh.psUVW[0], EPODDataFloat, 2, {0, 0, 1, 0, 0, 1});
    // One 16-bit index per element, hence the stride of 2; three of them make the single face.
    mesh.sFaces.eType = EPODDataUnsignedShort;
    mesh.sFaces.n = 1;
    mesh.sFaces.nStride = 2;
    unsigned short const faces[] = {0, 1, 2};
    mesh.sFaces.pData = static_cast<unsigned char*>(malloc(sizeof faces));
    std::memcpy(mesh.sFaces.pData, faces, sizeof faces);

    model.nNumTexture = 1;
    model.pTexture = static_cast<SPODTexture*>(calloc(1, sizeof(SPODTexture)));
    model.pTexture[0].pszName = strdup("tile.pvr");
    model.nNumMaterial = 1;
    model.pMaterial = static_cast<SPODMaterial*>(calloc(1, sizeof(SPODMaterial)));
    SPODMaterial& material = model.pMaterial[0];
    material.pszName = strdup("tile");
    material.nIdxTexDiffuse = 0;
    // Index 0 is a real texture, the tile named above, so the zero left by calloc would put it in
    // each of these slots. -1 leaves a slot without a texture.
    for (int* index : {&material.nIdxTexAmbient, &material.nIdxTexSpecularColour, &material.nIdxTexSpecularLevel,
                       &material.nIdxTexBump, &material.nIdxTexEmissive, &material.nIdxTexGlossiness,
                       &material.nIdxTexOpacity, &material.nIdxTexReflection, &material.nIdxTexRefraction})
        *index = -1;
    material.fMatOpacity = 1;
    material.pfMatDiffuse[0] = material.pfMatDiffuse[1] = material.pfMatDiffuse[2] = 0.8f;
    material.eBlendSrcRGB = material.eBlendSrcA = ePODBlendFunc_ONE;
    material.eBlendOpRGB = material.eBlendOpA = ePODBlendOp_ADD;

    model.nNumLight = 1;
    model.pLight = static_cast<SPODLight*>(calloc(1, sizeof(SPODLight)));
    model.pLight[0].nIdxTarget = -1;
    model.pLight[0].pfColour[0] = model.pLight[0].pfColour[1] = model.pLight[0].pfColour[2] = 1;
    model.nNumCamera = 1;
    model.pCamera = static_cast<SPODCamera*>(calloc(1, sizeof(SPODCamera)));
    // Target 0 is the mesh node, the first of the nodes below; the light's -1 gives it no target.
    model.pCamera[0].nIdxTarget = 0;
    model.pCamera[0].fFOV = 0.8f;
    model.pCamera[0].fNear = 1;
    model.pCamera[0].fFar = 500;

    // Mesh node, light node, camera node: the order the reader expects.
    model.nNumMeshNode = 1;
    model.nNumNode = 3;
    model.pNode = static_cast<SPODNode*>(calloc(3, sizeof(SPODNode)));
    char const* const names[] = {"tile", "sun", "eye"};
    for (int i = 0; i < 3; ++i) {
        SPODNode& node = model.pNode[i];
        // This index counts within the node's own kind, so the first mesh, the first light and the
        // first camera are all 0.
        node.nIdx = 0;
        node.pszName = strdup(names[i]);
        node.nIdxMaterial = i == 0 ? 0 : -1;
        // The mesh is the root, and the light and camera hang from it, so they follow its
        // movement.
        node.nIdxParent = i == 0 ? -1 : 0;
        node.pfAnimRotation = static_cast<float*>(malloc(4 * sizeof(float)));
        float const identity[] = {0, 0, 0, 1};
        std::memcpy(node.pfAnimRotation, identity, sizeof identity);
        node.pfAnimScale = static_cast<float*>(malloc(7 * sizeof(float)));
        float const scale[] = {1, 1, 1, 0, 0, 0, 0};
        std::memcpy(node.pfAnimScale, scale, sizeof scale);
        // Two frames of three floats: the mesh goes from 0, 0, 0 to 1, 2, 3. The rotation and the
        // scale hold values for one frame only, which is why the flags below name the position
        // alone.
        node.pfAnimPosition = static_cast<float*>(malloc(6 * sizeof(float)));
        float const positions[] = {0, 0, 0, 1, 2, 3};
        std::memcpy(node.pfAnimPosition, positions, sizeof positions);
        node.nAnimFlags = ePODHasPositionAni;
    }

    // SavePOD writes to a named file, so the scene passes through the fuzz folder and is read back
    // as bytes.
    std::string const path = FuzzFolder::Path() + "scene.pod";
    if (model.InitImpl() != 0 || model.SavePOD(path.c_str()) != 0) {
        std::fprintf(stderr, "the seed scene does not save\n");
        std::exit(1);
    }
    Put("pod", "scene.pod", ReadFile(path));
}

void WritePvr(char const* name, unsigned side, unsigned pixelType, unsigned bits, bool mipMaps)
{
    // A PVRTC level smaller than 8 by 8 still takes the room of 8 by 8, so the library needs that
    // as the least size when it works out the length of the data.
    unsigned const minimum = pixelType == OGL_PVRTC4 ? 8 : 1;
    PVR_Texture_Header* header = PVRTTextureCreate(side, side, minimum, minimum, bits, mipMaps);
    unsigned levels = 0;
    // Counts the levels below the full-size one: side 8 halves to 4, 2 and 1, which makes 3, and
    // side 16 makes 4. Without mipmaps the count stays 0.
    for (unsigned s = side; mipMaps && s > 1; s /= 2)
        ++levels;
    header->mipMapCount = levels;
    header->pixelFormatFlags = pixelType | (mipMaps ? PVRTEX_MIPMAP : 0) | (pixelType == OGL_PVRTC4 ? PVRTEX_TWIDDLE : 0);
    header->magic = PVRTEX_IDENTIFIER;
    unsigned char* pixels = reinterpret_cast<unsigned char*>(header + 1);
    // A fixed pattern keeps the seed the same on every run. The values wrap at a byte: 11, 48, 85
    // and so on, until i = 7 gives 270, stored as 14.
    for (unsigned i = 0; i < header->dataSize; ++i)
        pixels[i] = static_cast<unsigned char>(i * 37 + 11);
    std::string const bytes(reinterpret_cast<char const*>(header), sizeof(*header) + header->dataSize);
    free(header);
    // The same bytes seed two readers.
    Put("pvr", name, bytes);
    Put("image", name, bytes);
}

// Little-endian fields of the XM module.
void Le(std::string& out, uint32_t value, int bytes)
{
    // The lowest byte goes first: 276 in four bytes becomes 14 01 00 00 in hex. Bits above the
    // field's width are dropped.
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i));
}

std::string Padded(char const* text, size_t size)
{
    std::string field(text);
    // This cuts as well as pads: "seed" in 20 gets sixteen zeros, while a text longer than the
    // field loses its end.
    field.resize(size, '\0');
    return field;
}

// A two-channel XM module: one pattern of four rows playing one looped
// instrument, the second row packed.
void WriteXm()
{
    std::string xm = "Extended Module: " + Padded("seed", 20) + "\x1A" + Padded("quorvel", 20);
    Le(xm, 0x0104, 2);
    // The size counts this field too: 4 bytes, eight 16-bit values and the 256 of the order table
    // make 276.
    Le(xm, 276, 4);
    for (uint32_t value : {1u, 0u, 2u, 1u, 1u, 1u, 6u, 125u})
        Le(xm, value, 2);
    xm += std::string(256, '\0'); // the order table: pattern 0
    std::string rows;
    for (int row = 0; row < 4; ++row) {
        // A first byte with its top bit set marks a packed cell, and its low bits tell which
        // fields follow. 0x83 is followed by the note 0x31 (49) and instrument 1, 0x80 by nothing.
        // The row takes 4 bytes where a plain one takes 10, so the four rows come to 34.
        if (row == 1) {
            rows += "\x83\x31\x01"; // packed: note and instrument
            rows += "\x80";          // packed: empty
            continue;
        }
        rows += std::string{char(49 + row), 1, 0x20, 0x0C, 0x20}; // note, instrument, volume, set-volume effect
        rows += std::string{97, 0, 0, 0, 0};                      // key off
    }
    // The pattern header's length, itself included: 4 bytes here, 1 for the packing type, 2 for
    // the rows and 2 for the data size.
    Le(xm, 9, 4);
    xm += '\0';
    Le(xm, 4, 2);
    Le(xm, static_cast<uint32_t>(rows.size()), 2);
    xm += rows;
    std::string instrument = Padded("bell", 22) + '\0';
    Le(instrument, 1, 2);  // samples
    Le(instrument, 40, 4); // sample header size
    instrument += std::string(96, '\0');
    // Two points of a 16-bit position and a 16-bit value: 64 at 0, falling to 0 at 10. With forty
    // zeros each envelope fills its fixed 48 bytes.
    std::string const envelope = std::string{0, 0, 64, 0, 10, 0, 0, 0};
    instrument += envelope + std::string(40, '\0') + envelope + std::string(40, '\0');
    // Points, sustain and loop points, envelope types, vibrato, then the
    // fade-out and the reserved bytes.
    instrument += std::string{2, 2, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
    Le(instrument, 256, 2);
    instrument += std::string(22, '\0');
    // The instrument is built apart because its size comes before it. The 4 is for the size field
    // itself: 259 bytes become 263.
    Le(xm, static_cast<uint32_t>(instrument.size() + 4), 4);
    xm += instrument;
    // From here to the sample's name is the 40-byte sample header announced in the instrument: 12
    // bytes of lengths, 6 single bytes and 22 for the name.
    Le(xm, 16, 4); // sample length
    Le(xm, 0, 4);  // loop start
    Le(xm, 16, 4); // loop length
    xm += std::string{48, 0, 1, char(128), 0, 0};
    xm += Padded("ding", 22);
    // The sixteen differences add up to 0, so the level at the loop's end is the one it began
    // from.
    for (int i = 0; i < 16; ++i)
        xm += static_cast<char>(i < 8 ? 16 : -16); // deltas of a square wave
    Put("xm", "bell.xm", xm);
}

void WriteLayoutAndCuts()
{
    FGDataWriter layout;
    layout.init();
    // Five letters, without the zero that ends the literal.
    layout.writeToData("FGLYT", 5);
    for (int value : {4, 320, 240, 0x102030})
        layout.writeInt(value);
    char const* const strings[] = {"board", "0x00FF80", "space01", "snow"};
    // The count must match the array above, as the texts follow directly and the next list starts
    // right after them.
    layout.writeInt(4);
    for (char const* text : strings)
        layout.writeUTF(FGString(text));
    layout.writeInt(2);
    // The two elements differ in several numbers and in the boolean, so both of its values are in
    // the seed.
    for (int element : {0, 1}) {
        for (int value : {element * 2, element * 2 + 1, 10 + element, 20, 0})
            layout.writeInt(value);
        layout.writeBoolean(element == 1);
        for (int value : {64, 32, element, 0})
            layout.writeInt(value);
    }
    Put("layout", "board.lyt", Bytes(layout));

    FGDataWriter cuts;
    cuts.init();
    cuts.writeInt(1);
    cuts.writeInt(2);
    int const cutFields[2][6] = {{0, 0, 16, 16, 8, 15}, {16, 0, 16, 16, 0, 0}};
    char const* const cutNames[] = {"button", "7"};
    for (int i = 0; i < 2; ++i) {
        for (int value : cutFields[i])
            cuts.writeInt(value);
        cuts.writeUTF(FGString(cutNames[i]));
    }
    cuts.writeInt(1);
    cuts.writeUTF(FGString("spin"));
    for (int value : {100, 3, 0, 1, 0})
        cuts.writeInt(value);
    Put("cuts", "sheet.cut", Bytes(cuts));
}

// An entry as the framework's pak holds it: LZMA properties, dictionary
// size, 64-bit decoded size, then the stream.
std::string LzmaEntry(std::string const& content)
{
    lzma_options_lzma options;
    lzma_lzma_preset(&options, 6);
    // Set after the preset, which fills in a dictionary size of its own.
    options.dict_size = 1 << 16;
    lzma_filter const filters[] = {{LZMA_FILTER_LZMA1, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    // Small or dense content can grow when coded, and the encoder fails if its output does not
    // fit. For the 13 bytes of hello.txt the room is 13 + 6 + 1024 = 1043.
    std::string stream(content.size() + content.size() / 2 + 1024, '\0');
    size_t written = 0;
    uint8_t properties[5];
    // The raw encoder writes the bare stream with no header, so the properties and the decoded
    // size are put in front by hand below.
    if (lzma_raw_buffer_encode(filters, nullptr, reinterpret_cast<uint8_t const*>(content.data()), content.size(),
                               reinterpret_cast<uint8_t*>(&stream[0]), &written, stream.size()) != LZMA_OK ||
        lzma_properties_encode(&filters[0], properties) != LZMA_OK) {
        std::fprintf(stderr, "LZMA coding failed\n");
        std::exit(1);
    }
    stream.resize(written);
    std::string entry(reinterpret_cast<char const*>(properties), sizeof properties);
    // Lowest byte first: 303 bytes give 2F 01 and six zeros. The cast to 64 bits keeps the shifts
    // of up to 56 valid where size_t is narrower.
    for (int i = 0; i < 8; ++i)
        entry += static_cast<char>(static_cast<uint64_t>(content.size()) >> (8 * i));
    return entry + stream;
}

void WriteFrameworkPak()
{
    std::vector<std::pair<std::string, std::string>> const files = {
        {"hello.txt", "Hello, road!\n"}, {"numbers.bin", std::string(300, '\x07') + "end"}};
    std::vector<std::string> entries;
    // The contents are coded and the header measured before anything is written, because the
    // header holds the coded sizes and offsets. Here it comes to 13 + (16 + 9) + (16 + 11) = 65
    // bytes, so the first entry starts at 65 and the second where the first ends.
    int headerSize = 13; // magic, header size and count
    for (auto const& file : files) {
        entries.push_back(LzmaEntry(file.second));
        headerSize += 16 + static_cast<int>(file.first.size()); // four ints and the name
    }
    FGDataWriter pak;
    pak.init();
    pak.writeToData("FGPAK", 5);
    pak.writeInt(headerSize);
    pak.writeInt(static_cast<int>(files.size()));
    int offset = headerSize;
    for (size_t i = 0; i < files.size(); ++i) {
        pak.writeUTF(FGString(files[i].first.c_str()));
        pak.writeInt(static_cast<int>(entries[i].size()));
        pak.writeInt(static_cast<int>(files[i].second.size()));
        pak.writeInt(offset);
        offset += static_cast<int>(entries[i].size());
    }
    std::string bytes = Bytes(pak);
    // Same order as in the header, or the offsets would point at the wrong entries.
    for (std::string const& entry : entries)
        bytes += entry;
    Put("fgpak", "two-files.pak", bytes);
}

void WriteJournalAndHighScores()
{
    CJournal::InitJournalData();
    CJournal journal("Robin", 1, 2);
    journal.AddAllEntries();
    FGDataWriter writer;
    writer.init();
    journal.save(&writer);
    Put("journal", "every-event", Bytes(writer));

    // Declared before the table, which is given its address, so that it is destroyed after it.
    FGFileSystem files;
    HighScoreManager table;
    table.Init(&files);
    table.SetDefaultData();
    if (!table.Save()) {
        std::fprintf(stderr, "the high-score table does not save\n");
        std::exit(1);
    }
    Put("highscores", "default-table", AsStored(ReadFile(FuzzFolder::Path() + DataFileNames::kHighScores)));

    // A result of seven accented letters, with its journal, at the top.
    Car car;
    Player player;
    // Each of the seven letters takes two bytes in UTF-8, 14 in all, more than the eight an older
    // row can hold.
    player.init(3, "\u00d1\u00e9\u00fc\u00df\u00e7\u00e0\u00f2", 0, false, false, &car, 4);
    player.CreateJournal();
    // The score has to earn a place, or there is no such row to save. This save goes to the same
    // file as the default table, which is already stored as a seed by now.
    if (!table.CheckHighScore(900000, &player) || !table.Save()) {
        std::fprintf(stderr, "the high-score table does not save an accented name\n");
        std::exit(1);
    }
    Put("highscores", "accented-name-with-journal",
        AsStored(ReadFile(FuzzFolder::Path() + DataFileNames::kHighScores)));

    // A table of the version before, whose rows keep eight bytes of a name,
    // as a body that gets the file system's trailer.
    FGDataWriter before;
    before.init();
    before.writeInt(HighScoreManager::kVersionOfShortNames);
    for (int row = 0; row < HighScoreManager::kEntries; ++row) {
        // Five letters, two of them two bytes long, make 7 bytes, and the closing zero fills the
        // eighth.
        char name[8] = "J\u00e9r\u00f4m";
        before.writeToData(name, sizeof name);
        before.writeByte(static_cast<unsigned char>(row));
        before.writeByte(static_cast<unsigned char>(row % 6));
        // The scores fall by one from row to row, so the table is in order from the top.
        before.writeInt(200000 - row);
        before.writeByte(1);
        before.writeByte(0);
        before.writeShort(2024);
        // The flag tells whether a journal follows the row; only the first row has one, so both
        // cases are in the seed.
        before.writeBoolean(row == 0);
        if (row == 0)
            journal.save(&before);
    }
    // The first byte is even, which asks for the trailer to be added. It is built by count because
    // a literal "\0" would be taken as an empty text and add nothing.
    Put("highscores", "version-2-table", std::string(1, '\0') + Bytes(before));
}

// The options of a start, and a single-player game saved a few turns in.
void WriteOptionsAndSavedGame()
{
    // Has to come before the first Start, as it installs the clock, the mounts and the in-game
    // flow.
    GameStart::Prepare();
    {
        std::unique_ptr<QuorvelEngine> engine = GameStart::Start();
        // The options are written as the engine ends, so the block closes before the file is read.
        engine->setSaveOptionsOnExit(true);
    }
    Put("options", "options.dat", AsStored(ReadFile(GameStart::UserFolder() + DataFileNames::kOptions)));

    std::unique_ptr<QuorvelEngine> engine = GameStart::Start();
    engine->launchGame(false, QuorvelEngine::GameModeSingle, false);
    ModeGame* game = nullptr;
    // At most 100 ticks, ten seconds on the game's clock. The cast gives null while another mode
    // is current, and the loop stops at the first tick that leaves a ModeGame there.
    for (int i = 0; i < 100 && !game; ++i) {
        GameStart::Tick(*engine);
        game = dynamic_cast<ModeGame*>(engine->getModeManager()->getCurrentMode());
    }
    if (!game) {
        std::fprintf(stderr, "no game to save\n");
        std::exit(1);
    }
    game->saveGame();
    char const* const name = SaveGame::fileName(SaveGame::kSingle);
    Put("savegame", name, AsStored(ReadFile(GameStart::UserFolder() + name)));
    // The game belongs to the engine, so its pointer is not to be used past this line. The saves
    // are deleted only once the seed holds their bytes.
    engine.reset();
    SaveGame::DeleteAll();
}

} // namespace

// Ends with 2 on a wrong call and with 1 when a writer reports a failure. The writers leave
// through std::exit, which still destroys static objects, so the fuzz folder is removed then too.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    seedRoot = argv[1];
    // Set before any writer runs and not deleted, so both stay valid until the process ends.
    Norv::g_registry = new Norv::Registry;
    Norv::g_textDict = new Norv::TextDict;
    WriteRegistry();
    WritePod();
    WritePvr("rgba-mipmapped.pvr", 8, OGL_RGBA_8888, 32, true);
    WritePvr("pvrtc4.pvr", 16, OGL_PVRTC4, 4, true);
    WritePvr("rgb565.pvr", 4, OGL_RGB_565, 16, false);
    WriteXm();
    WriteLayoutAndCuts();
    WriteFrameworkPak();
    WriteJournalAndHighScores();
    // Comes after the high scores, which are read back from the fuzz folder: Prepare mounts the
    // user's folder, and the files saved from then on are read from there.
    WriteOptionsAndSavedGame();
    return 0;
}
