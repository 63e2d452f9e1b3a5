// A text item laid out in a box: coloured, aligned horizontally and
// vertically, optionally with a shadow.
#pragma once

#include "guif/SimpleText.h"
#include "norv/graphics/Extent.h"
#include "norv/graphics/text/Format.h"

namespace Guif {

class ColorText : public SimpleText {
public:
    // Width and height are numbers of the screen's script when one is given.
    ColorText(Norv::XmlIt const& element, OverrideMap const* overrides, Screen* screen);

    int GetType() const override { return TypeColorText; }

    void SetText(Norv::NarrowString const& text, bool raw) override;
    void SetColor(Norv::Color const& value);
    void SetWidth(int value);
    void SetAlign(int value);
    // The layout width, not the measured one.
    int GetWidth() const { return width; }
    int GetAlign() const { return horAlign; }
    // The width of the text set on one line, in the font it is drawn in.
    int GetMeasuredWidth() const { return measuredWidth; }
    Norv::Color GetColor() const { return color; }
    // What the text needs laid out to the box's width with no height limit.
    Norv::Extent GetNeededSize() const { return needed; }
    // Whether the text lies inside its box (a box without a size holds any).
    bool Fits() const;

private:
    // Measures what the text needs and logs a text that does not fit its box.
    void MeasureNeeded(Norv::Text::Format const& format);
    int OneLineWidth(Norv::FontEx* in) const;
    // Lays the text out again after any change.
    void PrepareText();

    // Optional: the font of a text too wide for one line of the box.
    Norv::SmartPtr<Norv::FontEx> smallFont;
    int measuredWidth = 0;
    Norv::Extent needed{0, 0};
    int width = 0;
    int height = 0;
    int horAlign = Norv::Text::Format::AlignLeft;
    int vertAlign = Norv::Text::Format::VAlignTop;
    bool shadow = false;
    Norv::Color color{0, 0, 0, 255};
};

} // namespace Guif
