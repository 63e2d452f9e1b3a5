// Lays text out into arrays of glyph blits.
#include "norv/graphics/text/Typesetter.h"

#include "norv/base/core/LogLine.h"
#include "norv/graphics/FontEx.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace Norv::Text {

namespace {

// Every font built for a single-font layout holds its font under this name.
char const kSingleFontName[] = "default";

// Line breaks count as blank too, so a space, a line feed and another space in a row form one word
// in ParseText.
bool IsBlankClass(wchar_t code)
{
    return code == L'\t' || code == L'\n' || code == L'\r' || code == L' ';
}

// CJK ideographs (extension A and the unified block) and compatibility
// ideographs: text may break between any two of them.
bool IsCjk(wchar_t code)
{
    return (code >= 0x3400 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF);
}

// The test for characters matters to CollapsedFormat, which reads the front and back of a word
// accepted here.
bool IsBlankWord(Word const& word)
{
    return !word.characters.empty() && word.IsWhitespace();
}

// The format of the one space a blank word collapses into: the word's own
// when it has one format, else one joined from both ends and linked between
// them.
SmartPtr<Format> CollapsedFormat(Word const& word)
{
    Format* first = word.characters.front()->format.Get();
    Format* last = word.characters.back()->format.Get();
    if (first == last)
        return first;
    // The chain links are weak, so the returned pointer is what holds the joined format until the
    // new space takes it over.
    SmartPtr<Format> joined(new Format);
    joined->Join(first, last);
    joined->InsertBetween(first, last);
    // The space looks its font up itself when the runs use several fonts.
    if (first)
        joined->fontSet = first->fontSet;
    return joined;
}

void StartLine(ParsedText& parsed)
{
    parsed.lines.push_back(SmartPtr<Line>(new Line));
}

// A blank left at the end would count in the line's width and shift right-aligned or centred text.
// The word itself stays in parsed.words.
void DropTrailingBlank(Line& line)
{
    if (!line.words.empty() && IsBlankWord(*line.words.back()))
        line.words.pop_back();
}

// Largest end minus smallest start along one axis of the bits before the
// terminator.
int BitsExtent(DrawBit const* bits, int DrawBit::*position, int RectT<int>::*length)
{
    if (!bits)
        return 0;
    if (!bits[0].surface)
        return bits[0].rect.*length;
    // Bits at 0 and 12 with widths of 10 and 8 give 12 + 8 - 0 = 20, so gaps between glyphs are
    // included.
    int start = bits[0].*position;
    int end = start + bits[0].rect.*length;
    for (DrawBit const* bit = bits; bit->surface; ++bit) {
        start = std::min(start, bit->*position);
        end = std::max(end, bit->*position + bit->rect.*length);
    }
    return end - start;
}

// Characters without a font measure 0 and are not drawn.
void ReportMissingFont()
{
    Norv::LogLine("Typesetter", "text without a font is laid out empty");
}

} // namespace

void Typesetter::AddFont(NarrowString const& name, FontEx* font)
{
    if (!fontSet)
        fontSet = new FontSet;
    fontSet->AddFont(name, font);
}

DrawBit* Typesetter::TypesetPlain(WideString const& text, FontEx const* font) const
{
    // One bit per character, line feeds included, plus the terminator. The caller receives the
    // array and frees it with delete[].
    std::unique_ptr<DrawBit[]> bits(new DrawBit[text.size() + 1]);
    if (!font) {
        ReportMissingFont();
        // No bit has a surface yet, so the array reads as empty.
        return bits.release();
    }
    int pen = 0;
    int top = 0;
    wchar_t previous = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        wchar_t const code = text[i];
        RectT<int> const& glyph = font->GetRect(code);
        // Kerning is taken off the pen: with the pen at 10, a kerning of 1 and a glyph 8 wide, the
        // glyph stands at 9 and the pen moves to 17. At the start of a row previous is 0, so the
        // row above has no influence.
        int const x = pen - font->GetKerning(static_cast<unsigned>(previous), static_cast<unsigned>(code));
        bits[i] = DrawBit(x, top, font->bitmap.Get(), glyph);
        if (code == L'\n') {
            top += glyph.height;
            pen = 0;
            previous = 0;
        } else {
            pen = x + glyph.width;
            previous = code;
        }
    }
    return bits.release();
}

DrawBit* Typesetter::TypesetPlain(WideString const& text) const
{
    return TypesetPlain(text, fontSet ? fontSet->GetFont(fontSet->GetDefaultFont()) : nullptr);
}

DrawBit* Typesetter::TypesetPlain(WideString const& text, NarrowString const& fontName) const
{
    return TypesetPlain(text, fontSet ? fontSet->GetFont(fontName) : nullptr);
}

DrawBit* Typesetter::TypesetWrapped(WideString const& text, RectT<int> const& rect) const
{
    return TypesetInFont(text, rect, fontSet.Get(), fontSet ? fontSet->GetDefaultFont() : NarrowString());
}

DrawBit* Typesetter::TypesetWrapped(WideString const& text, RectT<int> const& rect,
                                    NarrowString const& fontName) const
{
    return TypesetInFont(text, rect, fontSet.Get(), fontName);
}

DrawBit* Typesetter::TypesetWrapped(WideString const& text, RectT<int> const& rect, FontEx* font) const
{
    // A set of one font makes IsSingleFontUsed true, and being valid it is not replaced by the
    // typesetter's own set in ParseText. A null font is stored as well and ends up reported as
    // missing.
    SmartPtr<FontSet> only(new FontSet);
    only->AddFont(kSingleFontName, font);
    return TypesetInFont(text, rect, only.Get(), kSingleFontName);
}

DrawBit* Typesetter::TypesetInFont(WideString const& text, RectT<int> const& rect, FontSet* fonts,
                                   NarrowString const& fontId) const
{
    Format format;
    format.fontSet = fonts;
    format.fontId = fontId;
    format.setMask = Format::FontIdSet;
    return TypesetRich(RichString(text, format), rect);
}

DrawBit* Typesetter::TypesetRich(RichString const& text, RectT<int> const& rect) const
{
    ParsedText parsed;
    for (RichString::Run const& run : text.GetRuns())
        ParseText(parsed, run.first, run.second);
    // Empty runs add no words. The single bit is the terminator, so the caller still gets an array
    // to read and free.
    if (parsed.words.empty())
        return new DrawBit[1];

    // Held for the whole call: trimming blanks may take every character of
    // the first run, and with them the last holders of its format.
    SmartPtr<Format> const firstRoot(parsed.root.Get());
    // Taken before JoinBlanks, which may trim the last word: the line spacing comes from the
    // text's last character even if that is a blank.
    SmartPtr<Format> const trailing(parsed.GetTrailingFormat());
    // Also decided before JoinBlanks, which can relink the formats and move the root.
    bool const singleFont = parsed.IsSingleFontUsed();

    JoinBlanks(parsed);
    SmartPtr<Format> const root(parsed.root.Get());
    if (root && !root->GetOwnFont())
        ReportMissingFont();
    // A null font makes each character look up its own.
    FontEx const* const font = singleFont && root ? root->GetOwnFont() : nullptr;
    // Widths are measured once the blanks have collapsed and before WrapLines, which compares them
    // with the box.
    for (SmartPtr<Word> const& word : parsed.words)
        word->CalcWidth(font);
    WrapLines(parsed, rect.width);
    for (SmartPtr<Line> const& line : parsed.lines) {
        line->CalcWidthFast();
        line->CalcHeight(font);
    }

    // Counted after wrapping, since blanks dropped from line ends need no bit. The extra one is
    // the terminator; text made only of trimmed blanks leaves nothing else.
    int const count = parsed.CalcCharsCount() + 1;
    std::unique_ptr<DrawBit[]> bits(new DrawBit[static_cast<std::size_t>(count)]);
    DrawBitIt it(bits.get(), count);
    int const lineSpacing = trailing ? trailing->GetLineSpacing() : 0;

    RectT<int> box = rect;
    if (rect.height != 0 && !parsed.lines.empty()) {
        int textHeight = static_cast<int>(parsed.lines.size() - 1) * lineSpacing;
        for (SmartPtr<Line> const& line : parsed.lines)
            textHeight += line->height;
        // Three lines of 10 with a spacing of 2 are 34 high. In a box of 50, free is 16, which
        // moves the text down by 16 at the bottom or by 8 in the centre. A box height of 0 skips
        // all this.
        int const free = rect.height - textHeight;
        Format const* first = parsed.lines.front()->GetFormat();
        int const align = first ? first->GetVerticalAlign() : Format::VAlignTop;
        if (align == Format::VAlignBottom)
            box.y += free;
        else if (align == Format::VAlignCenter)
            box.y += free / 2;
        box.height = textHeight;
    }
    for (SmartPtr<Line> const& line : parsed.lines) {
        if (rect.height != 0 && box.height <= 0)
            break;
        line->Typeset(it, box, font);
        int const step = line->height + lineSpacing;
        box.y += step;
        box.height -= step;
    }
    return bits.release();
}

// Adds up the same advances as the pen of TypesetPlain: widths of 10 and 8 with a kerning of 1
// give 17. A line feed does not restart the sum.
int Typesetter::CalcWidthPlain(WideString const& text, FontEx const* font) const
{
    if (!font)
        return 0;
    int width = 0;
    wchar_t previous = 0;
    for (wchar_t const code : text) {
        width += font->GetRect(code).width -
                 font->GetKerning(static_cast<unsigned>(previous), static_cast<unsigned>(code));
        previous = code;
    }
    return width;
}

int Typesetter::CalcWidthReal(DrawBit const* bits)
{
    return BitsExtent(bits, &DrawBit::x, &RectT<int>::width);
}

int Typesetter::CalcHeightReal(DrawBit const* bits)
{
    return BitsExtent(bits, &DrawBit::y, &RectT<int>::height);
}

void Typesetter::ParseText(ParsedText& parsed, WideString const& text, Format const& runFormat) const
{
    if (text.empty())
        return;
    // The characters of the run share this copy and are its lasting holders, as parsed.root is
    // only a weak pointer.
    SmartPtr<Format> const format(new Format(runFormat));
    if (Format* root = parsed.root.Get()) {
        // Later runs inherit what they leave unset from the first run.
        root->child = format;
        format->parent = root;
        format->InheritFontSet();
    } else {
        parsed.root = format;
        // The root's font set matters to the whole text, because later runs take it over through
        // InheritFontSet.
        if (!format->fontSet || !format->fontSet->IsValid())
            format->fontSet = fontSet;
    }
    if (parsed.words.empty())
        parsed.words.push_back(SmartPtr<Word>(new Word));

    bool previousCjk = false;
    for (wchar_t const code : text) {
        bool const blank = IsBlankClass(code);
        bool const cjk = IsCjk(code);
        Word const& last = *parsed.words.back();
        bool const lastBlankish = last.IsWhitespace() || last.IsNewLine();
        // A new word starts where blank and non-blank meet and between two ideographs: "ab  cd"
        // gives three words. The last word of the previous run may go on here, so one word can
        // hold characters of several formats.
        if (!last.characters.empty() && ((previousCjk && cjk) || blank != lastBlankish))
            parsed.words.push_back(SmartPtr<Word>(new Word));
        parsed.words.back()->characters.push_back(SmartPtr<Character>(new Character(code, format.Get())));
        previousCjk = cjk;
    }
}

void Typesetter::JoinBlanks(ParsedText& parsed) const
{
    Format const* root = parsed.root.Get();
    int const mode = root ? root->GetBlanksMode() : Format::TrimAndCollapse;
    // Modes 0 and 2 trim, 0 and 1 collapse, and 3 does neither.
    if (mode != Format::CollapseOnly && mode != Format::KeepBlanks) {
        while (!parsed.words.empty() && IsBlankWord(*parsed.words.front()))
            parsed.words.pop_front();
        while (!parsed.words.empty() && IsBlankWord(*parsed.words.back()))
            parsed.words.pop_back();
    }
    // Negative modes, read as unsigned, only trim.
    if (static_cast<unsigned>(mode) > Format::CollapseOnly)
        return;
    for (SmartPtr<Word> const& word : parsed.words) {
        if (!IsBlankWord(*word))
            continue;
        // Held across Collapse, which takes away the characters that kept the formats alive.
        SmartPtr<Format> const format = CollapsedFormat(*word);
        word->Collapse(new Character(L' ', format.Get()));
        // Only a leading blank that was not trimmed gets here. The root moves to the format its
        // space now holds; a joined one still reaches the first run's format through its parent.
        if (word == parsed.words.front())
            parsed.root = format;
    }
}

void Typesetter::WrapLines(ParsedText& parsed, int width) const
{
    parsed.lines.clear();
    StartLine(parsed);
    int used = 0;
    bool const keepBlanks = parsed.root && parsed.root->GetBlanksMode() == Format::KeepBlanks;
    for (auto word = parsed.words.begin(); word != parsed.words.end(); ++word) {
        Word& current = **word;
        // The reference outlives the growth of the vector in StartLine, because the vector stores
        // pointers to the lines.
        Line& line = *parsed.lines.back();
        if (current.IsNewLine()) {
            // A run of line breaks ends one line; where white space is kept
            // as it stands, every line feed ends one, so the blank line
            // between two paragraphs stays.
            long const feeds = keepBlanks ? std::count_if(current.characters.begin(), current.characters.end(),
                                                          [](SmartPtr<Character> const& c) { return c->code == L'\n'; })
                                          : 1;
            // The lower bound of 1 covers a run of carriage returns alone. Two line feeds with
            // blanks kept end the current line and then an empty one, whose breakFormat serves
            // GetFormat and CalcHeight.
            for (long i = 0; i < std::max(feeds, 1L); ++i) {
                Line& ended = *parsed.lines.back();
                DropTrailingBlank(ended);
                if (ended.words.empty())
                    ended.breakFormat = current.GetFormat();
                StartLine(parsed);
            }
            used = 0;
        } else if (used + current.width <= width) {
            line.words.push_back(*word);
            used += current.width;
        } else if (line.words.empty()) {
            // Where the word cannot be split at the free width, the limit falls back to its first
            // character's width. The rest is inserted right after the current word, so the loop
            // takes it up next, on a new line.
            int const limit = current.IsSplitable(width - used) ? width - used : current.characters.front()->width;
            if (Word* rest = current.Split(limit))
                parsed.words.insert(std::next(word), SmartPtr<Word>(rest));
            line.words.push_back(*word);
            StartLine(parsed);
            used = 0;
        } else {
            // Blanks vanish on both sides of a wrap: a trailing one is dropped, and one that did
            // not fit is not carried over. With a width of 100 and 90 used, a word of 20 opens the
            // next line and used becomes 20.
            DropTrailingBlank(line);
            StartLine(parsed);
            used = 0;
            if (!IsBlankWord(current)) {
                parsed.lines.back()->words.push_back(*word);
                used = current.width;
            }
        }
    }
    // A line break or a split at the very end has opened a line that no word joined. Without any
    // words this leaves lines empty, which TypesetRich tests for.
    if (parsed.lines.back()->words.empty())
        parsed.lines.pop_back();
}

} // namespace Norv::Text
