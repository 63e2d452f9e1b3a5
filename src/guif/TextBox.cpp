// The text box.
#include "guif/TextBox.h"

#include "guif/ItemValues.h"
#include "norv/base/Registry.h"
#include "norv/base/TextDict.h"
#include "norv/base/core/LogLine.h"
#include "norv/graphics/GraphicsAssets.h"
#include "norv/graphics/text/FontSet.h"

#include <algorithm>

namespace Guif {

// Stacks typeset text blocks in a box and draws the ones in view, moved up by the scroll position
// and clipped to the box. The keys and the blocks are parallel vectors, one key for each block,
// and must keep the same length. The XML constructor settles size, font and format before it
// typesets, since the layout depends on them. A language change only raises a flag, and the next
// Render resolves the keys and typesets again.
TextBox::TextBox() : format(new Norv::Text::Format()) {}

TextBox::TextBox(Norv::XmlIt const& element, Screen* screen) : format(new Norv::Text::Format())
{
    ConstructCommon(element, screen);
    ReadNumber(Norv::XmlIt(element, "width"), screen, width);
    ReadNumber(Norv::XmlIt(element, "height"), screen, height);
    // SetWidth and SetHeight pass the other side on as unsigned, where -1 would come back from
    // SetSize as 0x7fffffff; holding both at 0 or more rules that out.
    width = std::max(width, 0);
    height = std::max(height, 0);
    Norv::NarrowString fontName;
    if (Norv::XmlIt(element, "font").GetContent(fontName))
        font = Norv::g_assetDict->Get<Norv::FontEx>(fontName, false);
    if (font) {
        format->fontSet = new Norv::Text::FontSet();
        format->fontSet->AddFont("default", font.Get());
    }
    // Must be the name under which the font was added to the set above.
    format->fontId = "default";
    format->blanksMode = Norv::Text::Format::KeepBlanks;
    format->setMask = Norv::Text::Format::FontIdSet | Norv::Text::Format::BlanksModeSet;
    if (ReadColor(Norv::XmlIt(element, "color"), format->color))
        format->setMask |= Norv::Text::Format::ColorSet;
    Norv::NarrowString align;
    if (Norv::XmlIt(element, "align").GetContent(align)) {
        bool known = true;
        if (align == "left")
            format->horizontalAlign = Norv::Text::Format::AlignLeft;
        else if (align == "right")
            format->horizontalAlign = Norv::Text::Format::AlignRight;
        else if (align == "center")
            format->horizontalAlign = Norv::Text::Format::AlignCenter;
        else
            known = false;
        // An unknown word leaves the bit clear, so the alignment does not count as set.
        if (known)
            format->setMask |= Norv::Text::Format::HorizontalAlignSet;
    }
    shadow = static_cast<bool>(Norv::XmlIt(element, "shadow"));
    for (Norv::XmlIt text(Norv::XmlIt(element, "text-blocks"), "text"); text; ++text) {
        Norv::NarrowString key;
        text.GetContent(key);
        // An empty element gets a key and a block too, so block numbers follow the order of the
        // elements.
        keys.push_back(key);
        blocks.push_back(TextBlock{BlockText(key), nullptr});
    }
    UpdateTexts();
    // Hands over a bare pointer to the box, which must therefore stay at its address while the
    // watch runs.
    languageWatch.Start(OnLanguageChange, this);
}

Norv::NarrowString TextBox::BlockText(Norv::NarrowString const& key)
{
    // A single blank stands in, so an empty element still has something to typeset.
    if (key.empty())
        return " ";
    if (key != kVersionMarker)
        return key;
    // The marker itself stands when the registry has no version.
    Norv::NarrowString version = key;
    if (Norv::g_registry)
        Norv::g_registry->Get(kVersionKey, version);
    return version;
}

void TextBox::Typeset(TextBlock& block) const
{
    // Without a font there is nothing to typeset with.
    if (!font) {
        block.screenText = nullptr;
        return;
    }
    Norv::WideString const shown =
        Norv::g_textDict ? Norv::g_textDict->GetText(block.text) : Norv::WideString(block.text);
    // Only the width goes into the layout; the box's height takes effect in Render, through the
    // clip.
    block.screenText = new Norv::ScreenText(*format, shown, Norv::Extent(width, 0));
    if (shadow)
        block.screenText->flags |= Norv::ScreenText::DrawShadow;
}

void TextBox::UpdateTexts()
{
    textHeight = 0;
    for (TextBlock& block : blocks) {
        Typeset(block);
        textHeight += block.screenText ? block.screenText->GetHeight() : 0;
    }
}

bool TextBox::SetText(unsigned int index, Norv::NarrowString const& key)
{
    // Blocks count from 1 for the caller, so index 3 writes entry 2, while 0 or a number past the
    // end is logged and refused.
    if (index < 1 || index > blocks.size()) {
        Norv::LogLine("Guif", "the text box has no block %u", index);
        return false;
    }
    keys[index - 1] = key;
    blocks[index - 1].text = key;
    Typeset(blocks[index - 1]);
    return true;
}

void TextBox::SetTextLines(unsigned int count)
{
    // Both vectors change together. Added entries have an empty key and no layout, so they take up
    // no height until a text is set.
    keys.resize(count);
    blocks.resize(count);
}

void TextBox::SetWidth(unsigned int value)
{
    SetSize(value, static_cast<unsigned int>(height));
}

void TextBox::SetHeight(unsigned int value)
{
    SetSize(static_cast<unsigned int>(width), value);
}

void TextBox::SetSize(unsigned int w, unsigned int h)
{
    // Capped at the largest int, since a greater value would turn negative in the cast. The texts
    // are then typeset again because line breaks depend on the width.
    width = static_cast<int>(std::min(w, 0x7fffffffu));
    height = static_cast<int>(std::min(h, 0x7fffffffu));
    UpdateTexts();
}

void TextBox::OnLanguageChange(void* user, Norv::NarrowString const&, Norv::RegistryKey*)
{
    // Raises the flag and leaves the work to Render, so several changes between two frames cost
    // one round of typesetting.
    static_cast<TextBox*>(user)->languageChanged = true;
}

void TextBox::Render(Norv::Surface* surface)
{
    // Comes before the alpha test, so a fully transparent box takes up the new language as well.
    if (languageChanged) {
        languageChanged = false;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            // A block with an empty key has nothing to look up again and keeps its layout.
            if (!keys[i].empty()) {
                blocks[i].text = BlockText(keys[i]);
                Typeset(blocks[i]);
            }
        }
    }
    int alpha = 255;
    if (HasAlpha()) {
        alpha = GetAlpha();
        if (alpha == 0)
            return;
    }
    if (font && font->bitmap)
        font->bitmap->SetAlpha(AlphaByte(alpha));
    int const x = TruncateToInt(CalculateX());
    int const y = TruncateToInt(CalculateY());

    // The box within the old clip, kept inside the surface; in 64 bits so
    // that no edge overflows.
    Norv::RectT<int> const old = surface->GetClipRect();
    long long const left = std::max(x, old.x);
    long long const top = std::max(y, old.y);
    long long const clipX = std::max(left, 0LL);
    long long const clipY = std::max(top, 0LL);
    long long right = std::min(static_cast<long long>(x) + width, static_cast<long long>(old.x) + old.width);
    // Raising right to left makes a miss empty: a box at x 700 with width 50 under a clip and
    // surface of 640 ends with right 640 and clipX 700, hence width 0.
    right = std::min(std::max(right, left), static_cast<long long>(surface->GetWidth()));
    long long bottom = std::min(static_cast<long long>(y) + height, static_cast<long long>(old.y) + old.height);
    bottom = std::min(std::max(bottom, top), static_cast<long long>(surface->GetHeight()));
    surface->SetClipRect(Norv::RectT<int>(static_cast<int>(clipX), static_cast<int>(clipY),
                                          static_cast<int>(std::max(right - clipX, 0LL)),
                                          static_cast<int>(std::max(bottom - clipY, 0LL))));

    // Starts above the box by the scrolled distance, so a larger scroll position moves the blocks
    // up.
    long long blockY = static_cast<long long>(y) - scrollPosition;
    for (TextBlock const& block : blocks) {
        int const blockHeight = block.screenText ? block.screenText->GetHeight() : 0;
        Norv::Text::DrawBit const* bits = block.screenText ? block.screenText->GetBits() : nullptr;
        // With y 100, height 50, scroll 30 and blocks 20 high, the first spans 70 to 90 and is
        // skipped, the next three are drawn, and the fifth starts at 150, just outside.
        if (blockY + blockHeight > y && blockY < static_cast<long long>(y) + height && bits && bits->surface)
            block.screenText->Draw(surface, x, static_cast<int>(blockY), bits);
        // Skipped blocks advance the position too, or the ones below would slide up.
        blockY += blockHeight;
    }

    // The old clip comes back cut to the surface, so a negative origin is restored as 0.
    int const restoredX = std::max(old.x, 0);
    int const restoredY = std::max(old.y, 0);
    surface->SetClipRect(Norv::RectT<int>(
        restoredX, restoredY, std::max(std::min(old.x + old.width, surface->GetWidth()) - restoredX, 0),
        std::max(std::min(old.y + old.height, surface->GetHeight()) - restoredY, 0)));
}

} // namespace Guif
