// Parsing cut files into cuts and animations, and finding them by name.
#include "qrvl/original/framework/FGCuts.h"

#include "norv/base/core/LogLine.h"
#include "qrvl/original/framework/FGData.h"
#include "qrvl/original/framework/FGDataReader.h"
#include "qrvl/original/framework/FGFileSystem.h"

#include <memory>

namespace {

// Six ints and a name.
constexpr int kCutRecordBytes = 6 * 4 + FGDataReader::kStringHeaderBytes;
// A name, the frame time and the frame count.
constexpr int kAnimationRecordBytes = FGDataReader::kStringHeaderBytes + 4 + 4;
// A frame is a single int, the index of a cut in the same file.
constexpr int kFrameRecordBytes = 4;
// getCut never treats this number as a cut's name.
constexpr int kNoCutNumber = -1;
// The hash slot of a numeric name: no byte sum is negative, so the text
// lookup never finds it.
constexpr int kNumericName = -1;

} // namespace

void FGCuts::clear()
{
    cuts.clear();
    cutNames.clear();
    cutHashes.clear();
    cutNumbers.clear();
    animations.clear();
    animationNames.clear();
    animationHashes.clear();
}

// The old set is dropped before anything can fail, so a failed load never leaves the cuts of an
// earlier file behind. The reader only borrows the file's bytes, which are freed when this method
// returns.
bool FGCuts::init(FGFileSystem& files, int sheetWidth, int sheetHeight, char const* fileName)
{
    clear();
    std::unique_ptr<FGData> file = files.getFile(fileName);
    if (!file) {
        Norv::LogLine("FGCuts", "could not load cutfile data (%s)", fileName);
        return false;
    }
    FGDataReader reader;
    reader.init(file.get());
    // A file shorter than four bytes reads as 0 here, which is not version 1, so it is also
    // reported as a wrong version.
    if (reader.readInt() != kVersion) {
        Norv::LogLine("FGCuts", "invalid cutfile version. Are you using the latest CutTool? (%s)", fileName);
        return false;
    }
    // A failed read may have stored some cuts and animations already, so they are cleared before
    // returning.
    if (!read(reader, sheetWidth, sheetHeight)) {
        Norv::LogLine("FGCuts", "%s is damaged", fileName);
        clear();
        return false;
    }
    return true;
}

bool FGCuts::read(FGDataReader& reader, int sheetWidth, int sheetHeight)
{
    // A cut takes at least 28 bytes (six ints and a string length), so a count of 10 is refused
    // unless 280 bytes remain. A refusal gives 0 and sets the reader's error, which makes the last
    // line answer false.
    int const cutCount = reader.readCount(kCutRecordBytes);
    cuts.resize(static_cast<size_t>(cutCount));
    for (FGCutImage& cut : cuts) {
        int fields[6];
        for (int& field : fields)
            field = reader.readInt();
        cut.init(sheetWidth, sheetHeight, fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
        FGString const name = reader.readUTF();
        // The three lists stay parallel to the cuts, with one entry per cut. A name that parses as
        // 12 is stored as an empty text, hash -1 and number 12; a text name keeps its text and
        // hash and gets number -1.
        bool const numeric = name.canParseToInt();
        cutNames.push_back(numeric ? FGString() : name);
        cutHashes.push_back(numeric ? kNumericName : name.getHash());
        cutNumbers.push_back(numeric ? name.toInt() : kNoCutNumber);
    }
    int const animationCount = reader.readCount(kAnimationRecordBytes);
    // The error test ends the loop at the first read that runs out, instead of adding more
    // animations made of zeros.
    for (int i = 0; i < animationCount && !reader.hasError(); ++i) {
        Animation animation;
        animation.name = reader.readUTF();
        animation.frameTime = reader.readInt();
        int const frameCount = reader.readCount(kFrameRecordBytes);
        for (int frame = 0; frame < frameCount; ++frame) {
            int const cut = reader.readInt();
            // The index is checked before a cut's address is taken: with 5 cuts, 0 to 4 pass. The
            // frame reads themselves cannot run out, as readCount has made sure of 4 bytes for
            // each.
            if (cut < 0 || cut >= cutCount)
                return false;
            animation.frames.push_back(&cuts[static_cast<size_t>(cut)]);
        }
        // Name and hash are copied out before the move, which gives up the animation's own
        // contents.
        animationHashes.push_back(animation.name.getHash());
        animationNames.push_back(animation.name);
        animations.push_back(std::move(animation));
    }
    return !reader.hasError();
}

int FGCuts::getHashSearchIdx(char const* name, std::vector<FGString> const& names, std::vector<int> const& hashes)
{
    int const hash = FGString::getHash(name);
    // The hash is a cheap first test, and the text decides between names that share one. With
    // duplicate names the lowest index wins.
    for (size_t i = 0; i < names.size() && i < hashes.size(); ++i)
        if (hashes[i] == hash && names[i].equals(name))
            return static_cast<int>(i);
    return -1;
}

FGCutImage const* FGCuts::getCut(char const* name) const
{
    if (!name)
        return nullptr;
    // Text names come first; the number is tried only when no text matches.
    int const named = getHashSearchIdx(name, cutNames, cutHashes);
    if (named >= 0)
        return &cuts[static_cast<size_t>(named)];
    FGString const text(name);
    int const number = text.toInt();
    if (!text.canParseToInt() || number == kNoCutNumber)
        return nullptr;
    // Counting down makes the last of several cuts with one number win, where a text name finds
    // the first. The decrement inside the test lets the unsigned index reach 0 without wrapping
    // into the loop body.
    for (size_t i = cuts.size(); i-- > 0;)
        if (cutHashes[i] == kNumericName && cutNumbers[i] == number)
            return &cuts[i];
    return nullptr;
}

FGCuts::Animation const* FGCuts::getAnimation(char const* name) const
{
    int const index = name ? getHashSearchIdx(name, animationNames, animationHashes) : -1;
    return index < 0 ? nullptr : &animations[static_cast<size_t>(index)];
}
