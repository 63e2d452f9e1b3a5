// The coloured text item.
#include "guif/ColorText.h"

#include "norv/base/core/LogLine.h"
#include "norv/graphics/GraphicsAssets.h"
#include "norv/graphics/text/FontSet.h"
#include "norv/graphics/text/Typesetter.h"

#include <memory>

namespace Guif {

// Reads the box, the look and the fonts before the text, because setting the text lays it out at
// once with whatever those fields hold.
ColorText::ColorText(Norv::XmlIt const& element, OverrideMap const* overrides, Screen* screen)
{
    ConstructCommon(element, nullptr);
    GetValue(element, "width", overrides, width, screen);
    GetValue(element, "height", overrides, height, screen);
    GetValue(element, "shadow", overrides, shadow);
    GetValue(element, "color", overrides, color);
    Norv::NarrowString id;
    GetValue(element, "text", overrides, id);
    Norv::NarrowString align;
    if (GetValue(element, "align", overrides, align)) {
        // A value other than "center" or "right" means left; without the attribute the field's
        // default stays.
        horAlign = align == "center"  ? Norv::Text::Format::AlignCenter
                   : align == "right" ? Norv::Text::Format::AlignRight
                                      : Norv::Text::Format::AlignLeft;
    }
    // The same string serves both attributes, so it is emptied before the second read.
    align.clear();
    if (GetValue(element, "valign", overrides, align)) {
        vertAlign = align == "center"   ? Norv::Text::Format::VAlignCenter
                    : align == "bottom" ? Norv::Text::Format::VAlignBottom
                                        : Norv::Text::Format::VAlignTop;
    }
    Norv::NarrowString fontName;
    if (GetValue(element, "font", overrides, fontName))
        font = Norv::g_assetDict->Get<Norv::FontEx>(fontName, false);
    fontName.clear();
    if (GetValue(element, "smallfont", overrides, fontName))
        smallFont = Norv::g_assetDict->Get<Norv::FontEx>(fontName, false);
    // In a constructor this virtual call runs ColorText's own version, even while a derived class
    // is being built.
    SetText(id, false);
}

void ColorText::SetText(Norv::NarrowString const& value, bool raw)
{
    StoreText(value, raw);
    PrepareText();
}

void ColorText::SetColor(Norv::Color const& value)
{
    color = value;
    PrepareText();
}

// The width also decides between the two fonts, so a narrower box can switch the text to the small
// one and a wider box can switch it back.
void ColorText::SetWidth(int value)
{
    width = value;
    PrepareText();
}

void ColorText::SetAlign(int value)
{
    horAlign = value;
    PrepareText();
}

// Rebuilds everything derived from the text, fonts, box and colours, so each setter stores its
// value first and then calls this.
void ColorText::PrepareText()
{
    // Without a font there is nothing to lay out or draw.
    if (!font) {
        measuredWidth = 0;
        screenText = nullptr;
        return;
    }
    // The choice rests on the main font's width. In a box 200 wide, a text measuring 260 moves to
    // the small font; a width of 0 or less sets no limit and keeps the main font.
    measuredWidth = OneLineWidth(font.Get());
    // A text too wide for one line of its box is set in the small font: a
    // figure then fits the line, a title its two lines.
    Norv::FontEx* const setIn = smallFont && width > 0 && measuredWidth > width ? smallFont.Get() : font.Get();
    // Measured again so that the stored width belongs to the font being drawn. It may still exceed
    // the box, as the small font is the last resort.
    if (setIn != font.Get())
        measuredWidth = OneLineWidth(setIn);
    Norv::SmartPtr<Norv::Text::FontSet> fonts = new Norv::Text::FontSet();
    fonts->AddFont("default", setIn);
    Norv::Text::Format format;
    format.fontSet = fonts;
    format.fontId = "default";
    format.color = color;
    format.horizontalAlign = horAlign;
    format.verticalAlign = vertAlign;
    format.blanksMode = Norv::Text::Format::TrimOnly;
    format.setMask = Norv::Text::Format::FontIdSet | Norv::Text::Format::ColorSet |
                     Norv::Text::Format::HorizontalAlignSet | Norv::Text::Format::BlanksModeSet |
                     Norv::Text::Format::VerticalAlignSet;
    screenText = new Norv::ScreenText(format, text, Norv::Extent(width, height));
    if (shadow)
        screenText->flags |= Norv::ScreenText::DrawShadow;
    MeasureNeeded(format);
}

// The typeset array belongs to this call and is freed on return; only its width is kept.
int ColorText::OneLineWidth(Norv::FontEx* in) const
{
    std::unique_ptr<Norv::Text::DrawBit[]> const line(Norv::Text::Typesetter().TypesetPlain(text, in));
    return Norv::Text::Typesetter::CalcWidthReal(line.get());
}

// A text exactly as large as its box fits.
bool ColorText::Fits() const
{
    return width <= 0 || height <= 0 || (needed.width <= width && needed.height <= height);
}

void ColorText::MeasureNeeded(Norv::Text::Format const& format)
{
    // Reset first, so a box without a size reports a need of 0 x 0 rather than that of an earlier
    // layout.
    needed = Norv::Extent(0, 0);
    if (width <= 0 || height <= 0)
        return;
    // Laid out to the box's width with no height limit: what the text needs.
    Norv::Text::Format unbounded = format;
    // The layout rectangle below has height 0, which leaves no space to centre in or to align to
    // the bottom of.
    unbounded.verticalAlign = Norv::Text::Format::VAlignTop;
    std::unique_ptr<Norv::Text::DrawBit[]> const bits(
        Norv::Text::Typesetter().TypesetRich(Norv::RichString(text, unbounded), Norv::RectT<int>(0, 0, width, 0)));
    needed = Norv::Extent(Norv::Text::Typesetter::CalcWidthReal(bits.get()),
                          Norv::Text::Typesetter::CalcHeightReal(bits.get()));
    // Reported on each new layout: a text needing 90 x 36 in a box of 100 x 20 is logged for its
    // height alone.
    if (!Fits())
        Norv::LogLine("ColorText", "\"%s\" needs %d x %d, its box is %d x %d", Norv::NarrowString(text).c_str(),
                      needed.width, needed.height, width, height);
}

} // namespace Guif
